#include "conv/dxf/plain_stretch.h"

#include <bit>
#include <cstring>

#include "conv/dxf/entity_buffer.h"
#include "conv/dxf/tag_matcher.h"
#include "conv/io/byte_scan.h"
#include "conv/io/line_end_masks.h"

namespace zorve {

namespace {

constexpr std::size_t block_Size = 64;
// How far past its block a look at a code line may read: the code line and
// an "ATTRIB" value line after it.
constexpr std::size_t reach = 16;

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
    // The code lines that matter, each with the first byte of its line end.
    const std::uint32_t entity_Start = first_Four(crlf_ ? "  0\r" : "  0\n");
    const std::uint32_t flags = first_Four(crlf_ ? " 70\r" : " 70\n");
    const std::uint32_t tag = first_Four(crlf_ ? "  2\r" : "  2\n");
    const std::size_t code_Size = crlf_ ? 5 : 4;

    bool in_Attribute = false;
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
      std::uint32_t code = first_Four(line);
      if (in_Attribute) {
        if (code != entity_Start) {
          // Too long an attribute is for the pair-by-pair reading to report.
          if (pairs - boundary_Pairs >= EntityBuffer::pair_Capacity) return false;
          if (code == tag && tag_Matches(line + code_Size)) return false;
          in_Attribute = code != flags;  // it ends with its flags pair
          ++pairs;
          return true;
        }
        in_Attribute = false;  // it ended before this, the next entity
      }
      boundary = at;
      boundary_Pairs = pairs;
      in_Attribute = code == entity_Start && is_Attribute(line + code_Size);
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

      std::size_t first_End = ends.lf != 0 ? at + std::countr_zero(ends.lf) : at + block_Size;
      if (first_End - line_Start > max_Line_) return stop(false);
      if (ends.lf != 0) line_Start = at + block_Size - std::countl_zero(ends.lf);

      for (; code_Starts != 0; code_Starts &= code_Starts - 1)
        if (!take_Code_Line(at + std::countr_zero(code_Starts))) return stop(false);
      if (wrong != 0) return stop(false);

      lf_Carry = ends.lf >> 63;
      cr_Carry = ends.cr >> 63;
      odd_Before ^= 0 - (parity >> 63);
    }
    return stop(true);
  }

 private:
  bool is_Attribute(const char* line) const {
    return crlf_ ? std::memcmp(line, "ATTRIB\r\n", 8) == 0 : std::memcmp(line, "ATTRIB\n", 7) == 0;
  }

  bool tag_Matches(const char* value) const {
    const char* end = bytes_.data() + bytes_.size();
    const char* value_End = byte_scan::find_Line_End(value, end);
    // A value that runs past the bytes may match: stop to be sure.
    return value_End == end || tag_.matches(std::string_view(value, value_End - value));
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
