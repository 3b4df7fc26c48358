#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorve {

// Text between UTF-8 and the Windows code pages drawings are written in,
// implemented once for each platform's way of converting text (iconv, or
// Windows' own conversions), which give the same answers. Where the system
// cannot load a code page's table now (iconv, out of files or memory), both
// throw std::system_error with the system's code.

// The UTF-8 text in a Windows code page (932: Shift JIS as Windows writes it),
// or nothing when a character has no place there or the text is not UTF-8.
// A look-alike is no place: the characters must read back as they were.
std::optional<std::string> encode_Code_Page(std::string_view utf8, int code_page);

// The bytes of a Windows code page as UTF-8, or nothing when they are not
// text of that code page (a byte it leaves undefined, a lead byte without its
// trail byte). Each character of the code page gives the character its table
// names: a letter and the tone mark after it (cp1258) stay two characters.
std::optional<std::string> decode_Code_Page(std::string_view bytes, int code_page);

// One character read from text in a code page.
struct CodePageCharacter {
  char32_t code_Point;
  std::size_t size;  // the bytes its code takes
};

// What each code of a Windows code page stands for, read once from the
// system's own conversion (decode_Code_Page) and kept for the rest of the
// process. Every such code page takes one or two bytes for a character, and
// some have several codes for one: cp932 has NEC's and IBM's extensions
// both (髙 is FB FC and ED E0), cp950 two of some box drawings.
//
// Reading every code takes milliseconds, longer than converting a small
// drawing, and most tags and values are ASCII: in a code page that reads
// each ASCII byte as itself, no other code reads as an ASCII character
// (every code page a drawing may name), so ASCII is answered without it.
class CodePageTable {
 public:
  // The table of a code page (not 65001).
  static const CodePageTable& of(int code_page);

  // The character whose code begins at text[p], or nothing when the bytes
  // there begin none (a byte the code page leaves undefined, a lead byte
  // without its trail byte). A code that stands for several characters
  // stands for none here.
  std::optional<CodePageCharacter> character_At(std::string_view text, std::size_t p) const;

  // Every code of a character, or none when the code page cannot hold it.
  std::vector<std::string> codes_Of(char32_t code_Point) const;

 private:
  explicit CodePageTable(int code_page);

  struct Codes {
    static constexpr char32_t none = 0xFFFFFFFF;
    std::vector<char32_t> single;       // by the byte
    std::vector<char32_t> double_Byte;  // by both bytes, the lead byte high
    // Each character with its codes, one or two bytes long.
    std::vector<std::pair<char32_t, std::uint16_t>> of_Characters;  // sorted
  };
  // Every code, read on first use.
  const Codes& codes() const;
  static Codes read_Codes(int code_page);

  int code_Page_;
  bool ascii_Is_Own_;
  mutable std::once_flag read_;
  mutable Codes codes_;
};

}  // namespace zorve
