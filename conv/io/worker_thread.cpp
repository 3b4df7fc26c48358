#include "conv/io/worker_thread.h"

#include <chrono>
#include <system_error>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace zorve {

namespace {
// How long a thread waits awake before it sleeps: waking a sleeping thread
// costs more than most waits between two blocks last.
constexpr auto awake_Wait = std::chrono::microseconds(500);
// Tells the processor that this is a wait: it spends less power on it and
// lets a sibling thread on its core run.
void pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#endif
}

}  // namespace

WorkerThread::WorkerThread() {
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // Out of threads: jobs run on the caller's.
  }
}

WorkerThread::~WorkerThread() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    if (worker_Asleep_) changed_.notify_all();
  }
  thread_.join();
}

void WorkerThread::start(std::function<void()> job) {
  if (!thread_.joinable()) return job();
  wait();
  job_ = std::move(job);
  std::lock_guard lock(mutex_);
  busy_ = true;
  if (worker_Asleep_) changed_.notify_all();
}

void WorkerThread::wait() {
  await([this] { return !busy_; }, caller_Asleep_);
}

void WorkerThread::run() {
  for (;;) {
    await([this] { return busy_ || closing_; }, worker_Asleep_);
    if (!busy_) return;
    job_();
    job_ = nullptr;
    std::lock_guard lock(mutex_);
    busy_ = false;
    if (caller_Asleep_) changed_.notify_all();
  }
}

// The other thread sets what `done` reads under the mutex, and wakes this
// one when `asleep` says so.
template <class Done>
void WorkerThread::await(Done done, bool& asleep) {
  auto give_Up = std::chrono::steady_clock::now() + awake_Wait;
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_Up) {
      std::unique_lock lock(mutex_);
      asleep = true;
      changed_.wait(lock, done);
      asleep = false;
      return;
    }
    pause();
  }
}

}  // namespace zorve
