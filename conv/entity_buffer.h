#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace zorve {

// The pairs of the attribute entity being held back: pair k occupies slot 2k
// (code line) and 2k+1 (value line), so 128 whole pairs fit and the last slot
// can only ever take a code line. Slots keep their capacity from entity to
// entity; only the slots the current entity filled are read.
struct EntityBuffer {
  static constexpr std::size_t slot_Count = 257;
  static constexpr std::size_t pair_Capacity = slot_Count / 2;

  std::array<std::string, slot_Count> slot;
};

}  // namespace zorve
