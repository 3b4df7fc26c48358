// The file calls of Windows: wide paths, in their long form where they are
// longer than the system's old limit, and no text mode anywhere.

#include <windows.h>

#include <algorithm>
#include <bit>
#include <string>
#include <thread>

#include "conv/io/file_access.h"
#include "conv/io/process_limits.h"
#include "conv/io/utf16.h"
#include "conv/io/windows_name.h"

namespace zorve {

namespace fs = std::filesystem;

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// ReadFile and WriteFile take 32-bit sizes.
constexpr std::size_t kMostAtOnce = 1u << 30;

HANDLE handle(SystemFile file) { return reinterpret_cast<HANDLE>(file.handle); }
SystemFile system_File(HANDLE file) { return {reinterpret_cast<std::intptr_t>(file)}; }
bool is_Open(SystemFile file) { return handle(file) != INVALID_HANDLE_VALUE; }

enum class Step { opening, creating, transferring };

FileError file_Error(DWORD code, Step step) {
  FileFault fault = FileFault::other;
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
      fault = step == Step::creating ? FileFault::missing_Folder : FileFault::missing_File;
      break;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      fault = FileFault::missing_Folder;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
      fault = FileFault::access_Denied;
      break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      fault = FileFault::in_Use;
      break;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case 1295:  // ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack
    case ERROR_FILE_TOO_LARGE:
      fault = FileFault::disk_Full;
      break;
    case ERROR_FILENAME_EXCED_RANGE:
      fault = FileFault::name_Too_Long;
      break;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      fault = FileFault::bad_Name;
      break;
    case ERROR_TOO_MANY_OPEN_FILES:
      fault = FileFault::too_Many_Files;
      break;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:  // written into a pipe whose reader has closed it
      fault = FileFault::broken_Pipe;
      break;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NETNAME_DELETED:
      fault = FileFault::device_Error;
      break;
  }
  return {fault, static_cast<int>(code)};
}

FileError last_Error(Step step) { return file_Error(GetLastError(), step); }

}  // namespace

FileError file_Error_Of(int system_Code) {
  return file_Error(static_cast<DWORD>(system_Code), Step::transferring);
}

namespace {

// What a name leads to, opened only to be looked at; the caller closes it.
HANDLE look_At(const std::wstring& name) {
  return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The path a handle's file has at last, links followed.
std::wstring final_Path(HANDLE file) {
  DWORD size = GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED);
  if (size == 0) return {};
  std::wstring path(size, L'\0');
  path.resize(GetFinalPathNameByHandleW(file, path.data(), size, FILE_NAME_NORMALIZED));
  return path;
}

// The identity of an open file of a disk's; nothing for a device or a pipe.
std::optional<FileIdentity> identity_Of(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info))
    return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// The standard stream (STD_INPUT_HANDLE, STD_OUTPUT_HANDLE,
// STD_ERROR_HANDLE) that a name stands for, or 0.
DWORD standard_Stream(std::string_view path) {
  if (path == standard_Input_Name) return STD_INPUT_HANDLE;
  if (path == standard_Output_Name) return STD_OUTPUT_HANDLE;
  if (path == standard_Error_Name) return STD_ERROR_HANDLE;
  return 0;
}

// The file that a standard stream was redirected from or into. The shell
// may have opened it for reading or writing alone, with which its
// attributes cannot be read: a handle of its own to the same file can.
std::optional<FileIdentity> standard_Identity(DWORD stream) {
  HANDLE held = GetStdHandle(stream);
  if (held == nullptr || held == INVALID_HANDLE_VALUE || GetFileType(held) != FILE_TYPE_DISK)
    return std::nullopt;
  HANDLE own = ReOpenFile(held, FILE_READ_ATTRIBUTES, kShareAll, 0);
  if (own == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileIdentity> identity = identity_Of(own);
  CloseHandle(own);
  return identity;
}

// A handle of the file's own to a standard stream, closed with the file;
// INVALID_HANDLE_VALUE when the process has no such stream.
HANDLE standard_Handle(DWORD stream) {
  HANDLE held = GetStdHandle(stream);
  HANDLE own = INVALID_HANDLE_VALUE;
  if (held == nullptr || held == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), held, GetCurrentProcess(), &own, 0, FALSE,
                       DUPLICATE_SAME_ACCESS))
    return INVALID_HANDLE_VALUE;
  return own;
}

// Marks the file to be removed when its last handle closes, the process's
// death included, or takes the mark back.
bool set_Removal(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO disposition{static_cast<BOOLEAN>(remove)};
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) !=
         0;
}

}  // namespace

Transfer read_Some(SystemFile file, char* into, std::size_t size) {
  DWORD read = 0;
  if (ReadFile(handle(file), into, static_cast<DWORD>(std::min(size, kMostAtOnce)), &read, nullptr))
    return {read, {}};
  DWORD code = GetLastError();
  // The writing end of a pipe has closed: that is its end.
  if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return {0, {}};
  return {0, file_Error(code, Step::transferring)};
}

// Windows gathers pieces only into files opened without its cache: one
// piece a call.
Transfer write_Some(SystemFile file, std::span<const std::string_view> pieces) {
  std::string_view piece;
  for (std::string_view next : pieces)
    if (!next.empty()) {
      piece = next;
      break;
    }
  DWORD written = 0;
  if (!WriteFile(handle(file), piece.data(),
                 static_cast<DWORD>(std::min(piece.size(), kMostAtOnce)), &written, nullptr))
    return {0, last_Error(Step::transferring)};
  if (written == 0) return {0, file_Error(ERROR_IO_DEVICE, Step::transferring)};
  return {written, {}};
}

std::string system_Error_Text(int code) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0) return {};
  std::wstring wide(text, length);
  LocalFree(text);
  // The system ends its texts with a line break.
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
    wide.pop_back();
  return utf8_From(wide);
}

// Windows has no limit of open files but its memory.
std::size_t open_Files_Left() { return SIZE_MAX; }

std::size_t usable_Processors() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
    return static_cast<std::size_t>(std::popcount(process));
  return std::max(1u, std::thread::hardware_concurrency());
}

// Windows writes a file's cached bytes out on its own, and has no request
// that starts it early without waiting.
void start_Writeback(SystemFile, std::uint64_t, std::uint64_t) {}

FileKeys file_Keys(std::string_view name) {
  FileKeys keys;
  keys.identity = file_Identity(name);
  if (standard_Stream(name) != 0) return keys;
  std::wstring full = windows_Name(path_From_Utf8(name)).text;
  if (full.starts_with(L"\\\\?\\")) full.erase(0, 4);
  fs::path folder = fs::path(full).parent_path();
  // Names differ in letter case only where the file system ignores it.
  CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  keys.path = fs::path(full).lexically_normal();
  std::u8string folder_Name = folder.u8string();
  keys.folder = file_Identity(std::string(folder_Name.begin(), folder_Name.end()));
  keys.name = keys.path.filename();
  return keys;
}

NameKind name_Kind(std::string_view path) {
  WindowsName name = windows_Name(path_From_Utf8(path));
  if (name.kind != WindowsName::Kind::file) return NameKind::other;
  HANDLE file = look_At(name.text);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD why = GetLastError();
    return why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ? NameKind::missing
                                                                      : NameKind::unknown;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  bool folder = GetFileInformationByHandle(file, &info) != 0 &&
                (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(file);
  return folder ? NameKind::folder : NameKind::other;
}

std::optional<FileIdentity> file_Identity(std::string_view path) {
  if (DWORD stream = standard_Stream(path)) return standard_Identity(stream);
  WindowsName name = windows_Name(path_From_Utf8(path));
  if (name.kind != WindowsName::Kind::file) return std::nullopt;
  HANDLE file = look_At(name.text);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileIdentity> identity = identity_Of(file);
  CloseHandle(file);
  return identity;
}

bool is_Standard_Output(std::string_view path) { return path == standard_Output_Name; }

bool is_Held_Stream(std::string_view path) { return standard_Stream(path) != 0; }

void hold_Standard_Streams() {}

InputFile::InputFile(const fs::path& path) {
  // The standard input: read on from where it stands.
  if (path.native() == path_From_Utf8(standard_Input_Name).native()) {
    HANDLE own = standard_Handle(STD_INPUT_HANDLE);
    if (own == INVALID_HANDLE_VALUE) {
      error_ = {FileFault::no_Standard_Input, ERROR_INVALID_HANDLE};
      return;
    }
    LARGE_INTEGER size, at;
    if (GetFileType(own) == FILE_TYPE_DISK && GetFileSizeEx(own, &size) &&
        SetFilePointerEx(own, LARGE_INTEGER{}, &at, FILE_CURRENT) && at.QuadPart <= size.QuadPart)
      size_ = static_cast<std::uint64_t>(size.QuadPart - at.QuadPart);
    file_ = system_File(own);
    return;
  }
  WindowsName name = windows_Name(path);
  if (name.kind == WindowsName::Kind::reserved) {
    error_ = {FileFault::device_Name, ERROR_INVALID_NAME};
    return;
  }
  // Opening a folder as a file is refused as a denied access.
  DWORD attributes = name.kind == WindowsName::Kind::device ? INVALID_FILE_ATTRIBUTES
                                                            : GetFileAttributesW(name.text.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error_ = file_Error(ERROR_DIRECTORY, Step::opening);
    error_.fault = FileFault::is_Folder;
    return;
  }
  // Others may go on reading and writing it, as a CAD program does with
  // the drawing it has open.
  HANDLE file = CreateFileW(name.text.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error_ = last_Error(Step::opening);
    return;
  }
  LARGE_INTEGER size;
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size))
    size_ = static_cast<std::uint64_t>(size.QuadPart);
  file_ = system_File(file);
}

InputFile::~InputFile() {
  if (is_Open(file_)) CloseHandle(handle(file_));
}

OutputFile::OutputFile(const fs::path& path) {
  if (path.native() == path_From_Utf8(standard_Output_Name).native()) {
    HANDLE own = standard_Handle(STD_OUTPUT_HANDLE);
    if (own == INVALID_HANDLE_VALUE) {
      error_ = {FileFault::no_Standard_Output, ERROR_INVALID_HANDLE};
      return;
    }
    file_ = system_File(own);
    return;
  }
  WindowsName windows = windows_Name(path);
  if (windows.kind == WindowsName::Kind::reserved) {
    error_ = {FileFault::device_Name, ERROR_INVALID_NAME};
    return;
  }
  std::wstring name = windows.text;
  auto write_Directly = [&] {
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      error_ = last_Error(Step::creating);
      // Only the console's names (CON, CONOUT$) fail so: the process has no console.
      if (error_.system_Code == ERROR_INVALID_HANDLE) error_.fault = FileFault::no_Console;
    }
    file_ = system_File(file);
  };
  if (windows.kind == WindowsName::Kind::device) {
    write_Directly();
    return;
  }
  HANDLE existing = look_At(name);
  // Only an output that is not there yet is made anew: one that cannot be
  // looked at, a name Windows refuses ("out<1>.dxf") or links that never
  // end, would fail only once the drawing is converted, or be replaced
  // unseen.
  DWORD unseen = existing == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
  if (unseen != ERROR_SUCCESS && unseen != ERROR_FILE_NOT_FOUND && unseen != ERROR_PATH_NOT_FOUND) {
    error_ = file_Error(unseen, Step::creating);
    return;
  }
  if (existing != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info{};
    bool disk_File =
        GetFileType(existing) == FILE_TYPE_DISK && GetFileInformationByHandle(existing, &info) != 0;
    std::wstring final_Name = final_Path(existing);
    CloseHandle(existing);
    // A device or a pipe (NUL, CON) cannot be replaced: write to it.
    if (!disk_File) {
      write_Directly();
      return;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      error_ = {FileFault::is_Folder, ERROR_DIRECTORY};
      return;
    }
    // A write-protected output stays protected, as writing to it would.
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
      error_ = file_Error(ERROR_ACCESS_DENIED, Step::creating);
      return;
    }
    if (info.nNumberOfLinks > 1) {
      error_ = {FileFault::other_Names, ERROR_TOO_MANY_LINKS};
      return;
    }
    // A program that holds the output open without sharing it, as a CAD
    // program holds its drawing, would make the replacement fail at the end.
    HANDLE probe = CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, kShareAll, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
      error_ = last_Error(Step::creating);
      return;
    }
    CloseHandle(probe);
    if (!final_Name.empty()) name = final_Name;  // through a link, its target
  }
  target_ = name;
  fs::path folder = target_.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring temporary = temporary_Output_Name(folder).native();
    HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      error_ = last_Error(Step::creating);
      return;
    }
    temporary_ = temporary;
    file_ = system_File(file);
    // Gone with the process, however it ends, until commit() keeps it.
    kind_ = set_Removal(file, true) ? Kind::unnamed : Kind::named;
    return;
  }
  error_ = file_Error(ERROR_FILE_EXISTS, Step::creating);
}

OutputFile::~OutputFile() {
  if (is_Open(file_)) CloseHandle(handle(file_));
  if (kind_ == Kind::named && !temporary_.empty()) DeleteFileW(temporary_.c_str());
}

FileError OutputFile::commit(OutputLanding* landing) {
  FileError result;
  if (kind_ != Kind::direct && !FlushFileBuffers(handle(file_)))
    result = last_Error(Step::transferring);
  if (result || kind_ == Kind::direct) {
    HANDLE file = handle(file_);
    file_ = {};
    if (!CloseHandle(file) && !result) result = last_Error(Step::transferring);
    return result;
  }
  // Left for the system to remove, however the process ends, until the very
  // moment it takes the output's name, which may wait for other outputs.
  auto put_In_Place = [&]() -> FileError {
    if (kind_ == Kind::unnamed) {
      if (!set_Removal(handle(file_), false)) return last_Error(Step::transferring);
      kind_ = Kind::named;  // removed by hand from here on
    }
    HANDLE file = handle(file_);
    file_ = {};
    if (!CloseHandle(file)) return last_Error(Step::transferring);
    // ReplaceFileW keeps what a replaced output had: its attributes,
    // security and creation time.
    bool replaced =
        GetFileAttributesW(target_.c_str()) != INVALID_FILE_ATTRIBUTES
            ? ReplaceFileW(target_.c_str(), temporary_.c_str(), nullptr, 0, nullptr, nullptr) != 0
            : MoveFileExW(temporary_.c_str(), target_.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    return replaced ? FileError{} : last_Error(Step::creating);
  };
  // Refused or failed, the new file goes with this object.
  result = landing != nullptr ? landing->land(target_, put_In_Place) : put_In_Place();
  if (result) return result;
  temporary_.clear();
  return {};
}

}  // namespace zorve
