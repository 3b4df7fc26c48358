#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorve {

// The UTF-8 text in a Windows code page (932: Shift JIS as Windows writes it),
// or nothing when a character has no place there or the text is not UTF-8.
// A look-alike is no place: the characters must read back as they were.
// Implemented once for each platform's way of converting text (iconv, or
// Windows' own conversions).
std::optional<std::string> encode_Code_Page(std::string_view utf8, int code_page);

}  // namespace zorve
