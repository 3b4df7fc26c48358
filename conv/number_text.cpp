#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "conv/decimal_digits.h"
#include "conv/io/line_writer.h"
#include "conv/numeric_text.h"

// Spelling relies on every step rounding to a double, as on SSE2, not on the
// x87 unit, which keeps more bits and rounds twice.
static_assert(FLT_EVAL_METHOD == 0, "compute with SSE2: -msse2 -mfpmath=sse");

namespace zorve {

namespace {

constexpr std::uint64_t fifteen_Digits_Least = 100000000000000u;  // 1E+14

// A value rounded to 15 significant digits: digits * 10^(exponent - 14), the
// digits from 1E+14 to below 1E+15.
struct Rounded {
  std::uint64_t digits;
  int exponent;
};

// 10 to the powers -8 to 36, first_Decade on: where the decades begin that
// round_Quickly takes.
constexpr int first_Decade = -8;
constexpr double decades[] = {
    1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
    1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21,
    1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36};

// The 15 digits of a positive value from 1E-8 to below 1E+36, by one exact
// scaling, or nothing where that cannot be sure: a scaled value exactly
// halfway between two integers, or one that falls outside 15 digits.
//
// Why it is exact: the power of ten is exact, so `scaled` is the true
// product x rounded once, off by at most half its last place u, and u is at
// most 1/8 below 1E+15. scaled - n is a multiple of u; unless it is -1/2,
// |x - n| <= 1/2 - u + u/2 < 1/2, and n is x rounded to the nearest integer,
// as printf rounds. Should x lie just below 1E+14 and scaled on it, the next
// digit of x rounds up as well: the text is the same.
std::optional<Rounded> round_Quickly(double magnitude) {
  if (!(magnitude >= decades[0] && magnitude < decades[std::size(decades) - 1]))
    return std::nullopt;
  // The exponent of the first digit, from the power of two the value lies
  // above: 1233 / 4096 is just below log10(2), so the estimate is the
  // exponent or the one below.
  int binary = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
  int exponent = (binary * 1233) >> 12;
  if (magnitude >= decades[exponent + 1 - first_Decade]) ++exponent;
  int scale = 14 - exponent;
  double scaled = scale >= 0 ? magnitude * decimal::exact_Powers[scale]
                             : magnitude / decimal::exact_Powers[-scale];
  if (!(scaled >= 1e14 && scaled < 1e15)) return std::nullopt;
  auto nearest = static_cast<std::int64_t>(scaled + 0.5);  // exact: u <= 1/8
  if (scaled - static_cast<double>(nearest) == -0.5) return std::nullopt;
  auto digits = static_cast<std::uint64_t>(nearest);
  if (digits == 10 * fifteen_Digits_Least) return Rounded{fifteen_Digits_Least, exponent + 1};
  return Rounded{digits, exponent};
}

// The 15 digits of any positive finite value, from the standard library's
// exact conversion.
Rounded round_Exactly(double magnitude) {
  // "d.dddddddddddddde-ddd"
  char text[32];
  auto end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14).ptr;
  Rounded rounded{static_cast<std::uint64_t>(text[0] - '0'), 0};
  for (const char* p = text + 2; p < text + 16; ++p)
    rounded.digits = rounded.digits * 10 + static_cast<std::uint64_t>(*p - '0');
  const char* exponent = text + 17;
  std::from_chars(exponent + (*exponent == '+' ? 1 : 0), end, rounded.exponent);
  return rounded;
}

// Writes the digits as "%.15G" does, at `out`, returning its end: in fixed notation from
// 1E-4 to below 1E+15, else in exponent form; without trailing zeros, nor a
// point for whole values. The digits are written 16 at a time, whatever the
// count that stays, and the point put in by writing the rest once more.
char* spell(char* out, Rounded rounded) {
  std::uint64_t high =
      decimal::eight_Digits(static_cast<std::uint32_t>(rounded.digits / 100000000));
  std::uint64_t low = decimal::eight_Digits(static_cast<std::uint32_t>(rounded.digits % 100000000));
  // Zero digits are zero bytes, and the last digit is the highest byte.
  int trailing_Zeros = std::countl_zero(low) / 8 + (low == 0 ? std::countl_zero(high) / 8 : 0);
  int significant = 15 - trailing_Zeros;
  char digit_Bytes[32];
  std::uint64_t words[] = {decimal::as_Characters(high), decimal::as_Characters(low)};
  std::memcpy(digit_Bytes, words, sizeof words);
  std::memset(digit_Bytes + 16, '0', 16);
  const char* digits = digit_Bytes + 1;  // the first of the 16 is the leading zero
  int exponent = rounded.exponent;
  if (exponent < -4 || exponent >= 15) {
    out[0] = digits[0];
    out[1] = '.';
    std::memcpy(out + 2, digits + 1, 16);
    out += significant > 1 ? significant + 1 : 1;
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
  } else if (exponent < 0) {
    std::memcpy(out, "0.000", 5);
    out += 1 - exponent;  // "0." and the zeros after the point
    std::memcpy(out, digits, 16);
    out += significant;
  } else {
    int whole = exponent + 1;
    std::memcpy(out, digits, 16);
    out[whole] = '.';
    std::memcpy(out + whole + 1, digits + whole, 16);
    out += significant > whole ? significant + 1 : whole;
  }
  return out;
}

// Writes the value's text at `out`, which has NumberText::room bytes, and
// returns its end.
char* spell_Number(char* out, double value) {
  if (value == 0.0) {  // negative zero too is written "0"
    *out = '0';
    return out + 1;
  }
  *out = '-';
  out += std::signbit(value) ? 1 : 0;
  if (!std::isfinite(value)) {
    std::memcpy(out, std::isinf(value) ? "INF" : "NAN", 3);
    return out + 3;
  }
  double magnitude = std::fabs(value);
  std::optional<Rounded> rounded = round_Quickly(magnitude);
  return spell(out, rounded ? *rounded : round_Exactly(magnitude));
}

}  // namespace

NumberText::NumberText(double value)
    : size_(static_cast<std::size_t>(spell_Number(text_, value) - text_)) {}

void put_Number(LineWriter& out, double value) {
  out.end_Line(spell_Number(out.line_Room(NumberText::room), value));
}

}  // namespace zorve
