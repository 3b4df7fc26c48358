// What a stretch promises: whole unchanged pairs from a code line outside
// any attribute, ending before anything the pair-by-pair reading must see,
// and matched attributes handed on whole.

#include "conv/dxf/plain_stretch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "conv/dxf/tag_matcher.h"
#include "conv/io/byte_classes.h"
#include "support/conversion.h"

namespace zorve {
namespace {

using testing::dxf;

// Plain pairs, to give the scanner blocks to go through.
std::string plain(int pairs, std::string_view eol = "\r\n") {
  std::string text;
  for (int i = 0; i < pairs; ++i) text += dxf({"999", "comment"}, eol);
  return text;
}

std::string attribute(std::string_view tag, int more_Pairs = 0) {
  std::string text = dxf({"  0", "ATTRIB", " 10", "1", "  2", tag});
  for (int i = 0; i < more_Pairs; ++i) text += dxf({"999", "x"});
  return text + dxf({" 70", "     0"});
}

std::vector<MatchedAttribute> ignored;

PlainStretch scan(std::string_view bytes, std::size_t max_Line = 1 << 20,
                  std::vector<MatchedAttribute>& matches = ignored) {
  TagMatcher tag("T", 932);
  return plain_Stretch(bytes, max_Line, tag,
                       [&](const MatchedAttribute& match) { matches.push_back(match); });
}

TEST(PlainStretch, StopsBeforeWhatThePairReadingMustSee) {
  struct Case {
    const char* name;
    std::string before;  // the stretch's bytes
    std::string stop;    // where it must stop, and what follows
    std::size_t max_Line = 1 << 20;
  } cases[] = {
      {"an attribute of one pair too many", plain(40), attribute("U", 125) + plain(40)},
      {"a matched attribute of one pair too many", plain(40), attribute("T", 125) + plain(40)},
      // Its pairs run on behind its flags pair to the next entity, past the bytes.
      {"a matched attribute that the bytes cut", plain(40), attribute("T") + plain(40)},
      {"a lone CR", plain(40), "999\rcomment\r\n" + plain(40)},
      {"a change of line end", plain(40), plain(40, "\n")},
      {"a line over the limit", plain(40), dxf({"999", std::string(300, 'x')}) + plain(40), 100},
  };
  for (const Case& c : cases) {
    std::vector<MatchedAttribute> matches;
    PlainStretch stretch = scan(c.before + c.stop, c.max_Line, matches);
    EXPECT_EQ(stretch.size, c.before.size()) << c.name;
    EXPECT_EQ(stretch.lines, 80u) << c.name;
    EXPECT_TRUE(matches.empty()) << c.name;
  }
}

TEST(PlainStretch, PassesWhatGoesOutUnchanged) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t past;  // the stretch goes beyond these bytes
    bool crlf;
  } cases[] = {
      {"an attribute of another tag", plain(40) + attribute("U") + plain(40),
       plain(40).size() + attribute("U").size(), true},
      {"an attribute of as many pairs as it may hold", plain(40) + attribute("U", 124) + plain(40),
       plain(40).size() + attribute("U", 124).size(), true},
      {"lines ended by LF alone", plain(80, "\n"), plain(60, "\n").size(), false},
  };
  for (const Case& c : cases) {
    PlainStretch stretch = scan(c.bytes);
    EXPECT_GT(stretch.size, c.past) << c.name;
    EXPECT_EQ(stretch.crlf, c.crlf) << c.name;
    EXPECT_TRUE(stretch.at_End) << c.name;  // the bytes end before it does
  }
}

// A matched attribute runs from its opening pair past its flags pair to the
// next entity, whatever lies between.
TEST(PlainStretch, HandsOnMatchedAttributesWhole) {
  std::string first = attribute("T") + dxf({" 11", "2", "999", "x"});
  std::string second = dxf({"  0", "ATTRIB", "  2", "T", "999", "x"});  // no flags pair
  std::string bytes = plain(40) + first + dxf({"  0", "LINE"}) + plain(5) + second +
                      dxf({"  0", "SEQEND"}) + plain(40);
  std::vector<MatchedAttribute> matches;
  PlainStretch stretch = scan(bytes, 1 << 20, matches);
  EXPECT_TRUE(stretch.at_End);
  ASSERT_EQ(matches.size(), 2u);
  std::size_t first_At = plain(40).size();
  EXPECT_EQ(matches[0].begin, first_At);
  EXPECT_EQ(matches[0].end, first_At + first.size());
  EXPECT_EQ(matches[0].lines_Before, 80u);
  std::size_t second_At = first_At + first.size() + dxf({"  0", "LINE"}).size() + plain(5).size();
  EXPECT_EQ(matches[1].begin, second_At);
  EXPECT_EQ(matches[1].end, second_At + second.size());
  EXPECT_EQ(matches[1].lines_Before, 80u + 12 + 2 + 10);
}

// Each machine's vectors find the same bytes as the plain loop.
TEST(ByteClasses, AgreeWithTheBytewiseWay) {
  std::vector<ByteClasses (*)(const char*)> ways;
#if defined(ZORVE_SSE2)
  ways.push_back(byte_Classes_Sse2);
#endif
#if defined(ZORVE_VECTOR_CHOICE)
  if (machine_Vectors() >= Vectors::avx2) ways.push_back(byte_Classes_Avx2);
  if (machine_Vectors() >= Vectors::avx512) ways.push_back(byte_Classes_Avx512);
#endif
  std::mt19937_64 random(5);
  const char bytes[] = {'\r', '\n', ' ', '0', '2', '7', 'a', '\0', '\x8d', '\x8a'};
  char block[64];
  for (int round = 0; round < 10000; ++round) {
    for (char& byte : block) byte = bytes[random() % sizeof bytes];
    ByteClasses expected = byte_Classes_Bytewise(block);
    for (auto way : ways) {
      ByteClasses found = way(block);
      ASSERT_EQ(found.lf, expected.lf);
      ASSERT_EQ(found.cr, expected.cr);
      ASSERT_EQ(found.space, expected.space);
      ASSERT_EQ(found.zero, expected.zero);
      ASSERT_EQ(found.two, expected.two);
      ASSERT_EQ(found.seven, expected.seven);
    }
#if defined(ZORVE_VECTOR_CHOICE)
    std::uint64_t lfs = random();
    if (machine_Vectors() >= Vectors::avx2) {
      ASSERT_EQ(prefix_Parity_Clmul(lfs), prefix_Parity(lfs));
    }
#endif
  }
}

}  // namespace
}  // namespace zorve
