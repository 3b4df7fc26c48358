#pragma once

#include <functional>

#include "conv/io/vectors.h"

namespace zorve::testing {

// Runs `run` once with each kind of vectors the machine has forced on the
// scans, narrowest first, and leaves the choice as it found it.
void with_Each_Vectors(const std::function<void(Vectors)>& run);

// The kind's name, for a test's messages.
const char* vectors_Name(Vectors vectors);

}  // namespace zorve::testing
