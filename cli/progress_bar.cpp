#include "cli/progress_bar.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace zorve::cli {

bool on_Terminal() { return ::isatty(STDERR_FILENO) == 1; }

ProgressBar::ProgressBar(std::uint64_t total_Bytes, std::size_t files)
    : total_(total_Bytes == 0 ? 1 : total_Bytes), files_(files) {}

ProgressBar::~ProgressBar() { clear(); }

void ProgressBar::show(std::uint64_t done_Bytes, std::size_t files_Done) {
  int percent = static_cast<int>(done_Bytes * 100 / total_);
  if (percent > 100) percent = 100;
  if (visible_ && percent == shown_Percent_) return;
  constexpr int width = 30;
  std::string bar(static_cast<std::size_t>(percent * width / 100), '#');
  bar.resize(width, '-');
  std::fprintf(stderr, "\r[%s] %3d%%", bar.c_str(), percent);
  if (files_ > 1) std::fprintf(stderr, "  %zu/%zu", files_Done, files_);
  std::fflush(stderr);
  visible_ = true;
  shown_Percent_ = percent;
}

void ProgressBar::clear() {
  if (!visible_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  visible_ = false;
}

}  // namespace zorve::cli
