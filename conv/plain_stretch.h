#pragma once

#include <cstdint>
#include <string_view>

namespace zorve {

// A run of whole pairs that go to the output unchanged but for their line
// ends, which become CR LF.
struct PlainStretch {
  std::size_t size = 0;     // bytes
  std::uint64_t lines = 0;  // lines in them: an even number
  bool crlf = true;         // every line ends with CR LF; else every one with a LF alone
  bool at_End = false;      // it stops only because the bytes do: more may follow
};

// The longest run of whole pairs at the start of `bytes`, which begins with a
// code line, whose lines all end alike (CR LF, or LF alone), are at most
// `max_Line` long, and of which none is a line "ATTRIB" that may open an
// attribute. It may stop sooner; pair-by-pair reading takes what follows. It
// looks at eight bytes at a time, never at each line, since most of a drawing
// passes unchanged.
PlainStretch plain_Stretch(std::string_view bytes, std::size_t max_Line);

}  // namespace zorve
