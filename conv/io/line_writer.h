#pragma once

#include <string_view>

#include "conv/io/byte_buffer.h"
#include "conv/io/file_access.h"
#include "conv/io/worker_thread.h"

namespace zorve {

// Writes lines to an open file, each ending with CR LF, through two large
// buffers: one is filled while the other is written, a system call per
// block, not per line. After a failed write the writer keeps the error and
// drops everything further.
class LineWriter {
 public:
  explicit LineWriter(SystemFile file);
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  void put_Line(std::string_view text) {
    if (text.size() + 2 > buffer_.size() - used_) {
      send();
      if (text.size() + 2 > buffer_.size()) return write_Through(text);
    }
    text.copy(buffer_.data() + used_, text.size());
    used_ += text.size();
    buffer_[used_++] = '\r';
    buffer_[used_++] = '\n';
  }

  // Bytes that are whole lines ending with CR LF already.
  void put_Raw(std::string_view bytes);

  // Whole lines that each end with a LF alone and hold no CR: each goes out
  // with CR LF.
  void put_Lf_Lines(std::string_view bytes);

  // Writes out all that is put; false after any failed write.
  bool flush();

  // Why the first failed write failed; no error while all went well.
  const FileError& error() const { return error_; }

 private:
  // Hands the buffer over to be written and takes the other.
  void send();
  void write_Through(std::string_view text);

  SystemFile file_;
  FileError error_;
  ByteBuffer buffer_;
  ByteBuffer spare_;  // being written
  std::size_t used_ = 0;
  FileError write_Error_;      // the writer's own, read once it is done
  std::uint64_t written_ = 0;  // the writer's own: bytes handed to the file
  WorkerThread writer_;        // last: it is done before the buffers go
};

}  // namespace zorve
