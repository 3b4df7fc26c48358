#pragma once

#include <cstdint>

#include "conv/conv_fields.h"
#include "conv/run_error.h"

namespace zorve {

class LineReader;
class LineWriter;

struct PairsResult {
  std::uint64_t attributes_Moved = 0;  // matched attribute entities with a value rewritten
  RunError error;
};

// Copies the whole input to the output pair by pair and, in every ATTRIB
// entity whose tag equals fields.Attname, moves the insertion point (10, 20)
// by X and Y and replaces the height (40) with StrH unless StrH is blank.
// One pass; holds at most one entity; allocates nothing per line once its
// buffers are warm. Flushes the output; stops at the first error.
PairsResult conv_Pairs(LineReader& in, LineWriter& out, const ConvFields& fields);

}  // namespace zorve
