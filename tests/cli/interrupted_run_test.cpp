// zorve-cli stopped by a signal in the middle of a run, of one file or of
// several at once: the output folder holds afterwards exactly what it held
// before, but for the outputs already in place, each of which is reported.
// An input that is a FIFO the test feeds holds the run at a known point,
// its new output open, until the signal comes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "conv/io/process_limits.h"
#include "support/conversion.h"
#include "support/file_snapshot.h"
#include "support/process.h"
#include "support/wait_until.h"

extern char** environ;

namespace zorve {
namespace {

namespace fs = std::filesystem;
using testing::dxf;
using testing::entries;
using testing::FileSnapshot;
using testing::read_File;
using testing::TempDir;
using testing::wait_Until;
using testing::write_File;

// Starts zorve-cli with the signals it is sent at their defaults, whatever
// the shell that started the tests left ignored (SIGXFSZ too, which the
// kernel sends); `preload` is a library to
// load into it first. Its standard output goes into `output` where one is
// named.
pid_t start_Cli(const std::vector<std::string>& args, const std::string& preload,
                const fs::path& output = {}) {
  testing::SpawnSetup setup;
  std::string sanitizer = "ASAN_OPTIONS=";
  for (char** variable = environ; *variable != nullptr; ++variable) {
    std::string_view text(*variable);
    if (text.starts_with(sanitizer))
      sanitizer = std::string(text) + ":";
    else
      setup.environment.emplace_back(text);
  }
  if (!preload.empty()) {
    setup.environment.push_back("LD_PRELOAD=" + preload);
    // Under AddressSanitizer its runtime would otherwise insist on coming first.
    sanitizer += "verify_asan_link_order=0";
  }
  setup.environment.push_back(sanitizer);
  setup.default_Signals = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output.empty())
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  setup.actions = &actions;
  pid_t pid = testing::spawn_Process(ZORVE_CLI, args, setup);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// How many files in the folder the process holds open: its new outputs.
std::size_t files_Held_In(pid_t pid, const fs::path& folder) {
  std::error_code ec;
  std::string prefix = folder.string() + "/";
  std::size_t held = 0;
  for (auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
    if (fs::read_symlink(fd.path(), ec).string().starts_with(prefix)) ++held;
  return held;
}

// Whether a new file without a name can be made in the folder: not on every
// file system, and where it cannot, zorve-cli makes a named one.
bool takes_Unnamed_Files(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

const std::string kStart = dxf({"  0", "SECTION", "  2", "ENTITIES"});
const std::string kRest =
    dxf({"  0", "ATTRIB", " 10", "1", "  2", "T", " 70", "     0", "  0", "ENDSEC", "  0", "EOF"});
const std::string kMovedRest =
    dxf({"  0", "ATTRIB", " 10", "2", "  2", "T", " 70", "     0", "  0", "ENDSEC", "  0", "EOF"});

struct Case {
  const char* name;
  bool unnamed_Files;  // the file system can make files without a name
  int signal_Number;   // 0: the run is let finish
  std::size_t files;   // 1: one input and its output; more: a batch, all at once
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class InterruptedRun : public ::testing::TestWithParam<Case> {};

TEST_P(InterruptedRun, LeavesTheOutputFolderAsItWas) {
  const Case& c = GetParam();
  TempDir dir;
  fs::create_directory(dir / "in");
  fs::create_directory(dir / "out");
  bool unnamed = c.unnamed_Files && takes_Unnamed_Files(dir / "out");
  if (!unnamed && c.signal_Number == SIGKILL)
    GTEST_SKIP() << "the temporary folder makes no file without a name, and a kill leaves a "
                    "named one behind";
  std::vector<std::string> names;
  std::vector<std::string> args = {"--tag", "T", "--dx", "1"};
  if (c.files > 1)
    args.insert(args.end(), {"-j", std::to_string(c.files), "--out-dir", (dir / "out").string()});
  std::vector<FileSnapshot> previous;
  for (std::size_t i = 0; i < c.files; ++i) {
    names.push_back(std::string(1, static_cast<char>('a' + i)) + ".dxf");
    ASSERT_EQ(::mkfifo((dir / "in" / names[i]).c_str(), 0600), 0);
    write_File(dir / "out" / names[i], "previous output");
    previous.emplace_back(dir / "out" / names[i]);
    args.push_back((dir / "in" / names[i]).string());
  }
  if (c.files == 1) args.push_back((dir / "out" / names[0]).string());

  pid_t pid = start_Cli(args, c.unnamed_Files ? "" : ZORVE_NO_UNNAMED_FILES);
  ASSERT_GT(pid, 0);
  ::signal(SIGPIPE, SIG_IGN);  // a zorve-cli that ended early fails the test, not ends it
  // Opens the input's FIFO once zorve-cli has opened it, and writes `bytes`.
  auto feed_Input = [&](const std::string& name, const std::string& bytes) {
    int feed = -1;
    EXPECT_TRUE(wait_Until(
        [&] { return (feed = ::open((dir / "in" / name).c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }));
    if (feed < 0) return feed;
    ::fcntl(feed, F_SETFL, 0);
    EXPECT_EQ(::write(feed, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    return feed;
  };
  int status = 0;
  if (c.signal_Number == 0) {
    // One after another, as many at once as zorve-cli takes.
    for (const std::string& name : names) ::close(feed_Input(name, kStart + kRest));
    ::waitpid(pid, &status, 0);
  } else {
    // As many at once as the processors the process may use.
    std::size_t at_Once = std::min(c.files, usable_Processors());
    std::vector<int> feeds;
    for (std::size_t i = 0; i < at_Once; ++i) feeds.push_back(feed_Input(names[i], kStart));
    EXPECT_TRUE(wait_Until([&] { return files_Held_In(pid, dir / "out") == at_Once; }));
    // The new outputs are there, named or not.
    EXPECT_EQ(entries(dir / "out").size(), c.files + (unnamed ? 0 : at_Once));
    // The inputs stay open until the process has ended: the signal, taken on
    // a thread of its own, comes while the run still waits for more.
    ::kill(pid, c.signal_Number);
    ::waitpid(pid, &status, 0);
    for (int feed : feeds) ::close(feed);
  }

  EXPECT_EQ(entries(dir / "out"), names);
  if (c.signal_Number != 0) {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_Number) << status;
    for (const FileSnapshot& snapshot : previous) EXPECT_TRUE(snapshot.unchanged());
  } else {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const std::string& name : names)
      EXPECT_EQ(read_File(dir / "out" / name), kStart + kMovedRest);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, InterruptedRun,
    ::testing::Values(
        Case{"unnamed_interrupt", true, SIGINT, 1}, Case{"unnamed_termination", true, SIGTERM, 1},
        Case{"unnamed_hang_up", true, SIGHUP, 1}, Case{"unnamed_kill", true, SIGKILL, 1},
        Case{"unnamed_finished", true, 0, 1}, Case{"named_interrupt", false, SIGINT, 1},
        Case{"named_termination", false, SIGTERM, 1}, Case{"named_hang_up", false, SIGHUP, 1},
        Case{"named_finished", false, 0, 1}, Case{"unnamed_batch_interrupt", true, SIGINT, 3},
        Case{"unnamed_batch_kill", true, SIGKILL, 3},
        Case{"named_batch_interrupt", false, SIGINT, 3},
        Case{"named_batch_termination", false, SIGTERM, 3},
        Case{"named_batch_finished", false, 0, 3}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Counts the files put in place in a folder (renamed into it), as they come.
class Landings {
 public:
  explicit Landings(const fs::path& folder) : watch_(::inotify_init1(IN_CLOEXEC)) {
    ::inotify_add_watch(watch_, folder.c_str(), IN_MOVED_TO);
  }
  ~Landings() { ::close(watch_); }

  // Waits until `count` have come, while the process runs, as long as a
  // busy machine may take: false if it ended first, or none came for that
  // long.
  bool wait_For(std::size_t count, pid_t pid) {
    alignas(inotify_event) char events[4096];
    for (int quiet = 0; seen_ < count; ++quiet) {
      if (quiet == 1200) return false;
      pollfd ready{watch_, POLLIN, 0};
      if (::poll(&ready, 1, 50) == 0) {
        siginfo_t ended{};
        ::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT);
        if (ended.si_pid != 0) return false;
        continue;
      }
      quiet = 0;
      ssize_t n = ::read(watch_, events, sizeof events);
      for (char* at = events; n > 0 && at < events + n;) {
        auto* event = reinterpret_cast<inotify_event*>(at);
        if (std::string_view(event->name).ends_with(".dxf")) ++seen_;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return true;
  }

 private:
  int watch_;
  std::size_t seen_ = 0;
};

struct BatchCase {
  const char* name;
  int signal_Number;
  bool unnamed_Files;  // else the preload makes the file system have none
  bool held_First;     // the first input is a FIFO that nothing feeds
  std::size_t files;   // regular drawings
  std::size_t landed;  // outputs in place when the signal is sent
};

void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.name; }

class InterruptedBatch : public ::testing::TestWithParam<BatchCase> {};

// Killed at the moment the case names, however many files were then being
// made or put in place: no new file is left behind, and each output in
// place is reported, in the order of the inputs, and no other.
TEST_P(InterruptedBatch, ReportsEveryOutputInPlaceAndLeavesNoOtherFile) {
  const BatchCase& c = GetParam();
  // One file at a time would wait for the held one for ever.
  if (c.held_First && usable_Processors() < 2)
    GTEST_SKIP() << "a batch on one processor converts one file at a time";
  TempDir dir;
  fs::create_directory(dir / "in");
  fs::create_directory(dir / "out");
  std::vector<std::string> args = {"--tag", "T", "--dx",      "1",
                                   "-j",    "8", "--out-dir", (dir / "out").string()};
  std::vector<std::string> names;
  if (c.held_First) {
    names.push_back("held.dxf");
    ASSERT_EQ(::mkfifo((dir / "in" / "held.dxf").c_str(), 0600), 0);
  }
  std::string drawing = kStart;
  while (drawing.size() < 64000) drawing += dxf({"999", std::string(100, 'c')});
  std::string moved = drawing + kMovedRest;
  drawing += kRest;
  for (std::size_t i = 0; i < c.files; ++i) {
    names.push_back("d" + std::to_string(1000 + i) + ".dxf");
    write_File(dir / "in" / names.back(), drawing);
  }
  for (const std::string& name : names) {
    write_File(dir / "out" / name, "previous output");
    args.push_back((dir / "in" / name).string());
  }

  Landings landings(dir / "out");
  pid_t pid = start_Cli(args, c.unnamed_Files ? "" : ZORVE_NO_UNNAMED_FILES, dir / "stdout.txt");
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(landings.wait_For(c.landed, pid)) << "ended or stalled before the signal";
  ::kill(pid, c.signal_Number);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_Number) << status;

  EXPECT_EQ(entries(dir / "out"), [&] {
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }());
  // What is in place, against what was said, in the order of the inputs.
  std::vector<std::string> replaced, reported;
  for (const std::string& name : names) {
    std::string now = read_File(dir / "out" / name);
    if (now == "previous output") continue;
    EXPECT_EQ(now, moved) << name;
    replaced.push_back(name);
  }
  std::string said = read_File(dir / "stdout.txt");
  for (std::size_t at = 0, end; (end = said.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = said.substr(at, end - at);
    std::size_t arrow = line.find(" → ");
    ASSERT_NE(arrow, std::string::npos) << line;
    reported.push_back(fs::path(line.substr(0, arrow)).filename());
  }
  EXPECT_GE(replaced.size(), c.landed);
  EXPECT_EQ(reported, replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, InterruptedBatch,
    ::testing::Values(BatchCase{"named_termination_at_the_first_output", SIGTERM, false, false, 200,
                                1},
                      BatchCase{"named_interrupt_among_many", SIGINT, false, false, 200, 40},
                      BatchCase{"named_hang_up_late", SIGHUP, false, false, 200, 120},
                      BatchCase{"named_interrupt_behind_a_held_file", SIGINT, false, true, 5, 5},
                      BatchCase{"unnamed_termination_among_many", SIGTERM, true, false, 200, 40},
                      BatchCase{"unnamed_interrupt_behind_a_held_file", SIGINT, true, true, 5, 5}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

// A standard output that takes no more lines (a pipe that nobody reads, a
// paused pager) keeps no signal from ending the batch, and no new file is
// left behind.
TEST(InterruptedBatch, AStuckStandardOutputKeepsNoSignalFromEndingIt) {
  TempDir dir;
  fs::create_directory(dir / "in");
  fs::create_directory(dir / "out");
  std::vector<std::string> args = {"--tag", "T", "-j", "2", "--out-dir", (dir / "out").string()};
  std::string drawing = kStart + kRest;
  for (int i = 0; i < 2000; ++i) {
    std::string name = "d" + std::to_string(1000 + i) + ".dxf";
    write_File(dir / "in" / name, drawing);
    args.push_back((dir / "in" / name).string());
  }
  ASSERT_EQ(::mkfifo((dir / "stdout").c_str(), 0600), 0);
  // Opened, never read from; as small as a pipe may be, it is full after a
  // few dozen drawings rather than most of them.
  int reader = ::open((dir / "stdout").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_GE(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
  pid_t pid = start_Cli(args, ZORVE_NO_UNNAMED_FILES, dir / "stdout");
  ASSERT_GT(pid, 0);
  // Until one of its threads waits to write into the full pipe.
  EXPECT_TRUE(wait_Until([&] {
    std::error_code ec;
    for (auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
      std::string waits;
      std::ifstream(task.path() / "wchan") >> waits;  // nothing for a thread that has ended
      if (waits.ends_with("pipe_write")) return true;
    }
    return false;
  })) << "nothing waited to write";
  ::kill(pid, SIGTERM);
  int status = 0;
  bool ended = wait_Until([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ::close(reader);
  EXPECT_TRUE(ended) << "still running after the signal";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  for (auto& entry : fs::directory_iterator(dir / "out"))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".~zorve-")) << entry.path();
}

// An output that outgrows the file size limit (ulimit -f) ends the run as a
// full disk does, with its message, the previous output kept and no
// temporary left: SIGXFSZ would kill the process, a named temporary half
// written.
TEST(InterruptedRun, AFileSizeLimitEndsTheRunAsAFullDisk) {
  for (std::string preload : {"", ZORVE_NO_UNNAMED_FILES}) {
    TempDir dir;
    fs::create_directory(dir / "out");
    std::string drawing = kStart;
    for (int i = 0; i < 4000; ++i) drawing += dxf({"999", "a comment line of some length"});
    write_File(dir / "in.dxf", drawing + kRest);
    write_File(dir / "out" / "out.dxf", "previous output");
    FileSnapshot previous(dir / "out" / "out.dxf");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limit{64 * 1024, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    pid_t pid = start_Cli(
        {"--tag", "T", "--dx", "1", (dir / "in.dxf").string(), (dir / "out" / "out.dxf").string()},
        preload, dir / "stdout.txt");
    ::setrlimit(RLIMIT_FSIZE, &before);
    ASSERT_GT(pid, 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << preload << " " << status;
    EXPECT_TRUE(previous.unchanged()) << preload;
    EXPECT_EQ(entries(dir / "out"), std::vector<std::string>{"out.dxf"}) << preload;
  }
}

}  // namespace
}  // namespace zorve
