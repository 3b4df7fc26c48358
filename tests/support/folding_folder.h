#pragma once

#include <filesystem>
#include <string>

namespace zorve::testing {

// A folder on a file system that ignores letter case, made for one test:
// a small exFAT image mounted through FUSE (exfat-fuse) on a loop device,
// where one file also has another number under each name. It needs root,
// a loop device and /dev/fuse; where there are none, skipped() says why.
// Unmounted and removed when this goes. Linux only.
class FoldingFolder {
 public:
  FoldingFolder();
  ~FoldingFolder();
  FoldingFolder(const FoldingFolder&) = delete;
  FoldingFolder& operator=(const FoldingFolder&) = delete;

  const std::string& skipped() const { return skipped_; }
  const std::filesystem::path& path() const { return mount_Point_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const {
    return mount_Point_ / name;
  }

 private:
  std::filesystem::path work_;  // the image and the mount point
  std::filesystem::path mount_Point_;
  std::string loop_Device_;
  bool mounted_ = false;
  std::string skipped_;
};

}  // namespace zorve::testing
