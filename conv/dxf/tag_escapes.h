#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorve {

// The escapes in which DXF writers spell a character that the drawing's code
// page cannot hold, with hex digits in either case:
//
//   \U+56F3           U+56F3 (図): four digits, as AutoCAD writes it
//   \U+00020BB7       a character above U+FFFF in eight digits (ezdxf)
//   \U+D842\U+DFB7    the same as its UTF-16 surrogate pair (netDxf)
//   \M+1907D          the bytes 90 7D of a character in the double-byte
//                     code page that the digit names: 1 cp932, 2 cp950,
//                     3 cp949, 4 cp1361 (Johab), 5 cp936
//
// The digits cannot say where a \U+ escape ends, since text may follow it
// ("\U+56F31" is 図1): it takes four, eight only where they name a character
// above U+FFFF, whose four-digit reading would be a control character
// (U+0001 to U+0010). No escape stands for a control character, nor for a
// surrogate alone: such a \U+ is only text, as a \M+ with another digit is.
struct TagEscape {
  std::size_t size = 0;           // bytes the escape takes; 0 when none begins there
  char32_t code_Point = 0;        // what a \U+ escape stands for
  int code_Page = 0;              // a \M+ escape: the code page its digit names
  std::uint16_t double_Byte = 0;  // and the character's bytes there, the lead byte high
};

// The escape that begins at value[p], if one does. A \M+ escape's bytes still
// have to be one character of its code page: escaped_Character.
TagEscape tag_Escape_At(std::string_view value, std::size_t p);

// The character an escape stands for; nothing where a \M+ escape's bytes are
// no character of its code page, or a control character. The first \M+
// escape of a code page reads its table (CodePageTable), which throws
// std::system_error where the system cannot load it.
std::optional<char32_t> escaped_Character(const TagEscape& escape);

// Every escape takes at least so many bytes ("\U+56F3").
inline constexpr std::size_t shortest_Escape = 7;

// False when neither "\U+" nor "\M+" is in the value, as in most tag values:
// then no escape begins anywhere in it. Most are too short to hold one.
inline bool may_Hold_Escape(std::string_view value) {
  if (value.size() < shortest_Escape) return false;
  for (std::size_t p = value.find('\\'); p != std::string_view::npos; p = value.find('\\', p + 1)) {
    std::string_view mark = value.substr(p + 1, 2);
    if (mark == "U+" || mark == "M+") return true;
  }
  return false;
}

// The code pages that \M+ escapes name, in the order of their digits from 1.
inline constexpr int double_Byte_Escape_Pages[] = {932, 950, 949, 1361, 936};

// A tag is a row of units, each a character or a byte that is no character.
// The text of a tag value reads as units thus, one after the other, each
// reading taking the first of these that fits:
//
//   \U+56F3, \M+1907D   the character an escape (above) stands for;
//   ^I, ^@ to ^_        a control character, as DXF writes one: a caret and
//                       the character 0x40 above it (^I is a tab);
//   ^ (caret, space)    the caret, as DXF writes it; a caret before
//                       anything else is itself too;
//   a code              the character of the drawing's code page, whichever
//                       of its codes stands for it (cp932 has two for 髙);
//   any other byte      that byte: one that begins no character of the code
//                       page, or begins DEL or a C1 control (U+0080 to
//                       U+009F), which no keyboard gives either.
//
// A typed tag (UTF-8) reads the same way, and "^{81}" in it is the byte 81
// (hex digits in either case), as is "^<81>", the spelling shown before,
// which a shell takes for redirections: drawings hold no such spelling, and
// in them it is only text. Two tags match when they read as the same units.
struct TagUnit {
  char32_t code_Point = 0;  // the character, or the byte
  bool is_Byte = false;
  std::size_t size = 0;  // bytes of the text it takes; 0 for text that is not UTF-8

  bool same_As(const TagUnit& other) const {
    return code_Point == other.code_Point && is_Byte == other.is_Byte;
  }
};

// The unit of a drawing's tag value at value[p], p inside the value;
// `code_Page` as DrawingEncoding gives it.
TagUnit value_Unit_At(std::string_view value, std::size_t p, int code_Page);

// The unit of a typed tag at typed[p], p inside the text.
TagUnit typed_Unit_At(std::string_view typed, std::size_t p);

// A byte as a typed tag spells it: "^{81}", which no shell takes for a
// redirection or a pipe, and whose brace no caret pairs with ('@' to '_').
std::string byte_Spelling(unsigned char byte);

// A character as its escape: "\U+200B", "\U+000E0001" above U+FFFF. No
// digits that follow it lengthen it: the eight that would read on from four
// name a character above U+FFFF only where the four are 0001 to 0010,
// control characters, which are not spelled so.
std::string escape_Spelling(char32_t point);

}  // namespace zorve
