#include "support/wait_until.h"

#include <chrono>
#include <thread>

namespace zorve::testing {

bool wait_Until(const std::function<bool()>& condition) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace zorve::testing
