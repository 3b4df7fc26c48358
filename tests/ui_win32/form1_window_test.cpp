// The real zorve.exe, in its own process, driven as a person drives it: texts
// into its boxes, clicks and keys, the system's file dialogs and message
// boxes, a file dropped from Explorer.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "conv/messages.h"
#include "support/conversion.h"
#include "window_driver.h"

namespace zorve {
namespace {

namespace fs = std::filesystem;
using testing::Form1Process;

std::wstring wide(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end())).native();
}

struct Window {
  Form1Process process{ZORVE_WINDOW_EXE};
  HWND form = process.form();

  void type(const char* box, const std::wstring& text) {
    testing::set_Text(process.control(box), text);
  }
  std::wstring text(const char* box) const { return testing::text_Of(process.control(box)); }
  void click(const char* button) { testing::click(process.control(button)); }
};

// Each row needs the right box in the right field to get its message, and
// gets only that one.
TEST(Form1Window, ShowsTheFirstFailingTestsMessage) {
  struct Case {
    const char* name;
    const wchar_t* input;
    const wchar_t* output;
    const wchar_t* x;
    const wchar_t* y;
    const wchar_t* height;
    std::string_view message;
  } cases[] = {
      {"all empty", L"", L"", L"", L"", L"", messages::no_Input_Name},
      {"no output name", L"a.dxf", L"", L"x", L"0", L"", messages::no_Output_Name},
      {"same names before a bad number", L"a.dxf", L"a.dxf", L"x", L"0", L"", messages::same_File},
      {"X not a number", L"a.dxf", L"b.dxf", L"12abc", L"0", L"", messages::bad_Number},
      {"height not a number", L"a.dxf", L"b.dxf", L"0", L"0", L"abc", messages::bad_Number},
  };
  Window window;
  for (const Case& c : cases) {
    window.type("txt_Input", c.input);
    window.type("txt_Oname", c.output);
    window.type("txt_X", c.x);
    window.type("txt_Y", c.y);
    window.type("txt_StrH", c.height);
    window.click("cmd_Trn");
    auto shown = testing::take_Message_Box(window.form);
    ASSERT_TRUE(shown) << c.name;
    EXPECT_EQ(shown->text, wide(c.message)) << c.name;
    EXPECT_EQ(shown->title, L"ZORVE") << c.name;
    EXPECT_FALSE(shown->icon) << c.name;
    EXPECT_EQ(shown->buttons.size(), 1u) << c.name;
    EXPECT_EQ(testing::owned_Dialog(window.form, 300), nullptr) << c.name << ": a second box";
    EXPECT_TRUE(IsWindowEnabled(window.process.control("cmd_Trn"))) << c.name;
  }
}

TEST(Form1Window, ConvertsThroughTheWindow) {
  testing::TempDir dir;
  fs::create_directory(dir / u8"図面");
  fs::path input = dir / u8"図面" / "in.dxf";
  fs::path output = dir / u8"図面" / "out.dxf";
  testing::write_File(input, testing::dxf({"  0", "ATTRIB", " 10", "1", " 20", "1", " 40", "1",
                                           "  2", "NAME", " 70", "     0", "  0", "EOF"}));
  Window window;
  window.type("txt_Input", input.native());
  window.type("txt_Oname", output.native());
  window.type("txt_Attname", L"NAME");
  window.type("txt_X", L"10");
  window.type("txt_Y", L"-5");
  window.type("txt_StrH", L"3");
  window.click("cmd_Trn");
  testing::settle(window.form);
  EXPECT_EQ(testing::owned_Dialog(window.form, 300), nullptr);
  EXPECT_EQ(testing::read_File(output),
            testing::dxf({"  0", "ATTRIB", " 10", "11", " 20", "-4", " 40", "3", "  2", "NAME",
                          " 70", "     0", "  0", "EOF"}));
  EXPECT_TRUE(IsWindowEnabled(window.process.control("cmd_Trn")));
}

// The system's own dialogs, through one file name: a cancelled one changes
// nothing, a chosen name fills its box and is what the other proposes, and
// Save As asks before an existing file is chosen.
TEST(Form1Window, TheBrowseButtonsShareOneFileName) {
  testing::TempDir dir;
  fs::path drawing = dir / "in.dxf";
  testing::write_File(drawing, "  0\r\nEOF\r\n");
  Window window;
  window.type("txt_Input", L"typed.dxf");

  window.click("cmd_Br");
  HWND open = testing::owned_Dialog(window.form);
  ASSERT_NE(open, nullptr);
  testing::press(open, IDCANCEL);
  ASSERT_TRUE(testing::wait_Until([&] { return !IsWindow(open); }));
  testing::settle(window.form);
  EXPECT_EQ(window.text("txt_Input"), L"typed.dxf");

  window.click("cmd_Br");
  open = testing::owned_Dialog(window.form);
  ASSERT_NE(open, nullptr);
  testing::set_Text(testing::file_Name_Box(open), drawing.native());
  testing::press(open, IDOK);
  EXPECT_TRUE(testing::wait_Until([&] { return window.text("txt_Input") == drawing.native(); }))
      << testing::text_Of(window.process.control("txt_Input")).size();

  window.click("cmd_Obr");
  HWND save = testing::owned_Dialog(window.form);
  ASSERT_NE(save, nullptr);
  std::wstring proposed = testing::text_Of(testing::file_Name_Box(save));
  testing::press(save, IDCANCEL);
  ASSERT_TRUE(testing::wait_Until([&] { return !IsWindow(save); }));
  testing::settle(window.form);
  EXPECT_NE(drawing.native().find(proposed), std::wstring::npos) << proposed;
  EXPECT_EQ(window.text("txt_Oname"), L"");

  // Save As asks before it lets an existing file be chosen.
  window.click("cmd_Obr");
  save = testing::owned_Dialog(window.form);
  ASSERT_NE(save, nullptr);
  testing::set_Text(testing::file_Name_Box(save), drawing.native());
  testing::press(save, IDOK);
  HWND asked = testing::owned_Dialog(save);
  ASSERT_NE(asked, nullptr);
  testing::press(asked, IDYES);
  EXPECT_TRUE(testing::wait_Until([&] { return window.text("txt_Oname") == drawing.native(); }));
}

// A file from Explorer: on the output box it goes there, anywhere else on
// the window to the input box.
TEST(Form1Window, ADroppedFileFillsTheBoxItLandsOn) {
  struct Case {
    const char* target;
    const char* box;
  } cases[] = {{"txt_Oname", "txt_Oname"}, {"txt_Input", "txt_Input"}, {"lbl_Att", "txt_Input"}};
  for (const Case& c : cases) {
    Window window;
    RECT place;
    GetWindowRect(window.process.control(c.target), &place);
    MapWindowPoints(nullptr, window.form, reinterpret_cast<POINT*>(&place), 2);
    testing::drop_File(window.process, {place.left + 3, place.top + 3}, L"C:\\図面\\a 1.dxf");
    EXPECT_EQ(window.text(c.box), L"C:\\図面\\a 1.dxf") << c.target;
    const char* other = std::string_view(c.box) == "txt_Input" ? "txt_Oname" : "txt_Input";
    EXPECT_EQ(window.text(other), L"") << c.target;
  }
}

// Tab walks the boxes and buttons; Enter presses the button that has the
// focus, however it got there.
TEST(Form1Window, EnterPressesTheFocusedButton) {
  Window window;
  EXPECT_EQ(testing::focus_Of(window.form), window.process.control("txt_Input"));
  for (int i = 0; i < 8; ++i) testing::press_Key(window.form, VK_TAB);
  ASSERT_EQ(testing::focus_Of(window.form), window.process.control("cmd_Trn"));
  testing::press_Key(window.form, VK_RETURN);
  auto shown = testing::take_Message_Box(window.form);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->text, wide(messages::no_Input_Name));
}

}  // namespace
}  // namespace zorve
