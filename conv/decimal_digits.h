#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Decimal digits eight at a time in one 64-bit word, a character a byte, the
// first character in the lowest byte as memory holds it on the little-endian
// processors the program is built for.
static_assert(std::endian::native == std::endian::little, "digits are read and written as words");

namespace zorve::decimal {

// Powers of ten that a double holds exactly.
inline constexpr double exact_Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline constexpr std::uint64_t integer_Powers[] = {1u,
                                                   10u,
                                                   100u,
                                                   1000u,
                                                   10000u,
                                                   100000u,
                                                   1000000u,
                                                   10000000u,
                                                   100000000u,
                                                   1000000000u,
                                                   10000000000u,
                                                   100000000000u,
                                                   1000000000000u,
                                                   10000000000000u,
                                                   100000000000000u,
                                                   1000000000000000u,
                                                   10000000000000000u};

inline std::uint64_t load_Word(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

constexpr std::uint64_t each_Byte(std::uint8_t byte) { return 0x0101010101010101u * byte; }

// How many of the word's characters, from the first, are digits: 0 to 8.
inline int leading_Digits(std::uint64_t word) {
  // '0' to '9' become 0 to 9, whose high half is zero and stays zero when 6
  // is added. A carry out of a byte comes only from a byte that is no digit,
  // and only spoils the bytes after it.
  std::uint64_t values = word ^ each_Byte('0');
  std::uint64_t not_Digits = ((values + each_Byte(6)) | values) & each_Byte(0xF0);
  return std::countr_zero(not_Digits) / 8;
}

// The number the first `count` characters of the word write, all digits.
inline std::uint32_t digits_Value(std::uint64_t word, int count) {
  // The digits moved to the word's high end, zeros before them.
  std::uint64_t values =
      count == 0 ? 0 : (word - each_Byte('0')) << (64 - 8 * static_cast<unsigned>(count));
  values = values * 10 + (values >> 8);  // pairs of digits in every other byte
  constexpr std::uint64_t pairs = 0x000000FF000000FF;
  values = ((values & pairs) * (100 + (1000000ull << 32)) +
            ((values >> 16) & pairs) * (1 + (10000ull << 32))) >>
           32;
  return static_cast<std::uint32_t>(values);
}

// The eight digits of a number below 100000000, leading zeros written, as
// values 0 to 9 (not yet characters): the last digit in the highest byte.
inline std::uint64_t eight_Digits(std::uint32_t number) {
  // Halves of four digits in 32-bit lanes, then pairs in 16-bit lanes, then
  // digits in bytes, each lane divided by multiplying and shifting.
  std::uint64_t lanes = number / 10000 | static_cast<std::uint64_t>(number % 10000) << 32;
  std::uint64_t hundreds = ((lanes * 10486) >> 20) & 0x0000007F0000007Fu;
  lanes = hundreds | (lanes - hundreds * 100) << 16;
  std::uint64_t tens = ((lanes * 103) >> 10) & 0x000F000F000F000Fu;
  return tens | (lanes - tens * 10) << 8;
}

// The characters of eight_Digits.
inline std::uint64_t as_Characters(std::uint64_t digits) { return digits + each_Byte('0'); }

}  // namespace zorve::decimal
