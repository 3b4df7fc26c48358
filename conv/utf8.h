#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zorve {

// The code point of the UTF-8 sequence at text[p], advancing p past it;
// nothing when the bytes there are not UTF-8.
std::optional<char32_t> next_Code_Point(std::string_view text, std::size_t& p);

// True when the whole text is UTF-8.
bool is_Utf8(std::string_view text);

}  // namespace zorve
