/*
 * Tests turning the input box's text into file names and back. box_Names splits the text only when
 * all of it is a series of double-quoted names separated by blanks. Any other text, empty or blank
 * included, is one name as typed. input_Box_Text writes one name bare and several names quoted and
 * joined by a space, and box_Names must read that back into the same list.
 */
#include "ui/form1_inputs.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zorve::form1 {
namespace {

using Names = std::vector<std::string>;

// Empty quotes still count as a name. Quoted names with no blank between them, an unclosed quote,
// or bare text next to a quoted name leave the whole text as one name.
TEST(BoxNames, ReadsQuotedNamesAndLeavesAnyOtherTextOneName) {
  struct Case {
    const char* text;
    Names names;
  } cases[] = {
      {"a.dxf", {"a.dxf"}},
      {"C:\\図面\\a b.dxf", {"C:\\図面\\a b.dxf"}},
      {"", {""}},
      {"   ", {"   "}},
      // Explorer's copied path.
      {"\"C:\\図面\\a b.dxf\"", {"C:\\図面\\a b.dxf"}},
      {"\"/d/a.dxf\" \"/d/b c.dxf\"", {"/d/a.dxf", "/d/b c.dxf"}},
      {"  \"a.dxf\"   \"b.dxf\"  ", {"a.dxf", "b.dxf"}},
      {"\"\"", {""}},
      {"\"a.dxf\" \"\"", {"a.dxf", ""}},
      // Not the quoted form: one name, as typed.
      {"\"a.dxf\"\"b.dxf\"", {"\"a.dxf\"\"b.dxf\""}},
      {"\"a.dxf\" b.dxf", {"\"a.dxf\" b.dxf"}},
      {"\"a.dxf", {"\"a.dxf"}},
      {"a \"b\"", {"a \"b\""}},
  };
  for (const Case& c : cases) EXPECT_EQ(box_Names(c.text), c.names) << c.text;
}

TEST(BoxNames, GivesBackTheNamesThatTheInputBoxShows) {
  for (const Names& names :
       {Names{"/d/a.dxf"}, Names{"/d/a.dxf", "/d/図面 2.dxf"}, Names{"a.dxf", "b.dxf", "c.dxf"}})
    EXPECT_EQ(box_Names(input_Box_Text(names)), names);
  // A single name is written without quotes even when it holds a space, so box_Names gives it back
  // whole.
  EXPECT_EQ(input_Box_Text({"a b.dxf"}), "a b.dxf");
  EXPECT_EQ(input_Box_Text({"a.dxf", "b.dxf"}), "\"a.dxf\" \"b.dxf\"");
}

#ifndef _WIN32
// Where a name may hold double quotes, a file of the quoted name is that
// file.
TEST(BoxNames, AnExistingFileOfTheQuotedNameIsThatFile) {
  testing::TempDir dir;
  // The relative names below resolve in the temporary folder for the rest of this test.
  testing::WorkingFolder in(dir.path());
  testing::write_File("\"b.dxf\"", "");
  testing::write_File("\"c.dxf\" \"d.dxf\"", "");
  // With no file named "a.dxf" including its quotes, the quotes are removed; when such a file
  // exists, the quoted text stays that one name.
  EXPECT_EQ(box_Names("\"a.dxf\""), Names{"a.dxf"});
  EXPECT_EQ(box_Names("\"b.dxf\""), Names{"\"b.dxf\""});
  EXPECT_EQ(box_Names("\"c.dxf\" \"d.dxf\""), Names{"\"c.dxf\" \"d.dxf\""});
}
#endif

}  // namespace
}  // namespace zorve::form1
