#pragma once

#include <string_view>

namespace zorve {

// Two consecutive lines of a DXF file: the group code line, then its value
// line, each without its end and exactly as read.
struct GroupPair {
  std::string_view code;
  std::string_view value;
  bool crlf = false;  // both lines ended with CR LF, so the pair is written as read
};

enum class PairRead {
  pair,       // both lines were read
  code_Only,  // the input ended after a code line
  end,        // the input ended (or the reading stopped) before a code line
};

}  // namespace zorve
