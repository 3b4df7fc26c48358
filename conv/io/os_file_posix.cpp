// The file calls of POSIX systems (Linux: O_TMPFILE, /proc).

#include <fcntl.h>
#include <locale.h>
#include <sched.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <wctype.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "conv/io/file_access.h"
#include "conv/io/process_limits.h"
#include "conv/io/removal_on_signal.h"
#include "conv/utf8.h"

namespace zorve {

namespace fs = std::filesystem;

namespace {

// As many symbolic links as the system follows in one name.
constexpr int kLinkHops = 40;
// Pieces written in one call; the rest wait for the next.
constexpr int kMostPieces = 16;

int descriptor(SystemFile file) { return static_cast<int>(file.handle); }
SystemFile system_File(int fd) { return {fd}; }

enum class Step { opening, creating, transferring };

FileError file_Error(int code, Step step) {
  FileFault fault = FileFault::other;
  switch (code) {
    case ENOENT:
      // Creating a file fails so only when its folder is missing.
      fault = step == Step::creating ? FileFault::missing_Folder : FileFault::missing_File;
      break;
    case ENOTDIR:
      fault = FileFault::missing_Folder;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      fault = FileFault::access_Denied;
      break;
    case ETXTBSY:
      fault = FileFault::in_Use;
      break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      fault = FileFault::disk_Full;
      break;
    case EISDIR:
      fault = FileFault::is_Folder;
      break;
    case ENAMETOOLONG:
      fault = FileFault::name_Too_Long;
      break;
    case EIO:
      fault = FileFault::device_Error;
      break;
    case EBADF:
      fault = FileFault::not_Open;
      break;
    case EMFILE:
    case ENFILE:
      fault = FileFault::too_Many_Files;
      break;
    case EPIPE:
      fault = FileFault::broken_Pipe;
      break;
    case EINTR:  // only ever left standing when a signal is ending the process
      fault = FileFault::interrupted;
      break;
  }
  return {fault, code};
}

FileError last_Error(Step step) { return file_Error(errno, step); }

}  // namespace

FileError file_Error_Of(int system_Code) { return file_Error(system_Code, Step::transferring); }

namespace {

// The name a symbolic link leads to, from the folder the link is in.
fs::path link_Target(const fs::path& link, std::error_code& ec) {
  fs::path target = fs::read_symlink(link, ec);
  return target.is_absolute() ? target : link.parent_path() / target;
}

// The file a name leads to through symbolic links, followed one by one as
// opening it would, also to a target that does not exist yet; nothing where
// they lead on further than the system follows (a loop), where opening
// fails with ELOOP. The name they end at is still a link then, and a file
// put in its place would destroy it.
std::optional<fs::path> resolve_Links(fs::path path) {
  std::error_code ec;
  for (int hop = 0; fs::is_symlink(path, ec); ++hop) {
    if (hop == kLinkHops) return std::nullopt;
    fs::path target = link_Target(path, ec);
    if (ec) break;
    path = target;
  }
  return path;
}

fs::path folder_Of(const fs::path& path) {
  return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

// Whether a folder is where this process's descriptors are listed:
// /proc/PID/fd or /proc/PID/task/TID/fd, the way /proc/self and
// /proc/thread-self lead.
bool is_Own_Descriptor_Folder(const fs::path& folder) {
  fs::path own = fs::path("/proc") / std::to_string(::getpid());
  if (folder == own / "fd") return true;
  return folder.filename() == "fd" && folder.parent_path().parent_path() == own / "task";
}

// The descriptor that a name stands for when it names one this process
// holds open (the standard input's and output's names, /dev/stdout,
// /dev/fd/N, /proc/self/fd/N), rather than the file behind it; nothing for
// every other name.
std::optional<int> open_Descriptor(fs::path path) {
  if (path.native() == standard_Input_Name) return STDIN_FILENO;
  if (path.native() == standard_Output_Name) return STDOUT_FILENO;
  if (path.native() == standard_Error_Name) return STDERR_FILENO;
  std::error_code ec;
  for (int hop = 0; hop < kLinkHops; ++hop) {
    fs::path folder = fs::canonical(folder_Of(path), ec);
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

// Makes a rename in the folder durable.
void sync_Folder(const fs::path& folder) {
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

}  // namespace

Transfer read_Some(SystemFile file, char* into, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(descriptor(file), into, size);
    if (n >= 0) return {static_cast<std::size_t>(n), {}};
    if (errno != EINTR) return {0, last_Error(Step::transferring)};
  }
}

Transfer write_Some(SystemFile file, std::span<const std::string_view> pieces) {
  iovec vector[kMostPieces];
  int count = 0;
  for (std::string_view piece : pieces) {
    if (count == kMostPieces) break;
    vector[count++] = {const_cast<char*>(piece.data()), piece.size()};
  }
  for (;;) {
    ssize_t n = ::writev(descriptor(file), vector, count);
    if (n > 0) return {static_cast<std::size_t>(n), {}};
    // No progress on a regular file: nothing better to report.
    if (n == 0) return {0, file_Error(EIO, Step::transferring)};
    if (errno != EINTR) return {0, last_Error(Step::transferring)};
  }
}

std::size_t usable_Processors() {
#if defined(__linux__)
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0)
    return static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

void start_Writeback(SystemFile file, std::uint64_t offset, std::uint64_t size) {
#if defined(__linux__)
  // Only a request: where it does not apply, as on a pipe, it is refused.
  ::sync_file_range(descriptor(file), static_cast<off_t>(offset), static_cast<off_t>(size),
                    SYNC_FILE_RANGE_WRITE);
#else
  (void)file, (void)offset, (void)size;
#endif
}

std::string system_Error_Text(int code) {
  // In the language of the user's locale, where the system has it.
  static locale_t messages = [] {
    locale_t user = ::newlocale(LC_MESSAGES_MASK, "", locale_t(0));
    return user != locale_t(0) ? user : ::newlocale(LC_MESSAGES_MASK, "C", locale_t(0));
  }();
  if (messages == locale_t(0)) return {};
  return ::strerror_l(code, messages);
}

std::size_t open_Files_Left() {
  rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  // The standard three where the system does not list them.
  std::size_t open = 3;
  std::error_code ec;
  fs::directory_iterator listed("/proc/self/fd", ec);
  if (!ec) open = static_cast<std::size_t>(std::distance(listed, fs::directory_iterator()));
  return limit.rlim_cur > open ? static_cast<std::size_t>(limit.rlim_cur) - open : 0;
}

namespace {

// The name with its ASCII letters in the other case; empty when it has none.
std::string swapped_Case(const std::string& name) {
  std::string swapped = name;
  bool letters = false;
  for (char& c : swapped) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    else
      continue;
    letters = true;
  }
  return letters ? swapped : std::string();
}

// Whether the folder's file system finds a name in another letter case
// (FAT, exFAT, SMB, NTFS): the first entry it lists with a letter is looked
// up with its letters' case swapped. Not found, the case counts; found as
// the same file, it does not; found as another, it counts only if that
// name is an entry of its own, since such a file system may also give one
// file another number under each name (a FUSE one), so that its names are
// all there is to compare. A folder with nothing to try is asked with a
// file of its own, made and removed at once.
bool probe_Letter_Case(const fs::path& folder) {
  struct stat entry, other;
  std::error_code ec;
  for (fs::directory_iterator listed(folder, ec); !ec && listed != fs::directory_iterator();
       listed.increment(ec)) {
    fs::path name = listed->path();
    std::string swapped = swapped_Case(name.filename());
    if (swapped.empty() || ::lstat(name.c_str(), &entry) != 0) continue;
    if (::lstat((folder / swapped).c_str(), &other) != 0) return false;
    if (entry.st_dev == other.st_dev && entry.st_ino == other.st_ino) return true;
    std::error_code again;
    bool listed_Too = false;
    for (fs::directory_iterator all(folder, again); !again && all != fs::directory_iterator();
         all.increment(again))
      listed_Too = listed_Too || all->path().filename() == swapped;
    if (!listed_Too) return true;
  }
  fs::path probe = temporary_Output_Name(folder);
  int fd = -1;
  RemovalOnSignal made(probe, [&] {
    fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return fd >= 0;
  });
  if (!made.made()) return false;
  ::close(fd);
  bool folds = ::lstat((folder / swapped_Case(probe.filename())).c_str(), &other) == 0;
  ::unlink(probe.c_str());
  return folds;
}

// The probe's answer for each folder asked, which stays what it was for
// as long as the process runs.
bool folds_Letter_Case(const fs::path& folder) {
  static std::mutex mutex;
  static std::map<fs::path, bool> known;
  {
    std::lock_guard lock(mutex);
    if (auto found = known.find(folder); found != known.end()) return found->second;
  }
  bool folds = probe_Letter_Case(folder);
  std::lock_guard lock(mutex);
  known.emplace(folder, folds);
  return folds;
}

// The path in capitals, as a file system that ignores letter case compares
// names: by the Unicode case of every character.
fs::path in_Capitals(const fs::path& path) {
  static const locale_t unicode = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  const std::string& text = path.native();
  std::string capitals;
  for (std::size_t p = 0; p < text.size();) {
    std::size_t start = p;
    std::optional<char32_t> point = next_Code_Point(text, p);
    if (!point) {
      capitals += text[start];  // a byte that is no character stays as it is
      p = start + 1;
      continue;
    }
    wint_t upper = unicode != locale_t(0) ? ::towupper_l(static_cast<wint_t>(*point), unicode)
                                          : ::towupper(static_cast<wint_t>(*point));
    append_Utf8(capitals, static_cast<char32_t>(upper));
  }
  return capitals;
}

}  // namespace

FileKeys file_Keys(std::string_view name) {
  FileKeys keys;
  keys.identity = file_Identity(name);
  fs::path path = path_From_Utf8(name);
  // A stream by the file it was opened on, as the system lists it; one
  // that is no file on a disk (a terminal, a pipe) by nothing.
  if (std::optional<int> held = open_Descriptor(path)) {
    if (!keys.identity) return keys;
    path = "/proc/self/fd/" + std::to_string(*held);
  }
  std::error_code ec;
  fs::path full = fs::weakly_canonical(fs::absolute(resolve_Links(path).value_or(path), ec), ec);
  if (ec) return keys;
  bool folds = folds_Letter_Case(full.parent_path());
  keys.path = folds ? in_Capitals(full) : full;
  struct stat folder;
  if (::stat(full.parent_path().c_str(), &folder) == 0)
    keys.folder = FileIdentity{static_cast<std::uint64_t>(folder.st_dev),
                               static_cast<std::uint64_t>(folder.st_ino)};
  keys.name = folds ? in_Capitals(full.filename()) : full.filename();
  return keys;
}

NameKind name_Kind(std::string_view name) {
  struct stat info;
  if (::stat(path_From_Utf8(name).c_str(), &info) == 0)
    return S_ISDIR(info.st_mode) ? NameKind::folder : NameKind::other;
  return errno == ENOENT || errno == ENOTDIR ? NameKind::missing : NameKind::unknown;
}

std::optional<FileIdentity> file_Identity(std::string_view path) {
  struct stat info;
  // A descriptor's file, where the process holds one: only a file on a disk
  // is one that could be read and written at once.
  if (std::optional<int> held = open_Descriptor(path_From_Utf8(path))) {
    if (::fstat(*held, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  } else if (::stat(path_From_Utf8(path).c_str(), &info) != 0) {
    return std::nullopt;
  }
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

void hold_Standard_Streams() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number, which is this one: those below it are open.
    int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

bool is_Standard_Output(std::string_view path) {
  return open_Descriptor(path_From_Utf8(path)) == STDOUT_FILENO;
}

bool is_Held_Stream(std::string_view path) {
  return open_Descriptor(path_From_Utf8(path)).has_value();
}

InputFile::InputFile(const fs::path& path) {
  // The standard input, or another descriptor the process holds: read on
  // from where it stands.
  std::optional<int> held = open_Descriptor(path);
  int fd = held ? ::fcntl(*held, F_DUPFD_CLOEXEC, 0) : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error_ = last_Error(Step::opening);
    return;
  }
  // A folder opens for reading on POSIX systems; only reading it fails.
  struct stat info;
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    error_ = file_Error(EISDIR, Step::opening);
    ::close(fd);
    return;
  }
  file_ = system_File(fd);
  if (!S_ISREG(info.st_mode)) return;
  off_t at = held ? ::lseek(fd, 0, SEEK_CUR) : 0;
  if (at >= 0 && at <= info.st_size) size_ = static_cast<std::uint64_t>(info.st_size - at);
}

InputFile::~InputFile() {
  if (descriptor(file_) >= 0) ::close(descriptor(file_));
}

OutputFile::OutputFile(const fs::path& path) {
  // The standard output redirected into a file: write where the redirection
  // says, appending when it appends, instead of replacing the file.
  if (std::optional<int> held = open_Descriptor(path)) {
    int fd = ::fcntl(*held, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) error_ = last_Error(Step::creating);
    file_ = system_File(fd);
    return;
  }
  std::optional<fs::path> target = resolve_Links(path);
  if (!target) {
    error_ = file_Error(ELOOP, Step::creating);
    return;
  }
  target_ = *target;
  struct stat existing;
  bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    error_ = file_Error(EISDIR, Step::creating);
    return;
  }
  // A device or a pipe (/dev/null, a FIFO) cannot be replaced: write to it.
  if (exists && !S_ISREG(existing.st_mode)) {
    int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) error_ = last_Error(Step::creating);
    file_ = system_File(fd);
    return;
  }
  // A write-protected output stays protected, as writing to it would.
  if (exists && ::access(target_.c_str(), W_OK) != 0) {
    error_ = last_Error(Step::creating);
    return;
  }
  if (exists && existing.st_nlink > 1) {
    error_ = {FileFault::other_Names, EMLINK};
    return;
  }
  // A replaced output keeps its permissions; a new one gets the usual ones.
  mode_t mode = exists ? existing.st_mode & 07777 : 0666;
  // A file without a name is gone with the process, however it ends.
  int fd = ::open(folder_Of(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd >= 0) {
    kind_ = Kind::unnamed;
  } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
    // The file system or the kernel has no such files: a named one serves.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      fs::path name = temporary_Output_Name(folder_Of(target_));
      removal_.emplace(name, [&] {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        return fd >= 0;
      });
      if (removal_->made()) {
        temporary_ = name;
        kind_ = Kind::named;
      } else {
        int reason = errno;
        removal_.reset();
        if (reason != EEXIST) {
          errno = reason;
          break;
        }
      }
    }
  }
  if (fd < 0) {
    error_ = last_Error(Step::creating);
    return;
  }
  file_ = system_File(fd);
  if (!exists) return;
  // The owner first: a change of owner may clear the set-ID bits.
  // Where the process may not give the file away, it keeps at least the
  // group where it can; the file stays the process's where it cannot.
  bool owned = ::fchown(fd, existing.st_uid, existing.st_gid) == 0 ||
               ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) == 0;
  (void)owned;
  ::fchmod(fd, mode);  // the umask applies to new files only
}

OutputFile::~OutputFile() {
  if (descriptor(file_) >= 0) ::close(descriptor(file_));
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  removal_.reset();
}

namespace {

// Links an unnamed file into the folder under a temporary name, for the
// rename that puts it in place; the name is removed on a signal from before
// it is there.
std::optional<fs::path> give_Name(int fd, const fs::path& folder,
                                  std::optional<RemovalOnSignal>& removal, FileError& error) {
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path name = temporary_Output_Name(folder);
    // Through /proc as anyone may, else by the descriptor itself, which
    // needs a privilege but no /proc.
    removal.emplace(name, [&] {
      return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
             (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0);
    });
    if (removal->made()) return name;
    int reason = errno;
    removal.reset();
    errno = reason;
    if (reason != EEXIST) break;
  }
  error = last_Error(Step::creating);
  return std::nullopt;
}

}  // namespace

FileError OutputFile::commit(OutputLanding* landing) {
  int fd = descriptor(file_);
  file_ = {};
  FileError result;
  if (kind_ != Kind::direct && ::fsync(fd) != 0) result = last_Error(Step::transferring);
  if (!result && kind_ == Kind::unnamed) {
    if (std::optional<fs::path> name = give_Name(fd, folder_Of(target_), removal_, result))
      temporary_ = *name;
  }
  if (::close(fd) != 0 && !result) result = last_Error(Step::transferring);
  if (result || kind_ == Kind::direct) return result;
  auto put_In_Place = [&]() -> FileError {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return last_Error(Step::creating);
    return {};
  };
  result = landing != nullptr ? landing->land(target_, put_In_Place) : put_In_Place();
  if (result) return result;
  temporary_.clear();
  removal_.reset();
  sync_Folder(folder_Of(target_));
  return {};
}

}  // namespace zorve
