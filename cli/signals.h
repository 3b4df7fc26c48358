#pragma once

#include <functional>

namespace zorve::cli {

// How zorve-cli meets the signals, behind one interface: signals_posix.cpp
// and signals_win32.cpp implement it. Call it before any thread starts.
//
// A closed standard output (a pipe whose reader has gone) makes writes fail
// rather than end the process. An interrupt, a termination or a hang-up
// (Ctrl+C, Ctrl+Break, a closed console on Windows) is taken on a thread of
// its own: `last_Words` runs there, the new outputs not yet in place are
// removed, and then the process ends as the signal would have ended it. A
// signal that the process was started ignoring stays ignored.
void take_Signals(std::function<void()> last_Words);

}  // namespace zorve::cli
