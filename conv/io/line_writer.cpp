#include "conv/io/line_writer.h"

#include <algorithm>
#include <utility>

#include "conv/io/crlf_expansion.h"

namespace zorve {

namespace {
constexpr std::size_t kBlockSize = 1 << 18;
}

LineWriter::LineWriter(SystemFile file) : file_(file), buffer_(kBlockSize), spare_(kBlockSize) {}

void LineWriter::send() {
  writer_.wait();
  error_ = write_Error_;
  if (used_ > 0 && !error_) {
    writer_.start([this, data = buffer_.data(), size = used_]() mutable {
      std::uint64_t offset = written_;
      written_ += size;
      while (size > 0 && !write_Error_) {
        Transfer written = write_Some(file_, data, size);
        write_Error_ = written.error;
        data += written.bytes;
        size -= written.bytes;
      }
      if (!write_Error_) start_Writeback(file_, offset, written_ - offset);
    });
    std::swap(buffer_, spare_);
  }
  used_ = 0;
}

bool LineWriter::flush() {
  send();
  writer_.wait();
  error_ = write_Error_;
  return !error_;
}

void LineWriter::put_Raw(std::string_view bytes) {
  while (bytes.size() > buffer_.size() - used_) {
    std::size_t part = buffer_.size() - used_;
    bytes.copy(buffer_.data() + used_, part);
    used_ += part;
    bytes.remove_prefix(part);
    send();
  }
  bytes.copy(buffer_.data() + used_, bytes.size());
  used_ += bytes.size();
}

void LineWriter::put_Lf_Lines(std::string_view bytes) {
  while (!bytes.empty() && !error_) {
    // Every byte may be a LF that becomes two.
    std::size_t room = buffer_.size() - used_;
    std::size_t part = room > buffer_.size() / 4 ? (room - expansion_Slack) / 2 : 0;
    if (part == 0) {
      send();
      continue;
    }
    part = std::min(part, bytes.size());
    char* end = expand_Lf(bytes.substr(0, part), buffer_.data() + used_);
    used_ = static_cast<std::size_t>(end - buffer_.data());
    bytes.remove_prefix(part);
  }
}

// A line longer than the whole buffer goes out in its own writes.
void LineWriter::write_Through(std::string_view text) {
  put_Raw(text);
  put_Raw("\r\n");
}

}  // namespace zorve
