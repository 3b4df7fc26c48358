/*
 * Runs the work on a jthread while the calling thread loops on one mutex and condition variable,
 * serving the calls the work posts through call_, one at a time, until work_Over_ is set.
 */
#include "ui/run_thread.h"

#include <thread>
#include <utility>

namespace zorve::form1 {

void RunThread::serve(const std::function<void()>& work, std::chrono::milliseconds pause,
                      const std::function<void()>& idle) {
  std::exception_ptr work_Threw;
  work_Over_ = false;
  std::jthread worker([&] {
    try {
      work();
    } catch (...) {
      work_Threw = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    work_Over_ = true;
    changed_.notify_all();
  });
  std::unique_lock lock(mutex_);
  while (!work_Over_) {
    // False only when pause went by with no call and the work still running; idle then runs
    // unlocked, so the work can post a call meanwhile.
    if (!changed_.wait_for(lock, pause, [&] { return call_ != nullptr || work_Over_; })) {
      lock.unlock();
      idle();
      lock.lock();
      continue;
    }
    if (call_ == nullptr) continue;
    const std::function<void()>* call = call_;
    lock.unlock();
    std::exception_ptr threw;
    try {
      (*call)();
    } catch (...) {
      threw = std::current_exception();
    }
    lock.lock();
    call_ = nullptr;
    call_Threw_ = threw;
    changed_.notify_all();
  }
  lock.unlock();
  // Joined before the rethrow, because the worker writes work_Threw by reference.
  worker.join();
  if (work_Threw) std::rethrow_exception(work_Threw);
}

void RunThread::hand_Over(const std::function<void()>& call) {
  std::unique_lock lock(mutex_);
  call_ = &call;
  changed_.notify_all();
  changed_.wait(lock, [&] { return call_ == nullptr; });
  if (std::exception_ptr threw = std::exchange(call_Threw_, nullptr)) std::rethrow_exception(threw);
}

}  // namespace zorve::form1
