#include "cli/error_text.h"

#include "conv/messages.h"

namespace zorve::cli {

std::string error_Text(std::string_view message, std::string_view file) {
  std::string text(messages::program_Prefix);
  if (!file.empty()) {
    text += file;
    text += ": ";
  }
  for (std::size_t at = 0;;) {
    std::size_t end = message.find('\n', at);
    text += message.substr(at, end - at);
    text += '\n';
    if (end == std::string_view::npos) return text;
    at = end + 1;
    if (at < message.size() && message[at] != '\n') text += "  ";
  }
}

}  // namespace zorve::cli
