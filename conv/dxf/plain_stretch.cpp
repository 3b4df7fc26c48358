#include "conv/dxf/plain_stretch.h"

#include <bit>
#include <utility>

#include "conv/dxf/attribute_rules.h"
#include "conv/dxf/markers.h"
#include "conv/dxf/tag_census.h"
#include "conv/dxf/tag_matcher.h"
#include "conv/io/byte_classes.h"
#include "conv/io/byte_scan.h"
#include "conv/io/vectors.h"

#if defined(__GNUC__)
#define ZORVE_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define ZORVE_ALWAYS_INLINE inline
#endif

// How a block of 64 bytes is read, shown on 31 bytes of a drawing with CR LF
// ends ('.' a blank, 'r' a CR, 'n' a LF); bit i of a mask is byte i, written
// here in the order of the bytes, not of the bits:
//
//   bytes        ..0rnATTRIBrn..2rnTrn..0rnEOFrn
//   lf           ____1_______1____1__1____1____1
//   cr           ___1_______1____1__1____1____1_   a LF after each: no wrong end
//   starts       1____1_______1____1__1____1____   (lf << 1) | carry
//   short lines  1____________1_______1____1____   three bytes, then CR LF
//   may open     1______________________________   then 'A' and CR LF six on
//
// Outside an attribute, a block where no short line may open one holds no
// pair that matters: only where a stretch may stop moves (pass). Here one
// may open at byte 0, so the block's code lines are read:
//
//   "  0" lines  1____________________1_________   ' ', ' ', '0' & short lines
//   "  2" lines  _____________1_________________   ' ', ' ', '2' & short lines
//   parity(lf)   ____11111111_____111_____11111_   odd number of LFs up to here
//   odd before   _____11111111_____111_____11111   (parity << 1) ^ lines before
//   code starts  1____________1_______1_________   starts & ~odd before
//
// The pairs at bytes 0 (an attribute opens), 13 (its tag, "T") and 21 go
// through the rules. Were "  0" the value of a pair with code "  1", it
// would start a line, but an odd number of lines would stand before it.

namespace zorve {

namespace {

constexpr std::size_t block_Size = 64;
// A block is looked at with the block after it, which holds the rest of a
// code line that starts at its last byte, and the "ATTRIB" line after it.
static_assert(markers::entity_Start.size() + 2 + markers::attribute.size() + 2 <= block_Size + 1);

// The code lines a stretch must look at, found by their bytes.
constexpr bool classified(std::string_view marker) {
  for (char c : marker)
    if (!CodeClasses::has(c)) return false;
  return true;
}
static_assert(classified(markers::entity_Start) && classified(markers::tag) &&
              classified(markers::flags));
static_assert(LineClasses{0, 0, 1}.of(markers::attribute[0]) != 0, "the A of ATTRIB is found");
static_assert(markers::tag.size() == markers::entity_Start.size() &&
              markers::flags.size() == markers::entity_Start.size());

ZORVE_ALWAYS_INLINE unsigned bit_Index(std::uint64_t mask) {
  return static_cast<unsigned>(std::countr_zero(mask));
}
ZORVE_ALWAYS_INLINE unsigned last_Bit(std::uint64_t mask) {
  return 63 - static_cast<unsigned>(std::countl_zero(mask));
}
ZORVE_ALWAYS_INLINE std::uint64_t below(unsigned bit) { return (std::uint64_t{1} << bit) - 1; }
ZORVE_ALWAYS_INLINE std::uint64_t up_To(unsigned bit) { return ~std::uint64_t{0} >> (63 - bit); }
ZORVE_ALWAYS_INLINE unsigned count(std::uint64_t mask) {
  return static_cast<unsigned>(std::popcount(mask));
}

// The bits of a block moved down by `shift`, the next block's filling in.
template <unsigned shift>
ZORVE_ALWAYS_INLINE std::uint64_t ahead(std::uint64_t block, std::uint64_t next) {
  if constexpr (shift == 0)
    return block;
  else
    return block >> shift | next << (64 - shift);
}

template <const std::string_view& marker, std::size_t... i>
ZORVE_ALWAYS_INLINE std::uint64_t marker_Bytes(const CodeClasses& block, const CodeClasses& next,
                                               std::index_sequence<i...>) {
  return (ahead<i>(block.of(marker[i]), next.of(marker[i])) & ...);
}

// Where in a block lines that are exactly `marker` start, or would start,
// given where lines of a code line's three characters start.
template <const std::string_view& marker>
ZORVE_ALWAYS_INLINE std::uint64_t marker_Lines(const CodeClasses& block, const CodeClasses& next,
                                               std::uint64_t short_Lines) {
  return short_Lines &
         marker_Bytes<marker>(block, next, std::make_index_sequence<markers::flags.size()>());
}

class StretchScan {
 public:
  StretchScan(std::string_view bytes, std::size_t max_Line, const TagMatcher& tag, TagTally* tally,
              bool crlf, const StretchResume* resume)
      : bytes_(bytes),
        max_Line_(max_Line),
        tag_(tag),
        tally_(tally),
        crlf_(resume != nullptr ? resume->crlf : crlf),
        resume_(resume) {
    // The attribute a scan stopped in opens at the first byte.
    if (resume_ != nullptr) attribute_.take(CodeKind::entity_Start, true);
  }

  template <LineClasses (*line_Classes)(const char*), CodeClasses (*code_Classes)(const char*),
            std::uint64_t (*parity)(std::uint64_t)>
  ZORVE_ALWAYS_INLINE PlainStretch run() {
    const char* data = bytes_.data();
    std::size_t at = 0;
    std::uint64_t lf_Carry = 1;  // a line starts with the first byte
    std::uint64_t cr_Carry = 0;
    std::uint64_t lines = 0;  // lines ended before the block
    std::size_t line_Start = 0;
    if (resume_ != nullptr) {
      at = resume_->scanned;
      lf_Carry = resume_->lf_Before;
      cr_Carry = resume_->cr_Before;
      lines = resume_->lines;
      line_Start = resume_->line_Start;
    }
    if (bytes_.size() - at < 2 * block_Size)
      return stop_At_End({at, lines, line_Start, lf_Carry != 0, cr_Carry != 0, crlf_});
    LineClasses next = line_Classes(data + at);
    for (; bytes_.size() - at >= 2 * block_Size; at += block_Size) {
      Block block{at, next, lines};
      next = line_Classes(data + at + block_Size);
      const LineClasses& c = block.c;
      // With CR LF ends, a LF stands exactly where a CR stands before it;
      // otherwise there is no CR at all.
      block.wrong = crlf_ ? c.lf ^ ((c.cr << 1) | cr_Carry) : c.cr;
      block.starts = (c.lf << 1) | lf_Carry;

      std::size_t first_End = c.lf != 0 ? at + bit_Index(c.lf) : at + block_Size;
      if (first_End - line_Start > max_Line_) return stop(PlainStretch::Stop::pair_Reading);
      if (c.lf != 0) line_Start = at + last_Bit(c.lf) + 1;

      // Lines of a code line's three characters, ended as the stretch's
      // lines end: a CR alone is no CR LF.
      constexpr unsigned code_Size = markers::entity_Start.size();
      std::uint64_t short_Lines = block.starts & (crlf_ ? ahead<code_Size>(c.cr, next.cr) &
                                                              ahead<code_Size + 1>(c.lf, next.lf)
                                                        : ahead<code_Size>(c.lf, next.lf));
      // Outside an attribute, only a pair that opens one matters: a short
      // line, then a line of six that begins with the A of ATTRIB.
      constexpr unsigned value_Size = markers::attribute.size();
      std::uint64_t may_Open =
          short_Lines & (crlf_ ? ahead<code_Size + 2>(c.a, next.a) &
                                     ahead<code_Size + 2 + value_Size>(c.cr, next.cr)
                               : ahead<code_Size + 1>(c.a, next.a) &
                                     ahead<code_Size + 1 + value_Size>(c.lf, next.lf));
      if ((may_Open | block.wrong) == 0 && !attribute_.is_Open()) {
        pass(block);
      } else {
        CodeClasses codes = code_Classes(data + at);
        CodeClasses next_Codes = code_Classes(data + at + block_Size);
        block.entity_Lines = marker_Lines<markers::entity_Start>(codes, next_Codes, short_Lines);
        block.tag_Lines = marker_Lines<markers::tag>(codes, next_Codes, short_Lines);
        block.flag_Lines = marker_Lines<markers::flags>(codes, next_Codes, short_Lines);
        if (!follow<parity>(block)) return stop(stop_);
      }

      lines += count(c.lf);
      lf_Carry = c.lf >> 63;
      cr_Carry = c.cr >> 63;
    }
    return stop_At_End({at, lines, line_Start, lf_Carry != 0, cr_Carry != 0, crlf_});
  }

 private:
  struct Block {
    std::size_t at;
    LineClasses c;
    std::uint64_t lines_Before;
    std::uint64_t wrong = 0;   // line ends unlike the stretch's
    std::uint64_t starts = 0;  // of lines
    std::uint64_t entity_Lines = 0;
    std::uint64_t tag_Lines = 0;
    std::uint64_t flag_Lines = 0;

    // The line that starts at the bit.
    std::uint64_t line_At(unsigned bit) const { return lines_Before + count(c.lf & below(bit)); }
  };

  // The code line of an entity, a tag or a flags pair, with its end.
  std::size_t code_Size() const { return markers::entity_Start.size() + (crlf_ ? 2 : 1); }

  PlainStretch stop(PlainStretch::Stop why) const {
    return PlainStretch{boundary_, boundary_Line_, crlf_ ? LineEnds::crlf : LineEnds::lf, why, {}};
  }

  // The stop where the bytes end, the scan having reached `reached`; inside
  // an open attribute, with where to take up, counted from its opening.
  PlainStretch stop_At_End(StretchResume reached) const {
    PlainStretch stretch = stop(PlainStretch::Stop::bytes_End);
    if (attribute_.is_Open()) {
      reached.scanned -= boundary_;
      reached.lines -= boundary_Line_;
      reached.line_Start -= boundary_;
      stretch.resume = reached;
    }
    return stretch;
  }

  // A block outside any attribute with none of the code lines the rules look
  // at: only the place a stop would leave off moves, to its last code line.
  ZORVE_ALWAYS_INLINE void pass(const Block& block) {
    std::uint64_t lf = block.c.lf;
    if (lf == 0) return;
    std::uint64_t line = block.lines_Before + count(lf);  // the one after the last LF
    if (line % 2 != 0) {
      lf &= ~(std::uint64_t{1} << last_Bit(lf));
      if (lf == 0) return;
      --line;
    }
    boundary_ = block.at + last_Bit(lf) + 1;
    boundary_Line_ = line;
  }

  // Follows the block's code lines through the rules, up to a wrong line
  // end; false when the stretch must stop, for the reason in stop_.
  template <std::uint64_t (*parity)(std::uint64_t)>
  ZORVE_ALWAYS_INLINE bool follow(const Block& block) {
    const LineClasses& c = block.c;
    // Code lines are those with an even number of lines before them.
    std::uint64_t odd_Before = 0 - (block.lines_Before % 2);
    std::uint64_t code_Starts = block.starts & ~((parity(c.lf) << 1) ^ odd_Before);
    if (block.wrong != 0) code_Starts &= below(bit_Index(block.wrong));
    std::uint64_t events = code_Starts & (block.entity_Lines | block.tag_Lines | block.flag_Lines);
    std::uint64_t taken = 0;  // the code lines of the block already taken
    for (; events != 0; events &= events - 1) {
      unsigned bit = bit_Index(events);
      take_Others(block, code_Starts & below(bit) & ~taken);
      taken = up_To(bit);
      CodeKind kind = (block.entity_Lines >> bit & 1) ? CodeKind::entity_Start
                      : (block.tag_Lines >> bit & 1)  ? CodeKind::tag
                                                      : CodeKind::flags;
      if (!take(block.at + bit, block.line_At(bit), kind)) return false;
    }
    take_Others(block, code_Starts & ~taken);
    stop_ = PlainStretch::Stop::pair_Reading;
    return block.wrong == 0;
  }

  // Takes the block's code lines in `others`, all of other kinds: outside
  // an attribute, a stop may leave off at the last of them.
  ZORVE_ALWAYS_INLINE void take_Others(const Block& block, std::uint64_t others) {
    if (others == 0 || attribute_.is_Open()) return;
    unsigned last = last_Bit(others);
    boundary_ = block.at + last;
    boundary_Line_ = block.line_At(last);
  }

  // Takes the code line at `at`, of an entity, a tag or a flags pair, which
  // is line `line` of the stretch; false when the stretch must stop before
  // the attribute it belongs to, for the reason in stop_.
  ZORVE_ALWAYS_INLINE bool take(std::size_t at, std::uint64_t line, CodeKind kind) {
    const char* value = bytes_.data() + at + code_Size();
    bool opens = kind == CodeKind::entity_Start && is_Attribute(value);
    AttributeState::Taken taken = attribute_.take(kind, opens);
    switch (taken.step) {
      case AttributeState::Step::opens:
      case AttributeState::Step::outside:
        // A stop inside an attribute goes back to where it opened.
        boundary_ = at;
        boundary_Line_ = line;
        break;
      case AttributeState::Step::tag: {
        const char* end = bytes_.data() + bytes_.size();
        const char* value_End = byte_scan::find_Line_End(value, end);
        // A value that runs past the bytes may match: stop to be sure.
        if (value_End == end) {
          stop_ = PlainStretch::Stop::pair_Reading;
          return false;
        }
        std::string_view tag(value, static_cast<std::size_t>(value_End - value));
        if (tag_.matches(tag)) {
          stop_ = PlainStretch::Stop::matched_Attribute;
          return false;
        }
        // The attribute is decided: what follows passes as outside any, and a
        // stop leaves off here, so that no tag is counted twice.
        if (tally_) tally_->count(tag);
        boundary_ = at;
        boundary_Line_ = line;
        break;
      }
      case AttributeState::Step::held:
      case AttributeState::Step::closes:
        break;
    }
    return true;
  }

  // Whether the value line there names an attribute: a line as long as
  // ATTRIB, ended as the stretch's lines end.
  bool is_Attribute(const char* line) const {
    std::size_t size = markers::attribute.size();
    bool ends_There = crlf_ ? line[size] == '\r' && line[size + 1] == '\n' : line[size] == '\n';
    return ends_There && zorve::is_Attribute({line, size});
  }

  std::string_view bytes_;
  std::size_t max_Line_;
  const TagMatcher& tag_;
  TagTally* tally_;
  bool crlf_;
  const StretchResume* resume_;

  AttributeState attribute_;
  // Where a stop leaves off: the last code line taken outside an attribute,
  // or, inside one, where it opened; and the lines before it.
  std::size_t boundary_ = 0;
  std::uint64_t boundary_Line_ = 0;
  PlainStretch::Stop stop_ = PlainStretch::Stop::pair_Reading;
};

#if defined(ZORVE_VECTOR_CHOICE)
ZORVE_TARGET(ZORVE_AVX2) PlainStretch run_Avx2(StretchScan& scan) {
  return scan.run<line_Classes_Avx2, code_Classes_Avx2, prefix_Parity_Clmul>();
}
ZORVE_TARGET(ZORVE_AVX512) PlainStretch run_Avx512(StretchScan& scan) {
  return scan.run<line_Classes_Avx512, code_Classes_Avx512, prefix_Parity_Clmul>();
}
#endif

}  // namespace

PlainStretch plain_Stretch(std::string_view bytes, std::size_t max_Line, const TagMatcher& tag,
                           TagTally* tally, const StretchResume* resume) {
  const char* data = bytes.data();
  const char* first_End = byte_scan::find_Line_End(data, data + bytes.size());
  if (first_End == data + bytes.size() && resume == nullptr)
    return {
        0,
        0,
        LineEnds::crlf,
        bytes.size() <= max_Line ? PlainStretch::Stop::bytes_End : PlainStretch::Stop::pair_Reading,
        {}};
  StretchScan scan(bytes, max_Line, tag, tally,
                   first_End != data + bytes.size() && *first_End == '\r', resume);
  switch (chosen_Vectors()) {
#if defined(ZORVE_VECTOR_CHOICE)
    case Vectors::avx512:
      return run_Avx512(scan);
    case Vectors::avx2:
      return run_Avx2(scan);
#endif
#if defined(ZORVE_SSE2)
    case Vectors::sse2:
      return scan.run<line_Classes_Sse2, code_Classes_Sse2, prefix_Parity>();
#endif
    default:
      return scan.run<line_Classes_Bytewise, code_Classes_Bytewise, prefix_Parity>();
  }
}

}  // namespace zorve
