#include "conv/dxf/tag_escapes.h"

#include <optional>

#include "conv/dxf/drawing_encoding.h"
#include "conv/dxf/tag_encoding.h"
#include "conv/utf8.h"

namespace zorve {

namespace {

// The digits escapes and bytes are spelled with.
constexpr char hex_Digits[] = "0123456789ABCDEF";

// The number that `count` hex digits at text[p] spell, or nothing.
std::optional<char32_t> hex_Number(std::string_view text, std::size_t p, std::size_t count) {
  if (text.size() < p + count) return std::nullopt;
  char32_t number = 0;
  for (char c : text.substr(p, count)) {
    char32_t digit = c >= '0' && c <= '9'   ? static_cast<char32_t>(c - '0')
                     : c >= 'a' && c <= 'f' ? static_cast<char32_t>(c - 'a' + 10)
                     : c >= 'A' && c <= 'F' ? static_cast<char32_t>(c - 'A' + 10)
                                            : 16;
    if (digit == 16) return std::nullopt;
    number = number * 16 + digit;
  }
  return number;
}

bool is_High_Surrogate(char32_t point) { return point >= 0xD800 && point <= 0xDBFF; }
bool is_Low_Surrogate(char32_t point) { return point >= 0xDC00 && point <= 0xDFFF; }

// "\U+XXXX", "\U+XXXXXXXX" or a surrogate pair "\U+XXXX\U+XXXX" at the front.
TagEscape code_Point_Escape(std::string_view text) {
  std::optional<char32_t> wide = hex_Number(text, 3, 8);
  if (wide && *wide >= 0x10000 && *wide <= 0x10FFFF) return {11, *wide};
  std::optional<char32_t> unit = hex_Number(text, 3, 4);
  if (!unit || is_Control(*unit) || is_Low_Surrogate(*unit)) return {};
  if (!is_High_Surrogate(*unit)) return {7, *unit};
  std::optional<char32_t> low =
      text.substr(7, 3) == "\\U+" ? hex_Number(text, 10, 4) : std::nullopt;
  if (!low || !is_Low_Surrogate(*low)) return {};
  return {14, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00)};
}

// "\M+nXXXX" at the front.
TagEscape double_Byte_Escape(std::string_view text) {
  if (text.size() < 8 || text[3] < '1' || text[3] > '5') return {};
  std::optional<char32_t> bytes = hex_Number(text, 4, 4);
  if (!bytes) return {};
  return {8, 0, double_Byte_Escape_Pages[text[3] - '1'], static_cast<std::uint16_t>(*bytes)};
}

// The escape at text[p], as the character it stands for.
std::optional<TagUnit> escape_Unit(std::string_view text, std::size_t p) {
  TagEscape escape = tag_Escape_At(text, p);
  std::optional<char32_t> point = escape.size > 0 ? escaped_Character(escape) : std::nullopt;
  if (!point) return std::nullopt;
  return TagUnit{*point, false, escape.size};
}

// The caret at text[p] and what may follow it.
TagUnit caret_Unit(std::string_view text, std::size_t p) {
  char next = p + 1 < text.size() ? text[p + 1] : '\0';
  if (next >= '@' && next <= '_') return {static_cast<char32_t>(next - '@'), false, 2};
  return {U'^', false, next == ' ' ? 2u : 1u};
}

}  // namespace

TagEscape tag_Escape_At(std::string_view value, std::size_t p) {
  std::string_view text = value.substr(p);
  if (text.starts_with("\\U+")) return code_Point_Escape(text);
  if (text.starts_with("\\M+")) return double_Byte_Escape(text);
  return {};
}

std::optional<char32_t> escaped_Character(const TagEscape& escape) {
  if (escape.code_Page == 0) return escape.code_Point;
  const char bytes[] = {static_cast<char>(escape.double_Byte >> 8),
                        static_cast<char>(escape.double_Byte & 0xFF)};
  std::optional<CodePageCharacter> read =
      CodePageTable::of(escape.code_Page).character_At(std::string_view(bytes, 2), 0);
  if (!read || read->size != 2 || is_Control(read->code_Point)) return std::nullopt;
  return read->code_Point;
}

TagUnit value_Unit_At(std::string_view value, std::size_t p, int code_Page) {
  if (value[p] == '\\')
    if (std::optional<TagUnit> escaped = escape_Unit(value, p)) return *escaped;
  if (value[p] == '^') return caret_Unit(value, p);
  std::optional<CodePageCharacter> read;
  if (code_Page == utf8_Code_Page) {
    std::size_t end = p;
    if (std::optional<char32_t> point = next_Code_Point(value, end)) read = {*point, end - p};
  } else {
    read = CodePageTable::of(code_Page).character_At(value, p);
  }
  if (!read || (is_Control(read->code_Point) && read->code_Point >= 0x20))
    return {static_cast<unsigned char>(value[p]), true, 1};
  return {read->code_Point, false, read->size};
}

TagUnit typed_Unit_At(std::string_view typed, std::size_t p) {
  if (typed[p] == '\\')
    if (std::optional<TagUnit> escaped = escape_Unit(typed, p)) return *escaped;
  if (typed[p] == '^') {
    // "^<81>" is how the byte was shown before "^{81}", and scripts may hold it.
    bool bracketed = typed.size() >= p + 5 && ((typed[p + 1] == '{' && typed[p + 4] == '}') ||
                                               (typed[p + 1] == '<' && typed[p + 4] == '>'));
    std::optional<char32_t> byte = bracketed ? hex_Number(typed, p + 2, 2) : std::nullopt;
    if (byte) return {*byte, true, 5};
    return caret_Unit(typed, p);
  }
  std::size_t end = p;
  std::optional<char32_t> point = next_Code_Point(typed, end);
  if (!point) return {};
  return {*point, false, end - p};
}

std::string byte_Spelling(unsigned char byte) {
  return {'^', '{', hex_Digits[byte >> 4], hex_Digits[byte & 0xF], '}'};
}

std::string escape_Spelling(char32_t point) {
  std::string text = "\\U+";
  for (int shift = point > 0xFFFF ? 28 : 12; shift >= 0; shift -= 4)
    text += hex_Digits[(point >> shift) & 0xF];
  return text;
}

}  // namespace zorve
