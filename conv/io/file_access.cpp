#include "conv/io/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <random>
#include <string>
#include <system_error>

namespace zorve {

namespace fs = std::filesystem;

namespace {

// As many symbolic links as the system follows in one name.
constexpr int kLinkHops = 40;

// The name a symbolic link leads to, from the folder the link is in.
fs::path link_Target(const fs::path& link, std::error_code& ec) {
  fs::path target = fs::read_symlink(link, ec);
  return target.is_absolute() ? target : link.parent_path() / target;
}

// The file a name leads to through symbolic links, followed one by one as
// opening it would, also to a target that does not exist yet.
fs::path resolve_Links(fs::path path) {
  std::error_code ec;
  for (int hop = 0; hop < kLinkHops && fs::is_symlink(path, ec); ++hop) {
    fs::path target = link_Target(path, ec);
    if (ec) break;
    path = target;
  }
  return path;
}

// Whether a folder is where this process's descriptors are listed:
// /proc/PID/fd or /proc/PID/task/TID/fd, the way /proc/self and
// /proc/thread-self lead.
bool is_Own_Descriptor_Folder(const fs::path& folder) {
  fs::path own = fs::path("/proc") / std::to_string(::getpid());
  if (folder == own / "fd") return true;
  return folder.filename() == "fd" && folder.parent_path().parent_path() == own / "task";
}

std::string random_Suffix() {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix += letters[pick(device)];
  return suffix;
}

fs::path temporary_Name(const fs::path& folder) {
  return folder / (".~zorve-" + random_Suffix() + ".tmp");
}

// Makes a rename in the folder durable.
void sync_Folder(const fs::path& folder) {
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

}  // namespace

fs::path path_From_Utf8(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::optional<FileIdentity> file_Identity(std::string_view path) {
  struct stat info;
  if (::stat(path_From_Utf8(path).c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

bool same_File(std::string_view a, std::string_view b) {
  if (a == b) return true;
  std::optional<FileIdentity> identity_a = file_Identity(a);
  if (identity_a && identity_a == file_Identity(b)) return true;
  std::error_code ec;
  fs::path absolute_a = fs::absolute(path_From_Utf8(a), ec).lexically_normal();
  if (ec) return false;
  fs::path absolute_b = fs::absolute(path_From_Utf8(b), ec).lexically_normal();
  return !ec && absolute_a == absolute_b;
}

std::optional<int> open_Descriptor(std::string_view text) {
  fs::path path = path_From_Utf8(text);
  std::error_code ec;
  for (int hop = 0; hop < kLinkHops; ++hop) {
    fs::path folder = path.parent_path();
    folder = fs::canonical(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return std::nullopt;
    if (is_Own_Descriptor_Folder(folder)) {
      std::string name = path.filename().string();
      int fd = -1;
      auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), fd);
      if (error != std::errc() || end != name.data() + name.size() || fd < 0) return std::nullopt;
      return fd;
    }
    if (!fs::is_symlink(path, ec)) return std::nullopt;
    path = link_Target(path, ec);
    if (ec) return std::nullopt;
  }
  return std::nullopt;
}

bool is_Standard_Output(std::string_view path) { return open_Descriptor(path) == STDOUT_FILENO; }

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

OutputFile::OutputFile(const fs::path& path) {
  // The standard output redirected into a file: write where the redirection
  // says, appending when it appends, instead of replacing the file.
  if (std::optional<int> held = open_Descriptor(path.native())) {
    fd_ = ::fcntl(*held, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) error_ = errno;
    return;
  }
  target_ = resolve_Links(path);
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
  if (exists && existing.st_nlink > 1) {
    error_ = EMLINK;
    return;
  }
  fs::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  // A replaced output keeps its permissions; a new one gets the usual ones.
  unsigned mode = exists ? existing.st_mode & 07777 : 0666;
  create_Unnamed(folder, mode);
  if (kind_ == Kind::direct && error_ == 0) create_Named(folder, mode);
  if (fd_ < 0 || !exists) return;
  // The owner first: a change of owner may clear the set-ID bits.
  if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0)
    (void)::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid);
  ::fchmod(fd_, mode);  // the umask applies to new files only
}

// A file without a name is gone with the process, however it ends.
void OutputFile::create_Unnamed(const fs::path& folder, unsigned mode) {
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd_ >= 0) {
    kind_ = Kind::unnamed;
    return;
  }
  // Where the file system or the kernel has no such files, a named one
  // serves; every other failure is the folder's.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) error_ = errno;
}

void OutputFile::create_Named(const fs::path& folder, unsigned mode) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path name = temporary_Name(folder);
    removal_.emplace(name);
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ >= 0) {
      temporary_ = name;
      kind_ = Kind::named;
      return;
    }
    removal_.reset();
    if (errno != EEXIST) break;
  }
  error_ = errno;
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

// Links the unnamed file into its folder under a temporary name, for the
// rename that puts it in place.
int OutputFile::give_Name() {
  std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path name = temporary_Name(target_.parent_path().empty() ? "." : target_.parent_path());
    removal_.emplace(name);
    // Through /proc as anyone may, else by the descriptor itself, which
    // needs a privilege but no /proc.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT && ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
      temporary_ = name;
      return 0;
    }
    removal_.reset();
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int OutputFile::commit() {
  if (kind_ == Kind::direct) {
    int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
  }
  int result = ::fsync(fd_) == 0 ? 0 : errno;
  if (result == 0 && kind_ == Kind::unnamed) result = give_Name();
  if (::close(fd_) != 0 && result == 0) result = errno;
  fd_ = -1;
  if (result != 0) return result;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return errno;
  temporary_.clear();
  removal_.reset();
  sync_Folder(target_.parent_path().empty() ? "." : target_.parent_path());
  return 0;
}

}  // namespace zorve
