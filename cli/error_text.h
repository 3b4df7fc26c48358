#pragma once

#include <string>
#include <string_view>

namespace zorve::cli {

// A message as zorve-cli writes it on standard error: its first line begins
// with "zorve-cli: " and, where there is one, the file it is about; the
// lines after it are indented under it. Ends with a line break.
std::string error_Text(std::string_view message, std::string_view file = {});

}  // namespace zorve::cli
