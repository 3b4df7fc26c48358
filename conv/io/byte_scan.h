#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "conv/io/sse2.h"
#include "conv/io/vectors.h"

namespace zorve::byte_scan {

// Each scan comes in kernels, one for each way of looking at the bytes, and
// goes by the vectors conv/io/vectors.h chooses: without vectors, as a
// build without them would, eight bytes at a time in a machine word where
// the bytes lie in the word's order. DXF lines are short, and a call to
// memchr per line would cost more than the line.

// Whether eight bytes lie in a word in their order in memory.
inline constexpr bool available = std::endian::native == std::endian::little;

inline std::uint64_t load(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// Fewer than eight bytes as a word, zeros after them, from loads that
// overlap, none of them past the bytes.
inline std::uint64_t load_Short(const char* p, std::size_t size) {
  if (size >= 4) {
    std::uint32_t first, last;
    std::memcpy(&first, p, 4);
    std::memcpy(&last, p + size - 4, 4);
    return first | std::uint64_t{last} << 8 * (size - 4);
  }
  if (size == 0) return 0;
  auto byte = [p](std::size_t i) {
    return std::uint64_t{static_cast<unsigned char>(p[i])} << 8 * i;
  };
  return byte(0) | byte(size / 2) | byte(size - 1);
}

// Byte index of the first byte flagged in a nonzero mask.
inline unsigned first_Byte(std::uint64_t mask) {
  return static_cast<unsigned>(std::countr_zero(mask)) / 8;
}

// The first CR or LF in [p, end), or end: a byte at a time.
inline const char* find_Line_End_Bytewise(const char* p, const char* end) {
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

// Eight bytes at a time in a word, then a byte at a time. A mask holds the
// high bit of each byte, in the order of the bytes in memory.
inline const char* find_Line_End_Words(const char* p, const char* end) {
  if constexpr (available) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    while (end - p >= 8) {
      std::uint64_t word = load(p);
      std::uint64_t cr = word ^ (ones * '\r');
      std::uint64_t lf = word ^ (ones * '\n');
      // Only the first flag is exact, and only it is used.
      std::uint64_t hit = (((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs;
      if (hit != 0) return p + first_Byte(hit);
      p += 8;
    }
  }
  return find_Line_End_Bytewise(p, end);
}

#if defined(ZORVE_SSE2)
// Sixteen bytes hold most lines of a drawing whole: one step a line.
inline const char* find_Line_End_Sse2(const char* p, const char* end) {
  while (end - p >= 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')),
                                              _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))));
    if (hits != 0) return p + std::countr_zero(static_cast<unsigned>(hits));
    p += 16;
  }
  return find_Line_End_Words(p, end);
}
#endif

inline const char* find_Line_End(const char* p, const char* end) {
#if defined(ZORVE_SSE2)
  if (chosen_Vectors() != Vectors::bytewise) return find_Line_End_Sse2(p, end);
#endif
  return find_Line_End_Words(p, end);
}

// Where the first two lines in the 32 bytes at p end, when both end there
// with a LF or a CR LF: the LFs' offsets, and whether a CR stands before
// each. False when fewer than two LFs stand there, or a CR alone, which
// ends a line too: the line ends are then found one by one. Without
// vectors, always false.
struct TwoLines {
  unsigned first_Lf = 0;
  unsigned second_Lf = 0;
  bool first_Cr = false;
  bool second_Cr = false;
};

#if defined(ZORVE_SSE2)
inline bool two_Lines_Sse2(const char* p, TwoLines& lines) {
  __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  auto mask = [&](char c) {
    __m128i wanted = _mm_set1_epi8(c);
    auto low_Bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, wanted)));
    auto high_Bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, wanted)));
    return std::uint64_t{low_Bits | high_Bits << 16};
  };
  std::uint64_t lf = mask('\n');
  if ((lf & (lf - 1)) == 0) return false;
  lines.first_Lf = static_cast<unsigned>(std::countr_zero(lf));
  lines.second_Lf = static_cast<unsigned>(std::countr_zero(lf & (lf - 1)));
  // The CRs up to the second LF may stand only right before a LF.
  std::uint64_t crs = mask('\r') & ((std::uint64_t{2} << lines.second_Lf) - 1);
  if ((crs & ~(lf >> 1)) != 0) return false;
  lines.first_Cr = lines.first_Lf > 0 && (crs >> (lines.first_Lf - 1) & 1) != 0;
  lines.second_Cr = (crs >> (lines.second_Lf - 1) & 1) != 0;
  return true;
}
#endif

inline bool two_Lines(const char* p, TwoLines& lines) {
#if defined(ZORVE_SSE2)
  if (chosen_Vectors() != Vectors::bytewise) return two_Lines_Sse2(p, lines);
#endif
  (void)p, (void)lines;
  return false;
}

}  // namespace zorve::byte_scan
