#include "conv/io/line_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "conv/io/line_end_masks.h"

namespace zorve {

namespace {
constexpr std::size_t kBlockSize = 1 << 20;
}

LineWriter::LineWriter(SystemFile file) : file_(file), buffer_(kBlockSize) {}

bool LineWriter::flush() {
  write_All(buffer_.data(), used_);
  used_ = 0;
  return !error_;
}

void LineWriter::put_Raw(std::string_view bytes) {
  if (bytes.size() > buffer_.size() - used_) {
    flush();
    if (bytes.size() >= buffer_.size() / 2) return write_All(bytes.data(), bytes.size());
  }
  bytes.copy(buffer_.data() + used_, bytes.size());
  used_ += bytes.size();
}

namespace {

// Copies a line and a CR LF to `out`, which has 16 bytes to spare behind
// them. A short line goes in one 16-byte copy whose excess the next line
// overwrites: one step a line, whatever its length.
char* put_Crlf_Line(char* out, const char* line, std::size_t size, const char* readable_End) {
  if (size <= 16 && readable_End - line >= 16)
    std::memcpy(out, line, 16);
  else
    std::memcpy(out, line, size);
  out[size] = '\r';
  out[size + 1] = '\n';
  return out + size + 2;
}

}  // namespace

void LineWriter::put_Lf_Lines(std::string_view bytes) {
  constexpr std::size_t spare = 16;
  while (!bytes.empty() && !error_) {
    // Every byte may be a LF that becomes two: take whole lines that fit twice.
    std::size_t room = buffer_.size() - used_;
    std::string_view part = bytes.substr(0, room > spare ? (room - spare) / 2 : 0);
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
    const char* data = part.data();
    const char* data_End = data + part.size();
    char* out = buffer_.data() + used_;
    std::size_t line = 0;
    std::size_t at = 0;
    for (; part.size() - at >= 64; at += 64) {
      for (std::uint64_t lf = line_End_Masks(data + at).lf; lf != 0; lf &= lf - 1) {
        std::size_t end = at + static_cast<std::size_t>(std::countr_zero(lf));
        out = put_Crlf_Line(out, data + line, end - line, data_End);
        line = end + 1;
      }
    }
    for (std::size_t end; (end = part.find('\n', std::max(line, at))) != std::string_view::npos;
         line = end + 1)
      out = put_Crlf_Line(out, data + line, end - line, data_End);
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
  while (size > 0 && !error_) {
    Transfer written = write_Some(file_, data, size);
    error_ = written.error;
    data += written.bytes;
    size -= written.bytes;
  }
}

}  // namespace zorve
