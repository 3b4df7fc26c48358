// What a stretch promises: whole unchanged pairs from a code line outside
// any attribute, ending before a matched attribute or anything the
// pair-by-pair reading must see.

#include "conv/dxf/plain_stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conv/dxf/tag_matcher.h"
#include "conv/io/byte_classes.h"
#include "conv/io/vectors.h"
#include "support/conversion.h"
#include "support/each_vectors.h"

namespace zorve {
namespace {

using testing::dxf;
using testing::vectors_Name;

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

PlainStretch scan(std::string_view bytes, std::size_t max_Line = 1 << 20) {
  TagMatcher tag("T", 932);
  return plain_Stretch(bytes, max_Line, tag);
}

TEST(PlainStretch, StopsBeforeWhatThePairReadingMustSee) {
  using Stop = PlainStretch::Stop;
  struct Case {
    const char* name;
    std::string before;  // the stretch's bytes
    std::string stop;    // where it must stop, and what follows
    Stop why;
    std::size_t max_Line = 1 << 20;
  } cases[] = {
      {"a matched attribute", plain(40), attribute("T") + plain(40), Stop::matched_Attribute},
      {"a matched attribute with long data before its tag", plain(40),
       attribute("T", 200) + plain(40), Stop::matched_Attribute},
      {"a tag whose value runs past the bytes", plain(40),
       dxf({"  0", "ATTRIB", "  2"}) + std::string(300, 'T'), Stop::pair_Reading},
      {"a lone CR", plain(40), "999\rcomment\r\n" + plain(40), Stop::pair_Reading},
      {"a tag line ended by a CR alone", plain(40),
       dxf({"  0", "ATTRIB"}) + "  2\rT\r\n" + plain(40), Stop::pair_Reading},
      {"a change of line end", plain(40), plain(40, "\n"), Stop::pair_Reading},
      {"a line over the limit", plain(40), dxf({"999", std::string(300, 'x')}) + plain(40),
       Stop::pair_Reading, 100},
  };
  for (const Case& c : cases) {
    PlainStretch stretch = scan(c.before + c.stop, c.max_Line);
    EXPECT_EQ(stretch.size, c.before.size()) << c.name;
    EXPECT_EQ(stretch.lines, 80u) << c.name;
    EXPECT_EQ(stretch.stop, c.why) << c.name;
  }
}

TEST(PlainStretch, PassesWhatGoesOutUnchanged) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t past;  // the stretch goes beyond these bytes
    LineEnds ends;
  } cases[] = {
      {"an attribute of another tag", plain(40) + attribute("U") + plain(40),
       plain(40).size() + attribute("U").size(), LineEnds::crlf},
      {"an attribute with long data", plain(40) + attribute("U", 300) + plain(40),
       plain(40).size() + attribute("U", 300).size(), LineEnds::crlf},
      {"a matched tag after the flags pair",
       plain(40) + dxf({"  0", "ATTRIB", " 70", "0", "  2", "T"}) + plain(40),
       plain(40).size() + 30, LineEnds::crlf},
      {"lines ended by LF alone", plain(80, "\n"), plain(60, "\n").size(), LineEnds::lf},
  };
  for (const Case& c : cases) {
    PlainStretch stretch = scan(c.bytes);
    EXPECT_GT(stretch.size, c.past) << c.name;
    EXPECT_EQ(stretch.ends, c.ends) << c.name;
    EXPECT_EQ(stretch.stop, PlainStretch::Stop::bytes_End) << c.name;  // the bytes end before it
  }
}

// The kernels of each kind of vectors the machine has, bytewise first.
struct Kernels {
  Vectors kind;
  LineClasses (*lines)(const char*);
  CodeClasses (*codes)(const char*);
  std::uint64_t (*parity)(std::uint64_t);
};
std::vector<Kernels> machine_Kernels() {
  std::vector<Kernels> kernels;
  for (Vectors kind : available_Vectors()) {
    switch (kind) {
      case Vectors::bytewise:
        kernels.push_back({kind, line_Classes_Bytewise, code_Classes_Bytewise, prefix_Parity});
        break;
#if defined(ZORVE_SSE2)
      case Vectors::sse2:
        kernels.push_back({kind, line_Classes_Sse2, code_Classes_Sse2, prefix_Parity});
        break;
#endif
#if defined(ZORVE_VECTOR_CHOICE)
      case Vectors::avx2:
        kernels.push_back({kind, line_Classes_Avx2, code_Classes_Avx2, prefix_Parity_Clmul});
        break;
      case Vectors::avx512:
        kernels.push_back({kind, line_Classes_Avx512, code_Classes_Avx512, prefix_Parity_Clmul});
        break;
#endif
      default:
        ADD_FAILURE() << "no kernels for " << vectors_Name(kind);
    }
  }
  return kernels;
}

// Each kind of vectors finds the same bytes as the plain loop.
TEST(ByteClasses, AgreeWithTheBytewiseWay) {
  std::mt19937_64 random(5);
  const char bytes[] = {'\r', '\n', ' ', '0', '2', '7', 'A', 'a', '\0', '\x8d', '\x8a'};
  char block[64];
  for (int round = 0; round < 10000; ++round) {
    for (char& byte : block) byte = bytes[random() % sizeof bytes];
    LineClasses lines = line_Classes_Bytewise(block);
    CodeClasses codes = code_Classes_Bytewise(block);
    std::uint64_t lfs = random();
    for (const Kernels& way : machine_Kernels()) {
      SCOPED_TRACE(vectors_Name(way.kind));
      LineClasses found_Lines = way.lines(block);
      CodeClasses found_Codes = way.codes(block);
      ASSERT_EQ(found_Lines.lf, lines.lf);
      ASSERT_EQ(found_Lines.cr, lines.cr);
      ASSERT_EQ(found_Lines.a, lines.a);
      ASSERT_EQ(found_Codes.space, codes.space);
      ASSERT_EQ(found_Codes.zero, codes.zero);
      ASSERT_EQ(found_Codes.two, codes.two);
      ASSERT_EQ(found_Codes.seven, codes.seven);
      ASSERT_EQ(way.parity(lfs), prefix_Parity(lfs));
    }
  }
}

// A mask as the comment at the top of plain_stretch.cpp draws it: byte i's
// bit at place i, '1' where it is set.
std::uint64_t drawn(std::string_view picture) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < picture.size(); ++i)
    if (picture[i] == '1') mask |= std::uint64_t{1} << i;
  return mask;
}

// The worked example at the top of plain_stretch.cpp, mask by mask, with the
// classes each kind of vectors finds; as written there, for bytes whose
// block has no bytes before it.
TEST(PlainStretch, TheWorkedExampleIsWhatTheKernelsFind) {
  const std::string example = "  0\r\nATTRIB\r\n  2\r\nT\r\n  0\r\nEOF\r\n";
  ASSERT_EQ(example.size(), 31u);
  std::string block = example + std::string(64 - example.size(), 'x');
  const std::uint64_t shown = (std::uint64_t{1} << example.size()) - 1;
  for (const Kernels& way : machine_Kernels()) {
    SCOPED_TRACE(vectors_Name(way.kind));
    LineClasses c = way.lines(block.data());
    CodeClasses codes = way.codes(block.data());
    std::uint64_t starts = (c.lf << 1) | 1;
    std::uint64_t may_Name = c.a & starts & c.lf >> 7;
    std::uint64_t parity = way.parity(c.lf);
    std::uint64_t odd_Before = parity << 1;
    std::uint64_t code_Starts = starts & ~odd_Before;
    auto bytes_Of = [&](std::uint64_t first, std::uint64_t second, std::uint64_t third) {
      return first & second >> 1 & third >> 2;
    };
    std::uint64_t marked = (bytes_Of(codes.space, codes.space, codes.zero) |
                            bytes_Of(codes.space, codes.space, codes.two) |
                            bytes_Of(codes.space, codes.seven, codes.zero)) &
                           c.cr >> 3;
    EXPECT_EQ(c.lf & shown, drawn("____1_______1____1__1____1____1"));
    EXPECT_EQ(c.cr & shown, drawn("___1_______1____1__1____1____1_"));
    EXPECT_EQ(starts & shown, drawn("1____1_______1____1__1____1____"));
    EXPECT_EQ(may_Name & shown, drawn("_____1_________________________"));
    EXPECT_EQ(parity & shown, drawn("____11111111_____111_____11111_"));
    EXPECT_EQ(odd_Before & shown, drawn("_____11111111_____111_____11111"));
    EXPECT_EQ(code_Starts & shown, drawn("1____________1_______1_________"));
    EXPECT_EQ(may_Name & odd_Before & shown, drawn("_____1_________________________"));
    EXPECT_EQ(marked & shown, drawn("1____________1_______1_________"));
    EXPECT_EQ(marked & code_Starts & ~std::uint64_t{0x3F} & shown,
              drawn("_____________1_______1_________"));
  }
}

// The worked example through plain_Stretch with each kind of vectors, padded
// with plain pairs to the two blocks a scan needs: it stops before the
// attribute that opens at byte 0 when its tag matches; when not, it passes
// on to a lone CR further on. With a pair before the tag whose value is
// "  0", the rules see no entity there: an odd number of lines stands before
// that line.
TEST(PlainStretch, TheWorkedExampleStopsWhereItSays) {
  using Stop = PlainStretch::Stop;
  const std::string example = "  0\r\nATTRIB\r\n  2\r\nT\r\n  0\r\nEOF\r\n";
  const std::string zero_Value = "  0\r\nATTRIB\r\n  1\r\n  0\r\n  2\r\nT\r\n  0\r\nEOF\r\n";
  const std::string rest = plain(10) + "999\rcomment\r\n" + plain(10);
  struct Case {
    const char* name;
    std::string bytes;
    const char* tag;
    PlainStretch expected;
  } cases[] = {
      {"a matched tag", example + rest, "T", {0, 0, LineEnds::crlf, Stop::matched_Attribute, {}}},
      {"another tag",
       example + rest,
       "U",
       {example.size() + plain(10).size(), 26, LineEnds::crlf, Stop::pair_Reading, {}}},
      {"a value \"  0\" before a matched tag",
       zero_Value + rest,
       "T",
       {0, 0, LineEnds::crlf, Stop::matched_Attribute, {}}},
  };
  testing::with_Each_Vectors([&](Vectors kind) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << ", " << vectors_Name(kind));
      ASSERT_GE(c.bytes.size(), 4 * 64u);
      PlainStretch stretch = plain_Stretch(c.bytes, 1 << 20, TagMatcher(c.tag, 932));
      EXPECT_EQ(stretch.size, c.expected.size);
      EXPECT_EQ(stretch.lines, c.expected.lines);
      EXPECT_EQ(stretch.ends, c.expected.ends);
      EXPECT_EQ(stretch.stop, c.expected.stop);
    }
  });
}

// Wherever the 64-byte blocks cut the pairs that matter, a stretch stops
// right before them, with each kind of vectors: the pair that opens an
// attribute may start in the block before its ATTRIB, a tag's value may run
// into the next block or beyond it, and the place to leave off may lie many
// blocks back. The pairs before them are shifted byte by byte.
TEST(PlainStretch, StopsAlikeWhereverTheBlocksCutThePairs) {
  using Stop = PlainStretch::Stop;
  std::string held;
  for (int i = 0; i < 12; ++i) held += dxf({"100", "AcDbAttribute"});
  struct Case {
    const char* name;
    std::string passes;  // pairs that pass before the stop, two lines each
    std::string stop;    // what the stretch must stop before, and what follows
    Stop why;
  } cases[] = {
      {"a matched attribute", "", attribute("T") + plain(40), Stop::matched_Attribute},
      {"a matched tag after other pairs", "",
       dxf({"  0", "ATTRIB"}) + held + dxf({"  2", "T"}) + plain(40), Stop::matched_Attribute},
      {"an attribute without tag, then a matched one", dxf({"  0", "ATTRIB", " 70", "0"}),
       attribute("T") + plain(40), Stop::matched_Attribute},
      {"a lone CR", "", "999\rcomment\r\n" + plain(40), Stop::pair_Reading},
      {"a change of line end", "", plain(40, "\n"), Stop::pair_Reading},
  };
  testing::with_Each_Vectors([&](Vectors kind) {
    for (const Case& c : cases)
      for (std::size_t shift = 0; shift < 64; ++shift) {
        SCOPED_TRACE(::testing::Message() << c.name << ", " << shift << ", " << vectors_Name(kind));
        std::string before = dxf({"999", std::string(shift, 'x')}) + plain(20) + c.passes;
        PlainStretch stretch = scan(before + c.stop);
        ASSERT_EQ(stretch.size, before.size());
        ASSERT_EQ(stretch.lines, 42 + static_cast<std::uint64_t>(
                                          std::count(c.passes.begin(), c.passes.end(), '\n')));
        ASSERT_EQ(stretch.stop, c.why);
      }
  });
}

// An attribute of another tag passes, however long its tag, and a stretch
// that the bytes end leaves off at the last pair whose code line starts in
// the blocks it looked at: those with two blocks or more from them on.
TEST(PlainStretch, TheBytesEndLeavesOffAtTheLastPairLookedAt) {
  for (const char* eol : {"\r\n", "\n"})
    testing::with_Each_Vectors([&](Vectors kind) {
      for (std::size_t shift = 0; shift < 64; ++shift) {
        std::string bytes = dxf({"999", std::string(shift, 'x')}, eol) + plain(4, eol) +
                            dxf({"  0", "ATTRIB", "  2", std::string(150 + shift, 'U')}, eol) +
                            plain(10, eol);
        SCOPED_TRACE(::testing::Message() << shift << ", " << vectors_Name(kind) << ", "
                                          << (eol[1] == '\n' ? "CR LF" : "LF"));
        std::size_t looked_At = (bytes.size() - 2 * 64) / 64 * 64 + 64;
        std::size_t last_Pair = 0;
        std::uint64_t lines = 0;
        for (std::size_t at = 0, line = 0; at < bytes.size(); at = bytes.find('\n', at) + 1, ++line)
          if (line % 2 == 0 && at <= looked_At) {
            last_Pair = at;
            lines = line;
          }
        PlainStretch stretch = scan(bytes);
        EXPECT_EQ(stretch.size, last_Pair);
        EXPECT_EQ(stretch.lines, lines);
        EXPECT_EQ(stretch.stop, PlainStretch::Stop::bytes_End);
        EXPECT_FALSE(stretch.resume);
      }
    });
}

// An attribute whose tag comes many reads after its opening: the bytes
// given to each scan grow from the opening on, as the window holds them, and
// each scan takes up where the last left off, never from the opening again.
TEST(PlainStretch, AnAttributeHeldOverManyReadsIsLookedAtOnce) {
  using Stop = PlainStretch::Stop;
  for (const char* eol : {"\r\n", "\n"}) {
    std::string held;
    for (int i = 0; i < 300; ++i) held += std::string("1000") + eol + "extended data" + eol;
    std::string opening = std::string("  0") + eol + "ATTRIB" + eol;
    std::string tag = std::string("  2") + eol + "T" + eol;
    std::string before = plain(10, eol);
    std::string drawing = before + opening + held + tag + before;
    for (const char* typed : {"T", "U"})
      testing::with_Each_Vectors([&](Vectors kind) {
        SCOPED_TRACE(::testing::Message() << typed << ", " << vectors_Name(kind) << ", "
                                          << (eol[0] == '\r' ? "CR LF" : "LF"));
        TagMatcher matcher(typed, 932);
        std::size_t passed = 0;
        std::optional<StretchResume> resume;
        std::size_t last_Scanned = 0;
        PlainStretch stretch;
        for (std::size_t end = 200;; end += 97) {
          std::string_view bytes =
              std::string_view(drawing).substr(passed, std::min(end, drawing.size()) - passed);
          stretch = plain_Stretch(bytes, 1 << 20, matcher, nullptr, resume ? &*resume : nullptr);
          passed += stretch.size;
          if (stretch.stop != Stop::bytes_End || end >= drawing.size()) break;
          resume = stretch.resume;
          if (resume) {
            EXPECT_GE(resume->scanned, last_Scanned);
            last_Scanned = resume->scanned;
          }
        }
        EXPECT_GT(last_Scanned, held.size() / 2) << "scanned the attribute as it came";
        if (typed[0] == 'T') {
          EXPECT_EQ(stretch.stop, Stop::matched_Attribute);
          EXPECT_EQ(passed, before.size());
        } else {
          EXPECT_EQ(stretch.stop, Stop::bytes_End);
          EXPECT_GT(passed, before.size() + opening.size() + held.size());
        }
      });
  }
}

}  // namespace
}  // namespace zorve
