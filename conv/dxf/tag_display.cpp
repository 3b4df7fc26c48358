#include "conv/dxf/tag_display.h"

#include <vector>

#include "conv/dxf/tag_escapes.h"
#include "conv/utf8.h"

namespace zorve {

namespace {

// The longest text after a backslash that an escape takes ("U+D842\U+DFB7").
constexpr std::size_t longest_Escape_Tail = 13;

// The unit as a typed tag spells it, before the text after it is known.
std::string typed_Spelling(const TagUnit& unit) {
  if (unit.is_Byte) return byte_Spelling(static_cast<unsigned char>(unit.code_Point));
  if (unit.code_Point < 0x20) return {'^', static_cast<char>(unit.code_Point + '@')};
  // DEL and the C1 controls, which a terminal may act on, are characters
  // only in typed text, a drawing's being bytes: as the bytes that write them.
  if (is_Control(unit.code_Point)) {
    std::string bytes;
    append_Utf8(bytes, unit.code_Point);
    std::string text;
    for (char byte : bytes) text += byte_Spelling(static_cast<unsigned char>(byte));
    return text;
  }
  if (is_Unseen(unit.code_Point)) return escape_Spelling(unit.code_Point);
  std::string text;
  append_Utf8(text, unit.code_Point);
  return text;
}

// The spelling of a unit with `next` shown after it: a caret or a backslash
// that would read as the start of a longer spelling with it is spelled
// apart ("^ ", "\U+005C").
std::string guarded_Spelling(const std::string& spelled, std::string_view next) {
  if (spelled == "^") {
    char after = next.empty() ? '\0' : next.front();
    bool pairs = (after >= '@' && after <= '_') || after == ' ' || after == '{' || after == '<';
    return pairs ? "^ " : spelled;
  }
  if (spelled == "\\") {
    std::string text = "\\" + std::string(next);
    TagEscape escape = tag_Escape_At(text, 0);
    if (escape.size > 0 && escaped_Character(escape)) return escape_Spelling(U'\\');
  }
  return spelled;
}

}  // namespace

namespace {

// The units that `unit_At` reads from the text, each spelled as a typed
// tag spells it.
template <class UnitAt>
std::string spelled(std::string_view text, UnitAt unit_At) {
  std::vector<std::string> pieces;
  for (std::size_t p = 0; p < text.size();) {
    TagUnit unit = unit_At(p);
    pieces.push_back(typed_Spelling(unit));
    p += unit.size;
  }
  // From the end, so that the text after each piece is as shown.
  for (std::size_t i = pieces.size(); i-- > 0;) {
    std::string next;
    for (std::size_t j = i + 1; j < pieces.size() && next.size() < longest_Escape_Tail; ++j)
      next += pieces[j];
    pieces[i] = guarded_Spelling(pieces[i], next);
  }
  std::string shown;
  for (const std::string& piece : pieces) shown += piece;
  return shown;
}

}  // namespace

std::string display_Tag(std::string_view value, int code_Page) {
  return spelled(value, [&](std::size_t p) { return value_Unit_At(value, p, code_Page); });
}

std::string display_Typed_Tag(std::string_view typed) {
  return spelled(typed, [&](std::size_t p) {
    TagUnit unit = typed_Unit_At(typed, p);
    // A byte that is no UTF-8, which a typed tag cannot hold: shown as one.
    if (unit.size == 0) return TagUnit{static_cast<unsigned char>(typed[p]), true, 1};
    return unit;
  });
}

}  // namespace zorve
