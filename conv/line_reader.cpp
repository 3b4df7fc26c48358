#include "conv/line_reader.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

namespace zorve {

namespace {

constexpr std::size_t kBlockSize = 1 << 20;

// The first CR or LF in [p, end), or end. Looks at eight bytes at a time: DXF
// lines are short, and a call to memchr per line would cost more than the line.
const char* find_Line_End(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      std::uint64_t cr = word ^ (ones * '\r');
      std::uint64_t lf = word ^ (ones * '\n');
      // The lowest flagged byte is exact; flags above it may be false.
      std::uint64_t hit = (((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs;
      if (hit != 0) return p + std::countr_zero(hit) / 8;
      p += 8;
    }
  }
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

}  // namespace

LineReader::LineReader(int fd) : fd_(fd), buffer_(kBlockSize) {}

PairRead LineReader::get_Pair(GroupPair& pair) {
  keep_ = begin_;
  std::size_t code_first, code_size, value_first, value_size;
  if (!get_Line(code_first, code_size)) return PairRead::end;
  // Offsets from keep_ survive a fill(), which moves keep_ to the front.
  code_first -= keep_;
  bool has_value = get_Line(value_first, value_size);
  const char* data = buffer_.data();
  pair.code = std::string_view(data + keep_ + code_first, code_size);
  if (!has_value) return PairRead::code_Only;
  pair.value = std::string_view(data + value_first, value_size);
  return PairRead::pair;
}

bool LineReader::starts_With(std::string_view bytes) {
  keep_ = begin_;
  while (end_ - begin_ < bytes.size() && !eof_) fill();
  return std::string_view(buffer_.data() + begin_, end_ - begin_).starts_with(bytes);
}

bool LineReader::get_Line(std::size_t& first, std::size_t& size) {
  std::size_t scan = begin_;
  for (;;) {
    const char* data = buffer_.data();
    const char* stop = find_Line_End(data + scan, data + end_);
    std::size_t at = static_cast<std::size_t>(stop - data);
    if (at - begin_ > max_Line_Length) {
      overlong_Line_ = lines_ + 1;
      begin_ = end_;
      eof_ = true;
      return false;
    }
    bool found = at < end_;
    // A CR at the end of the bytes read may be the first half of CR LF.
    if (found && (*stop == '\n' || at + 1 < end_ || eof_)) {
      first = begin_;
      size = at - begin_;
      begin_ = at + 1;
      if (*stop == '\r' && begin_ < end_ && data[begin_] == '\n') ++begin_;
      ++lines_;
      return true;
    }
    if (!found && eof_) {
      if (begin_ == end_) return false;
      first = begin_;
      size = end_ - begin_;
      begin_ = end_;
      ++lines_;
      return true;
    }
    scan = at - begin_;
    fill();
    scan += begin_;
  }
}

// Moves the bytes from keep_ on to the front, grows the buffer when they fill
// it, and reads what fits behind them.
void LineReader::fill() {
  std::memmove(buffer_.data(), buffer_.data() + keep_, end_ - keep_);
  end_ -= keep_;
  begin_ -= keep_;
  keep_ = 0;
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  for (;;) {
    ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
      return;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    eof_ = true;
    return;
  }
}

}  // namespace zorve
