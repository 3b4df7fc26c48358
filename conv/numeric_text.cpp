#include "conv/numeric_text.h"

#include <charconv>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "conv/line_writer.h"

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

double read_Number(std::string_view text) {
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
    value = decimal_Magnitude(number, whole_digits) > 0 ? std::numeric_limits<double>::infinity()
                                                         : 0.0;
  return negative ? -value : value;
}

std::string_view trim_Blanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

NumberText::NumberText(double value) {
  if (value == 0.0) value = 0.0;  // negative zero is written "0"
  char scientific[32];
  auto result = std::to_chars(scientific, scientific + sizeof scientific, value,
                              std::chars_format::scientific, 14);
  std::string_view s(scientific, static_cast<std::size_t>(result.ptr - scientific));
  std::size_t e = s.find('e');
  if (e == std::string_view::npos) {  // inf or nan
    for (char ch : s) text_[size_++] = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return;
  }
  bool negative = s.front() == '-';
  std::string_view mantissa = s.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
  int exponent = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);

  // The 15 significant digits without the point, trailing zeros dropped.
  char digits[16];
  std::size_t count = 0;
  for (char ch : mantissa)
    if (ch != '.') digits[count++] = ch;
  while (count > 1 && digits[count - 1] == '0') --count;

  auto put = [this](char ch) { text_[size_++] = ch; };
  if (negative) put('-');
  if (exponent < -4 || exponent >= 15) {
    put(digits[0]);
    if (count > 1) {
      put('.');
      for (std::size_t i = 1; i < count; ++i) put(digits[i]);
    }
    put('E');
    put(exponent < 0 ? '-' : '+');
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) put('0');
    auto r = std::to_chars(text_ + size_, text_ + sizeof text_, magnitude);
    size_ = static_cast<std::size_t>(r.ptr - text_);
  } else if (exponent < 0) {
    put('0');
    put('.');
    for (int i = -1; i > exponent; --i) put('0');
    for (std::size_t i = 0; i < count; ++i) put(digits[i]);
  } else {
    std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    for (std::size_t i = 0; i < whole; ++i) put(i < count ? digits[i] : '0');
    if (count > whole) {
      put('.');
      for (std::size_t i = whole; i < count; ++i) put(digits[i]);
    }
  }
}

void put_Number(LineWriter& out, double value) { out.put_Line(NumberText(value).view()); }

}  // namespace zorve
