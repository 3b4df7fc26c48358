#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorve::testing {

// Where a program's standard output and error go: into files; and where its
// standard input comes from, when not from the test's own.
struct ProcessStreams {
  std::filesystem::path output;
  std::filesystem::path error;
  bool append_Output = false;  // opened to append, else emptied first
  std::filesystem::path input = {};
  bool append_Error = false;
};

// Runs the program with the arguments (UTF-8) and waits for it; its exit
// status, or -1 when it could not run or did not exit by itself.
int run_Process(const std::filesystem::path& program, const std::vector<std::string>& args,
                const ProcessStreams& streams);

}  // namespace zorve::testing
