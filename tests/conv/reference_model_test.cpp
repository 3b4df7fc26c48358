// Whole conversions of random drawings against the model of the rules that
// the fuzz target uses too: lines split one by one, attributes found by
// looking ahead. The conversion itself passes most of a drawing in stretches
// it never splits into lines; with them, whatever vectors find them, and
// without them it must agree with the model byte for byte, whatever the line
// ends and wherever the read buffer's edges fall.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conv/dxf/edit.h"
#include "support/every_way.h"
#include "support/pairs_model.h"

namespace zorve {
namespace {

// Drawings made of the pieces that matter: attributes of the tag and of
// others, with and without flags pairs, alignment points before and after
// them, embedded objects, long data before and after the tag, other
// entities, and a header now and then.
std::string random_Drawing(std::mt19937& random, std::size_t pairs) {
  const char* codes[] = {"  5", "  8", "100", " 10", " 20", " 30", " 40", " 11",
                         " 21", "  1", " 72", " 73", "101", "330", "  2", " 70"};
  const char* values[] = {"0", "12.5",   "-3",  "AcDbText", "ATTRIB", "T",
                          "U", "     0", "  0", "A",        ""};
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
        // Now and then much to hold before the tag decides: in reads of a
        // few kilobytes the attribute straddles many.
        if (random() % 30 == 0) {
          for (int k = 200 + static_cast<int>(random() % 800); k > 0; --k)
            lines.insert(lines.end(), {"1000", "extended data before the tag"});
          lines.insert(lines.end(), {"  2", random() % 2 ? "T" : "U"});
        }
        int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) {
          lines.emplace_back(codes[random() % std::size(codes)]);
          lines.emplace_back(values[random() % std::size(values)]);
        }
        // Now and then long extended data, as some writers put after the tag.
        if (random() % 40 == 0)
          for (int k = 100 + static_cast<int>(random() % 60); k > 0; --k)
            lines.insert(lines.end(), {"1000", "extended data"});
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

// Every way, pair by pair and in stretches, with each kind of vectors the
// machine has, gives the bytes, the count and the error (its kind and line)
// that the model gives, whatever the sizes of the reads.
// With few ways, a third of the drawings: the fuzz target goes on from there.
constexpr int kRounds = testing::few_Ways ? 100 : 300;

TEST(ReferenceModel, RandomDrawingsConvertAsTheRulesSay) {
  std::mt19937 random(2026);
  for (int round = 0; round < kRounds; ++round) {
    // Mostly small drawings; some cross the read buffer's edges many times.
    bool large = round % 50 == 0;
    std::size_t pairs = large ? 150000 : 20 + random() % 400;
    std::string input = random_Drawing(random, pairs);
    const char* tags[] = {"T", "U", "T", "U", ""};
    Edit edit{tags[random() % 5], 10, -0.5, std::nullopt};
    if (random() % 2) edit.height = 2.5;
    std::size_t piece = random() % 3 == 0 ? 0 : large ? 1000 + random() % 5000 : 1 + random() % 97;
    SCOPED_TRACE(::testing::Message()
                 << "round " << round << ", " << input.size() << " bytes in reads of " << piece);
    testing::ExpectedRun expected = testing::expected_Run(input, edit);
    const std::size_t read_Sizes[] = {piece};
    testing::EveryWay every = testing::convert_Every_Way(input, edit, read_Sizes);
    ASSERT_EQ(every.disagreement, "");
    const PairsResult& result = every.run.result;
    ASSERT_EQ(result.error.kind, expected.error.kind);
    ASSERT_EQ(result.error.line, expected.error.line);
    if (expected.error) continue;
    std::string expected_Output;
    for (const std::string& line : expected.lines) expected_Output += line + "\r\n";
    ASSERT_TRUE(every.run.output == expected_Output);
    EXPECT_EQ(result.attributes_Moved, expected.attributes_Moved);
  }
}

}  // namespace
}  // namespace zorve
