#pragma once

#include <cstddef>
#include <cstdint>

namespace zorve::cli {

// A bar on the terminal's last line showing how much of the input bytes are
// done. Drawn on standard error, with a carriage return and no escape
// sequence, so that any terminal or console shows it.
class ProgressBar {
 public:
  ProgressBar(std::uint64_t total_Bytes, std::size_t files);
  ~ProgressBar();

  // Redraws when the shown percentage changes.
  void show(std::uint64_t done_Bytes, std::size_t files_Done);

  // Takes the bar off the line, for a message; the next show() puts it back.
  void clear();

 private:
  std::size_t shown_Width_ = 0;  // 0 while no bar is on the line
  std::uint64_t total_;
  std::size_t files_;
  int shown_Percent_ = -1;
};

}  // namespace zorve::cli
