#include "ui/form1_events.h"

#include <gtest/gtest.h>

#include "conv/numeric_text.h"
#include "ui/form1_table.h"

namespace zorve::form1 {
namespace {

// Several files dropped anywhere go to the input box, the one box that holds
// several; one goes to the path row it lands on.
TEST(DropTarget, SeveralFilesFillTheInputBox) {
  struct Case {
    std::string_view control;
    std::size_t files;
    std::string_view box;
  } cases[] = {
      {"txt_Oname", 1, "txt_Oname"}, {"cmd_Obr", 1, "txt_Oname"},   {"txt_Input", 1, "txt_Input"},
      {"lbl_Att", 1, "txt_Input"},   {"txt_Oname", 2, "txt_Input"}, {"cmd_Obr", 3, "txt_Input"},
      {"txt_Input", 2, "txt_Input"}, {"", 2, "txt_Input"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(drop_Target(c.control, c.files), c.box) << c.control << " " << c.files;
}

// The output box names a folder once the input box holds several names, as
// the file dialog's multiple choice writes them.
TEST(OutputIsFolder, WhenTheInputBoxHoldsSeveralNames) {
  EXPECT_FALSE(output_Is_Folder(""));
  EXPECT_FALSE(output_Is_Folder("C:\\d\\a b.dxf"));
  EXPECT_FALSE(output_Is_Folder("\"a.dxf\""));
  EXPECT_TRUE(output_Is_Folder("\"a.dxf\" \"b.dxf\""));
  EXPECT_FALSE(output_Is_Folder("\"a.dxf\" b.dxf"));
}

// Drawings first, every file second, in the Windows dialogs' form; each
// label names the pattern that Windows filters by, as Qt reads it there.
TEST(FileTypes, DrawingsComeFirstThenEveryFile) {
  using namespace std::string_literals;
  EXPECT_EQ(windows_Filter(), "DXF ファイル (*.dxf)\0*.dxf\0すべてのファイル (*)\0*\0\0"s);
  for (const FileType& type : file_Types)
    EXPECT_TRUE(type.label.ends_with("(" + std::string(type.pattern) + ")")) << type.label;
}

// What a Japanese input method types into a number box, and what the box
// then holds.
TEST(AsciiNumberText, TurnsFullWidthNumberCharactersIntoAscii) {
  struct Case {
    const char* typed;
    const char* ascii;
  } cases[] = {
      {"１０．５", "10.5"},
      {"－３", "-3"},
      {"−３", "-3"},         // the minus sign
      {"ー１。５", "-1.5"},  // "-1.5" typed in ひらがな mode
      {"＋１Ｅ３", "+1E3"},
      {"２ｅ－１", "2e-1"},
      {"５　", "5 "},  // the full-width space an input method adds
      {"　－　３", " - 3"},
      {"1　2", "1 2"},
      {"１ａ", "1ａ"},             // other letters stay
      {"図番、", "図番、"},        // as does the ideographic comma beside the space
      {"5\xE3\x80", "5\xE3\x80"},  // a character cut short stays as it is
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ascii_Number_Text(c.typed), c.ascii) << c.typed;
}

// A blank typed full-width beside a number is taken as an ASCII blank is.
TEST(AsciiNumberText, AFullWidthBlankLeavesANumber) {
  for (const char* typed : {"５　", "　－３", "１０．５　　", "5　"})
    EXPECT_TRUE(is_Number(ascii_Number_Text(typed))) << typed;
  EXPECT_FALSE(is_Number(ascii_Number_Text("　"))) << "blanks alone are no number";
}

}  // namespace
}  // namespace zorve::form1
