#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch.h"

namespace zorve::batch {

// What is decided for one input before any file is written.
struct PlannedFile {
  std::string output;
  // Another input of the batch that the output would write over, before
  // that input is read or after: the file is refused.
  std::optional<std::size_t> overwrites;
  // The earlier file with the same output: this one waits for it, and is
  // converted only when it and every earlier file of that output failed, so
  // that a failed file leaves the name to the next, and the first file that
  // converts keeps it.
  std::optional<std::size_t> after;
};

// For each input of the batch, in its order: its output (the batch's
// output, or the input's name in the output folder), checked against every
// input and every other output. Outputs are the same when their names lead
// to one existing file, or spell one path (links followed, in one letter
// case where the system ignores it). Names that meet only once a file is
// written (another letter case on a file system that ignores it, a short
// name on Windows) are caught as the outputs land: see OutputLandings.
std::vector<PlannedFile> plan_Files(const Batch& batch);

}  // namespace zorve::batch
