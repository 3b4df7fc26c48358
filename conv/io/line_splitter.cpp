#include "conv/io/line_splitter.h"

namespace zorve {

std::optional<std::string_view> LineSplitter::next_Line_At_Edge() {
  if (overlong_Line_ != 0) return std::nullopt;
  // The bytes up to `scanned` hold no line end; reading more keeps them.
  for (std::size_t scanned = 0;;) {
    std::string_view bytes = window_.unread();
    const char* stop =
        byte_scan::find_Line_End(bytes.data() + scanned, bytes.data() + bytes.size());
    std::size_t at = static_cast<std::size_t>(stop - bytes.data());
    if (at > max_Line_Length) {
      overlong_Line_ = lines_ + 1;
      return std::nullopt;
    }
    bool found = at < bytes.size();
    // A CR that ends the bytes read may be the first half of a CR LF.
    if (found && (*stop == '\n' || at + 1 < bytes.size() || window_.at_End())) {
      bool crlf = *stop == '\r' && at + 1 < bytes.size() && stop[1] == '\n';
      window_.consume(at + (crlf ? 2 : 1));
      ++lines_;
      return bytes.substr(0, at);
    }
    if (!found && window_.at_End()) {
      if (bytes.empty()) return std::nullopt;
      window_.consume(bytes.size());
      ++lines_;
      return bytes;
    }
    scanned = at;
    if (!window_.read_More() && !window_.at_End()) return std::nullopt;  // full
  }
}

}  // namespace zorve
