// The writer carries megabytes through its buffer unchanged, whatever the
// sizes of the pieces, every line put out with CR LF.

#include "conv/io/line_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "conv/io/byte_sink.h"
#include "conv/numeric_text.h"

namespace zorve {
namespace {

// Whole lines, each ended by a LF.
std::string random_Lines(std::mt19937& random, std::size_t size) {
  const char bytes[] = "ab 0.\n\n";
  std::string text(size, ' ');
  for (char& c : text) c = bytes[random() % (sizeof bytes - 1)];
  return text + '\n';
}

// The lines with CR LF ends, or with any ends where `mixed` chooses; a CR
// alone never ends a line before an empty one, which its LF would join.
std::string with_Ends(std::string_view lf_Text, std::mt19937* mixed = nullptr) {
  const char* ends[] = {"\r\n", "\n", "\r"};
  std::string text;
  for (std::size_t i = 0; i < lf_Text.size(); ++i) {
    if (lf_Text[i] != '\n') {
      text += lf_Text[i];
      continue;
    }
    bool empty_Next = i + 1 < lf_Text.size() && lf_Text[i + 1] == '\n';
    text += mixed ? ends[(*mixed)() % (empty_Next ? 2 : 3)] : "\r\n";
  }
  return text;
}

TEST(LineWriter, WritesEveryPieceInOrder) {
  std::mt19937 random(7);
  std::string written;
  std::string expected;
  MemorySink sink(written);
  LineWriter writer(sink);
  for (int round = 0; round < 200; ++round) {
    // Mostly small pieces, now and then one larger than a buffer.
    std::size_t size = random() % 20 == 0 ? (3u << 20) + random() % 1000 : random() % 3000;
    std::string text = random_Lines(random, size);
    switch (random() % 4) {
      case 0:
        text.pop_back();
        writer.put_Line(text);
        expected += text + "\r\n";
        break;
      case 1:
        writer.put_Lines(with_Ends(text), LineEnds::crlf);
        expected += with_Ends(text);
        break;
      case 2:
        writer.put_Lines(text, LineEnds::lf);
        expected += with_Ends(text);
        break;
      case 3:
        writer.put_Lines(with_Ends(text, &random), LineEnds::mixed);
        expected += with_Ends(text);
        break;
    }
  }
  ASSERT_TRUE(writer.flush());
  EXPECT_TRUE(written == expected);
}

// Numbers spelled in the buffer where their lines go, their lines of every
// length meeting the buffer's end at any of its last bytes.
TEST(LineWriter, SpellsNumbersInPlaceAcrossTheBuffersEnd) {
  std::mt19937 random(11);
  std::string written;
  std::string expected;
  MemorySink sink(written);
  LineWriter writer(sink);
  for (int i = 0; i < 100000; ++i) {
    double value =
        std::ldexp(static_cast<double>(random()) - 2147483648.0, -static_cast<int>(random() % 40));
    put_Number(writer, value);
    expected += std::string(NumberText(value).view()) + "\r\n";
  }
  ASSERT_TRUE(writer.flush());
  EXPECT_TRUE(written == expected);
}

}  // namespace
}  // namespace zorve
