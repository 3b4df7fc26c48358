/*
 * Keeps reports and progress under one mutex. finish parks a report in waiting_, then delivers the
 * unbroken run of parked reports from handed_On_ onward, so deliver_ sees files strictly in input
 * order.
 */
#include "batch/ordered_reports.h"

#include <algorithm>

namespace zorve::batch {

OrderedReports::OrderedReports(std::vector<std::uint64_t> sizes, Deliver deliver, Progress progress)
    : deliver_(std::move(deliver)),
      progress_(std::move(progress)),
      sizes_(std::move(sizes)),
      read_(sizes_.size()),
      waiting_(sizes_.size()),
      finished_(sizes_.size()) {}

void OrderedReports::progress(std::size_t file, std::uint64_t bytes_Read) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  // A file that grew as it was read counts as its size.
  bytes_Read = std::min(bytes_Read, sizes_[file]);
  // Only growth past what is already counted is added: a read of 100 and then one of 60 counts
  // 100, not 160.
  bytes_Done_ += bytes_Read - std::min(bytes_Read, read_[file]);
  read_[file] = std::max(read_[file], bytes_Read);
  show_Progress();
}

void OrderedReports::finish(std::size_t file, FileReport report) {
  std::lock_guard lock(mutex_);
  // This is set before the closed_ check, so wait_For still wakes for files that finish after
  // close.
  finished_[file] = true;
  finished_One_.notify_all();
  if (closed_) return;
  // This tops the file up to its full size, so a file read in part, or not read at all, counts
  // whole once finished.
  bytes_Done_ += sizes_[file] - read_[file];
  read_[file] = sizes_[file];
  ++files_Done_;
  waiting_[file] = std::move(report);
  for (; handed_On_ < waiting_.size() && waiting_[handed_On_]; ++handed_On_) {
    deliver_(handed_On_, *waiting_[handed_On_]);
    waiting_[handed_On_].reset();
  }
  show_Progress();
}

void OrderedReports::wait_For(const std::vector<std::size_t>& files) {
  std::unique_lock lock(mutex_);
  finished_One_.wait(lock, [&] {
    return std::all_of(files.begin(), files.end(),
                       [&](std::size_t file) { return finished_[file]; });
  });
}

void OrderedReports::close() {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  closed_ = true;
  // Reports stuck behind an unfinished file go out now, skipping the gap.
  for (std::size_t file = handed_On_; file < waiting_.size(); ++file)
    if (waiting_[file]) deliver_(file, *waiting_[file]);
}

void OrderedReports::show_Progress() {
  if (progress_) progress_(bytes_Done_, files_Done_);
}

}  // namespace zorve::batch
