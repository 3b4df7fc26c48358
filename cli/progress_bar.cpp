#include "cli/progress_bar.h"

#include <string>

#include "cli/console.h"

namespace zorve::cli {

ProgressBar::ProgressBar(std::uint64_t total_Bytes, std::size_t files)
    : total_(total_Bytes == 0 ? 1 : total_Bytes), files_(files) {}

ProgressBar::~ProgressBar() { clear(); }

void ProgressBar::show(std::uint64_t done_Bytes, std::size_t files_Done) {
  int percent = static_cast<int>(done_Bytes * 100 / total_);
  if (percent > 100) percent = 100;
  if (shown_Width_ != 0 && percent == shown_Percent_) return;
  constexpr int width = 30;
  std::string bar(static_cast<std::size_t>(percent * width / 100), '#');
  bar.resize(width, '-');
  std::string number = std::to_string(percent);
  std::string line = "[" + bar + "] " + std::string(3 - number.size(), ' ') + number + "%";
  if (files_ > 1) line += "  " + std::to_string(files_Done) + "/" + std::to_string(files_);
  write_Text(Stream::error, "\r" + line);
  shown_Width_ = line.size();
  shown_Percent_ = percent;
}

void ProgressBar::clear() {
  if (shown_Width_ == 0) return;
  // Built in place: GCC 12's optimiser warns, wrongly, of overlapping
  // copies for "\r" + std::string(...).
  std::string blank(shown_Width_ + 2, ' ');
  blank.front() = blank.back() = '\r';
  write_Text(Stream::error, blank);
  shown_Width_ = 0;
}

}  // namespace zorve::cli
