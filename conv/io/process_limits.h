#pragma once

#include <cstddef>

namespace zorve {

// What the process may use, as the system limits it. Implemented with the
// file calls, in os_file_posix.cpp and os_file_win32.cpp.

// The processors this process may run on (its affinity, which a container
// or `taskset` narrows), at least one.
std::size_t usable_Processors();

// How many more files the process may open at once before the system
// refuses (its open-file limit, less those open now); SIZE_MAX where there
// is no such limit.
std::size_t open_Files_Left();

}  // namespace zorve
