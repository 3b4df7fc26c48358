/*
 * Holds back each file that PlannedFile::after chains behind an earlier file of the same output,
 * and hands out ready files lowest index first. following_ links each such file to the next, and
 * every member is guarded by mutex_, with threads sleeping on released_ until a file is ready or
 * none are left.
 */
#include "batch/file_queue.h"

namespace zorve::batch {

FileQueue::FileQueue(const std::vector<PlannedFile>& plan)
    : following_(plan.size()), output_Taken_(plan.size()), left_(plan.size()) {
  for (std::size_t i = 0; i < plan.size(); ++i) {
    if (plan[i].after)
      following_[*plan[i].after] = i;
    else
      ready_.insert(ready_.end(), i);
  }
}

std::optional<FileQueue::Turn> FileQueue::next() {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [&] { return !ready_.empty() || left_ == 0; });
  if (left_ == 0) return std::nullopt;
  std::size_t file = *ready_.begin();
  ready_.erase(ready_.begin());
  --left_;
  // Nothing more to hand out: the others waiting may stop.
  if (left_ == 0) released_.notify_all();
  return Turn{file, output_Taken_[file]};
}

void FileQueue::finish(std::size_t file, bool wrote_Output) {
  std::lock_guard lock(mutex_);
  std::optional<std::size_t> following = following_[file];
  if (!following) return;
  // Taken carries down the chain, so once any earlier file of the output has converted, every
  // later one is told so.
  output_Taken_[*following] = wrote_Output || output_Taken_[file];
  ready_.insert(*following);
  released_.notify_one();
}

}  // namespace zorve::batch
