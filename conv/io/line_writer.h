#pragma once

#include <cstring>
#include <string_view>

#include "conv/io/byte_buffer.h"
#include "conv/io/byte_sink.h"
#include "conv/io/crlf_expansion.h"
#include "conv/io/line_ends.h"

namespace zorve {

// Writes lines, each ending with CR LF, through a large buffer: a system
// call per block, not per line. After a failed write the writer keeps the
// error and drops everything further.
class LineWriter {
 public:
  explicit LineWriter(ByteSink& sink);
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

  // Room for one line of at most `most` bytes with its end, written in
  // place from the pointer on; end_Line() puts the end where it stops.
  char* line_Room(std::size_t most) {
    if (most > buffer_.size() - used_) send();
    return buffer_.data() + used_;
  }
  void end_Line(char* end) {
    end[0] = '\r';
    end[1] = '\n';
    used_ = static_cast<std::size_t>(end + 2 - buffer_.data());
  }

  // Whole lines that end as `ends` says, each put out with CR LF.
  void put_Lines(std::string_view lines, LineEnds ends) {
    // Mostly a short run of lines between changed values, which fits.
    if (ends == LineEnds::crlf && lines.size() < direct_Size &&
        lines.size() <= buffer_.size() - used_) {
      std::memcpy(buffer_.data() + used_, lines.data(), lines.size());
      used_ += lines.size();
      return;
    }
    if (ends == LineEnds::lf && 2 * lines.size() + expansion_Slack <= buffer_.size() - used_) {
      used_ = static_cast<std::size_t>(expand_Lf(lines, buffer_.data() + used_) - buffer_.data());
      return;
    }
    put_Lines_Slowly(lines, ends);
  }

  // The beginning of a line too long to be kept, as it is: put_Line puts
  // its last part, and its end.
  void put_Line_Part(std::string_view part) { put_Raw(part); }

  // Writes out all that is put; false after any failed write.
  bool flush();

  // Why the first failed write failed; no error while all went well.
  const FileError& error() const { return error_; }

 private:
  // Bytes that go out as they are, from this many on, are not copied into
  // the buffer: they are written with it, in one system call where the
  // system can.
  static constexpr std::size_t direct_Size = 1 << 15;

  void put_Lines_Slowly(std::string_view lines, LineEnds ends);
  void put_Raw(std::string_view bytes);
  // Bytes that go out as they are, straight after what the buffer holds.
  void write_Directly(std::string_view bytes);
  void put_Lf_Lines(std::string_view bytes);
  void put_Mixed_Lines(std::string_view bytes);
  // Writes what the buffer holds.
  void send();
  void write_Through(std::string_view text);

  ByteSink& sink_;
  FileError error_;
  ByteBuffer buffer_;
  std::size_t used_ = 0;
};

}  // namespace zorve
