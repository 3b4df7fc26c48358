#pragma once

#include <cstdint>
#include <string_view>

#include "conv/io/line_ends.h"

namespace zorve {

class TagMatcher;
class TagTally;

// A run of whole pairs that go to the output unchanged but for their line
// ends, which become CR LF.
struct PlainStretch {
  enum class Stop {
    bytes_End,          // only because the bytes end: more may follow
    matched_Attribute,  // before an attribute whose tag the tag matcher matches
    pair_Reading,       // before what the pair-by-pair reading must look at, such as
                        // an attribute whose tag lies beyond the bytes
  };
  std::size_t size = 0;            // bytes
  std::uint64_t lines = 0;         // lines in them: an even number
  LineEnds ends = LineEnds::crlf;  // crlf or lf, every line alike
  Stop stop = Stop::bytes_End;
};

// The longest run of whole pairs at the start of `bytes`, which begins with a
// code line outside any attribute, in which every line ends alike (CR LF, or
// a LF alone), no line is longer than `max_Line`, and no attribute's tag
// matches. It may stop sooner, at a pair that opens an attribute or outside
// any. It finds line ends and the code lines of entities, tags and flags 64
// bytes at a time, with the vectors conv/io/vectors.h chooses, and looks at
// no other line. Each tag that does not match goes to `tally`, if given.
PlainStretch plain_Stretch(std::string_view bytes, std::size_t max_Line, const TagMatcher& tag,
                           TagTally* tally = nullptr);

}  // namespace zorve
