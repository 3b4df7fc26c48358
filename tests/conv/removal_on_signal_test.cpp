// RemovalOnSignal held for many files at once, on many threads: a signal,
// or a thread that takes the signals, removes every file held then, and none
// that was let go before it, and no file is made behind its back.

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

// ThreadSanitizer runs a signal's handler late, at a point of its own choosing
// where the thread may since have blocked the signal: what the handler relies
// on does not hold there. The thread that takes the signals is tested instead.
#if defined(__SANITIZE_THREAD__)
#define SKIP_UNDER_THREAD_SANITIZER() \
  GTEST_SKIP() << "signal handlers run late under ThreadSanitizer"
#else
#define SKIP_UNDER_THREAD_SANITIZER() static_cast<void>(0)
#endif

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
  SKIP_UNDER_THREAD_SANITIZER();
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

// Threads make files, each held while it is there and removed before it is
// let go, as a temporary output is, as fast as they can, until a file is
// refused: every file is being removed. Returns once 200 are made, the
// threads still at it.
class FileMakers {
 public:
  explicit FileMakers(const fs::path& folder) {
    for (int i = 0; i < kThreads; ++i)
      threads_.emplace_back([this, &folder, i] { make(folder, i); });
    while (made_.load() < 200) std::this_thread::yield();
  }
  ~FileMakers() {
    for (auto& thread : threads_) thread.join();
  }

 private:
  void make(const fs::path& folder, int i) {
    for (int k = 0;; ++k) {
      fs::path name = folder / ("t_" + std::to_string(i) + "_" + std::to_string(k));
      int fd = -1;
      RemovalOnSignal removal(name, [&] {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd >= 0;
      });
      if (!removal.made()) return;
      ::close(fd);
      made_.fetch_add(1);
      ::unlink(name.c_str());
    }
  }

  std::atomic<int> made_ = 0;
  std::vector<std::thread> threads_;
};

// Nothing may be left behind: neither a file made while the others were
// removed, nor one whose making the removal came into.
TEST(RemovalOnSignal, NoFileIsMadeBehindTheSignalsBack) {
  SKIP_UNDER_THREAD_SANITIZER();
  for (int round = 0; round < 20; ++round) {
    TempDir dir;
    int status = in_Child([&] {
      FileMakers makers(dir.path());
      ::kill(::getpid(), SIGTERM);
      for (;;) ::pause();
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    for (auto& left : fs::directory_iterator(dir.path()))
      ADD_FAILURE() << "round " << round << " left " << left.path().filename();
  }
}

// As zorve-cli does, on a thread of its own that waits for the signals.
TEST(RemovalOnSignal, NoFileIsMadeBehindTheBackOfTheThreadThatRemoves) {
  for (int round = 0; round < 20; ++round) {
    TempDir dir;
    int status = in_Child([&] {
      FileMakers makers(dir.path());
      std::thread([] { RemovalOnSignal::remove_Every_File(); }).join();
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (auto& left : fs::directory_iterator(dir.path()))
      ADD_FAILURE() << "round " << round << " left " << left.path().filename();
  }
}

}  // namespace
}  // namespace zorve
