#include "conv/dxf/tag_matcher.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "conv/dxf/drawing_encoding.h"
#include "conv/dxf/tag_encoding.h"
#include "conv/utf8.h"

namespace zorve {

namespace {

int hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// True when value[p] begins "\U+XXXX" spelling the code point.
bool is_Escape_Of(std::string_view value, std::size_t p, char32_t point) {
  if (value.substr(p, 3) != "\\U+" || value.size() < p + 7) return false;
  char32_t spelled = 0;
  for (std::size_t i = p + 3; i < p + 7; ++i) {
    int digit = hex_Digit(value[i]);
    if (digit < 0) return false;
    spelled = spelled * 16 + static_cast<char32_t>(digit);
  }
  return spelled == point;
}

}  // namespace

TagMatcher::TagMatcher(std::string_view utf8_Tag, int code_Page) {
  bool all_Encoded = true;
  for (std::size_t p = 0; p < utf8_Tag.size();) {
    std::size_t start = p;
    std::optional<char32_t> point = next_Code_Point(utf8_Tag, p);
    if (!point) {
      valid_ = false;
      return;
    }
    std::string_view utf8 = utf8_Tag.substr(start, p - start);
    std::optional<std::string> encoded = code_Page == utf8_Code_Page
                                             ? std::optional<std::string>(utf8)
                                             : encode_Code_Page(utf8, code_Page);
    all_Encoded = all_Encoded && encoded.has_value();
    characters_.push_back({*point, encoded.value_or("")});
    encoded_ += encoded.value_or("");
  }
  if (!all_Encoded) encoded_.clear();
}

bool TagMatcher::matches(std::string_view value) const {
  if (!valid_) return false;
  if (value == encoded_ && (!encoded_.empty() || characters_.empty())) return true;
  if (value.find("\\U+") == std::string_view::npos) return false;
  // A backslash may be a character of the tag or begin an escape ("A\U"
  // against "A\U+005CU"; in cp932 "¥" is the backslash's byte), so both
  // readings are followed: `reached[p]` says the characters so far can spell
  // value[0, p).
  std::vector<char> reached(value.size() + 1, 0);
  std::vector<char> next(value.size() + 1, 0);
  reached[0] = 1;
  for (const Character& character : characters_) {
    std::fill(next.begin(), next.end(), 0);
    bool any = false;
    for (std::size_t p = 0; p < value.size(); ++p) {
      if (!reached[p]) continue;
      if (!character.encoded.empty() && value.substr(p).starts_with(character.encoded)) {
        next[p + character.encoded.size()] = 1;
        any = true;
      }
      if (is_Escape_Of(value, p, character.code_Point)) {
        next[p + 7] = 1;
        any = true;
      }
    }
    if (!any) return false;
    reached.swap(next);
  }
  return reached[value.size()] != 0;
}

}  // namespace zorve
