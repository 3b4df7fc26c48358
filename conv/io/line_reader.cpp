#include "conv/io/line_reader.h"

#include <cstring>

#include "conv/io/byte_scan.h"

namespace zorve {

namespace {
constexpr std::size_t kBlockSize = 1 << 20;
}  // namespace

LineReader::LineReader(SystemFile file) : file_(file), buffer_(kBlockSize) {}

PairRead LineReader::get_Pair(GroupPair& pair) {
  pair_Start_ = begin_;
  keep_ = holding_ ? hold_ : begin_;
  std::size_t code_first, code_size, value_first, value_size;
  if (!get_Code_Line(code_first, code_size) && !get_Line(code_first, code_size))
    return PairRead::end;
  // An offset from pair_Start_ survives a fill(), which moves the bytes.
  std::size_t code_Offset = code_first - pair_Start_;
  bool has_value = get_Line(value_first, value_size);
  const char* data = buffer_.data();
  pair.code = std::string_view(data + pair_Start_ + code_Offset, code_size);
  if (!has_value) return PairRead::code_Only;
  pair.value = std::string_view(data + value_first, value_size);
  // Each line end takes one or two bytes: four in all means two CR LF.
  pair.crlf = begin_ - pair_Start_ == code_size + value_size + 4;
  return PairRead::pair;
}

bool LineReader::starts_With(std::string_view bytes) {
  keep_ = pair_Start_ = begin_;
  while (end_ - begin_ < bytes.size() && !eof_) fill();
  return unread().starts_with(bytes);
}

bool LineReader::read_More() {
  if (eof_) return false;
  keep_ = pair_Start_ = holding_ ? hold_ : begin_;
  std::size_t before = end_ - begin_;
  fill();
  return end_ - begin_ > before;
}

// Group codes are mostly written three characters wide; such a line, ended
// by CR LF or LF, is taken without a scan.
bool LineReader::get_Code_Line(std::size_t& first, std::size_t& size) {
  if (end_ - begin_ < 5) return false;
  const char* line = buffer_.data() + begin_;
  auto is_Text = [](char c) { return static_cast<unsigned char>(c) > '\r'; };
  if (!is_Text(line[0]) || !is_Text(line[1]) || !is_Text(line[2])) return false;
  std::size_t end_Size = line[3] == '\n' ? 1 : line[3] == '\r' && line[4] == '\n' ? 2 : 0;
  if (end_Size == 0) return false;
  first = begin_;
  size = 3;
  begin_ += 3 + end_Size;
  ++lines_;
  return true;
}

bool LineReader::get_Line(std::size_t& first, std::size_t& size) {
  // Mostly the line ends well inside the bytes read: nothing more to weigh.
  const char* data = buffer_.data();
  const char* stop = byte_scan::find_Line_End(data + begin_, data + end_);
  std::size_t at = static_cast<std::size_t>(stop - data);
  if (at + 1 < end_ && at - begin_ <= max_Line_Length) {
    first = begin_;
    size = at - begin_;
    begin_ = at + 1 + (*stop == '\r' && data[at + 1] == '\n');
    ++lines_;
    return true;
  }
  return get_Line_At_Edge(first, size);
}

// The line ends at the end of the bytes read, or beyond, or is overlong.
bool LineReader::get_Line_At_Edge(std::size_t& first, std::size_t& size) {
  std::size_t scan = begin_;
  for (;;) {
    const char* data = buffer_.data();
    const char* stop = byte_scan::find_Line_End(data + scan, data + end_);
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
  std::size_t shift = keep_;
  std::memmove(buffer_.data(), buffer_.data() + shift, end_ - shift);
  end_ -= shift;
  begin_ -= shift;
  pair_Start_ -= shift;
  if (holding_) hold_ -= shift;
  keep_ = 0;
  if (end_ == buffer_.size()) buffer_.grow(end_);
  Transfer read = read_Some(file_, buffer_.data() + end_, buffer_.size() - end_);
  if (read.bytes == 0) {
    error_ = read.error;
    eof_ = true;
    return;
  }
  end_ += read.bytes;
  bytes_Read_ += read.bytes;
  if (observer_) observer_(bytes_Read_);
}

}  // namespace zorve
