/*
 * Copies a drawing's group pairs from a LineReader to a LineWriter line by line, holding back each
 * entity that opens with the attribute marker. A held entity goes into the EntityBuffer up to and
 * including its flags pair, or up to the next entity start, and is then written. When its tag pair
 * matches the encoded Attname, its insertion X and Y are shifted and its height may be replaced.
 * The first error stops the run and is reported in PairsResult.
 */
#include "conv/conv_pairs.h"

#include <optional>
#include <string>

#include "conv/entity_buffer.h"
#include "conv/line_reader.h"
#include "conv/line_writer.h"
#include "conv/markers.h"
#include "conv/numeric_text.h"
#include "conv/tag_encoding.h"

namespace zorve {

namespace {

// The fields as the rewriting uses them, read once for the run.
struct RewriteRule {
  // An empty optional here makes every entity's tag test fail.
  std::optional<std::string> tag;  // in the file's encoding; none matches nothing
  double dx = 0;
  double dy = 0;
  std::optional<double> height;

  explicit RewriteRule(const ConvFields& fields)
      : tag(encode_Code_Page(fields.Attname, 932)),
        dx(read_Number(fields.X)),
        dy(read_Number(fields.Y)) {
    // Text of blanks alone counts as blank, so it keeps the heights.
    if (!trim_Blanks(fields.StrH).empty()) height = read_Number(fields.StrH);
  }
};

bool opens_Attribute(const GroupPair& pair) {
  return pair.code == markers::entity_Start && pair.value == markers::attribute;
}

class PairConverter {
 public:
  PairConverter(LineReader& in, LineWriter& out, const ConvFields& fields)
      : in_(in), out_(out), rule_(fields) {}

  PairsResult run() {
    GroupPair pair;
    PairRead read = in_.get_Pair(pair);
    // A writer error ends the copy early; finish then reports it through flush.
    while (read == PairRead::pair && !out_.error()) {
      if (opens_Attribute(pair)) {
        read = collect_Entity(pair);
      } else {
        out_.put_Line(pair.code);
        out_.put_Line(pair.value);
        read = in_.get_Pair(pair);
      }
    }
    // A final code line with no value line is still written, on its own.
    if (read == PairRead::code_Only) out_.put_Line(pair.code);
    finish();
    return result_;
  }

 private:
  // Holds the entity opened by `pair` back to its flags pair, or to the pair
  // before the next entity, then writes it. Leaves the pair that follows the
  // entity in `pair` and says how reading it went.
  PairRead collect_Entity(GroupPair& pair) {
    // One before the reader's line number after the opening pair, which is kept for an
    // entity_Too_Long error.
    std::uint64_t first_line = in_.line_Number() - 1;
    std::size_t used = 0;
    tag_Hit_ = false;
    for (;;) {
      buffer_.slot[used] = pair.code;
      buffer_.slot[used + 1] = pair.value;
      used += 2;
      if (pair.code == markers::tag && rule_.tag && pair.value == *rule_.tag) tag_Hit_ = true;
      bool closed = pair.code == markers::flags;

      PairRead read = in_.get_Pair(pair);
      // A next entity start is not stored; it stays in `pair` for run to handle.
      if (closed || read != PairRead::pair || pair.code == markers::entity_Start) {
        emit_Entity(used);
        return read;
      }
      // Each pass stores two slots, so this stops before a pair would overflow. The entity held so
      // far is not written.
      if (used + 1 >= EntityBuffer::slot_Count) {
        result_.error = {RunError::Kind::entity_Too_Long, 0, first_line};
        return PairRead::end;
      }
    }
  }

  void emit_Entity(std::size_t used) {
    if (tag_Hit_) ++result_.attributes_Moved;
    for (std::size_t i = 0; i < used; i += 2) {
      const std::string& code = buffer_.slot[i];
      const std::string& value = buffer_.slot[i + 1];
      out_.put_Line(code);
      // An unmatched entity is written exactly as read. In a matched one, X and Y are parsed and
      // offset, for example 10 + dx 2.5 gives 12.5.
      if (!tag_Hit_)
        out_.put_Line(value);
      else if (code == markers::insertion_X)
        put_Number(out_, read_Number(value) + rule_.dx);
      else if (code == markers::insertion_Y)
        put_Number(out_, read_Number(value) + rule_.dy);
      else if (code == markers::height && rule_.height)
        put_Number(out_, *rule_.height);
      else
        out_.put_Line(value);
    }
  }

  void finish() {
    // An error already set, such as entity_Too_Long, is kept, and a read error is reported ahead
    // of a write error.
    if (result_.error) return;
    if (in_.error() != 0)
      result_.error = {RunError::Kind::read_Input, in_.error(), in_.line_Number()};
    else if (!out_.flush())
      result_.error = {RunError::Kind::write_Output, out_.error(), 0};
  }

  LineReader& in_;
  LineWriter& out_;
  const RewriteRule rule_;
  EntityBuffer buffer_;
  bool tag_Hit_ = false;
  PairsResult result_;
};

}  // namespace

PairsResult conv_Pairs(LineReader& in, LineWriter& out, const ConvFields& fields) {
  return PairConverter(in, out, fields).run();
}

}  // namespace zorve
