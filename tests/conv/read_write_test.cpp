// The window and the writer carry megabytes through their threads and
// buffers unchanged, whatever the sizes of the pieces.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "conv/io/file_access.h"
#include "conv/io/line_writer.h"
#include "conv/io/read_window.h"
#include "support/temp_dir.h"

namespace zorve {
namespace {

std::string random_Text(std::mt19937& random, std::size_t size) {
  const char bytes[] = "ab 0.\n\n";
  std::string text(size, ' ');
  for (char& c : text) c = bytes[random() % (sizeof bytes - 1)];
  return text;
}

std::string with_Crlf(std::string_view lf_Text) {
  std::string text;
  for (char c : lf_Text) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

TEST(LineWriter, WritesEveryPieceInOrder) {
  std::mt19937 random(7);
  testing::TempDir dir;
  std::string expected;
  {
    OutputFile out(dir / "out.dxf");
    LineWriter writer(out.file());
    for (int round = 0; round < 200; ++round) {
      // Mostly small pieces, now and then one larger than a buffer.
      std::size_t size = random() % 20 == 0 ? (3u << 20) + random() % 1000 : random() % 3000;
      std::string text = random_Text(random, size);
      switch (random() % 3) {
        case 0:
          writer.put_Line(text);
          expected += text + "\r\n";
          break;
        case 1:
          writer.put_Raw(with_Crlf(text));
          expected += with_Crlf(text);
          break;
        case 2:
          writer.put_Lf_Lines(text);
          expected += with_Crlf(text);
          break;
      }
    }
    ASSERT_TRUE(writer.flush());
    ASSERT_FALSE(out.commit());
  }
  EXPECT_TRUE(testing::read_File(dir / "out.dxf") == expected);
}

// Bytes stay pinned from a few to more than the window moves along cheaply.
TEST(ReadWindow, GivesBackTheFileWhatEverIsPinned) {
  std::mt19937 random(8);
  testing::TempDir dir;
  std::string file = random_Text(random, 9u << 20);
  testing::write_File(dir / "in.dxf", file);
  InputFile in(dir / "in.dxf");
  ReadWindow window(in.file());
  std::string read;
  while (window.read_More()) {
    std::string_view unread = window.unread();
    std::size_t kept = random() % 4 == 0 ? random() % (200u << 10) : random() % 100;
    std::size_t taken = unread.size() - std::min(kept, unread.size());
    read += unread.substr(0, taken);
    window.consume(taken);
    window.pin();
  }
  read += window.unread();
  EXPECT_FALSE(window.error());
  EXPECT_TRUE(read == file);
}

}  // namespace
}  // namespace zorve
