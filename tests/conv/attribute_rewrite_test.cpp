// A matched attribute's pairs are found by where the LFs stand among 64
// bytes at a time, where the bytes allow, and one by one where they do not.
// Every way of reading must agree with the model of the rules wherever the
// attribute's lines fall among the blocks, whatever ends them, and however
// much of it is held.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "conv/dxf/edit.h"
#include "support/every_way.h"
#include "support/pairs_model.h"

namespace zorve {
namespace {

// An attribute of the tag "T" with each value that moves, before and behind
// its flags pair, then entities whose values stay: about three blocks of
// bytes. Its handle of `shift` characters moves the lines after it among
// the blocks, which are counted from where the attribute opens.
std::vector<std::string> attribute(std::size_t shift) {
  return {"  0", "ATTRIB",     "  5", std::string(shift, 'A'),
          "330", "1F",         "100", "AcDbEntity",
          "  8", "0",          "100", "AcDbText",
          " 10", "12.5",       " 20", "-3",
          " 30", "0",          " 40", "2.5",
          "  1", "VALUE-0001", "100", "AcDbAttribute",
          "  2", "T",          " 70", "     0",
          " 11", "1",          " 21", "2",
          "  0", "LINE",       " 10", "5",
          " 11", "6",          "  0", "SEQEND",
          "  0", "EOF"};
}

const Edit edit{"T", 10, -0.5, 3};

// The lines, each ended with `eol` but line `other_At`, ended with `other`.
std::string ended(const std::vector<std::string>& lines, std::string_view eol,
                  std::size_t other_At = std::string::npos, std::string_view other = "") {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += lines[i] + std::string(i == other_At ? other : eol);
  return text;
}

// Every way gives what the model gives, bytes, count and error.
void expect_As_The_Model(std::string_view input,
                         std::span<const std::size_t> read_Sizes = testing::default_Read_Sizes) {
  testing::ExpectedRun expected = testing::expected_Run(input, edit);
  testing::EveryWay every = testing::convert_Every_Way(input, edit, read_Sizes);
  ASSERT_EQ(every.disagreement, "");
  ASSERT_EQ(every.run.result.error.kind, expected.error.kind);
  ASSERT_EQ(every.run.result.error.line, expected.error.line);
  if (expected.error) return;
  std::string output;
  for (const std::string& line : expected.lines) output += line + "\r\n";
  ASSERT_EQ(every.run.output, output);
  ASSERT_EQ(every.run.result.attributes_Moved, expected.attributes_Moved);
}

TEST(AttributeRewrite, AgreesWhereverTheLinesFallAmongTheBlocks) {
  for (std::string_view eol : {"\r\n", "\n"})
    for (std::size_t shift = 0; shift < 64; ++shift) {
      SCOPED_TRACE(::testing::Message() << "LF " << eol.size() << ", shift " << shift);
      expect_As_The_Model(ended(attribute(shift), eol));
    }
}

// Code lines that begin as a moved code or an entity's start does but go
// on, or end sooner, and empty lines, among the attribute's pairs and
// behind its values: only exact codes count.
TEST(AttributeRewrite, OnlyWholeCodeLinesCount) {
  for (std::string_view eol : {"\r\n", "\n"})
    for (std::size_t shift = 0; shift < 64; shift += 7) {
      SCOPED_TRACE(::testing::Message() << "LF " << eol.size() << ", shift " << shift);
      std::vector<std::string> lines = attribute(shift);
      lines.insert(lines.begin() + 4,
                   {" 10 ", "7", " 20x", "8", " 4", "9", "  0\t", "LINE", "", "", "0", ""});
      lines.insert(lines.end() - 2, {"", "", " 11 ", "4"});
      expect_As_The_Model(ended(lines, eol));
    }
}

// Each line of the attribute in turn ends unlike the others, the attribute
// at a few places among the blocks: a CR alone ends a line too.
TEST(AttributeRewrite, AgreesWhateverEndsALine) {
  struct Case {
    const char* name;
    std::string_view eol;
    std::string_view other;
  } cases[] = {
      {"a LF alone among CR LF", "\r\n", "\n"},
      {"a CR alone among CR LF", "\r\n", "\r"},
      {"a CR alone among LF", "\n", "\r"},
      {"a CR LF among LF", "\n", "\r\n"},
  };
  // With few ways, the bytes are read whole, and the attribute sits at the
  // blocks' edges only; the pieces of reads meet the edges in the test above.
  const std::size_t whole[] = {0};
  std::span<const std::size_t> read_Sizes =
      testing::few_Ways ? std::span<const std::size_t>(whole) : testing::default_Read_Sizes;
  const std::size_t every_Shift[] = {0, 1, 31, 59, 60, 61, 62, 63};
  const std::size_t edges[] = {0, 63};
  std::span<const std::size_t> shifts =
      testing::few_Ways ? std::span<const std::size_t>(edges) : every_Shift;
  for (const Case& c : cases)
    for (std::size_t shift : shifts)
      for (std::size_t other_At = 0; other_At < attribute(shift).size(); ++other_At) {
        SCOPED_TRACE(::testing::Message()
                     << c.name << ", shift " << shift << ", line " << other_At + 1);
        expect_As_The_Model(ended(attribute(shift), c.eol, other_At, c.other), read_Sizes);
      }
}

// An attribute larger than what is let go of at once, whose alignment point
// behind its extended data cannot move: all that goes out before the run
// stops goes out alike every way.
TEST(AttributeRewrite, WritesAtTheSamePairsEveryWay) {
  std::vector<std::string> lines = {"  0", "ATTRIB", " 10", "1", "  2", "T", " 70", "0"};
  for (int i = 0; i < 1500; ++i) lines.insert(lines.end(), {"1000", std::string(200, 'x')});
  for (std::string_view x : {"1", "1.7E308"}) {
    std::vector<std::string> with_X = lines;
    with_X.insert(with_X.end(), {" 11", std::string(x), "  0", "EOF"});
    Edit far{"T", 1E308, 0, std::nullopt};
    for (std::string_view eol : {"\r\n", "\n"}) {
      std::string input = ended(with_X, eol);
      const std::size_t read_Sizes[] = {0, 3, 1000};
      testing::EveryWay every = testing::convert_Every_Way(input, far, read_Sizes);
      EXPECT_EQ(every.disagreement, "") << x;
      EXPECT_EQ(every.run.result.error.kind,
                x == "1" ? RunError::Kind::none : RunError::Kind::not_Finite);
    }
  }
}

}  // namespace
}  // namespace zorve
