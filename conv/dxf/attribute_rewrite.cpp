#include "conv/dxf/attribute_rewrite.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "conv/dxf/markers.h"
#include "conv/io/always_inline.h"
#include "conv/io/byte_classes.h"
#include "conv/io/byte_scan.h"
#include "conv/io/read_window.h"
#include "conv/io/vectors.h"

namespace zorve {

AttributeRewrite::AttributeRewrite(const Edit& edit) : edit_(edit) {
  if (edit.height && std::isfinite(*edit.height)) height_.emplace(*edit.height);
}

namespace {
// Once this much is taken, what is not yet written goes out, and the cursor
// lets it go: after its tag an attribute may be of any size.
constexpr std::size_t most_Held = ReadWindow::block_Size;
// The bytes whose line ends one mask holds.
constexpr std::size_t mask_Bytes = 64;
// How far the word read at a pair's start reaches past its value's LF at
// most: two bytes, behind an empty code line and an empty value line.
constexpr std::size_t word_Overhang = 2;
}  // namespace

// The pairs go out in runs as read, lines that end alike together, and each
// changed value between them. A walk takes whole pairs from the bytes read,
// by the LFs among them, 64 bytes at a time:
//
//   bytes    ..0rnATTRIBrn.10rn1.5rn..0rnLINErn   ('.' a blank, 'r' CR, 'n' LF)
//   lf       ____1_______1____1____1____1_____1
//   cr       ___1_______1____1____1____1_____1_   a LF after each: no wrong end
//   pairs    bytes 0-12 "  0" ATTRIB, 13-22 " 10" 1.5, from 23 the next entity
//
// With CR LF ends, a LF stands exactly where a CR stands before it; with LF
// ends, no CR stands anywhere. A line end unlike the first one's ends the
// walk there, and so do the bytes' end, a pair that may hold a long line,
// and the end of the block in which as much came to be held as is let go of
// at once: the cursor then takes one pair as it reads it, wherever its lines
// end, and a walk goes on behind it. Both take their pairs by the same rules
// and write at the same pairs, up to a changed value that cannot be written.
class AttributeRewrite::Run {
 public:
  Run(const AttributeRewrite& rewrite, PairCursor& in, LineWriter& out, bool matched)
      : rewrite_(rewrite), in_(in), out_(out) {
    if (matched) moves_.emplace(rewrite.edit_.height.has_value());
  }

  Written go() {
    in_.hold(PairCursor::LongLines::pass);
    while (walk() && take_One()) {
    }
    in_.release();
    return written_;
  }

 private:
  // Takes whole pairs from the bytes read, as many as it may; false when
  // the attribute ended.
  template <LineClasses (*line_Classes)(const char*)>
  ZORVE_ALWAYS_INLINE bool walk_With() {
    std::string_view bytes = in_.unread();
    const char* data = bytes.data();
    // Within so many bytes no pair holds a line longer than the cursor keeps.
    std::size_t size = std::min(bytes.size(), PairCursor::max_Line_Length);
    walk_From_ = in_.taken_Since_Hold();
    // A pair's first four bytes are read whatever its lines hold: a block is
    // walked where as many bytes as reach past it are read.
    if (size < mask_Bytes + word_Overhang) return true;
    std::size_t last_Block = size - mask_Bytes - word_Overhang;
    std::size_t until_Let_Go = most_Held - walk_From_;
    bool crlf = true;
    std::uint32_t end_Mark = 0;  // the byte that ends the lines, as the fourth of a word
    std::uint64_t cr = 0;
    std::uint64_t usable = 0;  // LFs of the block not yet taken that end lines as the first
    std::size_t base = 0;      // where the block begins
    std::size_t next = 0;      // where the block after it begins
    std::size_t taken = 0;
    std::uint64_t lines = 0;
    for (;;) {
      std::size_t value_Lf;
      if ((usable & (usable - 1)) != 0) {
        // Mostly both lines of the pair end in the block.
        usable &= usable - 1;
        value_Lf = base + static_cast<unsigned>(std::countr_zero(usable));
        usable &= usable - 1;
      } else {
        for (bool code_Found = false;;) {
          if (usable != 0) {
            if (code_Found) break;
            code_Found = true;
            usable &= usable - 1;
            continue;
          }
          if (next > last_Block || taken >= until_Let_Go) return stop_Walk(taken, lines, false);
          std::uint64_t cr_Before = cr >> 63;
          LineClasses block = line_Classes(data + next);
          base = next;
          next += mask_Bytes;
          std::uint64_t lf = block.lf;
          cr = block.cr;
          if (base == 0) {
            // The first line's end says how the lines of the walk end.
            if (lf == 0) return true;
            unsigned first = static_cast<unsigned>(std::countr_zero(lf));
            crlf = first > 0 && (cr >> (first - 1) & 1) != 0;
            end_Mark = (crlf ? std::uint32_t{'\r'} : std::uint32_t{'\n'}) << 24;
            walk_Ends_ = crlf ? LineEnds::crlf : LineEnds::lf;
          }
          std::uint64_t wrong = crlf ? lf ^ ((cr << 1) | cr_Before) : cr;
          usable = lf & ((wrong & (0 - wrong)) - 1);  // those before the first wrong end
          if (wrong != 0) last_Block = 0;             // no block after it
        }
        value_Lf = base + static_cast<unsigned>(std::countr_zero(usable));
        usable &= usable - 1;
      }
      // Only a code line of three characters opens an entity or moves a
      // value: its fourth byte ends it, and none of the codes holds a line end.
      if (ThreeCode code = three_Code_Of(line_Start(data + taken) ^ end_Mark);
          code != ThreeCode::other) {
        // The opening pair of the attribute is the first one taken.
        if (code == ThreeCode::entity_Start) {
          if (!(opening_ && lines == 0)) return stop_Walk(taken, lines, true);
        } else if (Move move = moves_ ? moves_->next_Of(code) : Move::none; move != Move::none) {
          take_Walk_Ends();
          std::size_t value_Start = taken + (crlf ? 5 : 4);
          std::string_view value(data + value_Start, value_Lf - (crlf ? 1 : 0) - value_Start);
          if (!change(move, value, in_.offset_In_Hold(data + value_Lf + 1),
                      in_.line_Number() + lines + 2)) {
            in_.pass(value_Lf + 1, lines + 2);
            return false;
          }
        }
      }
      taken = value_Lf + 1;
      lines += 2;
    }
  }
#if defined(ZORVE_VECTOR_CHOICE)
  ZORVE_TARGET(ZORVE_AVX2) bool walk_Avx2();
  ZORVE_TARGET(ZORVE_AVX512) bool walk_Avx512();
#endif

  // Walks with the chosen vectors; false when the attribute ended.
  bool walk();

  // Passes the pairs a walk took, in `taken` bytes, and writes what is held
  // up to them where the attribute ends there; false then.
  bool stop_Walk(std::size_t taken, std::uint64_t lines, bool attribute_End) {
    in_.pass(taken, lines);
    if (lines > 0) {
      take_Walk_Ends();
      opening_ = false;
    }
    if (attribute_End) write_To(in_.taken_Since_Hold());
    return !attribute_End;
  }

  // From the walk's first pair on, held lines end as the walk's do; those
  // before it go out as they end.
  void take_Walk_Ends() {
    if (walk_Ends_ == ends_) return;
    write_To(walk_From_);
    ends_ = walk_Ends_;
  }

  // The four bytes there as one number, the first in the low byte, as
  // key_Of puts a code line's three.
  static std::uint32_t line_Start(const char* line) {
    if constexpr (byte_scan::available) {
      std::uint32_t word;
      std::memcpy(&word, line, 4);
      return word;
    }
    return key_Of({line, 3}) | std::uint32_t{static_cast<unsigned char>(line[3])} << 24;
  }

  // Takes the next pair as the cursor reads it; false when the attribute
  // ended.
  bool take_One() {
    GroupPair pair;
    PairRead read = in_.next_Pair(pair);
    if (read == PairRead::end) {
      write_To(in_.taken_Since_Hold());
      return false;
    }
    if (read == PairRead::code_Only) {
      write_To(in_.offset_In_Hold(pair.code.data()));
      out_.put_Line(pair.code);
      return false;
    }
    if (ends_Attribute(pair.code)) {
      if (read == PairRead::pair) in_.put_Back();
      write_To(in_.taken_Since_Hold());
      return false;
    }
    Move move = move_Of(pair.code);
    if (read == PairRead::long_Line) {
      if (move != Move::none) {
        written_.error = {RunError::Kind::line_Too_Long, {}, in_.line_Number() + 2};
        return false;
      }
      let_Go();
      in_.pass_Pair(out_);
      in_.hold(PairCursor::LongLines::pass);
      return true;
    }
    if (pair.ends != ends_) {
      write_To(in_.offset_In_Hold(pair.code.data()));
      ends_ = pair.ends;
    }
    if (move != Move::none && !change(move, pair.value, in_.taken_Since_Hold(), in_.line_Number()))
      return false;
    if (in_.taken_Since_Hold() >= most_Held) let_Go();
    return true;
  }

  // Whether the pair with this code line opens the entity after the
  // attribute, which it is not part of.
  bool ends_Attribute(std::string_view code) const {
    return !opening_ && markers::is(code, markers::entity_Start);
  }

  // How the value of the pair with this code line, the attribute's next,
  // changes.
  Move move_Of(std::string_view code) {
    opening_ = false;
    return moves_ ? moves_->next(code) : Move::none;
  }

  // Writes the value line `value` changed as `move` says, in place of the
  // line, which with its pair ends `pair_End` bytes into what is held;
  // false when the new value is not finite: the run stops at its line.
  // Called apart, a walk keeps its registers across the calls this makes.
  [[gnu::noinline]] bool change(Move move, std::string_view value, std::size_t pair_End,
                                std::uint64_t value_Line) {
    const std::optional<NumberText>& height = rewrite_.height_;
    double number = move == Move::height ? 0 : rewrite_.moved(move, value);
    // No CAD program reads "INF" where a coordinate belongs.
    if (move == Move::height ? !height : !std::isfinite(number)) {
      written_.error = {RunError::Kind::not_Finite, {}, value_Line};
      return false;
    }
    write_To(in_.offset_In_Hold(value.data()));
    if (move == Move::height)
      out_.put_Line(height->view());
    else
      put_Number(out_, number);
    unwritten_ = pair_End;
    written_.rewritten = true;
    return true;
  }

  void write_To(std::size_t end) {
    out_.put_Lines(in_.held(unwritten_, end), ends_);
    unwritten_ = end;
  }

  // Writes what is held and holds anew from the position.
  void let_Go() {
    write_To(in_.taken_Since_Hold());
    in_.hold(PairCursor::LongLines::pass);
    unwritten_ = 0;
  }

  const AttributeRewrite& rewrite_;
  PairCursor& in_;
  LineWriter& out_;
  std::optional<AttributeMoves> moves_;  // for a matched attribute
  bool opening_ = true;                  // no pair taken yet
  std::size_t unwritten_ = 0;            // the first held byte not written
  LineEnds ends_ = LineEnds::crlf;       // of the held lines not written
  std::size_t walk_From_ = 0;            // where the walk's first pair starts in what is held
  LineEnds walk_Ends_ = LineEnds::crlf;  // of the walk's lines
  Written written_;
};

#if defined(ZORVE_VECTOR_CHOICE)
ZORVE_TARGET(ZORVE_AVX2) bool AttributeRewrite::Run::walk_Avx2() {
  return walk_With<line_Classes_Avx2>();
}
ZORVE_TARGET(ZORVE_AVX512) bool AttributeRewrite::Run::walk_Avx512() {
  return walk_With<line_Classes_Avx512>();
}
#endif

bool AttributeRewrite::Run::walk() {
  bool goes_On;
  switch (chosen_Vectors()) {
#if defined(ZORVE_VECTOR_CHOICE)
    case Vectors::avx512:
      goes_On = walk_Avx512();
      break;
    case Vectors::avx2:
      goes_On = walk_Avx2();
      break;
#endif
#if defined(ZORVE_SSE2)
    case Vectors::sse2:
      goes_On = walk_With<line_Classes_Sse2>();
      break;
#endif
    default:
      goes_On = walk_With<line_Classes_Bytewise>();
  }
  if (goes_On && in_.taken_Since_Hold() >= most_Held) let_Go();
  return goes_On;
}

AttributeRewrite::Written AttributeRewrite::write(PairCursor& in, LineWriter& out,
                                                  bool matched) const {
  return Run(*this, in, out, matched).go();
}

double AttributeRewrite::moved(Move move, std::string_view value) const {
  return read_Number(value) + (move == Move::x ? edit_.dx : edit_.dy);
}

}  // namespace zorve
