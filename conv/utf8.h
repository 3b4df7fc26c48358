#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorve {

// The code point of the UTF-8 sequence at text[p], advancing p past it;
// nothing when the bytes there are not UTF-8.
std::optional<char32_t> next_Code_Point(std::string_view text, std::size_t& p);

// True when the whole text is UTF-8.
bool is_Utf8(std::string_view text);

// True for a control character (C0, DEL, C1), which a terminal acts on.
bool is_Control(char32_t point);

// True for a character that a terminal or a message box shows as nothing, or
// as a space that looks like U+0020: the format characters (Unicode's
// category Cf: U+200B, U+FEFF, the direction overrides that reverse the rest
// of the line, the tag characters), the other characters Unicode says to
// show as nothing where they cannot be shown (the variation selectors, the
// Hangul fillers U+115F, U+1160, U+3164 and U+FFA0), the line and paragraph
// separators, every space but U+0020 (U+00A0, U+3000) and the braille
// blank. Tags that differ only by them would look alike.
bool is_Unseen(char32_t point);

// The code point, which must be one (not a surrogate, at most U+10FFFF), in
// UTF-8 at the end of the text.
void append_Utf8(std::string& text, char32_t point);

}  // namespace zorve
