#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace zorve::byte_scan {

// Looking at eight bytes at a time: DXF lines are short, and a call to memchr
// per line would cost more than the line. The masks hold the high bit of
// each byte, in the order of the bytes in memory.

inline constexpr bool available = std::endian::native == std::endian::little;

inline std::uint64_t load(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// The bytes of `word` equal to `byte`, exactly.
inline std::uint64_t equal(std::uint64_t word, unsigned char byte) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7Fu;
  std::uint64_t x = word ^ (ones * byte);
  return ~(((x & lows) + lows) | x) & ~lows;
}

// How many bytes a mask flags; without the popcount instruction, which the
// baseline x86-64 lacks.
inline unsigned count(std::uint64_t mask) {
  return static_cast<unsigned>(((mask >> 7) * 0x0101010101010101u) >> 56);
}

// Byte index of the first and last byte flagged in a nonzero mask.
inline unsigned first_Byte(std::uint64_t mask) { return std::countr_zero(mask) / 8; }
inline unsigned last_Byte(std::uint64_t mask) { return (63 - std::countl_zero(mask)) / 8; }

// The first CR or LF in [p, end), or end.
inline const char* find_Line_End(const char* p, const char* end) {
  if constexpr (available) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    while (end - p >= 8) {
      std::uint64_t word = load(p);
      std::uint64_t cr = word ^ (ones * '\r');
      std::uint64_t lf = word ^ (ones * '\n');
      // Cheaper than equal(): only the first flag is exact, and only it is used.
      std::uint64_t hit = (((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs;
      if (hit != 0) return p + first_Byte(hit);
      p += 8;
    }
  }
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

}  // namespace zorve::byte_scan
