// Whole conversions of random drawings against the model of the rules that
// the fuzz target uses too: lines split one by one, attributes found by
// looking ahead. The conversion itself passes most of a drawing in stretches
// it never splits into lines; the two must agree byte for byte, whatever the
// line ends and wherever the read buffer's edges fall.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/conversion.h"
#include "support/pairs_model.h"

namespace zorve {
namespace {

// Drawings made of the pieces that matter: attributes of the tag and of
// others, with and without flags pairs, alignment points before and after
// them, embedded objects, other entities, and a header now and then.
std::string random_Drawing(std::mt19937& random, std::size_t pairs) {
  const char* codes[] = {"  5", "  8", "100", " 10", " 20", " 30", " 40", " 11",
                         " 21", "  1", " 72", " 73", "101", "330", "  2", " 70"};
  const char* values[] = {"0", "12.5", "-3", "AcDbText", "ATTRIB", "T", "U", "     0", "  0", "A"};
  const char* eols[] = {"\r\n", "\r\n", "\r\n", "\n", "\n", "\r"};
  std::string eol = eols[random() % 6];
  bool mixed = random() % 8 == 0;
  std::vector<std::string> lines;
  if (random() % 2 == 0)
    lines = {"  0",    "SECTION", "  2",    "HEADER", "  9",     "$ACADVER", "  1",
             "AC1015", "  0",     "ENDSEC", "  0",    "SECTION", "  2",      "ENTITIES"};
  while (lines.size() / 2 < pairs) {
    switch (random() % 6) {
      case 0:
      case 1: {
        lines.insert(lines.end(), {"  0", "ATTRIB"});
        int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) {
          lines.emplace_back(codes[random() % std::size(codes)]);
          lines.emplace_back(values[random() % std::size(values)]);
        }
        // Near the most pairs an attribute may have.
        if (random() % 40 == 0)
          for (int k = 124 + static_cast<int>(random() % 6); k > 0; --k)
            lines.insert(lines.end(), {"999", "comment"});
        if (random() % 3 != 0) lines.insert(lines.end(), {" 70", random() % 2 ? "0" : "     1"});
        break;
      }
      case 2:
        lines.insert(lines.end(),
                     {"  0", "LINE", " 10", "1.5", " 20", "2.5", " 11", "3", " 21", "4"});
        break;
      default:
        lines.emplace_back(random() % 10 == 0 ? "  0" : codes[random() % std::size(codes)]);
        lines.emplace_back(values[random() % std::size(values)]);
    }
  }
  std::string text;
  for (const std::string& line : lines) text += line + (mixed ? eols[random() % 6] : eol);
  // Now and then the last line has no end, or the last pair no value.
  if (random() % 4 == 0) text.resize(text.size() - eol.size());
  if (random() % 6 == 0) text += "  0";
  return text;
}

TEST(ReferenceModel, RandomDrawingsConvertAsTheRulesSay) {
  std::mt19937 random(2026);
  for (int round = 0; round < 300; ++round) {
    // Mostly small drawings; some cross the read buffer's edges many times.
    std::size_t pairs = round % 50 == 0 ? 150000 : 20 + random() % 400;
    std::string input = random_Drawing(random, pairs);
    const char* tag = random() % 2 ? "T" : "U";
    const char* height = random() % 2 ? "2.5" : "";
    auto run = testing::convert(input, tag, "10", "-0.5", height);
    testing::ExpectedRun expected =
        testing::expected_Run(input, {"in", "out", tag, "10", "-0.5", height});
    if (expected.error) {
      EXPECT_EQ(run.result.outcome, ConvResult::Outcome::run_Failed) << "round " << round;
      continue;
    }
    std::string expected_Output;
    for (const std::string& line : expected.lines) expected_Output += line + "\r\n";
    ASSERT_EQ(run.result.outcome, ConvResult::Outcome::converted) << "round " << round;
    ASSERT_TRUE(run.output == expected_Output)
        << "round " << round << ", " << input.size() << " bytes";
    EXPECT_EQ(run.result.attributes_Moved, expected.attributes_Moved) << "round " << round;
  }
}

}  // namespace
}  // namespace zorve
