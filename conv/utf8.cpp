/*
 * Reads, checks and writes UTF-8 and sorts code points into kinds. next_Code_Point decodes one
 * sequence from its lead byte and continuation bytes, and is_Utf8 applies it across a whole text.
 * is_Control and is_Unseen flag characters that a terminal acts on or shows as nothing.
 * append_Utf8 encodes a code point in 1 to 4 bytes, chosen by its range.
 */
#include "conv/utf8.h"

namespace zorve {

std::optional<char32_t> next_Code_Point(std::string_view text, std::size_t& p) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(p);
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
  // On every failure p is left where it was, so the caller still points at the bad byte.
  if (length == 0 || p + length > text.size()) return std::nullopt;
  char32_t point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(p + i) & 0xC0) != 0x80) return std::nullopt;
    point = (point << 6) | (byte(p + i) & 0x3F);
  }
  // Each code point has one spelling, the shortest; surrogates have none.
  constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  // "C0 80" decodes to 0 with length 2, which is below least[2] = 0x80, and is rejected as an
  // overlong spelling.
  if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
    return std::nullopt;
  p += length;
  return point;
}

bool is_Utf8(std::string_view text) {
  // An empty text passes as UTF-8.
  for (std::size_t p = 0; p < text.size();)
    if (!next_Code_Point(text, p)) return false;
  return true;
}

bool is_Control(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

bool is_Unseen(char32_t point) {
  // As Unicode 15 gives them, in order: categories Cf, Zl, Zp and Zs but
  // U+0020, the default ignorable code points, and the braille blank.
  static constexpr struct {
    char32_t first, last;
  } unseen[] = {
      {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},
      {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
      {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5},
      {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},
      {0x2800, 0x2800},   {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
      {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD},
      {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
      {0xE0000, 0xE0FFF},
  };
  // The ranges are ascending and disjoint, so the first range ending at or after the point
  // decides. U+2010 passes {0x2000, 0x200F}, stops at {0x2028, 0x202F}, and is below 0x2028, so it
  // is not unseen.
  for (const auto& range : unseen)
    if (point <= range.last) return point >= range.first;
  // Only points above 0xE0FFF get here.
  return false;
}

void append_Utf8(std::string& text, char32_t point) {
  auto byte = [](char32_t bits) { return static_cast<char>(static_cast<unsigned char>(bits)); };
  if (point < 0x80) {
    text += byte(point);
  } else if (point < 0x800) {
    text += byte(0xC0 | point >> 6);
    text += byte(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    text += byte(0xE0 | point >> 12);
    text += byte(0x80 | (point >> 6 & 0x3F));
    text += byte(0x80 | (point & 0x3F));
  } else {
    text += byte(0xF0 | point >> 18);
    text += byte(0x80 | (point >> 12 & 0x3F));
    text += byte(0x80 | (point >> 6 & 0x3F));
    text += byte(0x80 | (point & 0x3F));
  }
}

}  // namespace zorve
