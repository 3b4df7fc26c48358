#include "conv/numeric_text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "conv/decimal_digits.h"
#include "conv/io/always_inline.h"
#include "conv/io/byte_scan.h"

// Reading relies on every step rounding to a double. The x87 unit of a
// 32-bit build without SSE2 keeps more bits and rounds twice: it reads
// "-49672.862932" one bit off.
static_assert(FLT_EVAL_METHOD == 0, "compute with SSE2: -msse2 -mfpmath=sse");

namespace zorve {

namespace {

bool is_Digit(char c) { return c >= '0' && c <= '9'; }

bool is_Skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Reads a run of digits at p, returns how many.
std::size_t skip_Digits(std::string_view text, std::size_t p) {
  std::size_t n = 0;
  while (p + n < text.size() && is_Digit(text[p + n])) ++n;
  return n;
}

// Where the first significant digit of a from_chars number stands: 1 for
// "5", 3 for "250", -2 for "0.005", shifted by its exponent. Only its sign is
// used, to tell an overflow from an underflow.
long long decimal_Magnitude(std::string_view number, std::size_t whole_digits) {
  std::size_t e = number.find('e');
  long long exponent = 0;
  if (e != std::string_view::npos) {
    const char* first = number.data() + e + 1;
    const char* last = number.data() + number.size();
    bool minus = *first == '-';
    if (*first == '+' || minus) ++first;
    // Capped at half the range, so that adding the place cannot overflow.
    constexpr long long cap = std::numeric_limits<long long>::max() / 2;
    if (std::from_chars(first, last, exponent).ec == std::errc::result_out_of_range ||
        exponent > cap)
      exponent = cap;
    if (minus) exponent = -exponent;
  }
  std::string_view mantissa = number.substr(0, e);
  std::size_t first_significant = mantissa.find_first_not_of("0.");
  if (first_significant == std::string_view::npos) return 0;
  long long place = first_significant < whole_digits
                        ? static_cast<long long>(whole_digits - first_significant)
                        : -static_cast<long long>(first_significant - whole_digits - 1);
  return place + exponent;
}

}  // namespace

bool is_Number(std::string_view text) {
  text = trim_Blanks(text);
  std::size_t p = 0;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
  std::size_t digits = skip_Digits(text, p);
  p += digits;
  if (p < text.size() && text[p] == '.') {
    ++p;
    std::size_t fraction = skip_Digits(text, p);
    digits += fraction;
    p += fraction;
  }
  if (digits == 0) return false;
  if (p < text.size() && (text[p] == 'E' || text[p] == 'e')) {
    ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    std::size_t exponent = skip_Digits(text, p);
    if (exponent == 0) return false;
    p += exponent;
  }
  return p == text.size();
}

bool is_Finite_Number(std::string_view text) {
  return is_Number(text) && std::isfinite(read_Number(text));
}

namespace {

// Whether the character after a number written plainly leaves it read as it
// stands: a blank may be skipped and an exponent may follow, which the
// general way reads.
bool ends_Plain_Number(char c) {
  return !(is_Skipped(c) || c == 'E' || c == 'e' || c == 'D' || c == 'd');
}

// How many of the 16 bytes in two words, from the first, are digits.
std::size_t leading_Digits(std::uint64_t first, std::uint64_t second) {
  int count = decimal::leading_Digits(first);
  return static_cast<std::size_t>(count + (count == 8 ? decimal::leading_Digits(second) : 0));
}

// Byte `index` of the 16 in two words; below 16, or any byte at 16.
char byte_Of(std::uint64_t first, std::uint64_t second, std::size_t index) {
  return static_cast<char>((index < 8 ? first : second) >> 8 * (index % 8));
}

// The low `count` bytes of a word, 0 to 8, as a mask.
std::uint64_t low_Bytes(std::size_t count) {
  return count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * count) - 1;
}

// A value written plainly with at most 15 digits, like "-12.5" or "3": most
// are. Its digits make an integer that a double holds exactly, and one
// division by an exact power of ten rounds it as the decimal value rounds.
// It declines whatever else read_Number reads.
ZORVE_ALWAYS_INLINE std::optional<double> read_Short_Number(std::string_view text) {
  bool negative = text.starts_with('-');
  text.remove_prefix(negative ? 1 : 0);
  // A number of at most 15 digits ends in these 17 bytes.
  std::uint64_t first;
  std::uint64_t second = 0;
  std::uint64_t next = 0;
  if (text.size() >= 16) {
    first = decimal::load_Word(text.data());
    second = decimal::load_Word(text.data() + 8);
    if (text.size() > 16) next = static_cast<unsigned char>(text[16]);
  } else if (text.size() >= 8) {
    // Mostly the text holds 8 to 15 bytes: its last 8 hold the rest.
    first = decimal::load_Word(text.data());
    if (text.size() > 8)
      second = decimal::load_Word(text.data() + text.size() - 8) >> 8 * (16 - text.size());
  } else {
    first = byte_scan::load_Short(text.data(), text.size());
  }
  std::size_t whole = leading_Digits(first, second);
  bool point = byte_Of(first, second, whole) == '.';
  // The point taken out, the bytes after it moved down one: the digits then
  // run on, and convert as one integer.
  std::size_t kept = point ? whole : 16;
  std::uint64_t keep_First = low_Bytes(std::min<std::size_t>(kept, 8));
  std::uint64_t keep_Second = low_Bytes(kept > 8 ? kept - 8 : 0);
  first = (first & keep_First) | ((first >> 8 | second << 56) & ~keep_First);
  second = (second & keep_Second) | ((second >> 8 | next << 56) & ~keep_Second);
  std::size_t digits = leading_Digits(first, second);
  if (digits == 0 || digits > 15 || !ends_Plain_Number(byte_Of(first, second, digits)))
    return std::nullopt;
  std::size_t first_Count = std::min<std::size_t>(digits, 8);
  std::uint64_t integer = decimal::digits_Value(first, static_cast<int>(first_Count)) *
                              decimal::integer_Powers[digits - first_Count] +
                          decimal::digits_Value(second, static_cast<int>(digits - first_Count));
  double value = static_cast<double>(static_cast<std::int64_t>(integer)) /
                 decimal::exact_Powers[point ? digits - whole : 0];
  return negative ? -value : value;
}

// A value written plainly, like "-12.5" or "3", read straight: most are. It
// declines, to read_Number's general way, whatever it is not sure of: a
// blank, an exponent or a sign it would have to skip, or no digit.
std::optional<double> read_Plain_Number(std::string_view text) {
  const char* end = text.data() + text.size();
  const char* first = text.data() + (text.starts_with('-') ? 1 : 0);
  // from_chars takes "inf" and "nan" too, which no drawing writes as numbers.
  if (first == end || !(is_Digit(*first) || *first == '.')) return std::nullopt;
  double value;
  auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (error != std::errc()) return std::nullopt;
  if (stop != end && !ends_Plain_Number(*stop)) return std::nullopt;
  return value;
}

// read_Number for what read_Short_Number declines.
[[gnu::noinline]] double read_Number_Further(std::string_view text) {
  if (std::optional<double> plain = read_Plain_Number(text)) return *plain;
  // Gathers the number without the skipped characters into the form that
  // from_chars reads (digits, '.', digits, 'e', sign, digits), the sign aside.
  std::string number;
  bool negative = false;
  std::size_t p = 0;
  auto next = [&]() -> char {
    while (p < text.size() && is_Skipped(text[p])) ++p;
    return p < text.size() ? text[p] : '\0';
  };
  auto take_Digits = [&](std::string& into) {
    std::size_t n = 0;
    for (char c = next(); is_Digit(c); c = next(), ++n) {
      into += c;
      ++p;
    }
    return n;
  };

  char c = next();
  if (c == '+' || c == '-') {
    negative = c == '-';
    ++p;
  }
  std::size_t digits = take_Digits(number);
  std::size_t whole_digits = digits;
  if (next() == '.') {
    number += '.';
    ++p;
    digits += take_Digits(number);
  }
  if (digits == 0) return 0.0;
  c = next();
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    std::string exponent = "e";
    ++p;
    c = next();
    if (c == '+' || c == '-') {
      exponent += c;
      ++p;
    }
    if (take_Digits(exponent) > 0) number += exponent;
  }

  double value = 0.0;
  auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
  if (parsed.ec == std::errc::result_out_of_range)
    value =
        decimal_Magnitude(number, whole_digits) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

}  // namespace

double read_Number(std::string_view text) {
  if (std::optional<double> value = read_Short_Number(text)) return *value;
  return read_Number_Further(text);
}

std::string_view trim_Blanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace zorve
