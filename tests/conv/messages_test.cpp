// The texts the user reads, pinned where they must not change.

#include "conv/messages.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zorve
