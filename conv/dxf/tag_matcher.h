#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conv/dxf/tag_escapes.h"

namespace zorve {

// Compares a typed tag with the tag values of a drawing without converting
// the drawing: both are read as units (tag_escapes.h), the typed tag once,
// and match when the units are the same, whichever code, escape or caret
// spelling wrote each.
class TagMatcher {
 public:
  // `utf8_Tag` as typed; `code_Page` as DrawingEncoding gives it. A tag that
  // is not UTF-8 matches nothing.
  TagMatcher(std::string_view utf8_Tag, int code_Page);
  // Matches no value: for a reading that only counts the tags.
  TagMatcher() : valid_(false) {}

  // A value spelled as writers spell the tag, the usual match, and a value
  // that cannot spell it another way, the usual miss, only cost comparing
  // bytes; nothing is allocated.
  bool matches(std::string_view value) const;

 private:
  struct Unit {
    TagUnit unit;
    // Its codes in the drawing's code page, the one writers use first; none
    // where the code page cannot hold it. A byte's code is itself.
    std::vector<std::string> codes;
  };

  void add(const TagUnit& unit);
  Unit unit_Of(const TagUnit& unit) const;
  bool spelled_By(std::string_view value) const;
  std::size_t spelling_At(const Unit& unit, std::string_view value, std::size_t p) const;

  int code_Page_;
  bool valid_ = true;
  std::vector<Unit> units_;
  // The units as writers spell them, and whether a value that is so matches:
  // a backslash before "U+56F3" typed apart (as "\U+005C") would not.
  std::string usual_;
  bool usual_Matches_ = false;
  // Whether a value without an escape may match spelled otherwise, and in
  // how many bytes at least and at most.
  bool other_Plain_Spellings_ = false;
  std::size_t shortest_ = 0;
  std::size_t longest_ = 0;
};

}  // namespace zorve
