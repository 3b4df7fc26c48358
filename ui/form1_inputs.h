#pragma once

// The names that a path box holds. Several names stand each in double
// quotes, a blank between, as the Windows file dialog shows a multiple
// choice; a name in one pair of double quotes, as Explorer copies a path,
// is the name without them. Any other text is one name, as it is.

#include <string>
#include <string_view>
#include <vector>

namespace zorve::form1 {

// The input box's text for the names: one as it is, several each quoted.
std::string input_Box_Text(const std::vector<std::string>& names);

// The names a path box's text stands for: one or more, never none. Windows
// allows no double quote in a name; elsewhere a text that names an existing
// file stays that one name, quotes and all.
std::vector<std::string> box_Names(std::string_view text);

}  // namespace zorve::form1
