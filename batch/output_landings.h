#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include "conv/io/file_access.h"
#include "conv/io/output_landing.h"

namespace zorve::batch {

// Where the outputs of one batch land. Each output put in place is
// remembered by the file it became (device and number, or volume and file
// ID), and a later output whose name leads to one of those files is refused
// (FileFault::output_Taken), its new file discarded: whatever names led both
// there, links, letter case, short names or "..". Outputs are checked and
// put in place one at a time, so that two cannot land on one file at once.
// Once stopped, no output lands. Safe to use from any number of threads.
class OutputLandings {
 public:
  explicit OutputLandings(std::size_t files);
  OutputLandings(const OutputLandings&) = delete;
  OutputLandings& operator=(const OutputLandings&) = delete;

  // The landing of one file's output, for its conversion.
  OutputLanding& of(std::size_t file) { return files_[file]; }

  // Lets no output land from now on (FileFault::interrupted); the files
  // whose outputs have landed.
  std::vector<std::size_t> stop();

 private:
  class FileLanding final : public OutputLanding {
   public:
    FileLanding(OutputLandings& all, std::size_t file) : all_(&all), file_(file) {}
    FileError land(const std::filesystem::path& target,
                   const std::function<FileError()>& put_In_Place) override;

   private:
    OutputLandings* all_;
    std::size_t file_;
  };

  std::mutex mutex_;
  std::set<FileIdentity> landed_;
  std::vector<bool> file_Landed_;
  std::vector<FileLanding> files_;
  bool stopped_ = false;
};

}  // namespace zorve::batch
