// Numbers are read and written with a point whatever the locale says: a Qt
// program takes the C locale from the environment, where "%g" writes "0,5".

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <string>

#include "conv/numeric_text.h"
#include "support/conversion.h"

namespace zorve {
namespace {

TEST(CommaLocale, NumbersKeepThePoint) {
#if defined(_WIN32)
  ASSERT_NE(std::setlocale(LC_ALL, "German_Germany.1252"), nullptr);
#else
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "the locale de_DE.UTF-8 is missing: ctest builds it under LOCPATH";
  std::locale::global(std::locale("de_DE.UTF-8"));
#endif
  char check[16];
  std::snprintf(check, sizeof check, "%g", 0.5);
  ASSERT_STREQ(check, "0,5") << "the comma locale is not in effect";

  EXPECT_EQ(NumberText(0.5).view(), "0.5");
  EXPECT_EQ(NumberText(-1234.25).view(), "-1234.25");
  EXPECT_EQ(read_Number("2.5"), 2.5);
  EXPECT_EQ(read_Number("2,5"), 2);
  EXPECT_TRUE(is_Number("2.5"));
  EXPECT_FALSE(is_Number("2,5"));

  auto run = testing::convert(testing::dxf({"  0", "ATTRIB", " 10", "1.25", " 20", "2", " 40", "1",
                                            "  2", "T", " 70", "0"}),
                              "T", "0.5", "-0.25", "2.5");
  EXPECT_EQ(run.output, testing::dxf({"  0", "ATTRIB", " 10", "1.75", " 20", "1.75", " 40", "2.5",
                                      "  2", "T", " 70", "0"}));
}

}  // namespace
}  // namespace zorve
