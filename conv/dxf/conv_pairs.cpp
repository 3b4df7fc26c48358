#include "conv/dxf/conv_pairs.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "conv/dxf/attribute_rules.h"
#include "conv/dxf/drawing_encoding.h"
#include "conv/dxf/entity_buffer.h"
#include "conv/dxf/markers.h"
#include "conv/dxf/pair_reader.h"
#include "conv/dxf/plain_stretch.h"
#include "conv/dxf/tag_matcher.h"
#include "conv/io/byte_scan.h"
#include "conv/io/line_splitter.h"
#include "conv/io/line_writer.h"
#include "conv/numeric_text.h"

namespace zorve {

namespace {

// The distances and the height, read once for the run; the height, which
// every matched attribute takes alike, is spelled once too.
struct NewValues {
  double dx = 0;
  double dy = 0;
  std::optional<double> height;
  std::optional<NumberText> height_Text;

  explicit NewValues(const ConvFields& fields)
      : dx(read_Number(fields.X)), dy(read_Number(fields.Y)) {
    if (trim_Blanks(fields.StrH).empty()) return;
    height = read_Number(fields.StrH);
    height_Text.emplace(*height);
  }
};

bool opens_Attribute(const GroupPair& pair) {
  return markers::is(pair.code, markers::entity_Start) &&
         markers::is(pair.value, markers::attribute);
}

class PairConverter {
 public:
  PairConverter(ReadWindow& input, LineWriter& out, const ConvFields& fields, Stretches stretches)
      : window_(input),
        lines_(input),
        in_(input, lines_),
        out_(out),
        fields_(fields),
        values_(fields),
        stretches_(stretches) {}

  PairsResult run() {
    if (is_Binary()) {
      result_.error = {RunError::Kind::binary_Input, {}, 1};
      return result_;
    }
    GroupPair pair;
    PairRead read = next_Pair(pair);
    while (read == PairRead::pair && !failed()) {
      if (header_Open_) header_Open_ = encoding_.observe(pair);
      if (opens_Attribute(pair)) {
        read = convert_Attribute(pair);
        // What follows the attribute is most likely plain again.
        if (read == PairRead::pair && !header_Open_) {
          in_.put_Back();
          read = next_Pair(pair);
        }
      } else {
        out_.put_Line(pair.code);
        out_.put_Line(pair.value);
        read = next_Pair(pair);
      }
    }
    if (read == PairRead::code_Only && !failed()) out_.put_Line(pair.code);
    finish();
    return result_;
  }

 private:
  bool is_Binary() {
    while (window_.unread().size() < markers::binary_Sentinel.size() && window_.read_More()) {
    }
    return window_.unread().starts_with(markers::binary_Sentinel);
  }

  // Once the header is over, most of a drawing passes in whole stretches,
  // none of whose pairs is read one by one; then comes the next pair.
  PairRead next_Pair(GroupPair& pair) {
    if (!header_Open_ && stretches_ == Stretches::on) pass_Stretches();
    return in_.get_Pair(pair);
  }

  void pass_Stretches() {
    for (;;) {
      std::string_view bytes = window_.unread();
      std::size_t written = 0;  // the first byte of the stretch not written
      PlainStretch stretch = plain_Stretch(
          bytes, LineSplitter::max_Line_Length, tag_Matcher(), [&](const MatchedAttribute& match) {
            if (failed()) return;
            put_Unchanged(bytes.substr(written, match.begin - written), match.crlf);
            std::uint64_t first_Line = lines_.line_Number() + match.lines_Before + 1;
            rewrite_Whole(bytes.substr(match.begin, match.end - match.begin), match.crlf,
                          first_Line);
            written = match.end;
          });
      if (failed()) return;
      put_Unchanged(bytes.substr(written, stretch.size - written), stretch.crlf);
      window_.consume(stretch.size);
      lines_.count(static_cast<std::int64_t>(stretch.lines));
      if (!stretch.at_End) return;
      window_.pin();
      if (!window_.read_More()) return;
    }
  }

  // Whole lines that go out unchanged but for their ends.
  void put_Unchanged(std::string_view lines, bool crlf) {
    if (crlf)
      out_.put_Raw(lines);
    else
      out_.put_Lf_Lines(lines);
  }

  // A matched attribute that a stretch holds whole, from its opening pair to
  // the next entity, every line ending alike; `first_Line` is its first.
  void rewrite_Whole(std::string_view pairs, bool crlf, std::uint64_t first_Line) {
    const std::size_t end_Size = crlf ? 2 : 1;
    const char* const end = pairs.data() + pairs.size();
    const char* unwritten = pairs.data();
    AttributeMoves moves(values_.height.has_value());
    attribute_Rewritten_ = false;
    std::uint64_t line = first_Line;
    for (const char* code = pairs.data(); code != end; line += 2) {
      const char* code_End;
      const char* value_End;
      if (end - code < 32 ||
          !byte_scan::two_Line_Ends(code, crlf ? '\r' : '\n', code_End, value_End)) {
        code_End = byte_scan::find_Line_End(code, end);
        value_End = byte_scan::find_Line_End(code_End + end_Size, end);
      }
      const char* value = code_End + end_Size;
      Move move = moves.next(std::string_view(code, static_cast<std::size_t>(code_End - code)));
      if (move != Move::none) {
        put_Unchanged(std::string_view(unwritten, static_cast<std::size_t>(value - unwritten)),
                      crlf);
        put_Moved(move, std::string_view(value, static_cast<std::size_t>(value_End - value)),
                  line + 1);
        unwritten = value_End + end_Size;
      }
      code = value_End + end_Size;
    }
    put_Unchanged(std::string_view(unwritten, static_cast<std::size_t>(end - unwritten)), crlf);
    if (attribute_Rewritten_) ++result_.attributes_Moved;
  }

  // Holds the attribute opened by `pair` back to its flags pair, or to the
  // pair before the next entity, then writes it, and behind a matched
  // attribute's flags pair the pairs that still belong to it. Leaves the
  // pair that follows in `pair` and says how reading it went.
  PairRead convert_Attribute(GroupPair& pair) {
    const TagMatcher& tag = tag_Matcher();
    std::uint64_t first_Line = lines_.line_Number() - 1;
    AttributeState attribute;
    AttributeState::Step step = attribute.take(CodeKind::entity_Start, true).step;
    std::size_t held = 0;
    bool crlf = true;
    bool matched = false;
    in_.hold();
    for (;;) {
      buffer_.pair[held++] = {{in_.held_Offset(pair.code), pair.code.size()},
                              {in_.held_Offset(pair.value), pair.value.size()}};
      crlf = crlf && pair.crlf;
      std::size_t held_Size = in_.held_Size();
      matched = matched || (markers::is(pair.code, markers::tag) && tag.matches(pair.value));
      bool closed = step == AttributeState::Step::closes;

      PairRead read = in_.get_Pair(pair);
      if (window_.full()) return stop(RunError::Kind::attribute_Too_Large, first_Line);
      bool ended_Before = false;
      if (read == PairRead::pair && !closed) {
        CodeKind kind = kind_Of(pair.code);
        AttributeState::Taken taken =
            attribute.take(kind, kind == CodeKind::entity_Start && opens_Attribute(pair));
        if (taken.step == AttributeState::Step::too_Many)
          return stop(RunError::Kind::entity_Too_Long, first_Line);
        step = taken.step;
        ended_Before = taken.ended_Before;
      }
      if (closed || ended_Before || read != PairRead::pair) {
        attribute_Rewritten_ = false;
        std::optional<AttributeMoves> moves;
        if (matched) moves.emplace(values_.height.has_value());
        if (crlf)
          write_Held_As_Read(held, held_Size, moves, first_Line);
        else
          write_Held_Line_By_Line(held, moves, first_Line);
        in_.release();
        if (closed && moves && !moves->reached_Embedded_Object())
          read = move_Tail(pair, read, *moves);
        // A matched attribute whose values all lie in its embedded text
        // object keeps them, and is not counted.
        if (attribute_Rewritten_) ++result_.attributes_Moved;
        return read;
      }
    }
  }

  // Ends the run at an attribute that cannot be held, starting at `line`.
  PairRead stop(RunError::Kind kind, std::uint64_t line) {
    in_.release();
    result_.error = {kind, {}, line};
    return PairRead::end;
  }

  // Made at the first attribute, or once the header is over, when the
  // encoding it names is known; no later pair changes that.
  const TagMatcher& tag_Matcher() {
    if (!tag_) tag_.emplace(fields_.Attname, encoding_.code_Page());
    header_Open_ = false;
    return *tag_;
  }

  // Held pairs whose lines all end with CR LF: they go out in runs as they
  // were read, a matched attribute's changed values written between them.
  void write_Held_As_Read(std::size_t held, std::size_t held_Size,
                          std::optional<AttributeMoves>& moves, std::uint64_t first_Line) {
    std::size_t unwritten = 0;  // the first held byte not written
    for (std::size_t i = 0; moves && i < held; ++i) {
      const HeldPair& place = buffer_.pair[i];
      std::string_view code = in_.held(place.code.offset, place.code.size);
      Move move = moves->next(code);
      if (move == Move::none) continue;
      out_.put_Raw(in_.held(unwritten, place.value.offset - unwritten));
      put_Moved(move, in_.held(place.value.offset, place.value.size), first_Line + 2 * i + 1);
      unwritten = place.value.offset + place.value.size + 2;
    }
    out_.put_Raw(in_.held(unwritten, held_Size - unwritten));
  }

  // Held pairs with other line ends: line by line, each with CR LF.
  void write_Held_Line_By_Line(std::size_t held, std::optional<AttributeMoves>& moves,
                               std::uint64_t first_Line) {
    for (std::size_t i = 0; i < held; ++i) {
      const HeldPair& place = buffer_.pair[i];
      std::string_view code = in_.held(place.code.offset, place.code.size);
      std::string_view value = in_.held(place.value.offset, place.value.size);
      out_.put_Line(code);
      Move move = moves ? moves->next(code) : Move::none;
      if (move == Move::none)
        out_.put_Line(value);
      else
        put_Moved(move, value, first_Line + 2 * i + 1);
    }
  }

  // The pairs after a matched attribute's flags pair, up to the next entity.
  PairRead move_Tail(GroupPair& pair, PairRead read, AttributeMoves& moves) {
    while (read == PairRead::pair && !markers::is(pair.code, markers::entity_Start) && !failed()) {
      out_.put_Line(pair.code);
      Move move = moves.next(pair.code);
      if (move == Move::none)
        out_.put_Line(pair.value);
      else
        put_Moved(move, pair.value, lines_.line_Number());
      read = in_.get_Pair(pair);
    }
    return read;
  }

  // Writes a value line changed as `move` says. `line` is the value's line,
  // named when the new value would not be finite.
  void put_Moved(Move move, std::string_view value, std::uint64_t line) {
    double number = move == Move::height
                        ? *values_.height
                        : read_Number(value) + (move == Move::x ? values_.dx : values_.dy);
    // No CAD program reads "INF" where a coordinate belongs.
    if (!std::isfinite(number)) {
      if (!result_.error) result_.error = {RunError::Kind::not_Finite, {}, line};
    } else if (move == Move::height) {
      out_.put_Line(values_.height_Text->view());
    } else {
      put_Number(out_, number);
    }
    attribute_Rewritten_ = true;
  }

  bool failed() const { return result_.error || out_.error(); }

  void finish() {
    result_.lines_Read = lines_.line_Number();
    if (result_.error) return;
    if (lines_.overlong_Line() != 0)
      result_.error = {RunError::Kind::line_Too_Long, {}, lines_.overlong_Line()};
    else if (window_.error())
      result_.error = {RunError::Kind::read_Input, window_.error(), lines_.line_Number()};
    else if (!out_.flush())
      result_.error = {RunError::Kind::write_Output, out_.error(), 0};
  }

  ReadWindow& window_;
  LineSplitter lines_;
  PairReader in_;
  LineWriter& out_;
  const ConvFields& fields_;
  const NewValues values_;
  const Stretches stretches_;
  DrawingEncoding encoding_;
  bool header_Open_ = true;
  std::optional<TagMatcher> tag_;
  EntityBuffer buffer_;
  bool attribute_Rewritten_ = false;  // a value of the attribute being written was rewritten
  PairsResult result_;
};

}  // namespace

PairsResult conv_Pairs(ReadWindow& input, LineWriter& out, const ConvFields& fields,
                       Stretches stretches) {
  return PairConverter(input, out, fields, stretches).run();
}

}  // namespace zorve
