#include "support/file_snapshot.h"

#include <chrono>
#include <utility>

#include "support/temp_dir.h"

namespace zorve::testing {

namespace fs = std::filesystem;

FileSnapshot::FileSnapshot(fs::path path) : path_(std::move(path)) {
  fs::last_write_time(path_, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 25));
  bytes_ = read_File(path_);
  modified_ = fs::last_write_time(path_);
}

::testing::AssertionResult FileSnapshot::unchanged() const {
  if (!fs::exists(path_)) return ::testing::AssertionFailure() << path_ << " is gone";
  if (read_File(path_) != bytes_)
    return ::testing::AssertionFailure() << "the bytes of " << path_ << " changed";
  if (fs::last_write_time(path_) != modified_)
    return ::testing::AssertionFailure() << "the modification time of " << path_ << " changed";
  return ::testing::AssertionSuccess();
}

}  // namespace zorve::testing
