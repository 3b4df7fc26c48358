#include "support/folding_folder.h"

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>

namespace zorve::testing {

namespace fs = std::filesystem;

namespace {

// Runs a command of the shell; its standard output, or nothing when it fails.
std::optional<std::string> output_Of(const std::string& command) {
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string text;
  char chunk[256];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) text.append(chunk, n);
  if (::pclose(pipe) != 0) return std::nullopt;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

FoldingFolder::FoldingFolder() {
  if (::geteuid() != 0 || !fs::exists("/dev/fuse") || !fs::exists("/usr/sbin/mkfs.exfat") ||
      !fs::exists("/sbin/mount.exfat-fuse")) {
    skipped_ = "exFAT through FUSE needs root, /dev/fuse, exfatprogs and exfat-fuse";
    return;
  }
  work_ = fs::temp_directory_path() / ("zorve-exfat-" + std::to_string(std::random_device()()));
  fs::create_directories(work_ / "mount");
  std::string image = (work_ / "exfat.img").string();
  if (!output_Of("truncate -s 32M '" + image + "' && mkfs.exfat '" + image + "'")) {
    skipped_ = "mkfs.exfat failed";
    return;
  }
  std::optional<std::string> device = output_Of("losetup -f --show '" + image + "'");
  if (!device) {
    skipped_ = "no loop device";
    return;
  }
  loop_Device_ = *device;
  mount_Point_ = work_ / "mount";
  if (!output_Of("mount.exfat-fuse '" + loop_Device_ + "' '" + mount_Point_.string() + "'")) {
    skipped_ = "mount.exfat-fuse failed";
    return;
  }
  mounted_ = true;
}

FoldingFolder::~FoldingFolder() {
  if (mounted_) output_Of("umount '" + mount_Point_.string() + "'");
  if (!loop_Device_.empty()) output_Of("losetup -d '" + loop_Device_ + "'");
  std::error_code ec;
  if (!work_.empty()) fs::remove_all(work_, ec);
}

}  // namespace zorve::testing
