// What a stretch promises: whole unchanged pairs from a code line outside
// any attribute, ending before anything the pair-by-pair reading must see.

#include "conv/dxf/plain_stretch.h"

#include <gtest/gtest.h>

#include <string>

#include "conv/dxf/tag_matcher.h"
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

TEST(PlainStretch, StopsBeforeWhatThePairReadingMustSee) {
  struct Case {
    const char* name;
    std::string before;  // the stretch's bytes
    std::string stop;    // where it must stop, and what follows
    std::size_t max_Line = 1 << 20;
  } cases[] = {
      {"a matched tag", plain(40), attribute("T") + plain(40)},
      {"an attribute of one pair too many", plain(40), attribute("U", 125) + plain(40)},
      {"a lone CR", plain(40), "999\rcomment\r\n" + plain(40)},
      {"a change of line end", plain(40), plain(40, "\n")},
      {"a line over the limit", plain(40), dxf({"999", std::string(300, 'x')}) + plain(40), 100},
  };
  TagMatcher tag("T", 932);
  for (const Case& c : cases) {
    PlainStretch stretch = plain_Stretch(c.before + c.stop, c.max_Line, tag);
    EXPECT_EQ(stretch.size, c.before.size()) << c.name;
    EXPECT_EQ(stretch.lines, 80u) << c.name;
    EXPECT_FALSE(stretch.at_End) << c.name;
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
  TagMatcher tag("T", 932);
  for (const Case& c : cases) {
    PlainStretch stretch = plain_Stretch(c.bytes, 1 << 20, tag);
    EXPECT_GT(stretch.size, c.past) << c.name;
    EXPECT_EQ(stretch.crlf, c.crlf) << c.name;
    EXPECT_TRUE(stretch.at_End) << c.name;  // the bytes end before it does
  }
}

}  // namespace
}  // namespace zorve
