#pragma once

#include <cstdint>

namespace zorve::cli {

// A bar on the terminal's last line showing how much of the input bytes are
// done. Drawn on standard error, only when that is a terminal.
class ProgressBar {
 public:
  ProgressBar(std::uint64_t total_Bytes, std::size_t files);
  ~ProgressBar();

  // Redraws when the shown percentage changes.
  void show(std::uint64_t done_Bytes, std::size_t files_Done);

  // Takes the bar off the line, for a message; the next show() puts it back.
  void clear();

 private:
  bool visible_ = false;
  std::uint64_t total_;
  std::size_t files_;
  int shown_Percent_ = -1;
};

// Whether standard error is a terminal that a bar can be drawn on.
bool on_Terminal();

}  // namespace zorve::cli
