// zorve-cli end to end: the real executable, real files, exit status and
// standard error.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "conv/messages.h"
#include "support/conversion.h"

extern char** environ;

namespace zorve {
namespace {

using testing::dxf;
using testing::read_File;
using testing::TempDir;
using testing::write_File;

struct Finished {
  int status = -1;
  std::string error_Output;
};

Finished run_Cli(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), ZORVE_CLI);
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::string stderr_Path = (dir / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, stderr_Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid;
  Finished finished;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status;
    waitpid(pid, &status, 0);
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  finished.error_Output = read_File(stderr_Path);
  return finished;
}

TEST(Cli, ConvertsWithNegativeValues) {
  TempDir dir;
  write_File(dir / "in.dxf", dxf({"  0", "ATTRIB", " 10", "1", " 20", "1", " 40", "1", "  2",
                                  "NAME", " 70", "     0"}, "\n"));
  auto done = run_Cli(dir, {"--tag", "NAME", "--dx", "10", "--dy", "-5", "--height", "3",
                            (dir / "in.dxf").string(), (dir / "out.dxf").string()});
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.error_Output, "");
  EXPECT_EQ(read_File(dir / "out.dxf"), dxf({"  0", "ATTRIB", " 10", "11", " 20", "-4", " 40",
                                             "3", "  2", "NAME", " 70", "     0"}));
}

TEST(Cli, ReportsOnStandardErrorWithItsExitStatus) {
  struct Case {
    const char* name;
    std::vector<std::string> args;  // IN and OUT stand for paths in the folder
    int status;
    std::string error_Start;
  } cases[] = {
      {"field message", {"--tag", "T", "--dx", "abc", "IN", "OUT"}, 1,
       std::string(messages::bad_Number)},
      {"same file", {"--tag", "T", "IN", "IN"}, 1, std::string(messages::same_File)},
      {"empty tag is allowed", {"--tag", "", "IN", "OUT"}, 0, ""},
      {"missing tag", {"IN", "OUT"}, 1, "--tag"},
      {"unknown option", {"--tag", "T", "--dz", "1", "IN", "OUT"}, 1, "不明なオプションです"},
      {"option without value", {"IN", "OUT", "--tag"}, 1, "--tag の値がありません"},
      {"one file only", {"--tag", "T", "IN"}, 1, "入力ファイルと出力ファイル"},
      {"missing input", {"--tag", "T", "NOWHERE", "OUT"}, 2, "入力ファイルを開けません。"},
  };
  for (Case& c : cases) {
    TempDir dir;
    write_File(dir / "in.dxf", dxf({"  0", "EOF"}));
    for (auto& arg : c.args) {
      if (arg == "IN") arg = (dir / "in.dxf").string();
      if (arg == "OUT") arg = (dir / "out.dxf").string();
      if (arg == "NOWHERE") arg = (dir / "nowhere.dxf").string();
    }
    auto done = run_Cli(dir, c.args);
    EXPECT_EQ(done.status, c.status) << c.name;
    EXPECT_EQ(done.error_Output.rfind(c.error_Start, 0), 0u) << c.name << ": " << done.error_Output;
  }
}

}  // namespace
}  // namespace zorve
