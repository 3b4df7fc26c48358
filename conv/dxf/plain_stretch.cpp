#include "conv/dxf/plain_stretch.h"

#include <bit>
#include <cstring>

#include "conv/dxf/attribute_rules.h"
#include "conv/dxf/markers.h"
#include "conv/dxf/tag_matcher.h"
#include "conv/io/byte_scan.h"
#include "conv/io/line_end_masks.h"

namespace zorve {

namespace {

constexpr std::size_t block_Size = 64;
// How far past its block a look at a code line may read: the code line and
// an "ATTRIB" value line after it.
constexpr std::size_t reach = 16;
static_assert(reach >= 5 + markers::attribute.size() + 2);

// Bit i is set when an odd number of the bits 0 to i of x are.
std::uint64_t prefix_Parity(std::uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}

// The place of the lowest bit set in a nonzero mask.
std::size_t bit_Index(std::uint64_t mask) {
  return static_cast<std::size_t>(std::countr_zero(mask));
}

// The first four bytes of a line, to compare a code line with its end in one step.
std::uint32_t first_Four(const char* line) {
  std::uint32_t four;
  std::memcpy(&four, line, 4);
  return four;
}

class StretchScan {
 public:
  StretchScan(std::string_view bytes, std::size_t max_Line, const TagMatcher& tag, bool crlf)
      : bytes_(bytes), max_Line_(max_Line), tag_(tag), crlf_(crlf) {}

  PlainStretch run() {
    const char* data = bytes_.data();
    const char line_End = crlf_ ? '\r' : '\n';
    const std::size_t code_Size = markers::entity_Start.size() + (crlf_ ? 2 : 1);

    AttributeState attribute;
    std::uint64_t pairs = 0;  // code lines taken: each opens a pair of two lines
    // Where a stop leaves off: the last code line taken outside an
    // attribute, which while one is open is the pair that opened it.
    std::size_t boundary = 0;
    std::uint64_t boundary_Pairs = 0;
    auto stop = [&](bool at_End) {
      return PlainStretch{boundary, 2 * boundary_Pairs, crlf_, at_End};
    };

    // Follows the pair whose code line starts at `at`; false when the
    // stretch must end before the attribute it belongs to.
    auto take_Code_Line = [&](std::size_t at) {
      const char* line = data + at;
      CodeKind kind = kind_Of_Word(first_Four(line), line_End);
      bool opens = kind == CodeKind::entity_Start && is_Attribute(line + code_Size);
      switch (attribute.take(kind, opens).step) {
        case AttributeState::Step::outside:
        case AttributeState::Step::opens:
          boundary = at;
          boundary_Pairs = pairs;
          break;
        case AttributeState::Step::held:
        case AttributeState::Step::closes:
          // The pair-by-pair reading rewrites a matched attribute.
          if (kind == CodeKind::tag && tag_Matches(line + code_Size)) return false;
          break;
        case AttributeState::Step::too_Many:
          return false;  // for the pair-by-pair reading to report
      }
      ++pairs;
      return true;
    };

    std::uint64_t lf_Carry = 1;  // a line starts with the first byte
    std::uint64_t cr_Carry = 0;
    std::uint64_t odd_Before = 0;  // all ones after an odd number of LFs
    std::size_t line_Start = 0;
    for (std::size_t at = 0; bytes_.size() - at >= block_Size + reach; at += block_Size) {
      LineEndMasks ends = line_End_Masks(data + at);
      // With CR LF ends, a LF stands exactly where a CR stands before it;
      // otherwise there is no CR at all.
      std::uint64_t wrong = crlf_ ? ends.lf ^ ((ends.cr << 1) | cr_Carry) : ends.cr;
      std::uint64_t parity = prefix_Parity(ends.lf);
      std::uint64_t starts = (ends.lf << 1) | lf_Carry;
      // Code lines are those with an even number of lines before them.
      std::uint64_t code_Starts = starts & ~((parity << 1) ^ odd_Before);
      if (wrong != 0) code_Starts &= (std::uint64_t{1} << std::countr_zero(wrong)) - 1;

      std::size_t first_End = ends.lf != 0 ? at + bit_Index(ends.lf) : at + block_Size;
      if (first_End - line_Start > max_Line_) return stop(false);
      if (ends.lf != 0)
        line_Start = at + block_Size - static_cast<std::size_t>(std::countl_zero(ends.lf));

      for (; code_Starts != 0; code_Starts &= code_Starts - 1)
        if (!take_Code_Line(at + bit_Index(code_Starts))) return stop(false);
      if (wrong != 0) return stop(false);

      lf_Carry = ends.lf >> 63;
      cr_Carry = ends.cr >> 63;
      odd_Before ^= 0 - (parity >> 63);
    }
    return stop(true);
  }

 private:
  // Whether the value line there is ATTRIB, its end included.
  bool is_Attribute(const char* line) const {
    std::size_t size = markers::attribute.size();
    return std::memcmp(line, markers::attribute.data(), size) == 0 &&
           (crlf_ ? line[size] == '\r' && line[size + 1] == '\n' : line[size] == '\n');
  }

  bool tag_Matches(const char* value) const {
    const char* end = bytes_.data() + bytes_.size();
    const char* value_End = byte_scan::find_Line_End(value, end);
    // A value that runs past the bytes may match: stop to be sure.
    return value_End == end ||
           tag_.matches(std::string_view(value, static_cast<std::size_t>(value_End - value)));
  }

  std::string_view bytes_;
  std::size_t max_Line_;
  const TagMatcher& tag_;
  bool crlf_;
};

}  // namespace

PlainStretch plain_Stretch(std::string_view bytes, std::size_t max_Line, const TagMatcher& tag) {
  const char* data = bytes.data();
  const char* first_End = byte_scan::find_Line_End(data, data + bytes.size());
  if (first_End == data + bytes.size()) return {0, 0, true, bytes.size() <= max_Line};
  return StretchScan(bytes, max_Line, tag, *first_End == '\r').run();
}

}  // namespace zorve
