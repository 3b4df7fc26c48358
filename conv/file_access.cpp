#include "conv/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace zorve {

namespace fs = std::filesystem;

fs::path path_From_Utf8(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

bool same_File(std::string_view a, std::string_view b) {
  if (a == b) return true;
  fs::path pa = path_From_Utf8(a);
  fs::path pb = path_From_Utf8(b);
  std::error_code ec;
  if (fs::equivalent(pa, pb, ec)) return true;
  fs::path absolute_a = fs::absolute(pa, ec).lexically_normal();
  if (ec) return false;
  fs::path absolute_b = fs::absolute(pb, ec).lexically_normal();
  return !ec && absolute_a == absolute_b;
}

InputFile::InputFile(const fs::path& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  // A folder opens for reading on POSIX systems; only reading it fails.
  struct stat info;
  if (::fstat(fd_, &info) != 0) return;
  if (S_ISDIR(info.st_mode)) {
    error_ = EISDIR;
    ::close(fd_);
    fd_ = -1;
  }
  size_ = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// Where the output really goes: through a symbolic link to the file it names,
// as writing to the link would.
fs::path resolve_Target(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(path, ec)) return path;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? path : resolved;
}

std::string random_Suffix() {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix += letters[pick(device)];
  return suffix;
}

}  // namespace

OutputFile::OutputFile(const fs::path& path) : target_(resolve_Target(path)) {
  struct stat existing;
  bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    error_ = EISDIR;
    return;
  }
  // A device or a pipe (/dev/null, a FIFO) cannot be replaced: write to it.
  if (exists && !S_ISREG(existing.st_mode)) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) error_ = errno;
    return;
  }
  // A write-protected output stays protected, as writing to it would.
  if (exists && ::access(target_.c_str(), W_OK) != 0) {
    error_ = errno;
    return;
  }
  // A replaced output keeps its permissions; a new one gets the usual ones.
  mode_t mode = exists ? existing.st_mode & 07777 : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path name = target_;
    name.replace_filename(".~zorve-" + random_Suffix() + ".tmp");
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ >= 0) {
      temporary_ = name;
      if (exists) ::fchmod(fd_, mode);  // the umask applies to new files only
      return;
    }
    if (errno != EEXIST) break;
  }
  error_ = errno;
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

int OutputFile::commit() {
  if (temporary_.empty()) {
    int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
  }
  int result = 0;
  if (::fsync(fd_) != 0) result = errno;
  if (::close(fd_) != 0 && result == 0) result = errno;
  fd_ = -1;
  if (result != 0) return result;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return errno;
  temporary_.clear();
  // The rename itself lives in the folder: make it durable too.
  fs::path folder = target_.parent_path();
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}

}  // namespace zorve
