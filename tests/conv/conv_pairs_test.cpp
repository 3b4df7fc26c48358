// The rewriting of attribute entities, through whole requests on real files.

#include "conv/dxf/conv_pairs.h"

#include <gtest/gtest.h>

#include <string>

#include "conv/conv_request.h"
#include "conv/io/file_access.h"
#include "conv/io/line_splitter.h"
#include "conv/io/line_writer.h"
#include "conv/io/read_window.h"
#include "support/conversion.h"

namespace zorve {
namespace {

using testing::convert;
using testing::dxf;

// One attribute with its tag after the values it decides, and one pair after
// its flags pair that passes as an ordinary pair.
std::string attribute(std::string_view tag) {
  return dxf({"  0", "ATTRIB", " 10", "100.0", " 20", "50.0", " 30", "0.0", " 40", "2.5", "  1",
              "A1", "  2", tag, " 70", "     0", " 73", "     0"});
}

TEST(ConvPairs, RewritesTheMatchedAttribute) {
  auto run = convert(attribute("NAME"), "NAME", "10", "-5", "3");
  EXPECT_EQ(run.output, dxf({"  0", "ATTRIB", " 10", "110", " 20", "45", " 30", "0.0", " 40", "3",
                             "  1", "A1", "  2", "NAME", " 70", "     0", " 73", "     0"}));
  EXPECT_TRUE(run.recorded.messages.empty());
  EXPECT_EQ(run.result.outcome, ConvResult::Outcome::converted);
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
    auto run = convert(c.input, "T", "5");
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
    auto run = convert(attribute(c.file_Tag), c.typed_Tag, "10", "-5", "3");
    EXPECT_EQ(run.output, attribute(c.file_Tag)) << c.name;
    EXPECT_EQ(run.result.attributes_Moved, 0u) << c.name;
  }
}

TEST(ConvPairs, EmptyTagMatchesAnEmptyTagValue) {
  auto run = convert(attribute(""), "", "1", "1");
  EXPECT_EQ(run.output, dxf({"  0", "ATTRIB", " 10", "101", " 20", "51", " 30", "0.0", " 40", "2.5",
                             "  1", "A1", "  2", "", " 70", "     0", " 73", "     0"}));
}

TEST(ConvPairs, BlankOrEmptyHeightKeepsTheHeight) {
  for (const char* height : {"", "   "}) {
    auto run = convert(attribute("NAME"), "NAME", "10", "-5", height);
    EXPECT_EQ(run.output,
              dxf({"  0", "ATTRIB", " 10", "110", " 20", "45", " 30", "0.0", " 40", "2.5", "  1",
                   "A1", "  2", "NAME", " 70", "     0", " 73", "     0"}))
        << '"' << height << '"';
  }
}

TEST(ConvPairs, OnlyTheMatchingOneOfTwoAttributesMoves) {
  auto input = dxf({"  0",   "ATTRIB", " 10",    "1",    " 20",    "2",      " 40", "3",   "  2",
                    "OTHER", " 70",    "     0", "  0",  "ATTRIB", " 10",    "1",   " 20", "2",
                    " 40",   "3",      "  2",    "NAME", " 70",    "     0", "  0", "EOF"});
  auto run = convert(input, "NAME", "  5.5", "1", "9");
  EXPECT_EQ(run.output,
            dxf({"  0",   "ATTRIB", " 10",    "1",    " 20",    "2",      " 40", "3",   "  2",
                 "OTHER", " 70",    "     0", "  0",  "ATTRIB", " 10",    "6.5", " 20", "3",
                 " 40",   "9",      "  2",    "NAME", " 70",    "     0", "  0", "EOF"}));
  EXPECT_EQ(run.result.attributes_Moved, 1u);
}

TEST(ConvPairs, ReadsValuesAsNumbersAndSpellsTheSum) {
  auto input = dxf({"  0", "ATTRIB", " 10", "  5.5", " 20", "0.1", "  2", "T", " 70", "     0"});
  auto run = convert(input, "T", "10", "0.2");
  EXPECT_EQ(run.output,
            dxf({"  0", "ATTRIB", " 10", "15.5", " 20", "0.3", "  2", "T", " 70", "     0"}));
}

TEST(ConvPairs, WritesEveryLineWithCrLf) {
  std::string pairs[] = {"  0", "SECTION", "  2", "ENTITIES", "  0", "ATTRIB", " 10", "1",
                         "  2", "T",       " 70", "0",        "  0", "ENDSEC", "  0", "EOF"};
  for (const char* eol : {"\n", "\r", "\r\n"}) {
    std::string input;
    for (const auto& line : pairs) input += line + eol;
    auto run = convert(input, "T", "2");
    std::string expected;
    for (const auto& line : pairs) expected += (line == "1" ? "3" : line) + "\r\n";
    EXPECT_EQ(run.output, expected);
  }
}

TEST(ConvPairs, CodesInAnotherLayoutPassUnchanged) {
  auto input = dxf({"0", "ATTRIB", "10", "1", "20", "2", "40", "3", "2", "T", "70", "0"});
  EXPECT_EQ(convert(input, "T", "5", "5", "5").output, input);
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
    auto run = convert(c.attribute + circle_And_Insert, "T", "10", "20", "3");
    EXPECT_EQ(run.output, c.rewritten + circle_And_Insert) << c.name;
  }
}

TEST(ConvPairs, AnAttributeWithoutFlagsEndsWhereTheNextOneOpens) {
  auto input =
      dxf({"  0", "ATTRIB", " 10", "1",      "  2", "T", "  0", "ATTRIB", " 10", "1",
           "  2", "U",      "  0", "ATTRIB", " 10", "1", "  2", "T",      " 70", "     0"});
  auto run = convert(input, "T", "1");
  EXPECT_EQ(run.output,
            dxf({"  0", "ATTRIB", " 10", "2",      "  2", "T", "  0", "ATTRIB", " 10", "1",
                 "  2", "U",      "  0", "ATTRIB", " 10", "2", "  2", "T",      " 70", "     0"}));
  EXPECT_EQ(run.result.attributes_Moved, 2u);
}

// 128 pairs fill the buffer; the 129th stops the run with a message naming the
// line where the attribute starts, and no output is written.
TEST(ConvPairs, AnAttributeBeyondTheBufferStopsTheRun) {
  auto attribute_Of = [](int pairs) {
    std::string text = dxf({"  0", "SECTION", "  0", "ATTRIB", "  2", "T"});
    for (int i = 3; i < pairs; ++i) text += dxf({"999", "comment"});
    return text + dxf({" 70", "     0", "  0", "EOF"});
  };
  auto fits = convert(attribute_Of(128), "T", "1");
  EXPECT_EQ(fits.output, attribute_Of(128));
  EXPECT_EQ(fits.result.outcome, ConvResult::Outcome::converted);

  auto too_Long = convert(attribute_Of(129), "T", "1");
  EXPECT_EQ(too_Long.result.outcome, ConvResult::Outcome::run_Failed);
  EXPECT_EQ(too_Long.output, "");
  ASSERT_EQ(too_Long.recorded.messages.size(), 1u);
  EXPECT_NE(too_Long.recorded.messages[0].find("3行目"), std::string::npos)
      << too_Long.recorded.messages[0];
  EXPECT_EQ(too_Long.recorded.start_States, (std::vector<bool>{false, true}));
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
      {"no line end at the end", "  0\r\nEOF", dxf({"  0", "EOF"})},
  };
  for (const Case& c : cases) {
    auto run = convert(c.input, "T", "3");
    EXPECT_EQ(run.result.outcome, ConvResult::Outcome::converted) << c.name;
    EXPECT_EQ(run.output, c.output) << c.name;
  }
}

TEST(ConvPairs, AValueBeyondADoubleStopsTheRun) {
  struct Case {
    const char* name;
    const char* value;
    const char* x;
  } cases[] = {
      {"sum overflows", "1.7E308", "1E308"},
      {"value overflows", "1E400", "0"},
  };
  for (const Case& c : cases) {
    auto input = dxf({"  0", "ATTRIB", "  2", "T", " 10", c.value, " 70", "0"});
    auto run = convert(input, "T", c.x);
    EXPECT_EQ(run.result.outcome, ConvResult::Outcome::run_Failed) << c.name;
    EXPECT_EQ(run.output, "") << c.name;
    ASSERT_EQ(run.recorded.messages.size(), 1u) << c.name;
    EXPECT_EQ(run.recorded.messages[0].rfind("変換後の数値が大きすぎるため変換できません。", 0),
              0u);
    EXPECT_NE(run.recorded.messages[0].find("\n6行目"), std::string::npos) << c.name;
  }
}

// The request refuses such a height before any run; a caller of conv_Pairs
// of its own meets the same stop as for a coordinate.
TEST(ConvPairs, AHeightBeyondADoubleStopsTheRunToo) {
  testing::TempDir dir;
  testing::write_File(dir / "in.dxf", dxf({"  0", "ATTRIB", "  2", "T", " 40", "2.5", " 70", "0"}));
  InputFile in(dir / "in.dxf");
  OutputFile out(dir / "out.dxf");
  ReadWindow reader(in.file());
  LineWriter writer(out.file());
  PairsResult result = conv_Pairs(reader, writer, {"", "", "T", "0", "0", "1E400"});
  EXPECT_EQ(result.error.kind, RunError::Kind::not_Finite);
  EXPECT_EQ(result.error.line, 6u);
}

// What one attribute may hold in memory is bounded: beyond it the run stops
// with a message naming the attribute's first line, and nothing is written.
TEST(ConvPairs, AnAttributeLargerThanTheWindowStopsTheRun) {
  std::string text = dxf({"  0", "SECTION", "  0", "ATTRIB"});
  std::string large(14u << 20, 'x');
  for (int i = 0; i < 5; ++i) text += dxf({"  1", large});
  auto run = convert(text + dxf({"  2", "T", " 70", "     0", "  0", "EOF"}), "T", "1");
  EXPECT_EQ(run.result.outcome, ConvResult::Outcome::run_Failed);
  EXPECT_EQ(run.result.error.kind, RunError::Kind::attribute_Too_Large);
  EXPECT_EQ(run.result.error.line, 3u);
  EXPECT_EQ(run.output, "");
  ASSERT_EQ(run.recorded.messages.size(), 1u);
  EXPECT_EQ(run.recorded.messages[0].rfind("属性が大きすぎるため変換できません。", 0), 0u);
  EXPECT_NE(run.recorded.messages[0].find("3行目から始まる属性（64MBまで）"), std::string::npos);
}

TEST(ConvPairs, AnOverlongLineStopsTheRun) {
  std::string fits(LineSplitter::max_Line_Length, 'x');
  auto at_Limit = dxf({"999", fits, "  0", "EOF"});
  EXPECT_EQ(convert(at_Limit, "T").output, at_Limit);

  auto beyond = dxf({"999", "c", "999", fits + "x", "  0", "EOF"});
  auto run = convert(beyond, "T");
  EXPECT_EQ(run.result.outcome, ConvResult::Outcome::run_Failed);
  EXPECT_EQ(run.output, "");
  ASSERT_EQ(run.recorded.messages.size(), 1u);
  EXPECT_EQ(run.recorded.messages[0].rfind("1行が長すぎるため変換できません。", 0), 0u);
  EXPECT_NE(run.recorded.messages[0].find("\n4行目"), std::string::npos)
      << run.recorded.messages[0];

  auto last_Line = "  0\r\n" + fits + "x";
  EXPECT_EQ(convert(last_Line, "T").result.outcome, ConvResult::Outcome::run_Failed);
}

TEST(ConvPairs, BytesPassThroughUninterpreted) {
  auto input = dxf({"999", std::string("a\0b", 3), "  1", "\xff\xfe\x80", "  1", "\x82", "  0",
                    "ATTRIB", "  1", std::string("\0", 1), "  2", "T\x81", " 70", "0"});
  EXPECT_EQ(convert(input, "T", "1").output, input);
}

TEST(ConvPairs, TheTagIsComparedInCp932) {
  const std::string zuban_Cp932 = "\x90\x7d\x94\xd4";  // 図番
  auto input = dxf({"  0", "ATTRIB", " 10", "1", "  2", zuban_Cp932, " 70", "     0"});
  EXPECT_EQ(convert(input, "図番", "1").output,
            dxf({"  0", "ATTRIB", " 10", "2", "  2", zuban_Cp932, " 70", "     0"}));

  // A tag cp932 cannot hold matches nothing, not even its own UTF-8 bytes.
  auto emoji = dxf({"  0", "ATTRIB", " 10", "1", "  2", "😀", " 70", "     0"});
  auto run = convert(emoji, "😀", "1");
  EXPECT_EQ(run.output, emoji);
  EXPECT_EQ(run.result.attributes_Moved, 0u);
}

}  // namespace
}  // namespace zorve
