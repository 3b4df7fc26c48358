// RemovalOnSignal held for many files at once, on many threads: a signal
// removes every file held then, and none that was let go before it, and no
// file is made behind its back.

#include "conv/io/removal_on_signal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace zorve {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::write_File;

constexpr int kThreads = 8;

std::string held(int i) { return "held_" + std::to_string(i); }
std::string let_Go(int i) { return "let_go_" + std::to_string(i); }

// For a file the test wrote before: nothing to make.
bool already_There() { return true; }

// In the child: each thread holds one file and lets another go, then the
// process is sent a termination, which any of its threads may take.
[[noreturn]] void hold_Then_Terminate(const fs::path& folder) {
  // Its slot is free again before the threads start: one of them takes it.
  { RemovalOnSignal before(folder / let_Go(kThreads), already_There); }
  std::latch holding(kThreads + 1);
  std::latch never(1);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      RemovalOnSignal removal(folder / held(i), already_There);
      { RemovalOnSignal dropped(folder / let_Go(i), already_There); }
      holding.count_down();
      never.wait();
    });
  holding.arrive_and_wait();
  ::kill(::getpid(), SIGTERM);
  for (;;) ::pause();
}

TEST(RemovalOnSignal, RemovesEveryFileHeldOnAnyThread) {
  TempDir dir;
  for (int i = 0; i < kThreads; ++i) write_File(dir / held(i), "held");
  for (int i = 0; i <= kThreads; ++i) write_File(dir / let_Go(i), "let go");
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGTERM, SIG_DFL);  // whatever the shell that started the tests left
    hold_Then_Terminate(dir.path());
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  for (int i = 0; i < kThreads; ++i) EXPECT_FALSE(fs::exists(dir / held(i))) << held(i);
  for (int i = 0; i <= kThreads; ++i) EXPECT_TRUE(fs::exists(dir / let_Go(i))) << let_Go(i);
}

// Runs the child in a process of its own and waits for it to end: how it
// ended.
int in_Child(const std::function<void()>& child) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGTERM, SIG_DFL);  // whatever the shell that started the tests left
    child();
    ::_exit(0);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return status;
}

// In the child: threads make files, each held while it is there and removed
// before it is let go, as a temporary output is, as fast as they can, until
// a termination comes while they are at it. Nothing may be left behind:
// neither a file made while the handler removed the others, nor one whose
// making it interrupted.
[[noreturn]] void make_Files_Until_Terminated(const fs::path& folder) {
  std::atomic<int> made = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      for (int k = 0;; ++k) {
        fs::path name = folder / ("t_" + std::to_string(i) + "_" + std::to_string(k));
        int fd = -1;
        RemovalOnSignal removal(name, [&] {
          fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
          return fd >= 0;
        });
        if (!removal.made()) continue;
        ::close(fd);
        made.fetch_add(1);
        ::unlink(name.c_str());
      }
    });
  while (made.load() < 200) std::this_thread::yield();
  ::kill(::getpid(), SIGTERM);
  for (;;) ::pause();
}

TEST(RemovalOnSignal, NoFileIsMadeBehindTheSignalsBack) {
  for (int round = 0; round < 20; ++round) {
    TempDir dir;
    int status = in_Child([&] { make_Files_Until_Terminated(dir.path()); });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    for (auto& left : fs::directory_iterator(dir.path()))
      ADD_FAILURE() << "round " << round << " left " << left.path().filename();
  }
}

}  // namespace
}  // namespace zorve
