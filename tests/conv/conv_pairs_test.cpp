// The rewriting of attribute entities, in memory.

#include "conv/dxf/conv_pairs.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <span>
#include <string>

#include "conv/dxf/pair_cursor.h"
#include "support/conversion.h"
#include "support/every_way.h"

namespace zorve {
namespace {

using testing::dxf;

constexpr std::optional<double> no_Height;

// conv_Pairs on the input every way it can go, which must all agree: pair
// by pair and in stretches, with each kind of vectors, in reads of various
// sizes, padded past the stretch scan's minimum; the run pair by pair.
testing::PairsRun convert_Pairs(
    std::string_view input, const Edit& edit,
    std::span<const std::size_t> read_Sizes = testing::default_Read_Sizes) {
  testing::EveryWay every = testing::convert_Every_Way(input, edit, read_Sizes);
  EXPECT_EQ(every.disagreement, "");
  return every.run;
}
// For drawings of many megabytes: in small reads they would take long.
constexpr std::size_t kOneRead[] = {0};

// One attribute with its tag after the values it decides, and one pair after
// its flags pair that passes as an ordinary pair.
std::string attribute(std::string_view tag) {
  return dxf({"  0", "ATTRIB", " 10", "100.0", " 20", "50.0", " 30", "0.0", " 40", "2.5", "  1",
              "A1", "  2", tag, " 70", "     0", " 73", "     0"});
}

TEST(ConvPairs, RewritesTheMatchedAttribute) {
  auto run = convert_Pairs(attribute("NAME"), {"NAME", 10, -5, 3});
  EXPECT_EQ(run.output, dxf({"  0", "ATTRIB", " 10", "110", " 20", "45", " 30", "0.0", " 40", "3",
                             "  1", "A1", "  2", "NAME", " 70", "     0", " 73", "     0"}));
  EXPECT_FALSE(run.result.error);
  EXPECT_EQ(run.result.attributes_Moved, 1u);
}

// A matched attribute counts as moved when one of its values was rewritten;
// the text object a multiline attribute embeds (from code 101 on) keeps its
// values, so one whose points all lie there is left as it is.
TEST(ConvPairs, CountsTheAttributesWhoseValuesWereRewritten) {
  struct Case {
    const char* name;
    std::string input;
    std::string output;
    std::uint64_t moved;
  } cases[] = {
      {"points only in the embedded object",
       dxf({"  0", "ATTRIB", "  2", "T", "101", "Embedded Object", " 10", "1", " 20", "2", " 70",
            "0"}),
       dxf({"  0", "ATTRIB", "  2", "T", "101", "Embedded Object", " 10", "1", " 20", "2", " 70",
            "0"}),
       0},
      {"points before the embedded object",
       dxf({"  0", "ATTRIB", " 10", "1", "  2", "T", "101", "Embedded Object", " 10", "1", " 70",
            "0"}),
       dxf({"  0", "ATTRIB", " 10", "6", "  2", "T", "101", "Embedded Object", " 10", "1", " 70",
            "0"}),
       1},
      {"no point and no height given", dxf({"  0", "ATTRIB", " 40", "1", "  2", "T", " 70", "0"}),
       dxf({"  0", "ATTRIB", " 40", "1", "  2", "T", " 70", "0"}), 0},
      {"only the alignment point after the flags",
       dxf({"  0", "ATTRIB", "  2", "T", " 70", "0", " 11", "1"}),
       dxf({"  0", "ATTRIB", "  2", "T", " 70", "0", " 11", "6"}), 1},
  };
  for (const Case& c : cases) {
    auto run = convert_Pairs(c.input, {"T", 5, 0, no_Height});
    EXPECT_EQ(run.output, c.output) << c.name;
    EXPECT_EQ(run.result.attributes_Moved, c.moved) << c.name;
  }
}

TEST(ConvPairs, LeavesAttributesThatDoNotMatchExactly) {
  struct Case {
    const char* name;
    const char* file_Tag;
    const char* typed_Tag;
  } cases[] = {
      {"another tag", "OTHER", "NAME"},
      {"other letter case", "name", "NAME"},
      {"trailing blank in the file", "NAME ", "NAME"},
      {"trailing blank typed", "NAME", "NAME "},
      {"empty tag typed", "NAME", ""},
  };
  for (const Case& c : cases) {
    auto run = convert_Pairs(attribute(c.file_Tag), {c.typed_Tag, 10, -5, 3});
    EXPECT_EQ(run.output, attribute(c.file_Tag)) << c.name;
    EXPECT_EQ(run.result.attributes_Moved, 0u) << c.name;
  }
}

TEST(ConvPairs, EmptyTagMatchesAnEmptyTagValue) {
  auto run = convert_Pairs(attribute(""), {"", 1, 1, no_Height});
  EXPECT_EQ(run.output, dxf({"  0", "ATTRIB", " 10", "101", " 20", "51", " 30", "0.0", " 40", "2.5",
                             "  1", "A1", "  2", "", " 70", "     0", " 73", "     0"}));
}

TEST(ConvPairs, WithoutAHeightTheHeightStays) {
  auto run = convert_Pairs(attribute("NAME"), {"NAME", 10, -5, no_Height});
  EXPECT_EQ(run.output, dxf({"  0", "ATTRIB", " 10", "110", " 20", "45", " 30", "0.0", " 40", "2.5",
                             "  1", "A1", "  2", "NAME", " 70", "     0", " 73", "     0"}));
}

TEST(ConvPairs, OnlyTheMatchingOneOfTwoAttributesMoves) {
  auto input = dxf({"  0",   "ATTRIB", " 10",    "1",    " 20",    "2",      " 40", "3",   "  2",
                    "OTHER", " 70",    "     0", "  0",  "ATTRIB", " 10",    "1",   " 20", "2",
                    " 40",   "3",      "  2",    "NAME", " 70",    "     0", "  0", "EOF"});
  auto run = convert_Pairs(input, {"NAME", 5.5, 1, 9});
  EXPECT_EQ(run.output,
            dxf({"  0",   "ATTRIB", " 10",    "1",    " 20",    "2",      " 40", "3",   "  2",
                 "OTHER", " 70",    "     0", "  0",  "ATTRIB", " 10",    "6.5", " 20", "3",
                 " 40",   "9",      "  2",    "NAME", " 70",    "     0", "  0", "EOF"}));
  EXPECT_EQ(run.result.attributes_Moved, 1u);
}

// An attribute's tag is its first tag pair: a second one decides nothing.
TEST(ConvPairs, TheFirstTagPairIsTheTag) {
  auto second_Matches = dxf({"  0", "ATTRIB", " 10", "1", "  2", "OTHER", "  2", "T", " 70", "0"});
  EXPECT_EQ(convert_Pairs(second_Matches, {"T", 1, 0, no_Height}).output, second_Matches);
  auto first_Matches = dxf({"  0", "ATTRIB", " 10", "1", "  2", "T", "  2", "OTHER", " 70", "0"});
  EXPECT_EQ(convert_Pairs(first_Matches, {"T", 1, 0, no_Height}).output,
            dxf({"  0", "ATTRIB", " 10", "2", "  2", "T", "  2", "OTHER", " 70", "0"}));
}

TEST(ConvPairs, ReadsValuesAsNumbersAndSpellsTheSum) {
  auto input = dxf({"  0", "ATTRIB", " 10", "  5.5", " 20", "0.1", "  2", "T", " 70", "     0"});
  auto run = convert_Pairs(input, {"T", 10, 0.2, no_Height});
  EXPECT_EQ(run.output,
            dxf({"  0", "ATTRIB", " 10", "15.5", " 20", "0.3", "  2", "T", " 70", "     0"}));
}

TEST(ConvPairs, WritesEveryLineWithCrLf) {
  std::string pairs[] = {"  0", "SECTION", "  2", "ENTITIES", "  0", "ATTRIB", " 10", "1",
                         "  2", "T",       " 70", "0",        "  0", "ENDSEC", "  0", "EOF"};
  for (const char* eol : {"\n", "\r", "\r\n"}) {
    std::string input;
    for (const auto& line : pairs) input += line + eol;
    auto run = convert_Pairs(input, {"T", 2, 0, no_Height});
    std::string expected;
    for (const auto& line : pairs) expected += (line == "1" ? "3" : line) + "\r\n";
    EXPECT_EQ(run.output, expected);
  }
}

TEST(ConvPairs, CodesInAnotherLayoutPassUnchanged) {
  auto input = dxf({"0", "ATTRIB", "10", "1", "20", "2", "40", "3", "2", "T", "70", "0"});
  EXPECT_EQ(convert_Pairs(input, {"T", 5, 5, 5}).output, input);
}

// An attribute closes at its own flags pair whatever the value, or before the
// next entity when it has none: what follows it is never rewritten.
TEST(ConvPairs, NothingAfterAnAttributeIsRewritten) {
  auto circle_And_Insert = dxf({"  0", "CIRCLE", " 10", "7", " 20", "8", " 40", "2.5", "  0",
                                "INSERT", "  2", "BLOCK", " 10", "7", " 20", "8", "  0", "EOF"});
  struct Case {
    const char* name;
    std::string attribute;
    std::string rewritten;
  } cases[] = {
      {"invisible (flags 1)",
       dxf({"  0", "ATTRIB", " 10", "1", " 20", "1", " 40", "1", "  2", "T", " 70", "     1"}),
       dxf({"  0", "ATTRIB", " 10", "11", " 20", "21", " 40", "3", "  2", "T", " 70", "     1"})},
      {"flags written bare",
       dxf({"  0", "ATTRIB", " 10", "1", " 20", "1", " 40", "1", "  2", "T", " 70", "0"}),
       dxf({"  0", "ATTRIB", " 10", "11", " 20", "21", " 40", "3", "  2", "T", " 70", "0"})},
      {"no flags pair", dxf({"  0", "ATTRIB", " 10", "1", " 20", "1", " 40", "1", "  2", "T"}),
       dxf({"  0", "ATTRIB", " 10", "11", " 20", "21", " 40", "3", "  2", "T"})},
  };
  for (const Case& c : cases) {
    auto run = convert_Pairs(c.attribute + circle_And_Insert, {"T", 10, 20, 3});
    EXPECT_EQ(run.output, c.rewritten + circle_And_Insert) << c.name;
  }
}

TEST(ConvPairs, AnAttributeWithoutFlagsEndsWhereTheNextOneOpens) {
  auto input =
      dxf({"  0", "ATTRIB", " 10", "1",      "  2", "T", "  0", "ATTRIB", " 10", "1",
           "  2", "U",      "  0", "ATTRIB", " 10", "1", "  2", "T",      " 70", "     0"});
  auto run = convert_Pairs(input, {"T", 1, 0, no_Height});
  EXPECT_EQ(run.output,
            dxf({"  0", "ATTRIB", " 10", "2",      "  2", "T", "  0", "ATTRIB", " 10", "1",
                 "  2", "U",      "  0", "ATTRIB", " 10", "2", "  2", "T",      " 70", "     0"}));
  EXPECT_EQ(run.result.attributes_Moved, 2u);
}

// However many pairs an attribute holds (extended data written after its
// tag, say), it converts: matched or not, with a flags pair or without.
TEST(ConvPairs, LongAttributesConvertWhole) {
  auto attribute_Of = [](std::string_view tag, bool flags, std::string_view x) {
    std::string text = dxf({"  0", "ATTRIB", " 10", x, "  2", tag});
    if (flags) text += dxf({" 70", "     0"});
    text += dxf({"1001", "ACAD"});
    for (int i = 0; i < 130; ++i) text += dxf({"1000", "extended data"});
    return text + dxf({"  0", "SEQEND"});
  };
  for (bool flags : {true, false}) {
    for (std::string_view tag : {"T", "OTHER"}) {
      SCOPED_TRACE(::testing::Message() << tag << (flags ? " with flags" : " without flags"));
      auto run = convert_Pairs(attribute_Of(tag, flags, "1"), {"T", 4, 0, no_Height});
      EXPECT_FALSE(run.result.error);
      EXPECT_EQ(run.output, attribute_Of(tag, flags, tag == "T" ? "5" : "1"));
    }
  }
}

TEST(ConvPairs, InputThatEndsEarlyLosesNothing) {
  struct Case {
    const char* name;
    std::string input;
    std::string output;
  } cases[] = {
      {"empty input", "", ""},
      {"a code line without its value", dxf({"  0", "LINE", " 10"}), dxf({"  0", "LINE", " 10"})},
      {"the end inside a matched attribute", dxf({"  0", "ATTRIB", "  2", "T", " 10", "1"}),
       dxf({"  0", "ATTRIB", "  2", "T", " 10", "4"})},
      {"the end after a code line inside an attribute", dxf({"  0", "ATTRIB", "  2", "T", " 10"}),
       dxf({"  0", "ATTRIB", "  2", "T", " 10"})},
      {"the end before an attribute's tag", dxf({"  0", "ATTRIB", " 10", "1"}),
       dxf({"  0", "ATTRIB", " 10", "1"})},
      {"no line end at the end", "  0\r\nEOF", dxf({"  0", "EOF"})},
  };
  for (const Case& c : cases) {
    auto run = convert_Pairs(c.input, {"T", 3, 0, no_Height});
    EXPECT_FALSE(run.result.error) << c.name;
    EXPECT_EQ(run.output, c.output) << c.name;
  }
}

// A value that would lie beyond a double stops the run at its line, the
// distances' sums as well as a height that a caller of its own gives.
TEST(ConvPairs, AValueBeyondADoubleStopsTheRun) {
  constexpr double infinite = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    const char* value;
    Edit edit;
  } cases[] = {
      {"sum overflows", "1.7E308", {"T", 1E308, 0, no_Height}},
      {"value overflows", "1E400", {"T", 0, 0, no_Height}},
      {"height beyond a double", "1", {"T", 0, 0, infinite}},
  };
  for (const Case& c : cases) {
    auto input = dxf({"  0", "ATTRIB", "  2", "T", " 40", c.value, " 10", c.value, " 70", "0"});
    auto run = convert_Pairs(input, c.edit);
    EXPECT_EQ(run.result.error.kind, RunError::Kind::not_Finite) << c.name;
    EXPECT_EQ(run.result.error.line, c.edit.height ? 6u : 8u) << c.name;
  }
}

// What one attribute may hold in memory until its tag is known is bounded:
// beyond it the run stops, naming the attribute's first line.
TEST(ConvPairs, AnAttributeLargerThanTheWindowStopsTheRun) {
  std::string text = dxf({"  0", "SECTION", "  0", "ATTRIB"});
  std::string large(14u << 20, 'x');
  for (int i = 0; i < 5; ++i) text += dxf({"  1", large});
  text += dxf({"  2", "T", " 70", "     0", "  0", "EOF"});
  auto run = convert_Pairs(text, {"T", 1, 0, no_Height}, kOneRead);
  EXPECT_EQ(run.result.error.kind, RunError::Kind::attribute_Too_Large);
  EXPECT_EQ(run.result.error.line, 3u);
  EXPECT_EQ(run_Error_Message(run.result.error, "in.dxf", "out.dxf"),
            "属性が大きすぎるため変換できません。\nin.dxf\n"
            "3行目から始まる属性（属性名より前は64MBまで）");
}

// Lines too long to keep pass as they are read, wherever they end.
TEST(ConvPairs, ALongLinePassesAsItIsRead) {
  std::string fits(PairCursor::max_Line_Length, 'x');
  auto at_Limit = dxf({"999", fits, "  0", "EOF"});
  EXPECT_EQ(convert_Pairs(at_Limit, {"T", 0, 0, no_Height}, kOneRead).output, at_Limit);

  auto beyond = dxf({"999", "c", "999", fits + "x", "  0", "EOF"});
  EXPECT_EQ(convert_Pairs(beyond, {"T", 0, 0, no_Height}, kOneRead).output, beyond);

  // The last line, without its end, gets one; a CR alone ends a line.
  auto last_Line = convert_Pairs("  0\n" + fits + "x", {"T", 0, 0, no_Height}, kOneRead);
  EXPECT_FALSE(last_Line.result.error);
  EXPECT_EQ(last_Line.output, "  0\r\n" + fits + "x\r\n");
  auto cr_Ends = convert_Pairs("999\r" + fits + "x\r  0\rEOF", {"T", 0, 0, no_Height}, kOneRead);
  EXPECT_EQ(cr_Ends.output, dxf({"999", fits + "x", "  0", "EOF"}));
}

TEST(ConvPairs, BytesPassThroughUninterpreted) {
  auto input = dxf({"999", std::string("a\0b", 3), "  1", "\xff\xfe\x80", "  1", "\x82", "  0",
                    "ATTRIB", "  1", std::string("\0", 1), "  2", "T\x81", " 70", "0"});
  EXPECT_EQ(convert_Pairs(input, {"T", 1, 0, no_Height}).output, input);
}

TEST(ConvPairs, TheTagIsComparedInCp932) {
  const std::string zuban_Cp932 = "\x90\x7d\x94\xd4";  // 図番
  auto input = dxf({"  0", "ATTRIB", " 10", "1", "  2", zuban_Cp932, " 70", "     0"});
  EXPECT_EQ(convert_Pairs(input, {"図番", 1, 0, no_Height}).output,
            dxf({"  0", "ATTRIB", " 10", "2", "  2", zuban_Cp932, " 70", "     0"}));

  // A tag cp932 cannot hold matches nothing, not even its own UTF-8 bytes.
  auto emoji = dxf({"  0", "ATTRIB", " 10", "1", "  2", "😀", " 70", "     0"});
  auto run = convert_Pairs(emoji, {"😀", 1, 0, no_Height});
  EXPECT_EQ(run.output, emoji);
  EXPECT_EQ(run.result.attributes_Moved, 0u);
}

}  // namespace
}  // namespace zorve
