#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "conv/io/byte_buffer.h"
#include "conv/io/file_access.h"

namespace zorve {

// Two consecutive lines of a DXF file: the group code line, then its value
// line, each without its terminator and exactly as read.
struct GroupPair {
  std::string_view code;
  std::string_view value;
  bool crlf = false;  // both lines ended with CR LF, so the pair is written as read
};

enum class PairRead {
  pair,       // both lines were read
  code_Only,  // the input ended after a code line
  end,        // the input ended (or a read failed) before a code line
};

// Reads a DXF file pair by pair through one large buffer: a system call per
// block, not per line, and no allocation once the buffer is as long as the
// longest pair (or held entity). A line ends at CR LF, at a CR alone or at a
// LF alone; the last line may end at the end of the input. The bytes are not
// interpreted.
class LineReader {
 public:
  // DXF lines hold a few thousand characters at most; a longer line than this
  // ends the reading, so that memory stays bounded whatever the input.
  static constexpr std::size_t max_Line_Length = 16u << 20;

  explicit LineReader(SystemFile file);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next pair, whose lines stay valid until the next call. The input
  // ends early at a failed read or an overlong line.
  PairRead get_Pair(GroupPair& pair);

  // Makes the pair get_Pair returned last the next one to read again.
  void put_Back() {
    begin_ = pair_Start_;
    lines_ -= 2;
  }

  // Keeps the pair get_Pair returned last, and every pair after it, in the
  // buffer until release(). Held bytes move when the buffer refills, so they
  // are found by their offset from the first held byte.
  void hold() {
    holding_ = true;
    hold_ = pair_Start_;
  }
  void release() { holding_ = false; }
  std::size_t held_Offset(std::string_view line) const {
    return static_cast<std::size_t>(line.data() - (buffer_.data() + hold_));
  }
  std::string_view held(std::size_t offset, std::size_t size) const {
    return {buffer_.data() + hold_ + offset, size};
  }
  // How many held bytes get_Pair has gone past.
  std::size_t held_Size() const { return begin_ - hold_; }

  // The bytes read ahead of the next pair, to be taken in whole lines by
  // skip() without get_Pair; read_More() adds to them, false at the end.
  std::string_view unread() const { return {buffer_.data() + begin_, end_ - begin_}; }
  void skip(std::size_t bytes, std::uint64_t lines) {
    begin_ += bytes;
    lines_ += lines;
  }
  bool read_More();

  // True when the bytes not yet read begin with `bytes`.
  bool starts_With(std::string_view bytes);

  // Calls `observer` with the bytes read so far after each block it reads.
  void on_Read(std::function<void(std::uint64_t bytes_Read)> observer) {
    observer_ = std::move(observer);
  }

  // How many lines have been read: the 1-based number of the last one.
  std::uint64_t line_Number() const { return lines_; }

  // Why a read failed; no error while all went well.
  const FileError& error() const { return error_; }

  // The number of a line longer than max_Line_Length, which ended the
  // reading; 0 while there was none.
  std::uint64_t overlong_Line() const { return overlong_Line_; }

 private:
  // Finds the next line at begin_; its place in buffer_ goes to first/size.
  bool get_Line(std::size_t& first, std::size_t& size);
  bool get_Line_At_Edge(std::size_t& first, std::size_t& size);
  bool get_Code_Line(std::size_t& first, std::size_t& size);
  void fill();

  SystemFile file_;
  FileError error_;
  bool eof_ = false;
  ByteBuffer buffer_;
  std::size_t keep_ = 0;        // first byte fill() keeps
  std::size_t pair_Start_ = 0;  // first byte of the pair read last
  std::size_t hold_ = 0;        // first held byte, while holding_
  bool holding_ = false;
  std::size_t begin_ = 0;  // first byte not yet returned
  std::size_t end_ = 0;    // end of the bytes read
  std::uint64_t lines_ = 0;
  std::uint64_t overlong_Line_ = 0;
  std::uint64_t bytes_Read_ = 0;
  std::function<void(std::uint64_t)> observer_;
};

}  // namespace zorve
