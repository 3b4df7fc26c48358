#include "conv/io/crlf_expansion.h"

#include <array>
#include <bit>
#include <cstdint>

#include "conv/io/byte_classes.h"
#include "conv/io/byte_scan.h"
#include "conv/io/vectors.h"

namespace zorve {

namespace {

char* expand_Bytewise(std::string_view bytes, char* out) {
  for (char c : bytes) {
    if (c == '\n') *out++ = '\r';
    *out++ = c;
  }
  return out;
}

#if defined(ZORVE_VECTOR_CHOICE)
// For each way the LFs may stand among eight bytes, where each output byte
// comes from: one of the eight, or a CR, which stands in ninth place.
constexpr auto expansions = [] {
  std::array<std::array<char, 16>, 256> table{};
  for (unsigned lfs = 0; lfs < 256; ++lfs) {
    unsigned k = 0;
    for (char i = 0; i < 8; ++i) {
      if (lfs >> i & 1) table[lfs][k++] = 8;
      table[lfs][k++] = i;
    }
    for (; k < 16; ++k) table[lfs][k] = 8;
  }
  return table;
}();

// Eight bytes with a CR put before each LF among them, which `lfs` marks.
ZORVE_TARGET(ZORVE_AVX2) inline char* put_Eight(char* out, __m128i eight, unsigned lfs) {
  __m128i order = _mm_loadu_si128(reinterpret_cast<const __m128i*>(expansions[lfs].data()));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                   _mm_shuffle_epi8(_mm_unpacklo_epi64(eight, _mm_set1_epi8('\r')), order));
  return out + 8 + std::popcount(lfs);
}

// Sixteen bytes at a time, each eight with its CRs in one shuffle.
ZORVE_TARGET(ZORVE_AVX2) char* expand_Shuffled(std::string_view bytes, char* out) {
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  for (; end - p >= 16; p += 16) {
    __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    auto lfs =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, _mm_set1_epi8('\n'))));
    out = put_Eight(out, sixteen, lfs & 0xFF);
    out = put_Eight(out, _mm_srli_si128(sixteen, 8), lfs >> 8);
  }
  // The last bytes, zeros after them in the vector, which are no LFs: what
  // is put for the zeros is written over next.
  if (p == end) return out;
  auto size = static_cast<std::size_t>(end - p);
  std::uint64_t low = size >= 8 ? byte_scan::load(p) : byte_scan::load_Short(p, size);
  std::uint64_t high = size > 8 ? byte_scan::load(end - 8) >> 8 * (16 - size) : 0;
  __m128i sixteen = _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
  auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, _mm_set1_epi8('\n'))));
  out = put_Eight(out, sixteen, lfs & 0xFF) - (size >= 8 ? 0 : 8 - size);
  if (size > 8) out = put_Eight(out, _mm_srli_si128(sixteen, 8), lfs >> 8) - (16 - size);
  return out;
}

// Thirty-two bytes at a time: each byte after a CR, in 64, of which those
// CRs that stand before a LF and every byte are kept, compressed together:
//
//   bytes  a    b    \n   c      lfs (bit i: byte i)         0 0 1 0
//   pairs  \r a \r b \r \n \r c   kept: bytes, CRs before LFs  01011101
//   out    a b \r \n c
ZORVE_TARGET(ZORVE_AVX512) char* expand_Compressed(std::string_view bytes, char* out) {
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  const __m512i crs = _mm512_set1_epi16('\r');
  for (; end - p >= 32; p += 32) {
    __m256i thirty_Two = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    auto lfs = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(thirty_Two, _mm256_set1_epi8('\n'))));
    __m512i pairs = _mm512_or_si512(_mm512_slli_epi16(_mm512_cvtepu8_epi16(thirty_Two), 8), crs);
    std::uint64_t kept = _pdep_u64(lfs, 0x5555555555555555u) | 0xAAAAAAAAAAAAAAAAu;
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(kept, pairs));
    out += 32 + std::popcount(lfs);
  }
  return expand_Bytewise(std::string_view(p, static_cast<std::size_t>(end - p)), out);
}
#endif

}  // namespace

char* expand_Lf(std::string_view bytes, char* out) {
#if defined(ZORVE_VECTOR_CHOICE)
  Vectors chosen = chosen_Vectors();
  if (chosen >= Vectors::avx512) return expand_Compressed(bytes, out);
  if (chosen >= Vectors::avx2) return expand_Shuffled(bytes, out);
#endif
  return expand_Bytewise(bytes, out);
}

}  // namespace zorve
