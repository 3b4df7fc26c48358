#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "support/process.h"

extern char** environ;

namespace zorve::testing {

int run_Process(const std::filesystem::path& program, const std::vector<std::string>& args,
                const ProcessStreams& streams) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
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
  pid_t pid;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
      waitpid(pid, &status, 0) == pid)
    status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

}  // namespace zorve::testing
