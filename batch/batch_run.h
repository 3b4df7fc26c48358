#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "batch/batch.h"
#include "batch/batch_plan.h"
#include "batch/file_report.h"
#include "batch/ordered_reports.h"
#include "batch/output_landings.h"

namespace zorve::batch {

// What a batch tells its caller as it goes, one thing at a time, from any of
// its threads: each file's report, in the order of the inputs, and, where
// wanted, how far it is (input bytes read of total_Bytes(), files finished).
struct BatchObserver {
  std::function<void(std::size_t file, const FileReport& report)> report;
  std::function<void(std::uint64_t bytes_Done, std::size_t files_Done)> progress = {};
};

// One run of a batch: every check of every file is made before the first
// is written, then the files are converted as the window converts one,
// several at once, each on a thread of its own; a file that fails is
// reported and the others go on.
class BatchRun {
 public:
  BatchRun(const Batch& batch, BatchObserver observer);

  // The inputs' sizes together, as they were when the run was made.
  std::uint64_t total_Bytes() const { return total_Bytes_; }

  // Converts every file and returns when all are done: as many at once as
  // the batch asks, or as the processors the process may use; never more
  // than those processors, than the files, or than the open-file limit
  // lets convert at once.
  void run();

  // For the thread that learns the process is about to end (a signal):
  // from now on no output is put in place; returns once the report of
  // every file whose output is in place has been handed on, with those of
  // the other files finished so far, in the order of the inputs. Later
  // reports are dropped.
  void interrupt();

 private:
  FileReport convert(std::size_t file, bool output_Taken, std::size_t processors);

  const Batch& batch_;
  std::vector<PlannedFile> plan_;
  std::vector<std::uint64_t> sizes_;
  std::uint64_t total_Bytes_ = 0;
  bool progress_Wanted_;
  OrderedReports reports_;
  OutputLandings landings_;
};

}  // namespace zorve::batch
