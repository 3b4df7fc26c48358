#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "batch/file_report.h"

namespace zorve::batch {

// The reports of a batch's files, handed on whole and in the order of the
// inputs however the files finish, and how far the batch is, counted in
// the bytes of every input read so far: both handed on one at a time. Safe
// to use from any number of threads.
class OrderedReports {
 public:
  using Deliver = std::function<void(std::size_t file, const FileReport& report)>;
  using Progress = std::function<void(std::uint64_t bytes_Done, std::size_t files_Done)>;

  // The inputs' sizes; `progress` may be empty.
  OrderedReports(std::vector<std::uint64_t> sizes, Deliver deliver, Progress progress);

  // How far the file's conversion has read it.
  void progress(std::size_t file, std::uint64_t bytes_Read);

  // The file is done: its report is handed on once every earlier file's is.
  void finish(std::size_t file, FileReport report);

  // Returns once each of the files is finished.
  void wait_For(const std::vector<std::size_t>& files);

  // Hands on the report of every file finished and not yet handed on, in
  // the order of the inputs, past those not finished; reports of files that
  // finish later are dropped.
  void close();

 private:
  void show_Progress();

  std::mutex mutex_;
  std::condition_variable finished_One_;
  Deliver deliver_;
  Progress progress_;
  std::vector<std::uint64_t> sizes_;
  std::vector<std::uint64_t> read_;  // each file's bytes counted so far
  std::vector<std::optional<FileReport>> waiting_;
  std::vector<bool> finished_;
  std::size_t handed_On_ = 0;  // the files before this one are handed on
  std::size_t files_Done_ = 0;
  std::uint64_t bytes_Done_ = 0;
  bool closed_ = false;
};

}  // namespace zorve::batch
