// The input's bytes into lines and pairs, through the window on the file.

#include "conv/io/line_splitter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "conv/dxf/pair_reader.h"
#include "conv/io/read_window.h"
#include "support/temp_dir.h"

namespace zorve {
namespace {

struct ReadBack {
  std::vector<std::string> lines;
  bool code_Only = false;
};

ReadBack read_Pairs(std::string_view bytes) {
  testing::TempDir dir;
  testing::write_File(dir / "in", bytes);
  InputFile input(dir / "in");
  ReadWindow window(input.file());
  LineSplitter lines(window);
  PairReader reader(window, lines);
  ReadBack back;
  GroupPair pair;
  PairRead read;
  while ((read = reader.get_Pair(pair)) == PairRead::pair) {
    back.lines.emplace_back(pair.code);
    back.lines.emplace_back(pair.value);
  }
  if (read == PairRead::code_Only) {
    back.lines.emplace_back(pair.code);
    back.code_Only = true;
  }
  EXPECT_EQ(lines.line_Number(), back.lines.size());
  EXPECT_FALSE(window.error());
  return back;
}

TEST(LineSplitter, EndsLinesAtCrLfCrOrLf) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    bool code_Only;
  } cases[] = {
      {"empty input", "", {}, false},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}, false},
      {"LF only", "a\nb\n", {"a", "b"}, false},
      {"CR only", "a\rb\r", {"a", "b"}, false},
      {"mixed", "a\rb\nc\r\nd\n", {"a", "b", "c", "d"}, false},
      {"no terminator at the end", "a\r\nb", {"a", "b"}, false},
      {"LF CR is two ends", "a\n\rb\r\n", {"a", "", "b"}, true},
      {"empty lines", "\r\n\r\n", {"", ""}, false},
      {"a lone code line", "  0\r\n", {"  0"}, true},
      {"blanks kept", " 10\r\n  5.5 \r\n", {" 10", "  5.5 "}, false},
      {"NUL and high bytes",
       std::string("\0\x82\xa0\r\n\xff\r\n", 8),
       {std::string("\0\x82\xa0", 3), "\xff"},
       false},
  };
  for (const Case& c : cases) {
    ReadBack back = read_Pairs(c.bytes);
    EXPECT_EQ(back.lines, c.lines) << c.name;
    EXPECT_EQ(back.code_Only, c.code_Only) << c.name;
  }
}

// Lines of every length and every kind of end, across many block boundaries
// and with lines longer than a block, split as a plain reference split does.
TEST(LineSplitter, SplitsLargeInputsLikeAReference) {
  std::mt19937 random(42);
  const char* ends[] = {"\r\n", "\r", "\n"};
  std::string bytes;
  std::vector<std::string> expected;
  while (bytes.size() < (5u << 20)) {
    std::size_t length = 1 + random() % 20;  // an empty line after a CR would join a LF to it
    if (random() % 5000 == 0) length = (3u << 19) + random() % 1000;  // beyond one block
    std::string line(length, 'x');
    for (char& ch : line) ch = static_cast<char>('a' + random() % 26);
    expected.push_back(line);
    bytes += line;
    bytes += ends[random() % 3];
  }
  expected.emplace_back("last");
  bytes += "last";
  ReadBack back = read_Pairs(bytes);
  ASSERT_EQ(back.lines.size(), expected.size());
  EXPECT_TRUE(back.lines == expected);
}

// The masks that find line ends 64 bytes at a time, with vector
// instructions, agree with the bytewise way other machines use.
}  // namespace
}  // namespace zorve
