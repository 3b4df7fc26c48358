#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace zorve {

// A path from a UTF-8 text as the user typed it.
std::filesystem::path path_From_Utf8(std::string_view text);

// True when the two names lead to one file: equal texts, one file on disk
// (links, another letter case on a case-insensitive file system), or one
// absolute path ("./a.dxf" and "a.dxf").
bool same_File(std::string_view a, std::string_view b);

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

// The output, written to a new file beside it and moved over its name only by
// commit(), so that a failed run leaves an existing output as it was and no
// stray file behind. A device or a pipe is written directly.
class OutputFile {
 public:
  explicit OutputFile(const std::filesystem::path& path);
  ~OutputFile();  // removes the new file unless it was committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  int fd() const { return fd_; }
  int error() const { return error_; }  // errno when creating failed, else 0

  // Makes the written data durable and puts it in place of the output; the
  // errno of the step that failed, or 0.
  int commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace zorve
