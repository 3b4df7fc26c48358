#include "conv/plain_stretch.h"

#include <bit>

#include "conv/byte_scan.h"

namespace zorve {

namespace {

using namespace byte_scan;

// Counts lines across the words of a scan and remembers the last pair
// boundary: the end of a line that leaves an even number behind it.
struct LineCount {
  std::uint64_t lines = 0;
  std::size_t line_Start = 0;
  PlainStretch stretch;

  // Takes the line ends flagged in `ends`, a mask of the word at `at`.
  void add(std::uint64_t ends, std::size_t at) {
    if (ends == 0) return;
    unsigned ends_Count = count(ends);
    std::uint64_t top = std::uint64_t{1} << (63 - std::countl_zero(ends));
    line_Start = at + last_Byte(ends) + 1;
    lines += ends_Count;
    if (lines % 2 == 0) {
      stretch.size = line_Start;
      stretch.lines = lines;
    } else if (ends_Count > 1) {
      stretch.size = at + last_Byte(ends & ~top) + 1;
      stretch.lines = lines - 1;
    }
  }
};

// Whether the line at `at` is "ATTRIB"; when the bytes end too soon to tell,
// it may be.
bool may_Open_Attribute(std::string_view bytes, std::size_t at, bool crlf) {
  std::string_view line = crlf ? "ATTRIB\r\n" : "ATTRIB\n";
  return bytes.size() - at < line.size() || bytes.substr(at, line.size()) == line;
}

}  // namespace

PlainStretch plain_Stretch(std::string_view bytes, std::size_t max_Line) {
  LineCount count;
  if constexpr (!available) return count.stretch;

  const char* data = bytes.data();
  const char* first_End = find_Line_End(data, data + bytes.size());
  if (first_End == data + bytes.size()) {
    count.stretch.at_End = bytes.size() <= max_Line;
    return count.stretch;
  }
  bool crlf = *first_End == '\r';
  count.stretch.crlf = crlf;

  std::uint64_t carry_Cr = 0;                          // a CR ended the word before
  std::uint64_t carry_Start = std::uint64_t{1} << 63;  // a line starts the word
  std::size_t at = 0;
  for (; bytes.size() - at >= 8; at += 8) {
    std::uint64_t word = load(data + at);
    std::uint64_t lf = equal(word, '\n');
    std::uint64_t cr = equal(word, '\r');
    // With CR LF ends, a LF is where a CR stands before it; otherwise no CR.
    std::uint64_t wrong_End = crlf ? lf ^ ((cr << 8) | carry_Cr) : cr;
    std::uint64_t starts = (lf << 8) | carry_Start;
    std::uint64_t stops = wrong_End | (starts & equal(word, 'A'));
    while (stops != 0) {
      std::uint64_t bit = stops & -stops;
      unsigned byte = first_Byte(bit);
      if ((wrong_End & bit) != 0 || may_Open_Attribute(bytes, at + byte, crlf)) {
        count.add(lf & ((std::uint64_t{1} << (8 * byte)) - 1), at);
        return count.stretch;
      }
      stops &= ~bit;
    }
    std::size_t line_End = lf != 0 ? at + first_Byte(lf) : at + 8;
    if (line_End - count.line_Start > max_Line) return count.stretch;
    count.add(lf, at);
    carry_Cr = cr >> 56;
    carry_Start = lf >> 56;
  }
  count.stretch.at_End = true;
  return count.stretch;
}

}  // namespace zorve
