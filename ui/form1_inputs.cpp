#include "ui/form1_inputs.h"

#include <filesystem>
#include <system_error>

#include "conv/io/file_access.h"

namespace zorve::form1 {

namespace {

bool is_Blank(char c) { return c == ' ' || c == '\t'; }

// The names of a text made of quoted names and blanks alone; nothing when
// it is anything else.
std::vector<std::string> quoted_Names(std::string_view text) {
  std::vector<std::string> names;
  std::size_t at = 0;
  for (;;) {
    while (at < text.size() && is_Blank(text[at])) ++at;
    if (at == text.size()) return names;
    if (text[at] != '"') return {};
    std::size_t close = text.find('"', at + 1);
    if (close == std::string_view::npos) return {};
    names.emplace_back(text.substr(at + 1, close - at - 1));
    at = close + 1;
    // A name ends at its quote; the next begins after a blank.
    if (at < text.size() && !is_Blank(text[at])) return {};
  }
}

bool names_A_File(std::string_view text) {
#ifdef _WIN32
  (void)text;
  return false;
#else
  std::error_code ec;
  return std::filesystem::exists(path_From_Utf8(text), ec);
#endif
}

}  // namespace

std::string input_Box_Text(const std::vector<std::string>& names) {
  if (names.size() == 1) return names.front();
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ' ';
    text += '"' + name + '"';
  }
  return text;
}

std::vector<std::string> box_Names(std::string_view text) {
  std::vector<std::string> names = quoted_Names(text);
  if (names.empty() || names_A_File(text)) return {std::string(text)};
  return names;
}

}  // namespace zorve::form1
