#pragma once

#include <filesystem>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <spawn.h>
#endif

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

#if !defined(_WIN32)
// How a program is started: its streams as `actions` sets them up (this
// process's where none), its environment (this process's where empty), and
// the signals it is started with at their default actions, whatever this
// process ignores.
struct SpawnSetup {
  const posix_spawn_file_actions_t* actions = nullptr;
  std::vector<std::string> environment = {};
  std::vector<int> default_Signals = {};
};

// Starts the program with the arguments, without waiting for it: its
// process number, or -1.
pid_t spawn_Process(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const SpawnSetup& setup = {});
#endif

}  // namespace zorve::testing
