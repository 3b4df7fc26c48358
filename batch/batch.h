#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "conv/conv_fields.h"

namespace zorve::batch {

// Drawings to convert with the same fields, many or one: what the command
// line asks for, and what a window may.
struct Batch {
  ConvFields shared;  // Attname, X, Y and StrH; Input and Oname are each file's
  std::vector<std::string> inputs;
  // Each input's output is its own name in this folder; without one, the
  // batch has one input, whose output is `output`.
  std::optional<std::string> out_Dir;
  std::string output;
  std::size_t jobs = 0;  // files converted at once; 0: one per processor
};

}  // namespace zorve::batch
