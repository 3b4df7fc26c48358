#pragma once

#include <filesystem>
#include <functional>

#include "conv/io/file_error.h"

namespace zorve {

// Watches the moment an output takes its name, for a caller that writes
// several: it may refuse the output there (FileFault::output_Taken when the
// name leads to a file that an earlier output became, FileFault::interrupted
// when the process is ending), or let `put_In_Place` rename it onto
// `target`, the name it lands at, links followed.
class OutputLanding {
 public:
  virtual FileError land(const std::filesystem::path& target,
                         const std::function<FileError()>& put_In_Place) = 0;

 protected:
  ~OutputLanding() = default;
};

}  // namespace zorve
