#pragma once

#include <string_view>

#include "conv/io/line_ends.h"

namespace zorve {

// Two consecutive lines of a DXF file: the group code line, then its value
// line, each without its end and exactly as read.
struct GroupPair {
  std::string_view code;
  std::string_view value;
  LineEnds ends = LineEnds::mixed;  // how the two lines ended
};

enum class PairRead {
  pair,       // both lines were read
  code_Only,  // the input ended after a code line
  long_Line,  // a line of the pair is too long to keep: pass it as it is read
  end,        // the input ended (or the reading stopped) before a code line
};

}  // namespace zorve
