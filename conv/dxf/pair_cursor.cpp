#include "conv/dxf/pair_cursor.h"

#include "conv/io/line_writer.h"

namespace zorve {

namespace {

LineEnds pair_Ends(bool code_Crlf, bool code_Lf, bool value_Crlf, bool value_Lf) {
  if (code_Crlf && value_Crlf) return LineEnds::crlf;
  if (code_Lf && value_Lf) return LineEnds::lf;
  return LineEnds::mixed;
}

}  // namespace

PairRead PairCursor::next_Pair_Slowly(GroupPair& pair) {
  End code_End = End::none;
  std::string_view code;
  Line code_Read = next_Line(code, code_End);
  if (code_Read == Line::none) return PairRead::end;
  if (code_Read == Line::long_Line) {
    pair = {};
    return PairRead::long_Line;
  }
  std::size_t code_Offset = window_.offset_From_Pin(code.data());
  End value_End = End::none;
  std::string_view value;
  Line value_Read = next_Line(value, value_End);
  // Reading the value may have moved the window.
  pair.code = window_.pinned(code_Offset, code.size());
  if (value_Read == Line::none) return PairRead::code_Only;
  if (value_Read == Line::long_Line) {
    put_Back();
    pair.value = {};
    return PairRead::long_Line;
  }
  pair.value = value;
  pair.ends = pair_Ends(code_End == End::crlf, code_End == End::lf, value_End == End::crlf,
                        value_End == End::lf);
  return PairRead::pair;
}

bool PairCursor::read_More() {
  if (!holding_) window_.pin();
  return window_.read_More();
}

PairCursor::Line PairCursor::next_Line(std::string_view& line, End& end) {
  // Mostly the line ends well inside the bytes read: nothing more to weigh.
  std::string_view bytes = window_.unread();
  const char* stop = byte_scan::find_Line_End(bytes.data(), bytes.data() + bytes.size());
  auto at = static_cast<std::size_t>(stop - bytes.data());
  if (at + 1 >= bytes.size() || at > max_Line_Length) return next_Line_At_Edge(line, end);
  end = *stop == '\n' ? End::lf : stop[1] == '\n' ? End::crlf : End::cr;
  window_.consume(at + (end == End::crlf ? 2 : 1));
  ++lines_;
  line = bytes.substr(0, at);
  return Line::read;
}

PairCursor::Line PairCursor::next_Line_At_Edge(std::string_view& line, End& end) {
  // The bytes up to `scanned` hold no line end; reading more keeps them.
  for (std::size_t scanned = 0;;) {
    std::string_view bytes = window_.unread();
    const char* stop =
        byte_scan::find_Line_End(bytes.data() + scanned, bytes.data() + bytes.size());
    std::size_t at = static_cast<std::size_t>(stop - bytes.data());
    if (passes(at)) return Line::long_Line;
    bool found = at < bytes.size();
    // A CR that ends the bytes read may be the first half of a CR LF.
    if (found && (*stop == '\n' || at + 1 < bytes.size() || window_.at_End())) {
      bool crlf = *stop == '\r' && at + 1 < bytes.size() && stop[1] == '\n';
      end = crlf ? End::crlf : *stop == '\n' ? End::lf : End::cr;
      window_.consume(at + (crlf ? 2 : 1));
      ++lines_;
      line = bytes.substr(0, at);
      return Line::read;
    }
    if (!found && window_.at_End()) {
      if (bytes.empty()) return Line::none;
      end = End::none;
      window_.consume(bytes.size());
      ++lines_;
      line = bytes;
      return Line::read;
    }
    scanned = at;
    if (!window_.read_More() && !window_.at_End()) return Line::none;  // full, or failed
  }
}

void PairCursor::pass_Pair(LineWriter& out) {
  holding_ = false;
  if (pass_Line(out)) pass_Line(out);
}

bool PairCursor::pass_Line(LineWriter& out) {
  for (bool begun = false;;) {
    window_.pin();  // what went out is let go
    std::string_view bytes = window_.unread();
    const char* stop = byte_scan::find_Line_End(bytes.data(), bytes.data() + bytes.size());
    std::size_t at = static_cast<std::size_t>(stop - bytes.data());
    bool found = at < bytes.size();
    if (found && (*stop == '\n' || at + 1 < bytes.size() || window_.at_End())) {
      bool crlf = *stop == '\r' && at + 1 < bytes.size() && stop[1] == '\n';
      out.put_Line(bytes.substr(0, at));
      window_.consume(at + (crlf ? 2 : 1));
      ++lines_;
      return true;
    }
    if (!found && window_.at_End()) {
      if (bytes.empty() && !begun) return false;
      out.put_Line(bytes);
      window_.consume(bytes.size());
      ++lines_;
      return true;
    }
    // All but a CR that may be the first half of a CR LF goes out now.
    out.put_Line_Part(bytes.substr(0, at));
    window_.consume(at);
    begun = begun || at > 0;
    if (!window_.read_More() && !window_.at_End()) return false;  // failed
  }
}

}  // namespace zorve
