#include "conv/line_writer.h"

#include <unistd.h>

#include <cerrno>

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
