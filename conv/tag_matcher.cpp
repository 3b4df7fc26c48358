/*
 * Tells whether an attribute value spells a tag given in UTF-8. The constructor splits the tag
 * into code points and encodes each for the drawing's code page, keeping UTF-8 bytes when the page
 * is UTF-8. It stores both each character's form and the whole encoded tag. matches first compares
 * the value with the whole encoded tag. Failing that, when the value holds "\U+", it walks the
 * characters and lets each stand either encoded or as a "\U+XXXX" escape. A tag that is not UTF-8
 * matches no value.
 */
#include "conv/tag_matcher.h"

#include <optional>

#include "conv/drawing_encoding.h"
#include "conv/tag_encoding.h"

namespace zorve {

namespace {

// The code point of the UTF-8 sequence at text[p], advancing p; nothing when
// the bytes there are not UTF-8.
std::optional<char32_t> next_Code_Point(std::string_view text, std::size_t& p) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(p);
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
  if (length == 0 || p + length > text.size()) return std::nullopt;
  // 0x7F >> length keeps the lead's payload bits. For the lead 0xE2 of a 3-byte sequence, 0x7F >>
  // 3 is 0x0F, which leaves 2.
  char32_t point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(p + i) & 0xC0) != 0x80) return std::nullopt;
    point = (point << 6) | (byte(p + i) & 0x3F);
  }
  p += length;
  return point;
}

int hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// True when value[p] begins "\U+XXXX" spelling the code point.
bool is_Escape_Of(std::string_view value, std::size_t p, char32_t point) {
  // Exactly four hex digits in either case follow, so "\U+00e9" and "\U+00E9" both spell U+00E9. A
  // fifth digit is left for the next character to consume.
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
  // A single character that the code page cannot encode clears encoded_. That character keeps an
  // empty form and can then match only as an escape.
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
  // The emptiness test stops an empty value from matching a cleared encoded_. An empty tag matches
  // only the empty value.
  if (value == encoded_ && (!encoded_.empty() || characters_.empty())) return true;
  // Without an escape, the value could match only the whole encoded tag, which has already failed.
  if (value.find("\\U+") == std::string_view::npos) return false;
  std::size_t p = 0;
  for (const Character& character : characters_) {
    // The encoded form is tried before the escape. For "é" in a one-byte page, the value "\U+00E9"
    // fails the prefix, matches the escape, and p = 7 equals its size.
    if (!character.encoded.empty() && value.substr(p).starts_with(character.encoded))
      p += character.encoded.size();
    else if (is_Escape_Of(value, p, character.code_Point))
      p += 7;
    else
      return false;
  }
  // Any text left after the last character makes the match fail.
  return p == value.size();
}

}  // namespace zorve
