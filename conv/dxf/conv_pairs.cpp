#include "conv/dxf/conv_pairs.h"

#include <optional>
#include <string_view>

#include "conv/dxf/attribute_rewrite.h"
#include "conv/dxf/attribute_rules.h"
#include "conv/dxf/drawing_encoding.h"
#include "conv/dxf/drawing_format.h"
#include "conv/dxf/pair_cursor.h"
#include "conv/dxf/plain_stretch.h"
#include "conv/dxf/tag_census.h"
#include "conv/dxf/tag_matcher.h"
#include "conv/io/byte_sink.h"
#include "conv/io/line_writer.h"

namespace zorve {

namespace {

// What a run looks for: the attributes of the edit's tag, or none, only to
// count the tags.
enum class Looking { for_Tag, for_None };

class PairConverter {
 public:
  PairConverter(PairCursor& in, LineWriter& out, const Edit& edit, Stretches stretches,
                Looking looking)
      : in_(in), out_(out), edit_(edit), rewrite_(edit), stretches_(stretches), looking_(looking) {}

  PairsResult run() {
    if (RunError::Kind format = drawing_Format_Error(in_); format != RunError::Kind::none) {
      result_.error = {format, {}, 1};
      return result_;
    }
    read_Header();
    while (!result_.error) {
      bool matched = stretches_ == Stretches::on && pass_Stretches();
      if (matched) {
        convert_Attribute(true);
        continue;
      }
      GroupPair pair;
      PairRead read = in_.next_Pair(pair);
      // Outside an attribute a long line opens none: it passes as read.
      if (read == PairRead::long_Line) {
        in_.pass_Pair(out_);
        continue;
      }
      if (read == PairRead::code_Only) out_.put_Line(pair.code);
      if (read != PairRead::pair) break;
      if (opens_Attribute(pair)) {
        in_.put_Back();
        convert_Attribute(tag_Matches_Ahead());
      } else {
        put_Pair(pair);
      }
    }
    finish();
    return result_;
  }

 private:
  // The header's pairs, pair by pair, until the drawing's encoding is known:
  // the tag is compared in it from the first attribute on.
  void read_Header() {
    DrawingEncoding encoding;
    GroupPair pair;
    PairRead read;
    while ((read = in_.next_Pair(pair)) == PairRead::pair) {
      bool open = encoding.observe(pair);
      if (opens_Attribute(pair)) {
        in_.put_Back();
        break;
      }
      put_Pair(pair);
      if (!open) break;
    }
    // The end of the input, a code line alone or a long line is met again
    // after.
    if (read != PairRead::pair) in_.put_Back();
    code_Page_ = encoding.code_Page();
    if (looking_ == Looking::for_Tag)
      tag_.emplace(edit_.tag, code_Page_);
    else
      tag_.emplace();
  }

  // Passes whole stretches of unchanged pairs; true when they stop before
  // an attribute whose tag matches.
  bool pass_Stretches() {
    std::optional<StretchResume> resume;
    for (;;) {
      std::string_view bytes = in_.unread();
      PlainStretch stretch = plain_Stretch(bytes, PairCursor::max_Line_Length, *tag_, tally(),
                                           resume ? &*resume : nullptr);
      out_.put_Lines(bytes.substr(0, stretch.size), stretch.ends);
      in_.pass(stretch.size, stretch.lines);
      if (stretch.stop != PlainStretch::Stop::bytes_End)
        return stretch.stop == PlainStretch::Stop::matched_Attribute;
      // An open attribute stays in the window from its opening on.
      resume = stretch.resume;
      if (!in_.read_More()) return false;
    }
  }

  // Whether the tag of the attribute that opens at the cursor matches,
  // found by reading on to its tag pair and back. What stands before the
  // tag is held, up to what the window keeps.
  bool tag_Matches_Ahead() {
    std::uint64_t first_Line = in_.line_Number() + 1;
    in_.hold();
    AttributeState attribute;
    std::optional<bool> matched;
    GroupPair pair;
    while (!matched && in_.next_Pair(pair) == PairRead::pair) {
      CodeKind kind = kind_Of(pair.code);
      AttributeState::Taken taken =
          attribute.take(kind, kind == CodeKind::entity_Start && is_Attribute(pair.value));
      if (taken.step == AttributeState::Step::tag) {
        matched = tag_->matches(pair.value);
        if (!*matched && tally()) tally()->count(pair.value);
      }
      if (taken.step == AttributeState::Step::closes || taken.ended_Before) matched = false;
    }
    if (in_.full()) result_.error = {RunError::Kind::attribute_Too_Large, {}, first_Line};
    in_.back_To_Hold();
    in_.release();
    return matched.value_or(false);
  }

  void convert_Attribute(bool matched) {
    if (result_.error) return;
    if (matched) ++result_.attributes_Matched;
    AttributeRewrite::Written written = rewrite_.write(in_, out_, matched);
    result_.error = written.error;
    if (written.rewritten) ++result_.attributes_Moved;
  }

  void put_Pair(const GroupPair& pair) {
    out_.put_Line(pair.code);
    out_.put_Line(pair.value);
  }

  // Where the tags that do not match are counted: while no attribute has
  // moved, for a run that ends so to name them.
  TagTally* tally() { return result_.attributes_Moved == 0 ? &tally_ : nullptr; }

  void finish() {
    result_.lines_Read = in_.line_Number();
    if (result_.error) return;
    if (result_.attributes_Moved == 0) result_.tags = tally_.shown(code_Page_);
    if (RunError stopped = in_.reading_Error())
      result_.error = stopped;
    else if (!out_.flush())
      result_.error = {RunError::Kind::write_Output, out_.error(), 0};
  }

  PairCursor& in_;
  LineWriter& out_;
  const Edit& edit_;
  const AttributeRewrite rewrite_;
  const Stretches stretches_;
  const Looking looking_;
  int code_Page_ = 0;
  std::optional<TagMatcher> tag_;
  TagTally tally_;
  PairsResult result_;
};

// Where a pass that only counts writes.
class NoOutput final : public ByteSink {
 public:
  FileError write(std::string_view, std::string_view) override { return {}; }
};

}  // namespace

PairsResult conv_Pairs(PairCursor& in, LineWriter& out, const Edit& edit, Stretches stretches) {
  return PairConverter(in, out, edit, stretches, Looking::for_Tag).run();
}

PairsResult count_Tags(PairCursor& in, Stretches stretches) {
  NoOutput nowhere;
  LineWriter out(nowhere);
  return PairConverter(in, out, Edit{}, stretches, Looking::for_None).run();
}

}  // namespace zorve
