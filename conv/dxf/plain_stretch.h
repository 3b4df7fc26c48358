#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "conv/io/line_ends.h"

namespace zorve {

class TagMatcher;
class TagTally;

// Where a scan that the bytes' end stopped inside an open attribute goes on
// once more is read: what it has looked at of the attribute, from its
// opening on, and what it knew there.
struct StretchResume {
  std::size_t scanned = 0;     // bytes from the opening on, whole blocks
  std::uint64_t lines = 0;     // lines ended in them
  std::size_t line_Start = 0;  // where the line they end inside began
  bool lf_Before = false;      // whether their last byte is a LF
  bool cr_Before = false;      // or a CR
  bool crlf = true;            // how the stretch's lines end
};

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
  // When the bytes end inside an open attribute, whose opening ends the
  // stretch: where a scan of the bytes from the opening on takes up.
  std::optional<StretchResume> resume;
};

// The longest run of whole pairs at the start of `bytes`, which begins with a
// code line outside any attribute, in which every line ends alike (CR LF, or
// a LF alone), no line is longer than `max_Line`, and no attribute's tag
// matches. It may stop sooner, at a pair that opens an attribute or outside
// any. It finds line ends and the code lines of entities, tags and flags 64
// bytes at a time, with the vectors conv/io/vectors.h chooses, and looks at
// no other line. Each tag that does not match goes to `tally`, if given.
// With `resume`, `bytes` begin with the open attribute a scan stopped in,
// and the scan takes up where that one left off: an attribute held over
// many reads is looked at once.
PlainStretch plain_Stretch(std::string_view bytes, std::size_t max_Line, const TagMatcher& tag,
                           TagTally* tally = nullptr, const StretchResume* resume = nullptr);

}  // namespace zorve
