#pragma once

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace zorve
