#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "conv/io/sse2.h"

namespace zorve::byte_scan {

// Looking at eight bytes at a time: DXF lines are short, and a call to memchr
// per line would cost more than the line. A mask holds the high bit of each
// byte, in the order of the bytes in memory.

inline constexpr bool available = std::endian::native == std::endian::little;

inline std::uint64_t load(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// Byte index of the first byte flagged in a nonzero mask.
inline unsigned first_Byte(std::uint64_t mask) {
  return static_cast<unsigned>(std::countr_zero(mask)) / 8;
}

// The first CR or LF in [p, end), or end.
inline const char* find_Line_End(const char* p, const char* end) {
#if defined(ZORVE_SSE2)
  // Sixteen bytes hold most lines of a drawing whole: one step a line.
  while (end - p >= 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')),
                                              _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))));
    if (hits != 0) return p + std::countr_zero(static_cast<unsigned>(hits));
    p += 16;
  }
#endif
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
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

// The first two `end_Char`s in the 32 bytes at p, which must all be
// readable: the ends of a pair's two lines when every line ends alike, in
// one step. False when fewer than two stand there.
inline bool two_Line_Ends(const char* p, char end_Char, const char*& first, const char*& second) {
#if defined(ZORVE_SSE2)
  __m128i wanted = _mm_set1_epi8(end_Char);
  auto low = static_cast<std::uint32_t>(_mm_movemask_epi8(
      _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), wanted)));
  auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(
      _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), wanted)));
  std::uint32_t ends = low | high << 16;
  if ((ends & (ends - 1)) == 0) return false;
  first = p + std::countr_zero(ends);
  second = p + std::countr_zero(ends & (ends - 1));
  return true;
#else
  (void)p, (void)end_Char, (void)first, (void)second;
  return false;
#endif
}

}  // namespace zorve::byte_scan
