#include "conv/numeric_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/every_way.h"

namespace zorve {
namespace {

TEST(IsNumber, AcceptsOnlyTheWholeTextAsOneNumber) {
  struct Case {
    const char* text;
    bool number;
  } cases[] = {
      {"", false},      {"   ", false},   {" 12 ", true},  {"-0.5", true},   {".5", true},
      {"5.", true},     {"+7", true},     {"1E3", true},   {"1e-3", true},   {"2.5E+10", true},
      {"1.2.3", false}, {"12abc", false}, {"E3", false},   {"1E", false},    {"1E+", false},
      {".", false},     {"-", false},     {"+-1", false},  {"1 000", false}, {"1,000", false},
      {"1,5", false},   {"1D3", false},   {"&H10", false}, {"0x10", false},  {"(5)", false},
      {"5-", false},    {"$5", false},    {"\t5", false},  {"１２", false},  {"inf", false},
      {"nan", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_Number(c.text), c.number) << '"' << c.text << '"';
}

TEST(ReadNumber, ReadsTheNumberTheTextBeginsWith) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"  12.5", 12.5}, {"12abc", 12}, {"abc", 0},     {"", 0},        {"1.5E+02", 150},
      {"1 000", 1000},  {"-.5", -0.5}, {"3,5", 3},     {"2D2", 200},   {"2d-1", 0.2},
      {"1e", 1},        {"1E+", 1},    {"- 5", -5},    {"\t7\n", 7},   {"1 E 3", 1000},
      {".", 0},         {"+-1", 0},    {"E5", 0},      {"  5.5", 5.5}, {"100.0", 100},
      {"0.1", 0.1},     {"-0", 0},     {"1.2.3", 1.2}, {"inf", 0},     {"0x10", 0},
      {"1e-400", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(read_Number(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadNumber, ExponentsBeyondTheRangeGiveInfinityOrZero) {
  EXPECT_EQ(read_Number("1E400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(read_Number("-1E400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(read_Number("0.001E312"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(read_Number("1E99999999999999999999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(read_Number("1E-99999999999999999999"), 0.0);
  // The largest exponent a long long holds, with the place of the first digit.
  EXPECT_EQ(read_Number("10E9223372036854775807"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(read_Number("0.01E-9223372036854775807"), 0.0);
  EXPECT_EQ(read_Number("123456E-400"), 0.0);
  EXPECT_TRUE(std::signbit(read_Number("-1E-400")));
}

TEST(TrimBlanks, RemovesOnlyOuterSpaces) {
  EXPECT_EQ(trim_Blanks("  a b  "), "a b");
  EXPECT_EQ(trim_Blanks("   "), "");
  EXPECT_EQ(trim_Blanks(""), "");
  EXPECT_EQ(trim_Blanks("\tx\t"), "\tx\t");
}

TEST(NumberText, SpellsAsPercent15GInTheCLocale) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "0.3"},
      {1234.5678901234567, "1234.56789012346"},  // a value moved by 0, as doc/rules.md says
      {15, "15"},
      {-2.25, "-2.25"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {1e20, "1E+20"},
      {1e-5, "1E-05"},
      {1.5e-5, "1.5E-05"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {0.0, "0"},
      {-0.0, "0"},
      {110, "110"},
      {15.5, "15.5"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {100.123456789012345678, "100.123456789012"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {1e100, "1E+100"},
      {-1.7976931348623157e308, "-1.79769313486232E+308"},
      {5e-324, "4.94065645841247E-324"},
      {999999999999999.9, "1E+15"},
      {0.000099999999999999999, "0.0001"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value).view(), c.text) << c.text;
}

// Against C's own "%.15G" and strtod (this test runs in the C locale), on
// random doubles of every magnitude and on coordinates as drawings hold them.
TEST(NumberText, AgreesWithPrintfAndStrtodOnRandomValues) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
  for (int i = 0; i < 200000; ++i) {
    double value;
    if (i % 2 == 0) {
      std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value)) continue;
    } else {
      char text[32];
      std::snprintf(text, sizeof text, "%.*f", static_cast<int>(random() % 13), coordinate(random));
      value = std::strtod(text, nullptr);
      EXPECT_EQ(read_Number(text), value) << text;
      value += read_Number("12.5");
    }
    char expected[40];
    std::snprintf(expected, sizeof expected, "%.15G", value);
    std::string_view want = std::string_view(expected) == "-0" ? "0" : expected;
    ASSERT_EQ(NumberText(value).view(), want) << value;
  }
}

// The comparisons below run a few million values; with few ways (the
// sanitizers slow every step, Wine's printf and strtod are slower), a tenth
// of them.
constexpr int kValues = testing::few_Ways ? 100000 : 1000000;

std::string percent_15G(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15G", value);
  return std::string(text) == "-0" ? "0" : text;
}

double random_Bits(std::mt19937_64& random) {
  double value;
  do value = std::bit_cast<double>(random());
  while (!std::isfinite(value));
  return value;
}

// Decimal text of `digits` random digits, at least one, with a point after
// the `whole` first.
std::string random_Digits(std::mt19937_64& random, int digits, int whole) {
  std::string text;
  for (int i = 0; i < digits; ++i) {
    if (i == whole) text += '.';
    text += static_cast<char>('0' + random() % 10);
  }
  return text;
}

// Values near where 15 digits round one way or the other: the doubles
// nearest to a 16th digit of 5, and their neighbours.
double near_Halfway(std::mt19937_64& random) {
  std::string text =
      random_Digits(random, 15, 1) + "5e" + std::to_string(static_cast<int>(random() % 80) - 40);
  double value = std::strtod(text.c_str(), nullptr);
  switch (random() % 3) {
    case 0:
      return value;
    case 1:
      return std::nextafter(value, 0.0);
    default:
      return std::nextafter(value, HUGE_VAL);
  }
}

// Powers of ten, where the exponent and the form change, and their
// neighbours: 1E-4, 1E15 and the rest, and 15 nines that round up to one.
double near_Decade(std::mt19937_64& random) {
  int exponent = static_cast<int>(random() % 640) - 330;
  std::string text = (random() % 2 ? "1e" : "9.999999999999995e") + std::to_string(exponent);
  double value = std::strtod(text.c_str(), nullptr);
  int steps = static_cast<int>(random() % 5) - 2;
  for (; steps < 0; ++steps) value = std::nextafter(value, 0.0);
  for (; steps > 0; --steps) value = std::nextafter(value, HUGE_VAL);
  return value;
}

// A coordinate as a drawing holds one, moved by another.
double moved_Coordinate(std::mt19937_64& random) {
  auto coordinate = [&random] {
    int whole = static_cast<int>(random() % 9);
    std::string text = random_Digits(random, whole + static_cast<int>(random() % 9) + 1, whole);
    return std::strtod(text.c_str(), nullptr) * (random() % 2 ? 1 : -1);
  };
  return coordinate() + coordinate();
}

TEST(NumberText, AgreesWithPrintfOnValuesOfEveryKind) {
  struct Kind {
    const char* name;
    double (*make)(std::mt19937_64&);
  } kinds[] = {
      {"random bits", random_Bits},
      {"near halfway", near_Halfway},
      {"near a decade", near_Decade},
      {"moved coordinate", moved_Coordinate},
      {"below the normal range",
       [](std::mt19937_64& random) {
         return std::bit_cast<double>(random() % (std::uint64_t{1} << 52)) *
                (random() % 2 ? 1 : -1);
       }},
  };
  for (const Kind& kind : kinds) {
    std::mt19937_64 random(11);
    for (int i = 0; i < kValues; ++i) {
      double value = kind.make(random);
      ASSERT_EQ(NumberText(value).view(), percent_15G(value))
          << kind.name << ": " << std::hexfloat << value;
    }
  }
  for (double value : {0.0, -0.0, DBL_MIN, -DBL_MIN, DBL_MAX, DBL_TRUE_MIN, 1e-8, 1e36, 1e-4,
                       0.0001 - 1e-20, 1e15, 999999999999999.5, 99999999999999.95,
                       100000000000000.5, -100000000000001.5, 0.1, 9.5, 1e22, 1e23})
    EXPECT_EQ(NumberText(value).view(), percent_15G(value)) << std::hexfloat << value;
}

// Texts that C's strtod reads as read_Number does: a number written plainly,
// then what cannot continue it.
TEST(ReadNumber, AgreesWithStrtodOnPlainNumbers) {
  static const char* const ends[] = {"", ",", ";", "A", "/", ".", "-", ".5", "#12"};
  std::mt19937_64 random(13);
  for (int i = 0; i < 4 * kValues; ++i) {
    int digits = static_cast<int>(random() % 20) + 1;
    int whole = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 2));
    std::string text = random_Digits(random, digits, whole);
    if (random() % 2) text.insert(0, "-");
    text += ends[random() % std::size(ends)];
    double want = std::strtod(text.c_str(), nullptr);
    double got = read_Number(text);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want)) << text;
  }
}

}  // namespace
}  // namespace zorve
