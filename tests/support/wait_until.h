#pragma once

#include <functional>

namespace zorve::testing {

// Waits for what a test is about where nothing tells of it coming: asks
// again every few milliseconds, as long as a busy machine may take (a
// minute). False when it never came.
bool wait_Until(const std::function<bool()>& condition);

}  // namespace zorve::testing
