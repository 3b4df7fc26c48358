#pragma once

#include <string_view>

namespace zorve::markers {

// The exact lines the rewriting looks for, blanks included: CAD programs write
// group codes right-aligned in three columns.
inline constexpr std::string_view entity_Start = "  0";
inline constexpr std::string_view attribute = "ATTRIB";
inline constexpr std::string_view tag = "  2";
inline constexpr std::string_view flags = " 70";
inline constexpr std::string_view insertion_X = " 10";
inline constexpr std::string_view insertion_Y = " 20";
inline constexpr std::string_view height = " 40";

}  // namespace zorve::markers
