#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "batch/batch_plan.h"

namespace zorve::batch {

// Hands the files of a batch to the threads that convert them, the earliest
// first. A file that comes after another of the same output (see
// PlannedFile::after) is held back until that one is finished; it is then
// handed out too, told whether an earlier file has written the output.
// Safe to use from any number of threads.
class FileQueue {
 public:
  explicit FileQueue(const std::vector<PlannedFile>& plan);

  struct Turn {
    std::size_t file;
    bool output_Taken;  // an earlier file of the same output converted
  };

  // The next file, once there is one that is not held back; nothing when
  // every file has been handed out.
  std::optional<Turn> next();

  // The file is done, its output written or not: the next file of its output
  // may go.
  void finish(std::size_t file, bool wrote_Output);

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  std::set<std::size_t> ready_;                        // not held back, not yet handed out
  std::vector<std::optional<std::size_t>> following_;  // the next file of the same output
  std::vector<bool> output_Taken_;
  std::size_t left_;  // not yet handed out
};

}  // namespace zorve::batch
