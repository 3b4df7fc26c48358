#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "support/process.h"

extern char** environ;

namespace zorve::testing {

namespace {

// The pointers an exec call takes, to the texts, ended by a null one.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

pid_t spawn_Process(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const SpawnSetup& setup) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = pointers(words);
  std::vector<std::string> environment = setup.environment;
  std::vector<char*> envp = pointers(environment);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal_Number : setup.default_Signals) sigaddset(&defaults, signal_Number);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], setup.actions, &attributes, argv.data(),
                  environment.empty() ? environ : envp.data()) != 0)
    pid = -1;
  posix_spawnattr_destroy(&attributes);
  return pid;
}

int run_Process(const std::filesystem::path& program, const std::vector<std::string>& args,
                const ProcessStreams& streams) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(
      &actions, 1, streams.output.c_str(),
      O_WRONLY | O_CREAT | (streams.append_Output ? O_APPEND : O_TRUNC), 0644);
  posix_spawn_file_actions_addopen(&actions, 2, streams.error.c_str(),
                                   O_WRONLY | O_CREAT | (streams.append_Error ? O_APPEND : O_TRUNC),
                                   0644);
  if (!streams.input.empty())
    posix_spawn_file_actions_addopen(&actions, 0, streams.input.c_str(), O_RDONLY, 0);
  pid_t pid = spawn_Process(program, args, {&actions});
  int status = -1;
  if (pid > 0 && waitpid(pid, &status, 0) == pid)
    status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

}  // namespace zorve::testing
