#pragma once

// Text between UTF-8, which the tool speaks, and the UTF-16 of Windows'
// wide calls. Windows only.

#include <string>
#include <string_view>

namespace zorve {

std::wstring utf16_From(std::string_view utf8);
std::string utf8_From(std::wstring_view utf16);

}  // namespace zorve
