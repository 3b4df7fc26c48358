#include "conv/line_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "conv/byte_scan.h"

namespace zorve {

namespace {
constexpr std::size_t kBlockSize = 1 << 20;
}

LineWriter::LineWriter(int fd) : fd_(fd), buffer_(kBlockSize) {}

bool LineWriter::flush() {
  write_All(buffer_.data(), used_);
  used_ = 0;
  return error_ == 0;
}

void LineWriter::put_Raw(std::string_view bytes) {
  if (bytes.size() > buffer_.size() - used_) {
    flush();
    if (bytes.size() >= buffer_.size() / 2) return write_All(bytes.data(), bytes.size());
  }
  bytes.copy(buffer_.data() + used_, bytes.size());
  used_ += bytes.size();
}

void LineWriter::put_Lf_Lines(std::string_view bytes) {
  while (!bytes.empty() && error_ == 0) {
    // Every byte may be a LF that becomes two: take whole lines that fit twice.
    std::string_view part = bytes.substr(0, (buffer_.size() - used_) / 2);
    std::size_t last = part.rfind('\n');
    if (last == std::string_view::npos) {
      if (used_ > 0) {
        flush();
      } else {  // a line longer than half the buffer
        std::size_t lf = bytes.find('\n');
        write_Through(bytes.substr(0, lf));
        bytes.remove_prefix(lf + 1);
      }
      continue;
    }
    part = part.substr(0, last + 1);
    char* out = buffer_.data() + used_;
    for (const char *line = part.data(), *end = line + part.size(); line < end;) {
      const char* lf = byte_scan::find_Line_End(line, end);
      std::size_t size = static_cast<std::size_t>(lf - line);
      std::memcpy(out, line, size);
      out[size] = '\r';
      out[size + 1] = '\n';
      out += size + 2;
      line = lf + 1;
    }
    used_ = static_cast<std::size_t>(out - buffer_.data());
    bytes.remove_prefix(part.size());
  }
}

// A line longer than the whole buffer goes out in its own write.
void LineWriter::write_Through(std::string_view text) {
  write_All(text.data(), text.size());
  write_All("\r\n", 2);
}

void LineWriter::write_All(const char* data, std::size_t size) {
  while (size > 0 && error_ == 0) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno != EINTR) error_ = errno;
      continue;
    }
    if (n == 0) {  // no progress on a regular file: nothing better to report
      error_ = EIO;
      break;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace zorve
