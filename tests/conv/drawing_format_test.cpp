// What is refused before it is read as a drawing, told by its first bytes.

#include "conv/dxf/drawing_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "conv/dxf/conv_pairs.h"
#include "conv/dxf/pair_cursor.h"
#include "conv/io/byte_source.h"
#include "conv/io/line_writer.h"
#include "support/conversion.h"

namespace zorve {
namespace {

using testing::convert_Pairs;
using namespace std::string_literals;

constexpr Edit kEdit{"T", 1, 0, std::nullopt};

// A file whose first line is no group code is no DXF file, whatever else it
// is; one that begins with a group code, after a UTF-8 byte order mark, is
// converted as before, and so is an empty one. Told alike when the input
// comes a byte at a time, as from a slow pipe.
TEST(DrawingFormat, AFirstLineThatIsNoGroupCodeIsNoDrawing) {
  constexpr std::nullopt_t refused = std::nullopt;
  struct Case {
    const char* name;
    std::string input;
    std::optional<std::string> output;  // what the conversion writes; none when refused
  } cases[] = {
      {"a Windows program", "MZ\x90\0\x03\0\0\0\x04\0\0\0\xff\xff\0\0"s, refused},
      {"a Linux program", "\177ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0"s, refused},
      {"a picture", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, refused},
      {"UTF-16 LE with its byte order mark", "\xff\xfe \000 \0000\000\r\000\n\000"s, refused},
      {"UTF-16 BE with its byte order mark", "\xfe\xff\000 \000 \0000\000\r\000\n"s, refused},
      {"UTF-16 LE without it", " \000 \0000\000\r\000\n\000"s, refused},
      {"a NUL in the first line", "  0\0\r\nSECTION\r\n"s, refused},
      {"a text", "Hello, world\r\n  0\r\nSECTION\r\n", refused},
      {"a value first", "SECTION\r\n  0\r\n", refused},
      {"two numbers", "0 0\r\nSECTION\r\n", refused},
      {"a sign alone", "-\r\nSECTION\r\n", refused},
      {"a blank first line", "\r\n  0\r\nSECTION\r\n", refused},
      {"only line ends", "\r\n\r\n\n\r", refused},
      {"blanks alone", "   ", refused},
      {"a text after a UTF-8 byte order mark", "\xEF\xBB\xBFHello\r\n", refused},
      {"a text without a line end", std::string(100000, 'x'), refused},

      {"the empty file", "", ""},
      {"a UTF-8 byte order mark alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF\r\n"},
      {"a UTF-8 byte order mark before the code", "\xEF\xBB\xBF  0\r\nSECTION\r\n",
       "\xEF\xBB\xBF  0\r\nSECTION\r\n"},
      {"a comment first", " 999\ndxflib 3.26.4.0\n  0\nSECTION\n",
       " 999\r\ndxflib 3.26.4.0\r\n  0\r\nSECTION\r\n"},
      {"a code without blanks", "0\rSECTION\r", "0\r\nSECTION\r\n"},
      {"blanks and tabs around a signed code", "\t+0 \t\r\nSECTION\r\n-1\r\nx\r\n",
       "\t+0 \t\r\nSECTION\r\n-1\r\nx\r\n"},
      {"a code alone without its line end", "  0", "  0\r\n"},
      {"a code far to the right", std::string(40, ' ') + "0\r\nEOF\r\n",
       std::string(40, ' ') + "0\r\nEOF\r\n"},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {0, 1}) {
      auto run = convert_Pairs(c.input, kEdit, Stretches::on, piece);
      RunError expected;
      if (!c.output) expected = {RunError::Kind::not_Dxf_Input, {}, 1};
      EXPECT_EQ(run.result.error.kind, expected.kind) << c.name << ", in reads of " << piece;
      EXPECT_EQ(run.result.error.line, expected.line) << c.name;
      EXPECT_EQ(run.output, c.output.value_or("")) << c.name << ", in reads of " << piece;
    }
  }
  EXPECT_EQ(run_Error_Message({RunError::Kind::not_Dxf_Input, {}, 1}, "in.dxf", "out.dxf"),
            "DXF形式のファイルではないため変換できません。\nin.dxf\n"
            "1行目がグループコード（0 などの整数）のDXFファイル（アスキー形式）を指定してください");
}

// Bytes in memory, counting those handed out.
class CountedSource final : public ByteSource {
 public:
  explicit CountedSource(std::string_view bytes) : source_(bytes) {}
  Transfer read_Some(char* into, std::size_t size) override {
    Transfer read = source_.read_Some(into, size);
    handed_Out += read.bytes;
    return read;
  }
  std::size_t handed_Out = 0;

 private:
  MemorySource source_;
};

// A large text without a line end is told by its first letter, not read
// whole; a first line of a code's bytes only is read to its end.
TEST(DrawingFormat, ReadsTheFirstLineNoFurtherThanItCouldBeACode) {
  std::string text(8u << 20, 'x');
  CountedSource source(text);
  PairCursor cursor(source, ReadWindow::Reading::here);
  EXPECT_EQ(drawing_Format_Error(cursor), RunError::Kind::not_Dxf_Input);
  EXPECT_LE(source.handed_Out, 2 * ReadWindow::block_Size);

  std::string code = std::string(3 * ReadWindow::block_Size, ' ') + "0\r\nSECTION\r\n";
  auto run = convert_Pairs(code, kEdit);
  EXPECT_FALSE(run.result.error);
  EXPECT_EQ(run.output, code);
}

// Bytes that a read fails after: the failure is reported, not taken for a
// first line cut short.
class FailingSource final : public ByteSource {
 public:
  Transfer read_Some(char* into, std::size_t) override {
    if (given_) return {0, {FileFault::device_Error, 5}};
    given_ = true;
    into[0] = '-';  // a code's start, not a code
    return {1, {}};
  }

 private:
  bool given_ = false;
};

TEST(DrawingFormat, AFailedReadIsNoVerdict) {
  FailingSource source;
  PairCursor cursor(source, ReadWindow::Reading::here);
  EXPECT_EQ(drawing_Format_Error(cursor), RunError::Kind::none);
  EXPECT_EQ(cursor.reading_Error().kind, RunError::Kind::read_Input);
}

}  // namespace
}  // namespace zorve
