#pragma once

#include <array>
#include <cstddef>

#include "conv/dxf/attribute_rules.h"

namespace zorve {

// Where a held line lies: its offset from the first held byte and its length.
// The lines stay where the reader read them (PairReader::hold), so holding an
// attribute back copies nothing.
struct HeldLine {
  std::size_t offset = 0;
  std::size_t size = 0;
};

struct HeldPair {
  HeldLine code;
  HeldLine value;
};

// The pairs of the attribute entity being held back, from its opening pair
// on. Each entity overwrites the places from the first; only those it filled
// are read.
struct EntityBuffer {
  std::array<HeldPair, AttributeState::most_Pairs> pair;
};

}  // namespace zorve
