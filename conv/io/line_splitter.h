#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "conv/io/byte_scan.h"
#include "conv/io/read_window.h"

namespace zorve {

// Splits the bytes of a ReadWindow into lines: a line ends at CR LF, at a
// CR alone or at a LF alone; the last one may end at the input's end. Reads
// more into the window as it needs.
class LineSplitter {
 public:
  // DXF lines hold a few thousand characters at most; a longer line than
  // this ends the reading, so that memory stays bounded whatever the input.
  static constexpr std::size_t max_Line_Length = 16u << 20;

  explicit LineSplitter(ReadWindow& window) : window_(window) {}

  // The next line, without its end, taken from the window. Its bytes stay
  // valid until the window reads more, which the next call may do. Nothing
  // at the end of the input, after a failed read, at a line longer than
  // max_Line_Length or when the window is full.
  std::optional<std::string_view> next_Line() {
    // Mostly the line ends well inside the bytes read: nothing more to weigh.
    std::string_view bytes = window_.unread();
    const char* stop = byte_scan::find_Line_End(bytes.data(), bytes.data() + bytes.size());
    auto at = static_cast<std::size_t>(stop - bytes.data());
    if (at + 1 >= bytes.size() || at > max_Line_Length || overlong_Line_ != 0)
      return next_Line_At_Edge();
    window_.consume(at + 1 + (*stop == '\r' && stop[1] == '\n'));
    ++lines_;
    return bytes.substr(0, at);
  }

  // How many lines have been taken: the 1-based number of the last one.
  std::uint64_t line_Number() const { return lines_; }
  // Lines taken past the splitter, or given back (a negative count).
  void count(std::int64_t lines) { lines_ += static_cast<std::uint64_t>(lines); }

  // The number of a line longer than max_Line_Length, which ended the
  // splitting; 0 while there was none.
  std::uint64_t overlong_Line() const { return overlong_Line_; }

 private:
  // The line ends at the end of the bytes read, or beyond, or is overlong.
  std::optional<std::string_view> next_Line_At_Edge();

  ReadWindow& window_;
  std::uint64_t lines_ = 0;
  std::uint64_t overlong_Line_ = 0;
};

}  // namespace zorve
