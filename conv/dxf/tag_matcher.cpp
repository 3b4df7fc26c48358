#include "conv/dxf/tag_matcher.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "conv/dxf/drawing_encoding.h"
#include "conv/dxf/tag_encoding.h"
#include "conv/utf8.h"

namespace zorve {

namespace {

bool is_C0_Control(const TagUnit& unit) { return !unit.is_Byte && unit.code_Point < 0x20; }
bool is_Caret(const TagUnit& unit) { return !unit.is_Byte && unit.code_Point == U'^'; }

// How writers spell a unit: DXF writes a control character and a caret with
// a caret ("^I", "^ ").
std::string usual_Spelling(const TagUnit& unit, const std::vector<std::string>& codes) {
  if (is_C0_Control(unit)) return {'^', static_cast<char>(unit.code_Point + '@')};
  if (is_Caret(unit)) return "^ ";
  return codes.empty() ? std::string() : codes.front();
}

}  // namespace

TagMatcher::TagMatcher(std::string_view utf8_Tag, int code_Page) : code_Page_(code_Page) {
  for (std::size_t p = 0; p < utf8_Tag.size();) {
    TagUnit unit = typed_Unit_At(utf8_Tag, p);
    if (unit.size == 0) {
      valid_ = false;
      return;
    }
    add(unit);
    p += unit.size;
  }
  bool complete = true;
  for (const Unit& unit : units_) {
    std::string usual = usual_Spelling(unit.unit, unit.codes);
    complete = complete && !usual.empty();
    usual_ += usual;
    // A control character and a caret are written in one byte or two.
    std::size_t caret = is_C0_Control(unit.unit) || is_Caret(unit.unit) ? 1 : 0;
    other_Plain_Spellings_ = other_Plain_Spellings_ || unit.codes.size() > 1 || caret;
    if (unit.codes.empty()) continue;
    auto by_Size = [](const std::string& a, const std::string& b) { return a.size() < b.size(); };
    auto [shortest, longest] = std::minmax_element(unit.codes.begin(), unit.codes.end(), by_Size);
    shortest_ += shortest->size();
    longest_ += longest->size() + caret;
  }
  usual_Matches_ = complete && spelled_By(usual_);
  other_Plain_Spellings_ = complete && (other_Plain_Spellings_ || !usual_Matches_);
}

// A character goes in as the units its code reads as: cp1258 writes "ế" as
// "ê" and a tone mark, and DEL as a byte that reads as no character.
void TagMatcher::add(const TagUnit& unit) {
  Unit whole = unit_Of(unit);
  if (whole.codes.empty() || unit.is_Byte || is_C0_Control(unit)) {
    units_.push_back(std::move(whole));
    return;
  }
  const std::string& code = whole.codes.front();
  TagUnit read = value_Unit_At(code, 0, code_Page_);
  if (read.size == code.size() && read.same_As(unit)) {
    units_.push_back(std::move(whole));
    return;
  }
  for (std::size_t p = 0; p < code.size(); p += read.size) {
    read = value_Unit_At(code, p, code_Page_);
    units_.push_back(unit_Of(read));
  }
}

TagMatcher::Unit TagMatcher::unit_Of(const TagUnit& unit) const {
  if (unit.is_Byte || is_C0_Control(unit))
    return {unit, {std::string(1, static_cast<char>(unit.code_Point))}};
  std::string utf8;
  append_Utf8(utf8, unit.code_Point);
  if (code_Page_ == utf8_Code_Page) return {unit, {utf8}};
  std::vector<std::string> codes = CodePageTable::of(code_Page_).codes_Of(unit.code_Point);
  // The code that writers use first; cp1258 writes some letters as another
  // and a tone mark, which has no code of its own.
  if (std::optional<std::string> usual = encode_Code_Page(utf8, code_Page_)) {
    std::erase(codes, *usual);
    codes.insert(codes.begin(), *usual);
  }
  return {unit, codes};
}

bool TagMatcher::matches(std::string_view value) const {
  if (!valid_) return false;
  if (usual_Matches_ && value == usual_) return true;
  if (!may_Hold_Escape(value) &&
      (!other_Plain_Spellings_ || value.size() < shortest_ || value.size() > longest_))
    return false;
  return spelled_By(value);
}

bool TagMatcher::spelled_By(std::string_view value) const {
  std::size_t p = 0;
  for (const Unit& unit : units_) {
    std::size_t size = p < value.size() ? spelling_At(unit, value, p) : 0;
    if (size == 0) return false;
    p += size;
  }
  return p == value.size();
}

// The bytes of the value from p that spell the unit; 0 when they do not. An
// escape, a caret and a byte that is no character are as the value reads
// them; a character of the code page is one of the unit's codes, each of
// which reads as the unit.
std::size_t TagMatcher::spelling_At(const Unit& unit, std::string_view value, std::size_t p) const {
  if (value[p] == '\\' || value[p] == '^' || unit.unit.is_Byte) {
    TagUnit read = value_Unit_At(value, p, code_Page_);
    return read.same_As(unit.unit) ? read.size : 0;
  }
  for (const std::string& code : unit.codes)
    if (value.substr(p).starts_with(code)) return code.size();
  return 0;
}

}  // namespace zorve
