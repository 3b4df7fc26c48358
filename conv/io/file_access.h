#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "conv/io/removal_on_signal.h"

namespace zorve {

// A path from a UTF-8 text as the user typed it.
std::filesystem::path path_From_Utf8(std::string_view text);

// What makes a file the same file under every name: its device and number.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file a name leads to; nothing when there is none.
std::optional<FileIdentity> file_Identity(std::string_view path);

// True when the two names lead to one file: equal texts, one file on disk
// (links, another letter case on a case-insensitive file system), or one
// absolute path ("./a.dxf" and "a.dxf").
bool same_File(std::string_view a, std::string_view b);

// The name under which the standard output can be given as an output.
inline constexpr std::string_view standard_Output_Name = "/dev/stdout";

// True when an output of this name goes out on the standard output.
bool is_Standard_Output(std::string_view path);

// The descriptor that an output name stands for when it names one this
// process holds open (/dev/stdout, /dev/fd/N, /proc/self/fd/N), rather than
// the file behind it; nothing for every other name.
std::optional<int> open_Descriptor(std::string_view path);

// The input file, opened read-only; closed when this goes.
class InputFile {
 public:
  explicit InputFile(const std::filesystem::path& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  int fd() const { return fd_; }
  int error() const { return error_; }          // errno when opening failed, else 0
  std::uint64_t size() const { return size_; }  // when it was opened

 private:
  int fd_ = -1;
  int error_ = 0;
  std::uint64_t size_ = 0;
};

// The output, written to a new file beside it that has no name until
// commit() moves it over the output's name, so that a failed or killed run
// leaves an existing output as it was and nothing else behind. A device, a
// pipe or a descriptor the process holds open is written directly. Through
// a symbolic link the link's target is written, and an existing output
// keeps its permissions, owner and group. An output that has other names
// (hard links) is refused: replacing it would leave them the old content.
class OutputFile {
 public:
  explicit OutputFile(const std::filesystem::path& path);
  ~OutputFile();  // removes the new file unless it was committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  int fd() const { return fd_; }
  // errno when creating failed, else 0; EMLINK for an output with other names.
  int error() const { return error_; }

  // Makes the written data durable and puts it in place of the output; the
  // errno of the step that failed, or 0.
  int commit();

 private:
  enum class Kind {
    direct,   // written where it is
    unnamed,  // a new file without a name, named at commit (O_TMPFILE)
    named,    // a new file under a temporary name, removed on a signal
  };

  void create_Unnamed(const std::filesystem::path& folder, unsigned mode);
  void create_Named(const std::filesystem::path& folder, unsigned mode);
  int give_Name();

  std::filesystem::path target_;
  std::filesystem::path temporary_;  // while the new file has a temporary name
  std::optional<RemovalOnSignal> removal_;
  Kind kind_ = Kind::direct;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace zorve
