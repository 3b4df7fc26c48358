#include "conv/dxf/plain_stretch.h"

#include <bit>
#include <cstring>
#include <utility>

#include "conv/dxf/attribute_rules.h"
#include "conv/dxf/markers.h"
#include "conv/dxf/tag_census.h"
#include "conv/dxf/tag_matcher.h"
#include "conv/io/always_inline.h"
#include "conv/io/byte_classes.h"
#include "conv/io/byte_scan.h"
#include "conv/io/vectors.h"

// How a block of 64 bytes is read, shown on 31 bytes of a drawing with CR LF
// ends ('.' a blank, 'r' a CR, 'n' a LF); bit i of a mask is byte i, written
// here in the order of the bytes, not of the bits:
//
//   bytes        ..0rnATTRIBrn..2rnTrn..0rnEOFrn
//   lf           ____1_______1____1__1____1____1
//   cr           ___1_______1____1__1____1____1_   a LF after each: no wrong end
//   starts       1____1_______1____1__1____1____   (lf << 1) | carry
//   may name     _____1_________________________   'A' & starts & lf 7 on
//
// That is the first level, which every block goes through: where lines
// end, whether they end alike, how many there are (a popcount of lf), and
// the candidates: lines of six bytes that begin with the A of ATTRIB.
// Outside an attribute, a block without a candidate or a wrong end passes
// whole. Here one may be named at byte 5, so the block is followed:
//
//   parity(lf)   ____11111111_____111_____11111_   odd number of LFs up to here
//   odd before   _____11111111_____111_____11111   (parity << 1) ^ lines before
//   code starts  1____________1_______1_________   starts & ~odd before
//   names        _____1_________________________   may name & odd before
//
// A name is a value line; the pair whose value it is starts a code line
// before it, here at byte 0, whose bytes are compared with "  0" and its
// end: an attribute opens. Inside an attribute only code lines of an
// entity, a tag or a flags pair matter, found by their bytes and compared
// one by one:
//
//   marked       1____________1_______1_________   "  0", "  2" or " 70", then cr
//   compared     _____________1_______1_________   marked & code starts after 5
//
// Byte 13 is the attribute's tag, "T", which the tag matcher decides; the
// attribute is then closed, and only candidates after 13 would be looked
// at. Were "  0" the value of a pair with code "  1", it would start a
// line, but an odd number of lines would stand before it. A block inside
// an attribute without a marked line passes as well, without being
// followed.
//
// Where a stop leaves off, outside an attribute, is the last code line
// before it; in the blocks passed whole it is found only when the stretch
// stops, from their LFs (settle).

namespace zorve {

namespace {

constexpr unsigned block_Size = 64;
// A block is looked at with the block after it, which holds the rest of a
// code line that starts at its last byte, and the "ATTRIB" line after it.
static_assert(markers::entity_Start.size() + 2 + markers::attribute.size() + 2 <= block_Size + 1);

static_assert(LineClasses{0, 0, 1}.of(markers::attribute[0]) != 0, "the A of ATTRIB is found");
// The code lines a stretch must look at, found by their bytes.
constexpr bool classified(std::string_view marker) {
  for (char c : marker)
    if (!CodeClasses::has(c)) return false;
  return true;
}
static_assert(classified(markers::entity_Start) && classified(markers::tag) &&
              classified(markers::flags));
// The code lines a stretch must look at are told apart by their first four
// bytes: three characters and the first byte of the line's end.
static_assert(markers::entity_Start.size() == 3 && markers::tag.size() == 3 &&
              markers::flags.size() == 3);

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
  static_assert(shift > 0 && shift < 64);
  return block >> shift | next << (64 - shift);
}

// Where in a block the bytes of the marker start, as far as the block holds
// them.
template <const std::string_view& marker>
ZORVE_ALWAYS_INLINE std::uint64_t marked_Bytes(const CodeClasses& k) {
  return k.of(marker[0]) & k.of(marker[1]) >> 1 & k.of(marker[2]) >> 2;
}

// A block of 64 bytes that a scan follows, and what it found of it.
struct Block {
  std::size_t at;
  LineClasses c;
  LineClasses next;  // of the block after it
  std::uint64_t lines_Before;
  std::uint64_t wrong;     // line ends unlike the stretch's
  std::uint64_t starts;    // of lines
  std::uint64_t may_Name;  // where a value line that may be ATTRIB starts

  // The line that starts at the bit.
  std::uint64_t line_At(unsigned bit) const { return lines_Before + count(c.lf & below(bit)); }
};

// Follows a stretch whose lines end with CR LF (`crlf`) or a LF alone.
template <bool crlf>
class StretchScan {
 public:
  StretchScan(std::string_view bytes, std::size_t max_Line, const TagMatcher& tag, TagTally* tally,
              const StretchResume* resume)
      : bytes_(bytes), max_Line_(max_Line), tag_(tag), tally_(tally), resume_(resume) {
    // The attribute a scan stopped in opens at the first byte.
    if (resume_ != nullptr) attribute_.take(CodeKind::entity_Start, true);
  }

  // Goes through the blocks with these kernels; follows each block that
  // needs it with `follow_Block`, which calls follow() with them, apart
  // from the loop, which thus keeps what it holds in registers.
  template <LineClasses (*line_Classes)(const char*), CodeClasses (*code_Classes)(const char*),
            std::uint64_t (*parity)(std::uint64_t),
            bool (*follow_Block)(StretchScan&, const Block&)>
  ZORVE_ALWAYS_INLINE PlainStretch run() {
    const char* data = bytes_.data();
    const std::size_t size = bytes_.size();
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
    if (size - at >= 2 * block_Size) {
      const std::size_t last = size - 2 * block_Size;
      // A line may run on up to here without being too long.
      std::size_t line_Limit = line_Start + max_Line_;
      std::uint64_t open = attribute_.is_Open() ? ~std::uint64_t{0} : 0;
      LineClasses next = line_Classes(data + at);
      for (; at <= last; at += block_Size) {
        LineClasses c = next;
        next = line_Classes(data + at + block_Size);
        // With CR LF ends, a LF stands exactly where a CR stands before it;
        // otherwise there is no CR at all.
        std::uint64_t wrong = crlf ? c.lf ^ ((c.cr << 1) | cr_Carry) : c.cr;
        std::uint64_t starts = (c.lf << 1) | lf_Carry;
        // Only a line that has run on from far enough back may be too long.
        if (at + block_Size > line_Limit) [[unlikely]] {
          std::size_t first_End = c.lf != 0 ? at + bit_Index(c.lf) : at + block_Size;
          if (first_End > line_Limit) {
            settle<line_Classes, parity>(at + 1, at, lines);
            return stop(PlainStretch::Stop::pair_Reading);
          }
        }
        if (c.lf != 0) line_Limit = at + last_Bit(c.lf) + 1 + max_Line_;
        // The candidates: lines of six bytes that begin with the A of
        // ATTRIB. Up to a wrong end, a LF stands after each CR, so the
        // line's end is found by its LF alone.
        std::uint64_t may_Name = c.a & starts & ahead<name_End>(c.lf, next.lf);
        if ((may_Name | wrong | open) != 0) [[unlikely]] {
          // Inside an attribute, a block without a line of the kinds that
          // decide it passes too.
          if ((may_Name | wrong) != 0 || (starts & marked_Lines<code_Classes>(at, c)) != 0) {
            if (!follow_Block(*this, {at, c, next, lines, wrong, starts, may_Name}))
              return stop(stop_);
            open = attribute_.is_Open() ? ~std::uint64_t{0} : 0;
          }
        }
        lines += count(c.lf);
        lf_Carry = c.lf >> 63;
        cr_Carry = c.cr >> 63;
      }
      line_Start = line_Limit - max_Line_;
    }
    StretchResume reached{at, lines, line_Start, lf_Carry != 0, cr_Carry != 0, crlf};
    settle<line_Classes, parity>(at + 1, at, lines);
    PlainStretch stretch = stop(PlainStretch::Stop::bytes_End);
    // Inside an open attribute, where to take up, counted from its opening.
    if (attribute_.is_Open()) {
      reached.scanned -= boundary_;
      reached.lines -= boundary_Line_;
      reached.line_Start -= boundary_;
      stretch.resume = reached;
    }
    return stretch;
  }

 private:
  // A code line's three characters and the first byte of its end, as one
  // number: the first four bytes of a code line are compared with it.
  static std::uint32_t key_Of(std::string_view marker) {
    char bytes[4] = {marker[0], marker[1], marker[2], crlf ? '\r' : '\n'};
    std::uint32_t key;
    std::memcpy(&key, bytes, sizeof key);
    return key;
  }

  // The code line of an entity, a tag or a flags pair, with its end.
  static constexpr unsigned code_Size = markers::entity_Start.size() + (crlf ? 2 : 1);
  // Where the LF of a line "ATTRIB" stands, from its first byte.
  static constexpr unsigned name_End = markers::attribute.size() + (crlf ? 1 : 0);

  PlainStretch stop(PlainStretch::Stop why) const {
    return PlainStretch{boundary_, boundary_Line_, crlf ? LineEnds::crlf : LineEnds::lf, why, {}};
  }

  // Outside an attribute, a stop leaves off at the last code line before
  // it. Those of the blocks passed whole are found only here, once, from
  // their LFs: the last LF from unsettled_ - 1 on that ends a value line,
  // an even number of lines ended up to it and with it. No code line may
  // start from `start_Limit` on; the block at `block_At`, with
  // `lines_Before` lines before it, holds that place or ends right before it.
  template <LineClasses (*line_Classes)(const char*), std::uint64_t (*parity)(std::uint64_t)>
  void settle(std::size_t start_Limit, std::size_t block_At, std::uint64_t lines_Before) {
    if (attribute_.is_Open() || start_Limit <= unsettled_) return;
    const char* data = bytes_.data();
    std::size_t first = unsettled_ - 1;  // the LFs looked at: [first, end)
    std::size_t end = start_Limit - 1;
    std::size_t at = block_At;
    std::uint64_t lines = lines_Before;
    while (at >= end) {
      at -= block_Size;
      lines -= count(line_Classes(data + at).lf);
    }
    for (;;) {
      std::uint64_t lf = line_Classes(data + at).lf;
      std::uint64_t value_Ends = lf & ~(parity(lf) ^ (0 - (lines % 2)));
      if (end - at < block_Size) value_Ends &= below(static_cast<unsigned>(end - at));
      if (first > at) value_Ends &= ~below(static_cast<unsigned>(first - at));
      if (value_Ends != 0) {
        unsigned bit = last_Bit(value_Ends);
        boundary_ = at + bit + 1;
        boundary_Line_ = lines + count(lf & up_To(bit));
        return;
      }
      if (at <= first) return;
      at -= block_Size;
      lines -= count(line_Classes(data + at).lf);
    }
  }

 public:
  // Follows the block's code lines through the rules, up to a wrong line
  // end.
  // False when the stretch must stop, for the reason in stop_.
  template <LineClasses (*line_Classes)(const char*), CodeClasses (*code_Classes)(const char*),
            std::uint64_t (*parity)(std::uint64_t)>
  ZORVE_ALWAYS_INLINE bool follow(const Block& block) {
    const LineClasses& c = block.c;
    // Code lines are those with an even number of lines before them,
    // values those with an odd number.
    std::uint64_t odd_Before = (parity(c.lf) << 1) ^ (0 - (block.lines_Before % 2));
    std::uint64_t before_Wrong =
        block.wrong != 0 ? below(bit_Index(block.wrong)) : ~std::uint64_t{0};
    std::uint64_t code_Starts = block.starts & ~odd_Before & before_Wrong;
    std::uint64_t names = block.may_Name & odd_Before & before_Wrong;
    if (!follow_Lines<code_Classes>(block, code_Starts, names)) return false;
    if (block.wrong != 0) {
      stop_ = PlainStretch::Stop::pair_Reading;
      settle<line_Classes, parity>(block.at + bit_Index(block.wrong), block.at, block.lines_Before);
      return false;
    }
    return true;
  }

 private:
  // Takes the block's code lines in `code_Starts` and the pairs that open an
  // attribute whose values start at `names`: outside an attribute only
  // these, inside one the code lines that are not of other kinds.
  template <CodeClasses (*code_Classes)(const char*)>
  ZORVE_ALWAYS_INLINE bool follow_Lines(const Block& block, std::uint64_t code_Starts,
                                        std::uint64_t names) {
    const char* data = bytes_.data();
    bool marked = false;
    for (;;) {
      if (!attribute_.is_Open()) {
        if (names == 0) return true;
        unsigned bit = bit_Index(names);
        names &= names - 1;
        // The pair whose value it is, when it opens an attribute.
        std::size_t at = block.at + bit;
        if (at < code_Size) continue;
        at -= code_Size;
        const char* line = data + at;
        if ((at != 0 && line[-1] != '\n') || kind_At(line) != CodeKind::entity_Start ||
            !is_Attribute(line + code_Size))
          continue;
        take(block, at, block.line_At(bit) - 1);
        code_Starts &= ~up_To(bit);
      } else {
        // Inside an attribute, only code lines of the three kinds matter:
        // where their bytes stand tells the few to compare.
        if (!marked) {
          code_Starts &= marked_Lines<code_Classes>(block.at, block.c);
          marked = true;
        }
        std::uint64_t wanted = code_Starts;
        while (wanted != 0 && kind_At(data + block.at + bit_Index(wanted)) == CodeKind::other)
          wanted &= wanted - 1;
        if (wanted == 0) return true;
        unsigned bit = bit_Index(wanted);
        code_Starts &= ~up_To(bit);
        names &= ~up_To(bit);
        if (!take(block, block.at + bit, block.line_At(bit))) return false;
      }
    }
  }

  // Where in the block lines may start that are an entity's, a tag's or a
  // flags pair's code line: all but a few of the block's lines, whose
  // first bytes are compared one by one. Lines that start in its last
  // bytes run on into the next block and are always compared.
  template <CodeClasses (*code_Classes)(const char*)>
  ZORVE_ALWAYS_INLINE std::uint64_t marked_Lines(std::size_t at, const LineClasses& c) const {
    CodeClasses k = code_Classes(bytes_.data() + at);
    constexpr unsigned size = markers::entity_Start.size();
    std::uint64_t ends = (crlf ? c.cr : c.lf) >> size;
    return ((marked_Bytes<markers::entity_Start>(k) | marked_Bytes<markers::tag>(k) |
             marked_Bytes<markers::flags>(k)) &
            ends) |
           ~below(block_Size - size);
  }

  // What the code line there is to the rules.
  ZORVE_ALWAYS_INLINE CodeKind kind_At(const char* line) const {
    std::uint32_t key;
    std::memcpy(&key, line, sizeof key);
    CodeKind kind = key == entity_Key_  ? CodeKind::entity_Start
                    : key == tag_Key_   ? CodeKind::tag
                    : key == flags_Key_ ? CodeKind::flags
                                        : CodeKind::other;
    // A CR alone ends a line too, but no line of the stretch.
    if (crlf && kind != CodeKind::other && line[4] != '\n') return CodeKind::other;
    return kind;
  }

  // Where the value line after the block's code line at `bit` ends: from
  // the block's masks, or beyond them by a scan.
  const char* value_End(const Block& block, unsigned bit) const {
    const char* data = bytes_.data() + block.at;
    unsigned value = bit + code_Size;
    std::uint64_t ends = value < block_Size ? (block.c.lf | block.c.cr) & ~below(value) : 0;
    if (ends != 0) return data + bit_Index(ends);
    std::uint64_t next_Ends = block.next.lf | block.next.cr;
    if (value > block_Size) next_Ends &= ~below(value - block_Size);
    if (next_Ends != 0) return data + block_Size + bit_Index(next_Ends);
    return byte_scan::find_Line_End(data + 2 * block_Size, bytes_.data() + bytes_.size());
  }

  // Takes the code line at `at`, line `line` of the stretch, which is the
  // block's or, when it opens an attribute, may be the block before's;
  // false when the stretch must stop before the attribute it belongs to,
  // for the reason in stop_.
  ZORVE_ALWAYS_INLINE bool take(const Block& block, std::size_t at, std::uint64_t line) {
    const char* code = bytes_.data() + at;
    CodeKind kind = kind_At(code);
    const char* value = code + code_Size;
    bool opens = kind == CodeKind::entity_Start && is_Attribute(value);
    AttributeState::Taken taken = attribute_.take(kind, opens);
    switch (taken.step) {
      case AttributeState::Step::opens:
        // A stop inside an attribute goes back to where it opened.
        leave_Off(at, line);
        break;
      case AttributeState::Step::outside:
        leave_Off(at, line);
        unsettled_ = at + 1;
        break;
      case AttributeState::Step::tag: {
        const char* end = value_End(block, static_cast<unsigned>(at - block.at));
        // A value that runs past the bytes may match: stop to be sure.
        if (end == bytes_.data() + bytes_.size()) {
          stop_ = PlainStretch::Stop::pair_Reading;
          return false;
        }
        std::string_view tag(value, static_cast<std::size_t>(end - value));
        if (tag_.matches(tag)) {
          stop_ = PlainStretch::Stop::matched_Attribute;
          return false;
        }
        // The attribute is decided: what follows passes as outside any, and a
        // stop leaves off here, so that no tag is counted twice.
        if (tally_) tally_->count(tag);
        leave_Off(at, line);
        unsettled_ = at + 1;
        break;
      }
      case AttributeState::Step::closes:
        // A stop leaves off where the attribute opened, or further on.
        unsettled_ = at + 1;
        break;
      case AttributeState::Step::held:
        break;
    }
    return true;
  }

  void leave_Off(std::size_t at, std::uint64_t line) {
    boundary_ = at;
    boundary_Line_ = line;
  }

  // Whether the value line there names an attribute: a line as long as
  // ATTRIB, ended as the stretch's lines end.
  static bool is_Attribute(const char* line) {
    std::size_t size = markers::attribute.size();
    bool ends_There = crlf ? line[size] == '\r' && line[size + 1] == '\n' : line[size] == '\n';
    return ends_There && zorve::is_Attribute({line, size});
  }

  const std::string_view bytes_;
  const std::size_t max_Line_;
  const TagMatcher& tag_;
  TagTally* const tally_;
  const StretchResume* const resume_;
  const std::uint32_t entity_Key_ = key_Of(markers::entity_Start);
  const std::uint32_t tag_Key_ = key_Of(markers::tag);
  const std::uint32_t flags_Key_ = key_Of(markers::flags);

  AttributeState attribute_;
  // Where a stop leaves off: the last code line taken outside an attribute,
  // or, inside one, where it opened; and the lines before it.
  std::size_t boundary_ = 0;
  std::uint64_t boundary_Line_ = 0;
  // Code lines from here on, outside any attribute, are places to leave off
  // that settle() has not looked at.
  std::size_t unsettled_ = 1;
  PlainStretch::Stop stop_ = PlainStretch::Stop::pair_Reading;
};

template <bool crlf>
[[gnu::noinline]] bool follow_Bytewise(StretchScan<crlf>& scan, const Block& block) {
  return scan.template follow<line_Classes_Bytewise, code_Classes_Bytewise, prefix_Parity>(block);
}
template <bool crlf>
PlainStretch run_Bytewise(StretchScan<crlf>& scan) {
  return scan.template run<line_Classes_Bytewise, code_Classes_Bytewise, prefix_Parity,
                           follow_Bytewise<crlf>>();
}
#if defined(ZORVE_SSE2)
template <bool crlf>
[[gnu::noinline]] bool follow_Sse2(StretchScan<crlf>& scan, const Block& block) {
  return scan.template follow<line_Classes_Sse2, code_Classes_Sse2, prefix_Parity>(block);
}
template <bool crlf>
PlainStretch run_Sse2(StretchScan<crlf>& scan) {
  return scan
      .template run<line_Classes_Sse2, code_Classes_Sse2, prefix_Parity, follow_Sse2<crlf>>();
}
#endif
#if defined(ZORVE_VECTOR_CHOICE)
template <bool crlf>
[[gnu::noinline]] ZORVE_TARGET(ZORVE_AVX2) bool follow_Avx2(StretchScan<crlf>& scan,
                                                            const Block& block) {
  return scan.template follow<line_Classes_Avx2, code_Classes_Avx2, prefix_Parity_Clmul>(block);
}
template <bool crlf>
ZORVE_TARGET(ZORVE_AVX2)
PlainStretch run_Avx2(StretchScan<crlf>& scan) {
  return scan
      .template run<line_Classes_Avx2, code_Classes_Avx2, prefix_Parity_Clmul, follow_Avx2<crlf>>();
}
template <bool crlf>
[[gnu::noinline]] ZORVE_TARGET(ZORVE_AVX512) bool follow_Avx512(StretchScan<crlf>& scan,
                                                                const Block& block) {
  return scan.template follow<line_Classes_Avx512, code_Classes_Avx512, prefix_Parity_Clmul>(block);
}
template <bool crlf>
ZORVE_TARGET(ZORVE_AVX512)
PlainStretch run_Avx512(StretchScan<crlf>& scan) {
  return scan.template run<line_Classes_Avx512, code_Classes_Avx512, prefix_Parity_Clmul,
                           follow_Avx512<crlf>>();
}
#endif

template <bool crlf>
PlainStretch scan_With(std::string_view bytes, std::size_t max_Line, const TagMatcher& tag,
                       TagTally* tally, const StretchResume* resume) {
  StretchScan<crlf> scan(bytes, max_Line, tag, tally, resume);
  switch (chosen_Vectors()) {
#if defined(ZORVE_VECTOR_CHOICE)
    case Vectors::avx512:
      return run_Avx512(scan);
    case Vectors::avx2:
      return run_Avx2(scan);
#endif
#if defined(ZORVE_SSE2)
    case Vectors::sse2:
      return run_Sse2(scan);
#endif
    default:
      return run_Bytewise(scan);
  }
}

}  // namespace

PlainStretch plain_Stretch(std::string_view bytes, std::size_t max_Line, const TagMatcher& tag,
                           TagTally* tally, const StretchResume* resume) {
  bool crlf;
  if (resume != nullptr) {
    crlf = resume->crlf;
  } else {
    const char* data = bytes.data();
    const char* first_End = byte_scan::find_Line_End(data, data + bytes.size());
    if (first_End == data + bytes.size())
      return {0,
              0,
              LineEnds::crlf,
              bytes.size() <= max_Line ? PlainStretch::Stop::bytes_End
                                       : PlainStretch::Stop::pair_Reading,
              {}};
    crlf = *first_End == '\r';
  }
  return crlf ? scan_With<true>(bytes, max_Line, tag, tally, resume)
              : scan_With<false>(bytes, max_Line, tag, tally, resume);
}

}  // namespace zorve
