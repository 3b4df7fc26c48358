#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace zorve {

class TagMatcher;

// A run of whole pairs that go to the output unchanged but for their line
// ends, which become CR LF, and but for the matched attributes in it.
struct PlainStretch {
  std::size_t size = 0;     // bytes
  std::uint64_t lines = 0;  // lines in them: an even number
  bool crlf = true;         // every line ends with CR LF; else every one with a LF alone
  bool at_End = false;      // it stops only because the bytes do: more may follow
};

// A matched attribute that a stretch holds whole: from its opening pair up
// to the next entity, the pairs behind its flags pair included.
struct MatchedAttribute {
  std::size_t begin = 0;  // in the stretch's bytes
  std::size_t end = 0;
  std::uint64_t lines_Before = 0;  // in the stretch, before it
  bool crlf = true;                // as in the stretch
};

// The longest run of whole pairs at the start of `bytes`, which begins with a
// code line outside any attribute, in which every line ends alike (CR LF, or
// a LF alone), no line is longer than `max_Line`, no attribute holds more
// pairs than it may, and every attribute whose tag `tag` matches lies whole,
// to the next entity; each of those goes to `on_Match`, in order, as it is
// found. It may stop sooner, at a pair that opens an attribute or outside
// any; the pair-by-pair reading takes what follows. It finds line ends and
// the code lines of entities, tags and flags 64 bytes at a time, with the
// widest vectors the machine has, and looks at no other line.
PlainStretch plain_Stretch(std::string_view bytes, std::size_t max_Line, const TagMatcher& tag,
                           const std::function<void(const MatchedAttribute&)>& on_Match);

}  // namespace zorve
