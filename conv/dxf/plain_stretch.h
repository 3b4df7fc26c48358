#pragma once

#include <cstdint>
#include <string_view>

namespace zorve {

class TagMatcher;

// A run of whole pairs that go to the output unchanged but for their line
// ends, which become CR LF.
struct PlainStretch {
  std::size_t size = 0;     // bytes
  std::uint64_t lines = 0;  // lines in them: an even number
  bool crlf = true;         // every line ends with CR LF; else every one with a LF alone
  bool at_End = false;      // it stops only because the bytes do: more may follow
};

// The longest run of whole pairs at the start of `bytes`, which begins with a
// code line outside any attribute, in which every line ends alike (CR LF, or
// a LF alone), no line is longer than `max_Line`, and no attribute carries a
// tag that `tag` matches. It may stop sooner, at a pair that opens an
// attribute or outside any; the pair-by-pair reading takes what follows.
// It finds line ends 64 bytes at a time and looks only at code lines, since
// most of a drawing, attributes of other tags included, passes unchanged.
PlainStretch plain_Stretch(std::string_view bytes, std::size_t max_Line, const TagMatcher& tag);

}  // namespace zorve
