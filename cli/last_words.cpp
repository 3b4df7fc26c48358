#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "cli/signals.h"

namespace zorve::cli {

void say_Last_Words(const std::function<void()>& words) {
  // Long enough for any output that takes lines at all.
  constexpr auto grace = std::chrono::seconds(2);
  struct Said {
    std::mutex mutex;
    std::condition_variable done;
    bool said = false;
  };
  auto said = std::make_shared<Said>();
  try {
    std::thread([said, words] {
      words();
      std::lock_guard lock(said->mutex);
      said->said = true;
      said->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    words();  // no thread to spare: said here, however long it takes
    return;
  }
  std::unique_lock lock(said->mutex);
  said->done.wait_for(lock, grace, [&] { return said->said; });
}

}  // namespace zorve::cli
