#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "conv/dxf/group_pair.h"
#include "conv/io/byte_scan.h"
#include "conv/io/read_window.h"
#include "conv/run_error.h"

namespace zorve {

class LineWriter;

// The one position in a drawing's input: the bytes read, what is kept of
// them, and the number of the last line taken. Pairs are taken one at a
// time, or whole stretches of them at once; nothing else moves through the
// input. A line ends at CR LF, at a CR alone or at a LF alone; the last one
// may end at the input's end.
class PairCursor {
 public:
  // DXF lines hold a few thousand characters at most. A longer line than
  // this is not kept but passed as it is read, where it may pass unchanged,
  // so that memory stays bounded whatever the input.
  static constexpr std::size_t max_Line_Length = 16u << 20;

  PairCursor(ByteSource& source, ReadWindow::Reading reading) : window_(source, reading) {}

  // The next pair, its lines without their ends and exactly as read; they
  // stay valid until the cursor moves on. PairRead::end at the input's end,
  // and wherever the reading stopped (see reading_Error and full).
  // PairRead::long_Line, the cursor still before the pair, where a line is
  // longer than max_Line_Length and the cursor holds nothing, or holds with
  // LongLines::pass: then `pair.code` is the code line if that is not the
  // long one, else empty, and pass_Pair() takes the pair.
  PairRead next_Pair(GroupPair& pair) {
    // The pin keeps the code line in the window while the value line is read.
    if (!holding_) window_.pin();
    last_Pair_ = window_.since_Pin();
    lines_Before_Last_ = lines_;
    // Mostly both lines are short and end well inside the bytes read.
    std::string_view bytes = window_.unread();
    byte_scan::TwoLines two;
    if (bytes.size() < 32 || !byte_scan::two_Lines(bytes.data(), two))
      return next_Pair_Slowly(pair);
    pair.code = {bytes.data(), two.first_Lf - two.first_Cr};
    pair.value = {bytes.data() + two.first_Lf + 1,
                  two.second_Lf - two.first_Lf - 1 - two.second_Cr};
    pair.ends = two.first_Cr == two.second_Cr ? (two.first_Cr ? LineEnds::crlf : LineEnds::lf)
                                              : LineEnds::mixed;
    window_.consume(two.second_Lf + 1);
    lines_ += 2;
    return PairRead::pair;
  }
  // Makes the pair next_Pair gave last the next one again; only right
  // after it.
  void put_Back() {
    window_.back_To(last_Pair_);
    lines_ = lines_Before_Last_;
  }

  // Writes the pair at the position to `out` as it is read, each line
  // ended with CR LF, and moves past it; for a pair with a long line, which
  // goes out unchanged. Lets go of what the cursor held.
  void pass_Pair(LineWriter& out);

  // How a hold takes a line longer than max_Line_Length: kept like any
  // other, up to what the window keeps, or given back to be passed.
  enum class LongLines { keep, pass };

  // Keeps every byte from the position on until release(), so that
  // back_To_Hold() can go back there. Bytes taken since are found by their
  // offset from the hold.
  void hold(LongLines long_Lines = LongLines::keep) {
    window_.pin();
    holding_ = true;
    keep_Long_Lines_ = long_Lines == LongLines::keep;
    lines_At_Hold_ = lines_;
  }
  void back_To_Hold() {
    window_.back_To(0);
    lines_ = lines_At_Hold_;
  }
  void release() { holding_ = false; }
  std::size_t offset_In_Hold(const char* byte) const { return window_.offset_From_Pin(byte); }
  std::size_t taken_Since_Hold() const { return window_.since_Pin(); }
  std::string_view held(std::size_t from, std::size_t to) const {
    return window_.pinned(from, to - from);
  }
  // True when the window could not keep all that is held.
  bool full() const { return window_.full(); }

  // The bytes from the position on, as far as they are read, for a stretch
  // that passes whole; pass() moves past the stretch's `bytes`, which hold
  // `lines` lines, and read_More() reads on behind the rest.
  std::string_view unread() const { return window_.unread(); }
  void pass(std::size_t bytes, std::uint64_t lines) {
    window_.consume(bytes);
    lines_ += lines;
  }
  bool read_More();

  // The number of the last line taken, from 1.
  std::uint64_t line_Number() const { return lines_; }
  // What stopped the reading before the input's end: a failed read (the
  // line reached); none while nothing did.
  RunError reading_Error() const {
    if (window_.error()) return {RunError::Kind::read_Input, window_.error(), lines_};
    return {};
  }

  // Calls `observer` with the bytes read so far after each block.
  void on_Read(std::function<void(std::uint64_t bytes_Read)> observer) {
    window_.on_Read(std::move(observer));
  }

 private:
  enum class End { crlf, lf, cr, none };

  // What reading a line gave: the line, none at the input's end (or where
  // the reading stopped), or a line too long to keep.
  enum class Line { read, none, long_Line };

  // The pair, line by line, wherever its lines end.
  PairRead next_Pair_Slowly(GroupPair& pair);
  Line next_Line(std::string_view& line, End& end);
  // The line ends at the end of the bytes read, or beyond, or is long.
  Line next_Line_At_Edge(std::string_view& line, End& end);
  // Writes the line at the position to `out` as it is read; false when
  // there was none.
  bool pass_Line(LineWriter& out);
  // Whether a line that long is given back rather than kept.
  bool passes(std::size_t line_Size) const {
    return line_Size > max_Line_Length && !(holding_ && keep_Long_Lines_);
  }

  ReadWindow window_;
  std::uint64_t lines_ = 0;
  bool holding_ = false;
  bool keep_Long_Lines_ = true;
  std::uint64_t lines_At_Hold_ = 0;
  std::size_t last_Pair_ = 0;  // where the pair taken last starts, from the pin
  std::uint64_t lines_Before_Last_ = 0;
};

}  // namespace zorve
