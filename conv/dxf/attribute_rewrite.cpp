#include "conv/dxf/attribute_rewrite.h"

#include <cmath>

#include "conv/dxf/markers.h"
#include "conv/io/read_window.h"

namespace zorve {

AttributeRewrite::AttributeRewrite(const Edit& edit) : edit_(edit) {
  if (edit.height && std::isfinite(*edit.height)) height_.emplace(*edit.height);
}

namespace {
// Once this much is taken, what is not yet written goes out, and the cursor
// lets it go: after its tag an attribute may be of any size.
constexpr std::size_t most_Held = ReadWindow::block_Size;
}  // namespace

AttributeRewrite::Written AttributeRewrite::write(PairCursor& in, LineWriter& out,
                                                  bool matched) const {
  Written written;
  std::optional<AttributeMoves> moves;
  if (matched) moves.emplace(edit_.height.has_value());
  in.hold(PairCursor::LongLines::pass);
  // The pairs go out in runs as read, lines that end alike together, and
  // each changed value between them.
  std::size_t unwritten = 0;  // the first held byte not written
  LineEnds ends = LineEnds::crlf;
  auto write_To = [&](std::size_t end) {
    out.put_Lines(in.held(unwritten, end), ends);
    unwritten = end;
  };
  auto let_Go = [&] {
    write_To(in.taken_Since_Hold());
    in.hold(PairCursor::LongLines::pass);
    unwritten = 0;
  };
  GroupPair pair;
  PairRead read;
  for (bool opening = true;; opening = false) {
    read = in.next_Pair(pair);
    if (read != PairRead::pair && read != PairRead::long_Line) break;
    if (!opening && markers::is(pair.code, markers::entity_Start)) {
      if (read == PairRead::pair) in.put_Back();
      break;
    }
    Move move = moves ? moves->next(pair.code) : Move::none;
    if (read == PairRead::long_Line) {
      if (move != Move::none) {
        written.error = {RunError::Kind::line_Too_Long, {}, in.line_Number() + 2};
        break;
      }
      let_Go();
      in.pass_Pair(out);
      in.hold(PairCursor::LongLines::pass);
      continue;
    }
    if (pair.ends != ends) {
      write_To(in.offset_In_Hold(pair.code.data()));
      ends = pair.ends;
    }
    if (move != Move::none) {
      std::optional<NumberText> value = moved(move, pair.value);
      if (!value) {
        written.error = {RunError::Kind::not_Finite, {}, in.line_Number()};
        break;
      }
      write_To(in.offset_In_Hold(pair.value.data()));
      out.put_Line(value->view());
      unwritten = in.taken_Since_Hold();
      written.rewritten = true;
    }
    if (in.taken_Since_Hold() >= most_Held) let_Go();
  }
  if (!written.error) {
    if (read == PairRead::code_Only) {
      write_To(in.offset_In_Hold(pair.code.data()));
      out.put_Line(pair.code);
    } else {
      write_To(in.taken_Since_Hold());
    }
  }
  in.release();
  return written;
}

std::optional<NumberText> AttributeRewrite::moved(Move move, std::string_view value) const {
  if (move == Move::height) return height_;
  double number = read_Number(value) + (move == Move::x ? edit_.dx : edit_.dy);
  // No CAD program reads "INF" where a coordinate belongs.
  if (!std::isfinite(number)) return std::nullopt;
  return NumberText(number);
}

}  // namespace zorve
