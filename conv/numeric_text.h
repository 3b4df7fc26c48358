#pragma once

#include <string_view>

namespace zorve {

class LineWriter;

// Numbers held as text. None of these depend on the C or C++ locale: the point
// is the only decimal separator, whatever the environment says.

// True when the whole text, apart from leading and trailing blanks, is one
// number: [+|-] digits with at most one '.', at least one digit in all, then
// optionally E or e, [+|-], at least one digit. A text that passes is read
// whole by read_Number.
bool is_Number(std::string_view text);

// True when the text is a number (is_Number) that a double holds: "1E400" has
// the form of one but no value.
bool is_Finite_Number(std::string_view text);

// The number the text begins with; 0 when it begins with none. Blanks, tabs and
// line feeds anywhere are skipped as if absent; the exponent may be written with
// E or D in either case; reading stops at the first character that cannot
// continue the number. Never fails: an exponent beyond a double's range gives
// an infinity or a zero of the number's sign.
double read_Number(std::string_view text);

// The text without its leading and trailing space characters.
std::string_view trim_Blanks(std::string_view text);

// The text C's "%.15G" gives in the C locale, except that negative zero is
// "0": at most 15 significant digits, no trailing zeros, no point for whole
// values, exponent form ("1E+20", "1E-05") below 1E-4 and from 1E+15 on.
class NumberText {
 public:
  explicit NumberText(double value);
  std::string_view view() const { return {text_, size_}; }

  // Room for the longest text, "-1.23456789012345E-308", and for what
  // writing digits 16 at a time puts past a text's end.
  static constexpr std::size_t room = 40;

 private:
  char text_[room];
  std::size_t size_ = 0;
};

// Writes the value as one output line: its NumberText, spelled in the
// writer's buffer, then CR LF.
void put_Number(LineWriter& out, double value);

}  // namespace zorve
