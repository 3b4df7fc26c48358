// The real zorve.exe, in its own process, driven as a person drives it: texts
// into its boxes, clicks and keys, the system's file dialogs and message
// boxes, a file dropped from Explorer.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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
  HWND start = window.process.control("cmd_Trn");
  window.click("cmd_Trn");
  // The run is over when the focus has come back to the button.
  ASSERT_TRUE(testing::wait_Until([&] { return testing::focus_Of(window.form) == start; }));
  EXPECT_TRUE(IsWindowEnabled(start));
  EXPECT_EQ(testing::owned_Dialog(window.form, 300), nullptr);
  EXPECT_EQ(testing::read_File(output),
            testing::dxf({"  0", "ATTRIB", " 10", "11", " 20", "-4", " 40", "3", "  2", "NAME",
                          " 70", "     0", "  0", "EOF"}));
}

// A run in which no attribute carries the tag writes its output, then says
// so: a typo or another letter case would otherwise pass unseen.
TEST(Form1Window, ARunThatMovesNothingSaysSo) {
  testing::TempDir dir;
  std::string drawing = testing::dxf({"  0", "ATTRIB", " 10", "1", "  2", "NAME", " 70", "0"});
  testing::write_File(dir / "in.dxf", drawing);
  Window window;
  window.type("txt_Input", (dir / "in.dxf").native());
  window.type("txt_Oname", (dir / "out.dxf").native());
  window.type("txt_Attname", L"name");
  window.type("txt_X", L"10");
  window.click("cmd_Trn");
  auto shown = testing::take_Message_Box(window.form);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->text, wide(messages::no_Attribute_Moved));
  EXPECT_EQ(testing::read_File(dir / "out.dxf"), drawing);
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

// A file from Explorer: on a path row's box or browse button it goes to
// that box, anywhere else on the window to the input box.
TEST(Form1Window, ADroppedFileFillsTheBoxItLandsOn) {
  struct Case {
    const char* target;
    const char* box;
  } cases[] = {{"txt_Oname", "txt_Oname"},
               {"cmd_Obr", "txt_Oname"},
               {"txt_Input", "txt_Input"},
               {"cmd_Br", "txt_Input"},
               {"lbl_Att", "txt_Input"}};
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
  for (int i = 0; i < 8; ++i) {
    HWND before = testing::focus_Of(window.form);
    testing::press_Key(window.form, VK_TAB);
    ASSERT_TRUE(testing::wait_Until([&] { return testing::focus_Of(window.form) != before; }));
  }
  ASSERT_EQ(testing::focus_Of(window.form), window.process.control("cmd_Trn"));
  testing::press_Key(window.form, VK_RETURN);
  auto shown = testing::take_Message_Box(window.form);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->text, wide(messages::no_Input_Name));
}

// Full-width digits, signs, point and E, as a Japanese input method types
// them, become ASCII in the number boxes as they are typed.
TEST(Form1Window, NumberBoxesTakeFullWidthTyping) {
  struct Case {
    const char* box;
    const wchar_t* typed;
    const wchar_t* shown;
  } cases[] = {
      {"txt_X", L"１０．５", L"10.5"}, {"txt_Y", L"－３", L"-3"},
      {"txt_Y", L"−３", L"-3"},        {"txt_StrH", L"＋１Ｅ３", L"+1E3"},
      {"txt_X", L"１ａ", L"1ａ"},      {"txt_Attname", L"図番１", L"図番１"},
  };
  Window window;
  for (const Case& c : cases) {
    HWND box = window.process.control(c.box);
    window.type(c.box, L"");
    for (const wchar_t* typed = c.typed; *typed; ++typed) PostMessageW(box, WM_CHAR, *typed, 1);
    EXPECT_TRUE(testing::wait_Until([&] { return window.text(c.box) == c.shown; }))
        << c.box << ": " << testing::utf8(window.text(c.box));
  }
}

// A pipe that the test fills slowly, as the input of a run that therefore
// takes its time.
class SlowPipe {
 public:
  SlowPipe()
      : name_(L"\\\\.\\pipe\\zorve-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(GetTickCount())),
        pipe_(CreateNamedPipeW(name_.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                               1 << 16, 1 << 16, 0, nullptr)) {}
  ~SlowPipe() { end(); }

  const std::wstring& name() const { return name_; }
  // Waits for the run to open the pipe.
  bool opened() {
    return ConnectNamedPipe(pipe_, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
  }
  void write(std::string_view bytes) {
    DWORD written = 0;
    WriteFile(pipe_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  void end() {
    if (pipe_ != INVALID_HANDLE_VALUE) CloseHandle(pipe_);
    pipe_ = INVALID_HANDLE_VALUE;
  }

 private:
  std::wstring name_;
  HANDLE pipe_;
};

const std::string kHead = testing::dxf({"  0", "SECTION", "  2", "ENTITIES"});
const std::string kTail = testing::dxf(
    {"  0", "ATTRIB", " 10", "1", "  2", "T", " 70", "     0", "  0", "ENDSEC", "  0", "EOF"});

// Starts a run on a slow pipe into out.dxf of the folder.
void start_Slow_Run(Window& window, SlowPipe& pipe, const testing::TempDir& dir) {
  window.type("txt_Input", pipe.name());
  window.type("txt_Oname", (dir / "out.dxf").native());
  window.type("txt_Attname", L"T");
  window.type("txt_X", L"1");
  window.click("cmd_Trn");
  ASSERT_TRUE(pipe.opened());
  pipe.write(kHead);
}

// The highlight colour along the bottom of the window: the run's progress.
bool shows_Progress(HWND form) {
  RECT client;
  GetClientRect(form, &client);
  POINT row{0, client.bottom - 2};
  ClientToScreen(form, &row);
  HDC screen = GetDC(nullptr);
  bool seen = false;
  for (int x = 0; x < client.right && !seen; x += 2)
    seen = GetPixel(screen, row.x + x, row.y) == GetSysColor(COLOR_HIGHLIGHT);
  ReleaseDC(nullptr, screen);
  return seen;
}

// During a run the window paints and answers, and shows how far the run is
// once it has taken a second; the clicks and keys that come meanwhile are
// dropped, so there is no second run, and afterwards the focus is on the
// start button.
TEST(Form1Window, ARunAnswersButTakesNoInput) {
  testing::TempDir dir;
  SlowPipe pipe;
  Window window;
  start_Slow_Run(window, pipe, dir);
  HWND start = window.process.control("cmd_Trn");
  std::atomic<bool> fed{false};
  std::thread feeder([&] {
    for (int step = 0; step < 75; ++step) {
      Sleep(20);
      pipe.write(testing::dxf({"999", "comment"}));
    }
    fed = true;
  });
  int answers = 0, silences = 0;
  bool progress = false;
  for (int look = 0; !fed; ++look) {
    DWORD_PTR ignored;
    if (SendMessageTimeoutW(window.form, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 300, &ignored))
      ++answers;
    else
      ++silences;
    progress = progress || shows_Progress(window.form);
    if (look == 5) {
      EXPECT_FALSE(IsWindowEnabled(start));
      PostMessageW(start, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      PostMessageW(start, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
      PostMessageW(start, WM_KEYDOWN, VK_RETURN, 1);
      PostMessageW(window.process.control("txt_Attname"), WM_CHAR, L'X', 1);
    }
    Sleep(50);
  }
  feeder.join();
  pipe.write(kTail);
  pipe.end();
  ASSERT_TRUE(testing::wait_Until([&] { return IsWindowEnabled(start) != FALSE; }));
  testing::settle(window.form);

  EXPECT_GE(answers, 10);
  EXPECT_EQ(silences, 0);
  EXPECT_TRUE(progress);
  EXPECT_FALSE(shows_Progress(window.form));
  // A second run would have found the pipe gone and said so.
  EXPECT_EQ(testing::owned_Dialog(window.form, 500), nullptr);
  EXPECT_EQ(window.text("txt_Attname"), L"T");
  EXPECT_EQ(testing::focus_Of(window.form), start);
  EXPECT_NE(testing::read_File(dir / "out.dxf").find(" 10\r\n2\r\n"), std::string::npos);
}

// A request to close during a run waits for the run's end, then closes.
TEST(Form1Window, ACloseDuringARunWaitsForItsEnd) {
  testing::TempDir dir;
  SlowPipe pipe;
  Window window;
  start_Slow_Run(window, pipe, dir);
  PostMessageW(window.form, WM_CLOSE, 0, 0);
  for (int step = 0; step < 10; ++step) {
    Sleep(50);
    pipe.write(testing::dxf({"999", "comment"}));
  }
  EXPECT_EQ(WaitForSingleObject(window.process.process(), 0), WAIT_TIMEOUT);
  pipe.write(kTail);
  pipe.end();
  EXPECT_EQ(WaitForSingleObject(window.process.process(), 10000), WAIT_OBJECT_0);
  EXPECT_NE(testing::read_File(dir / "out.dxf").find(" 10\r\n2\r\n"), std::string::npos);
}

// The window's process ended in the middle of a run leaves nothing behind:
// the system removes the new output with the process.
TEST(Form1Window, AKilledRunLeavesTheFolderAsItWas) {
  testing::TempDir dir;
  testing::write_File(dir / "out.dxf", "previous output");
  SlowPipe pipe;
  Window window;
  start_Slow_Run(window, pipe, dir);
  Sleep(200);
  TerminateProcess(window.process.process(), 1);
  WaitForSingleObject(window.process.process(), 10000);
  pipe.end();
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"out.dxf"});
  EXPECT_EQ(testing::read_File(dir / "out.dxf"), "previous output");
}

}  // namespace
}  // namespace zorve
