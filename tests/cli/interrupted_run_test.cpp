// zorve-cli stopped by a signal in the middle of a run: the output folder
// holds afterwards exactly what it held before. The input is a FIFO that the
// test feeds, so the run waits for more of the drawing, its new output open,
// until the signal comes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/conversion.h"
#include "support/file_snapshot.h"

extern char** environ;

namespace zorve {
namespace {

namespace fs = std::filesystem;
using testing::dxf;
using testing::FileSnapshot;
using testing::read_File;
using testing::TempDir;
using testing::write_File;

std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Starts zorve-cli with the signals it is sent at their defaults, whatever
// the shell that started the tests left ignored; `preload` is a library to
// load into it first.
pid_t start_Cli(std::vector<std::string> args, const std::string& preload) {
  args.insert(args.begin(), ZORVE_CLI);
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  std::string sanitizer = "ASAN_OPTIONS=";
  for (char** variable = environ; *variable != nullptr; ++variable) {
    std::string_view text(*variable);
    if (text.starts_with(sanitizer))
      sanitizer = std::string(text) + ":";
    else
      environment.emplace_back(text);
  }
  if (!preload.empty()) {
    environment.push_back("LD_PRELOAD=" + preload);
    // Under AddressSanitizer its runtime would otherwise insist on coming first.
    sanitizer += "verify_asan_link_order=0";
  }
  environment.push_back(sanitizer);
  std::vector<char*> envp;
  for (auto& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal_Number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal_Number);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  return pid;
}

// Whether the process holds a file in the folder open: its new output.
bool holds_File_In(pid_t pid, const fs::path& folder) {
  std::error_code ec;
  std::string prefix = folder.string() + "/";
  for (auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
    if (fs::read_symlink(fd.path(), ec).string().starts_with(prefix)) return true;
  return false;
}

bool wait_Until(auto&& condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

const std::string kStart = dxf({"  0", "SECTION", "  2", "ENTITIES"});
const std::string kRest =
    dxf({"  0", "ATTRIB", " 10", "1", "  2", "T", " 70", "     0", "  0", "ENDSEC", "  0", "EOF"});

struct Case {
  const char* name;
  bool unnamed_Files;  // the file system can make files without a name
  int signal_Number;   // 0: the run is let finish
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class InterruptedRun : public ::testing::TestWithParam<Case> {};

TEST_P(InterruptedRun, LeavesTheOutputFolderAsItWas) {
  const Case& c = GetParam();
  TempDir dir;
  fs::path fifo = dir / "in.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir / "out");
  write_File(dir / "out" / "out.dxf", "previous output");
  FileSnapshot previous(dir / "out" / "out.dxf");

  pid_t pid = start_Cli({"--tag", "T", "--dx", "1", fifo.string(), (dir / "out/out.dxf").string()},
                        c.unnamed_Files ? "" : ZORVE_NO_UNNAMED_FILES);
  ASSERT_GT(pid, 0);
  ::signal(SIGPIPE, SIG_IGN);  // a zorve-cli that ended early fails the test, not ends it
  int feed = -1;               // opens once zorve-cli has opened its input
  ASSERT_TRUE(
      wait_Until([&] { return (feed = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }));
  ::fcntl(feed, F_SETFL, 0);
  ASSERT_EQ(::write(feed, kStart.data(), kStart.size()), static_cast<ssize_t>(kStart.size()));
  EXPECT_TRUE(wait_Until([&] { return holds_File_In(pid, dir / "out"); }));
  // The new output is there, named or not.
  EXPECT_EQ(entries(dir / "out").size(), c.unnamed_Files ? 1u : 2u);

  if (c.signal_Number != 0)
    ::kill(pid, c.signal_Number);
  else
    ASSERT_EQ(::write(feed, kRest.data(), kRest.size()), static_cast<ssize_t>(kRest.size()));
  ::close(feed);
  int status = 0;
  ::waitpid(pid, &status, 0);

  EXPECT_EQ(entries(dir / "out"), std::vector<std::string>{"out.dxf"});
  if (c.signal_Number != 0) {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_Number) << status;
    EXPECT_TRUE(previous.unchanged());
  } else {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(read_File(dir / "out" / "out.dxf"),
              kStart + dxf({"  0", "ATTRIB", " 10", "2", "  2", "T", " 70", "     0", "  0",
                            "ENDSEC", "  0", "EOF"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, InterruptedRun,
    ::testing::Values(Case{"unnamed_interrupt", true, SIGINT},
                      Case{"unnamed_termination", true, SIGTERM},
                      Case{"unnamed_hang_up", true, SIGHUP}, Case{"unnamed_kill", true, SIGKILL},
                      Case{"unnamed_finished", true, 0}, Case{"named_interrupt", false, SIGINT},
                      Case{"named_termination", false, SIGTERM},
                      Case{"named_hang_up", false, SIGHUP}, Case{"named_finished", false, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorve
