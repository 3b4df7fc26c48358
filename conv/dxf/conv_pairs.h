#pragma once

#include <cstdint>

#include "conv/conv_fields.h"
#include "conv/run_error.h"

namespace zorve {

class LineWriter;
class ReadWindow;

struct PairsResult {
  std::uint64_t attributes_Moved = 0;  // matched attribute entities with a value rewritten
  std::uint64_t lines_Read = 0;
  RunError error;
};

// Whether whole stretches of unchanged pairs pass without being read pair by
// pair. Only tests turn them off, to show that both ways write the same.
enum class Stretches { on, off };

// Copies the whole input to the output pair by pair and, in every ATTRIB
// entity whose tag equals fields.Attname, moves the insertion point (10, 20)
// by X and Y and replaces the height (40) with StrH unless StrH is blank.
// One pass; holds at most one entity, of at most ReadWindow::most_Kept
// bytes; allocates nothing per line once its buffers are warm. Flushes the
// output; stops at the first error.
PairsResult conv_Pairs(ReadWindow& input, LineWriter& out, const ConvFields& fields,
                       Stretches stretches = Stretches::on);

}  // namespace zorve
