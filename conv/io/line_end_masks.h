#pragma once

#include <cstdint>

#include "conv/io/sse2.h"

namespace zorve {

// For the 64 bytes at a place, one bit a byte (bit i for byte i): where the
// LFs and where the CRs stand.
struct LineEndMasks {
  std::uint64_t lf = 0;
  std::uint64_t cr = 0;
};

// A byte at a time, on any machine.
LineEndMasks line_End_Masks_Bytewise(const char* bytes);

// The same, with the machine's vector instructions where it has them.
#if defined(ZORVE_SSE2)
inline LineEndMasks line_End_Masks(const char* bytes) {
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  LineEndMasks masks;
  for (unsigned i = 0; i < 4; ++i) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    auto lf_Bits = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf)));
    auto cr_Bits = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, cr)));
    masks.lf |= std::uint64_t{lf_Bits} << (16 * i);
    masks.cr |= std::uint64_t{cr_Bits} << (16 * i);
  }
  return masks;
}
#else
inline LineEndMasks line_End_Masks(const char* bytes) { return line_End_Masks_Bytewise(bytes); }
#endif

}  // namespace zorve
