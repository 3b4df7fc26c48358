#pragma once

// The operating system's file calls, behind one interface: os_file_posix.cpp
// and os_file_win32.cpp implement it, and nothing else in the core includes
// a system header. Paths arrive as UTF-8.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "conv/io/file_error.h"
#include "conv/io/output_landing.h"
#if !defined(_WIN32)
#include "conv/io/removal_on_signal.h"
#endif

namespace zorve {

// A path from a UTF-8 text as the user typed it.
std::filesystem::path path_From_Utf8(std::string_view text);

// An open file of the system's: a descriptor on POSIX systems, a HANDLE on
// Windows, held as a number so that no system header is needed here.
struct SystemFile {
  std::intptr_t handle = -1;
};

struct Transfer {
  std::size_t bytes = 0;
  FileError error;
};

// Reads what is there, up to `size` bytes: no bytes and no error at the end.
Transfer read_Some(SystemFile file, char* into, std::size_t size);

// Writes at least one byte of the pieces, in their order, unless it fails:
// where the system can, in one call.
Transfer write_Some(SystemFile file, std::span<const std::string_view> pieces);

// Asks the system to start writing that range of the file out to its disk,
// and does not wait: the flush before the output takes its name then finds
// most of it done. Where the system has no such request, nothing happens.
void start_Writeback(SystemFile file, std::uint64_t offset, std::uint64_t size);

// What makes a file the same file under every name: its device or volume,
// and its number there.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file a name leads to, for the standard input's and
// output's names the file they were redirected from or into; nothing when
// there is none (a device, a pipe).
std::optional<FileIdentity> file_Identity(std::string_view path);

// What a name leads to, as opening it would find it: nothing (and no folder
// on the way), a folder, or something else (a file, a device); unknown where
// the system cannot tell (no permission, links that never end). Asked of
// the system as the outputs are made, so that names only Windows reads so
// ("\\?\GLOBALROOT\Device\...") are read alike.
enum class NameKind { missing, folder, other, unknown };
NameKind name_Kind(std::string_view name);

// A new name, with a random part, for a temporary output in the folder.
std::filesystem::path temporary_Output_Name(const std::filesystem::path& folder);

// What tells whether two names lead to one file, any one alike making them
// one: the file a name leads to, where there is one; the path it spells;
// and the folder it is in, by what that folder is, with its name there.
// Paths and names are compared as the file system compares them: "." and
// ".." resolved, on POSIX systems symbolic links followed as opening would,
// also to a target that does not exist yet, and in capitals where the file
// system ignores letter case (asked once per folder, see os_file_posix.cpp).
// A stream the process holds (the standard input, /dev/fd/N) is known by
// the file behind it.
struct FileKeys {
  std::optional<FileIdentity> identity;
  std::filesystem::path path;          // empty where there is none
  std::optional<FileIdentity> folder;  // where the folder is there
  std::filesystem::path name;          // in the folder
};
FileKeys file_Keys(std::string_view name);
bool same_File(const FileKeys& a, const FileKeys& b);

// True when the two names lead to one file: equal texts, one file on disk
// (links, another letter case or another spelling of the path where the
// system allows them), or one full path ("./a.dxf" and "a.dxf").
bool same_File(std::string_view a, std::string_view b);

// The names under which the standard input and output are given as files,
// where the command line says "-", and the standard error is looked at: no
// one types them for a file.
inline constexpr std::string_view standard_Input_Name = "<stdin>";
inline constexpr std::string_view standard_Output_Name = "<stdout>";
inline constexpr std::string_view standard_Error_Name = "<stderr>";

// A file's name as the user reads it, and can type it back: "-" for the
// standard input and output; a name with characters that a terminal would
// act on (a line break, an escape) or bytes that are no UTF-8 in the form
// that bash and zsh read back, $'...', each such byte escaped
// ("$'a\nb.dxf'").
std::string shown_Name(std::string_view path);

// True when an output of this name goes out on the standard output.
bool is_Standard_Output(std::string_view path);

// True when the name stands for a stream the process holds open (the
// standard input or output, /dev/fd/N), read or written where it stands
// rather than opened by its name.
bool is_Held_Stream(std::string_view path);

// Makes sure that the standard input, output and error are open, so that no
// file the process opens takes one of their numbers and receives what is
// written there: one that is closed is held by the null device, opened so
// that using it fails as using a closed one does. Call it first, before any
// thread starts. Windows gives no file a standard stream's place: nothing
// to do there.
void hold_Standard_Streams();

// The input file, opened read-only and in binary; closed when this goes.
// The standard input's name reads what the process was given there. On
// Windows a device's name given for a file ("C:\d\nul.dxf") is refused.
class InputFile {
 public:
  explicit InputFile(const std::filesystem::path& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  SystemFile file() const { return file_; }
  const FileError& error() const { return error_; }
  // A regular file's size when it was opened; nothing for a pipe or a device.
  std::optional<std::uint64_t> size() const { return size_; }

 private:
  SystemFile file_;
  FileError error_;
  std::optional<std::uint64_t> size_;
};

// The output, written to a new file beside it that the system removes if
// the process dies, until commit() puts it in place of the output's name:
// a failed or killed run leaves an existing output as it was and nothing
// else behind. A device, a pipe or the process's standard output is written
// directly. Through a symbolic link the link's target is written (links
// that never end, a loop, are refused, as opening refuses them), and an
// existing output keeps its permissions and, where the process may, its
// owner. An output that has other names (hard links) is refused: replacing
// it would leave them the old content. So is, on Windows, a device's name
// given for a file ("C:\d\nul.dxf"), of which Windows would make no file,
// and any name that cannot be looked at ("out<1>.dxf"), before the drawing
// is converted rather than when it would take the name.
class OutputFile {
 public:
  explicit OutputFile(const std::filesystem::path& path);
  ~OutputFile();  // removes the new file unless it was committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  SystemFile file() const { return file_; }
  const FileError& error() const { return error_; }

  // Makes the written data durable and puts it in place of the output,
  // through `landing` where one watches several outputs.
  FileError commit(OutputLanding* landing = nullptr);

 private:
  enum class Kind {
    direct,   // written where it is
    unnamed,  // a new file the system removes with the process
    named,    // a new file under a temporary name, removed on a signal
  };

  std::filesystem::path target_;
  std::filesystem::path temporary_;  // while the new file has a temporary name
#if !defined(_WIN32)
  std::optional<RemovalOnSignal> removal_;  // of the temporary name, until it is gone
#endif
  Kind kind_ = Kind::direct;
  SystemFile file_;
  FileError error_;
};

}  // namespace zorve
