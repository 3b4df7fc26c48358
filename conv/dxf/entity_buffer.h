#pragma once

#include <array>
#include <cstddef>

namespace zorve {

// Where a held line lies: its offset from the first held byte and its length.
// The lines stay where the reader read them (LineReader::hold), so holding an
// attribute back copies nothing.
struct HeldLine {
  std::size_t offset = 0;
  std::size_t size = 0;
};

// The pairs of the attribute entity being held back: pair k occupies slot 2k
// (code line) and 2k+1 (value line), so 128 whole pairs fit and the last slot
// can only ever take a code line. Each entity overwrites the slots from the
// first; only the slots it filled are read.
struct EntityBuffer {
  static constexpr std::size_t slot_Count = 257;
  static constexpr std::size_t pair_Capacity = slot_Count / 2;

  std::array<HeldLine, slot_Count> slot;
};

}  // namespace zorve
