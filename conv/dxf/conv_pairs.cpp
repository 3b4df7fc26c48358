#include "conv/dxf/conv_pairs.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "conv/dxf/drawing_encoding.h"
#include "conv/dxf/entity_buffer.h"
#include "conv/dxf/markers.h"
#include "conv/dxf/plain_stretch.h"
#include "conv/dxf/tag_matcher.h"
#include "conv/io/line_reader.h"
#include "conv/io/line_writer.h"
#include "conv/numeric_text.h"

namespace zorve {

namespace {

// The distances and the height, read once for the run; the height, which
// every matched attribute takes alike, is spelled once too.
struct Moves {
  double dx = 0;
  double dy = 0;
  std::optional<double> height;
  std::optional<NumberText> height_Text;

  explicit Moves(const ConvFields& fields) : dx(read_Number(fields.X)), dy(read_Number(fields.Y)) {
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
  PairConverter(LineReader& in, LineWriter& out, const ConvFields& fields)
      : in_(in), out_(out), fields_(fields), moves_(fields) {}

  PairsResult run() {
    if (in_.starts_With(markers::binary_Sentinel)) {
      result_.error = {RunError::Kind::binary_Input, {}, 1};
      return result_;
    }
    GroupPair pair;
    PairRead read = next_Pair(pair);
    while (read == PairRead::pair && !failed()) {
      if (header_Open_) header_Open_ = encoding_.observe(pair);
      if (opens_Attribute(pair)) {
        read = collect_Entity(pair);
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
  // Once the header is over, most of a drawing passes in whole stretches,
  // none of whose pairs is read one by one; then comes the next pair.
  PairRead next_Pair(GroupPair& pair) {
    if (!header_Open_) pass_Stretches();
    return in_.get_Pair(pair);
  }

  void pass_Stretches() {
    for (;;) {
      std::string_view bytes = in_.unread();
      PlainStretch stretch = plain_Stretch(bytes, LineReader::max_Line_Length, tag_Matcher());
      if (stretch.size > 0) {
        std::string_view lines = bytes.substr(0, stretch.size);
        if (stretch.crlf)
          out_.put_Raw(lines);
        else
          out_.put_Lf_Lines(lines);
        in_.skip(stretch.size, stretch.lines);
      }
      if (!stretch.at_End || failed() || !in_.read_More()) return;
    }
  }

  // Holds the entity opened by `pair` back to its flags pair, or to the pair
  // before the next entity, then writes it. Leaves the pair that follows the
  // entity in `pair` and says how reading it went.
  PairRead collect_Entity(GroupPair& pair) {
    const TagMatcher& tag = tag_Matcher();
    std::uint64_t first_Line = in_.line_Number() - 1;
    std::size_t used = 0;
    bool crlf = true;
    tag_Hit_ = false;
    in_.hold();
    for (;;) {
      buffer_.slot[used] = {in_.held_Offset(pair.code), pair.code.size()};
      buffer_.slot[used + 1] = {in_.held_Offset(pair.value), pair.value.size()};
      used += 2;
      crlf = crlf && pair.crlf;
      std::size_t held_Size = in_.held_Size();
      if (markers::is(pair.code, markers::tag) && tag.matches(pair.value)) tag_Hit_ = true;
      bool closed = markers::is(pair.code, markers::flags);

      PairRead read = in_.get_Pair(pair);
      if (closed || read != PairRead::pair || markers::is(pair.code, markers::entity_Start)) {
        rewritten_ = false;
        bool embedded = emit_Entity(used, first_Line, crlf ? held_Size : 0);
        in_.release();
        // Pairs after the flags pair still belong to the attribute; R12 writes
        // its alignment point there.
        if (closed && tag_Hit_ && !embedded) read = move_Tail(pair, read);
        // A matched attribute whose values all lie in its embedded text
        // object keeps them, and is not counted.
        if (rewritten_) ++result_.attributes_Moved;
        return read;
      }
      if (used + 1 >= EntityBuffer::slot_Count) {
        in_.release();
        result_.error = {RunError::Kind::entity_Too_Long, {}, first_Line};
        return PairRead::end;
      }
    }
  }

  // Made at the first attribute, or once the header is over, when the
  // encoding it names is known; no later pair changes that.
  const TagMatcher& tag_Matcher() {
    if (!tag_) tag_.emplace(fields_.Attname, encoding_.code_Page());
    header_Open_ = false;
    return *tag_;
  }

  // Writes the held pairs, rewritten when the tag matched; true when they
  // reached an embedded text object, which is left as it is. When every
  // line ends with CR LF (`crlf_Size`, the held bytes, is not 0), what is
  // not rewritten goes out in runs as it was read.
  bool emit_Entity(std::size_t used, std::uint64_t first_Line, std::size_t crlf_Size) {
    if (!tag_Hit_ && crlf_Size != 0) {
      out_.put_Raw(in_.held(0, crlf_Size));
      return false;
    }
    bool embedded = false;
    std::size_t unwritten = 0;  // the first held byte not written, in runs
    for (std::size_t i = 0; i < used; i += 2) {
      const HeldLine& value_Place = buffer_.slot[i + 1];
      std::string_view code = in_.held(buffer_.slot[i].offset, buffer_.slot[i].size);
      std::string_view value = in_.held(value_Place.offset, value_Place.size);
      embedded = embedded || markers::is(code, markers::embedded_Object);
      bool rewritten = tag_Hit_ && !embedded && is_Rewritten(code);
      if (crlf_Size == 0) {
        out_.put_Line(code);
        if (!rewritten) out_.put_Line(value);
      } else if (rewritten) {
        out_.put_Raw(in_.held(unwritten, value_Place.offset - unwritten));
        unwritten = value_Place.offset + value_Place.size + 2;
      }
      if (rewritten) put_Rewritten(code, value, first_Line + i + 1);
    }
    if (crlf_Size != 0) out_.put_Raw(in_.held(unwritten, crlf_Size - unwritten));
    return embedded;
  }

  // The pairs after a matched attribute's flags pair, up to the next entity:
  // its alignment point moves, up to an embedded text object.
  PairRead move_Tail(GroupPair& pair, PairRead read) {
    bool embedded = false;
    while (read == PairRead::pair && !markers::is(pair.code, markers::entity_Start) && !failed()) {
      embedded = embedded || markers::is(pair.code, markers::embedded_Object);
      out_.put_Line(pair.code);
      bool point = markers::is(pair.code, markers::alignment_X) ||
                   markers::is(pair.code, markers::alignment_Y);
      if (embedded || !point)
        out_.put_Line(pair.value);
      else
        put_Rewritten(pair.code, pair.value, in_.line_Number());
      read = in_.get_Pair(pair);
    }
    return read;
  }

  // Whether a matched attribute's pair with this code has its value rewritten.
  bool is_Rewritten(std::string_view code) const {
    return markers::is(code, markers::insertion_X) || markers::is(code, markers::alignment_X) ||
           markers::is(code, markers::insertion_Y) || markers::is(code, markers::alignment_Y) ||
           (markers::is(code, markers::height) && moves_.height);
  }

  // Writes such a pair's value line rewritten. `line` is the value's line,
  // named when the new value would not be finite.
  void put_Rewritten(std::string_view code, std::string_view value, std::uint64_t line) {
    bool height = markers::is(code, markers::height);
    bool x = markers::is(code, markers::insertion_X) || markers::is(code, markers::alignment_X);
    double number = height ? *moves_.height : read_Number(value) + (x ? moves_.dx : moves_.dy);
    // No CAD program reads "INF" where a coordinate belongs.
    if (!std::isfinite(number)) {
      if (!result_.error) result_.error = {RunError::Kind::not_Finite, {}, line};
    } else if (height) {
      out_.put_Line(moves_.height_Text->view());
    } else {
      put_Number(out_, number);
    }
    rewritten_ = true;
  }

  bool failed() const { return result_.error || out_.error(); }

  void finish() {
    if (result_.error) return;
    if (in_.overlong_Line() != 0)
      result_.error = {RunError::Kind::line_Too_Long, {}, in_.overlong_Line()};
    else if (in_.error())
      result_.error = {RunError::Kind::read_Input, in_.error(), in_.line_Number()};
    else if (!out_.flush())
      result_.error = {RunError::Kind::write_Output, out_.error(), 0};
  }

  LineReader& in_;
  LineWriter& out_;
  const ConvFields& fields_;
  const Moves moves_;
  DrawingEncoding encoding_;
  bool header_Open_ = true;
  std::optional<TagMatcher> tag_;
  EntityBuffer buffer_;
  bool tag_Hit_ = false;
  bool rewritten_ = false;  // a value of the attribute being written was rewritten
  PairsResult result_;
};

}  // namespace

PairsResult conv_Pairs(LineReader& in, LineWriter& out, const ConvFields& fields) {
  return PairConverter(in, out, fields).run();
}

}  // namespace zorve
