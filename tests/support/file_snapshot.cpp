#include "support/file_snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <stdexcept>
#include <utility>

#include "support/temp_dir.h"

namespace zorve::testing {

namespace {

std::int64_t modified_Ns(const std::filesystem::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return -1;
  return std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
}

}  // namespace

FileSnapshot::FileSnapshot(std::filesystem::path path) : path_(std::move(path)) {
  const timespec times[2] = {{0, UTIME_OMIT}, {978'307'200, 0}};  // 2001-01-01
  if (::utimensat(AT_FDCWD, path_.c_str(), times, 0) != 0)
    throw std::runtime_error("cannot set the time of " + path_.string());
  bytes_ = read_File(path_);
  modified_Ns_ = modified_Ns(path_);
}

::testing::AssertionResult FileSnapshot::unchanged() const {
  if (!std::filesystem::exists(path_)) return ::testing::AssertionFailure() << path_ << " is gone";
  if (read_File(path_) != bytes_)
    return ::testing::AssertionFailure() << "the bytes of " << path_ << " changed";
  if (modified_Ns(path_) != modified_Ns_)
    return ::testing::AssertionFailure() << "the modification time of " << path_ << " changed";
  return ::testing::AssertionSuccess();
}

}  // namespace zorve::testing
