// The texts the user reads, pinned where they must not change.

#include "conv/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "conv/run_error.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace zorve {
namespace {

// The window's four field messages, exactly as they have always read, the
// doubled ん of the second included.
TEST(Messages, TheFieldMessagesReadAsTheyAlwaysHave) {
  struct Case {
    std::string_view text;
    std::string_view reads;
  } cases[] = {
      {messages::no_Input_Name, "入力ファイル名がありません"},
      {messages::no_Output_Name, "出力ファイル名がありませんん"},
      {messages::same_File, "入力ファイル名と出力ファイル名が同じです。"},
      {messages::bad_Number, "入力された数値が不正です。"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.reads);
}

TEST(Messages, FilledPutsEachValueInItsPlace) {
  EXPECT_EQ(messages::filled("{a}と{b}、{a}", {{"a", "図"}, {"b", "{a}"}}), "図と{a}、図");
  EXPECT_EQ(messages::filled("{unknown} {", {{"a", "x"}}), "{unknown} {");
}

// The columns a line takes on a terminal, a Japanese character taking two.
std::size_t columns(std::string_view line) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < line.size();) {
    unsigned char lead = static_cast<unsigned char>(line[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (line[i + k] & 0x3F);
    bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
    width += wide ? 2 : 1;
    i += length;
  }
  return width;
}

TEST(Messages, TheCommandLinesHelpFitsEightyColumns) {
  std::string help = std::string(messages::usage) + "\n" + std::string(messages::help);
  for (std::size_t at = 0, end; (end = help.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string_view line = std::string_view(help).substr(at, end - at);
    EXPECT_LE(columns(line), 80u) << line;
  }
  EXPECT_EQ(columns("使い方: a"), 9u);
}

// A failed file call is said in words: ZORVE's own where it has them, else
// the system's, never its number alone.
TEST(Messages, AFileFaultIsSaidInWords) {
#if defined(_WIN32)
  const int unnamed = ERROR_NOT_SUPPORTED;
#else
  const int unnamed = ENOTSUP;
#endif
  struct Case {
    FileError error;
    std::string reason;
  } cases[] = {
      {{FileFault::too_Many_Files, 0}, "開いているファイルが多すぎます"},
      {{FileFault::broken_Pipe, 0}, "書き込み先のパイプが閉じられました"},
      {{FileFault::other, unnamed}, system_Error_Text(unnamed)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.reason.empty());
    std::string message =
        run_Error_Message({RunError::Kind::write_Output, c.error, 0}, "in", "out");
    EXPECT_EQ(message, "出力ファイルに書き込めません。\nout\n" + c.reason);
    EXPECT_EQ(message.find("エラー番号"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace zorve
