/*
 * Puts outputs in place one at a time under one mutex. land checks what the target name now
 * resolves to against landed_, runs put_In_Place, then records the new file's identity and marks
 * the file landed, which stop then reports.
 */
#include "batch/output_landings.h"

#include <optional>
#include <string>

namespace zorve::batch {

namespace {

std::optional<FileIdentity> identity_At(const std::filesystem::path& target) {
  std::u8string name = target.u8string();
  return file_Identity(std::string(name.begin(), name.end()));
}

}  // namespace

OutputLandings::OutputLandings(std::size_t files) : file_Landed_(files) {
  files_.reserve(files);
  // Each FileLanding points back here and of() hands out references, so reserve keeps emplace_back
  // from moving them.
  for (std::size_t file = 0; file < files; ++file) files_.emplace_back(*this, file);
}

std::vector<std::size_t> OutputLandings::stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  std::vector<std::size_t> landed;
  for (std::size_t file = 0; file < file_Landed_.size(); ++file)
    if (file_Landed_[file]) landed.push_back(file);
  return landed;
}

FileError OutputLandings::FileLanding::land(const std::filesystem::path& target,
                                            const std::function<FileError()>& put_In_Place) {
  OutputLandings& all = *all_;
  std::lock_guard lock(all.mutex_);
  if (all.stopped_) return {FileFault::interrupted, 0};
  // What the name leads to now, as the system resolves it.
  if (std::optional<FileIdentity> there = identity_At(target);
      there && all.landed_.contains(*there))
    return {FileFault::output_Taken, 0};
  // A failed put_In_Place records nothing, which leaves the name free for a later file.
  if (FileError error = put_In_Place()) return error;
  all.file_Landed_[file_] = true;
  // The identity is read after the move, so it is the placed file's, not the replaced one's. When
  // none can be read, the file still counts as landed, but later outputs are not checked against
  // it.
  if (std::optional<FileIdentity> landed = identity_At(target)) all.landed_.insert(*landed);
  return {};
}

}  // namespace zorve::batch
