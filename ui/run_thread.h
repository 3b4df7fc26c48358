#pragma once

// A run on a thread of its own while the window's thread stays with the
// window: the run hands over what only the window's thread may do, and the
// window's thread, between those, does what keeps the window alive. Nothing
// that the run waits for, an input no program writes yet among them, holds
// the window.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

namespace zorve::form1 {

class RunThread {
 public:
  // For the window's thread: runs `work` on a thread of its own and returns
  // once it is over; meanwhile runs each call the work hands over, and
  // `idle` each time `pause` goes by without one. What the work throws is
  // thrown here once it is over.
  void serve(const std::function<void()>& work, std::chrono::milliseconds pause,
             const std::function<void()>& idle);

  // For the work: runs `call` on the window's thread and returns once it
  // has, throwing what it threw.
  void hand_Over(const std::function<void()>& call);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  const std::function<void()>* call_ = nullptr;  // waiting for the window's thread
  std::exception_ptr call_Threw_;
  bool work_Over_ = false;
};

}  // namespace zorve::form1
