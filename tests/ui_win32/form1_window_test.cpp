// The real zorve.exe, in its own process, driven as a person drives it: texts
// into its boxes, clicks and keys, the system's file dialogs and message
// boxes, a file dropped from Explorer.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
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
using testing::wide;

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
// gets only that one; then the focus is on the box to correct, its text
// selected, so that what is typed next replaces it.
TEST(Form1Window, ShowsTheFirstFailingTestsMessage) {
  struct Case {
    const char* name;
    const wchar_t* input;
    const wchar_t* output;
    const wchar_t* x;
    const wchar_t* y;
    const wchar_t* height;
    std::string_view message;
    const char* box;
  } cases[] = {
      {"all empty", L"", L"", L"", L"", L"", messages::no_Input_Name, "txt_Input"},
      {"no output name", L"a.dxf", L"", L"x", L"0", L"", messages::no_Output_Name, "txt_Oname"},
      {"same names before a bad number", L"a.dxf", L"a.dxf", L"x", L"0", L"", messages::same_File,
       "txt_Oname"},
      {"X not a number", L"a.dxf", L"b.dxf", L"12abc", L"y", L"", messages::bad_Number, "txt_X"},
      {"Y not a number", L"a.dxf", L"b.dxf", L"0", L"y", L"h", messages::bad_Number, "txt_Y"},
      {"height not a number", L"a.dxf", L"b.dxf", L"0", L"0", L"abc", messages::bad_Number,
       "txt_StrH"},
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
    // The focus moves once the click is over: no second box comes after it.
    HWND box = window.process.control(c.box);
    ASSERT_TRUE(testing::wait_Until([&] { return testing::focus_Of(window.form) == box; }))
        << c.name;
    EXPECT_EQ(testing::owned_Dialog(window.form, 0), nullptr) << c.name << ": a second box";
    std::size_t length = testing::text_Of(box).size();
    EXPECT_EQ(testing::selection_Of(box), (std::pair<std::size_t, std::size_t>{0, length}))
        << c.name;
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
  // A message box would hold the click.
  ASSERT_TRUE(testing::click_Through(start));
  EXPECT_EQ(testing::owned_Dialog(window.form, 0), nullptr);
  EXPECT_TRUE(IsWindowEnabled(start));
  EXPECT_EQ(testing::focus_Of(window.form), start);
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
  // Its first line: what follows may name the drawing's tags.
  EXPECT_EQ(shown->text.substr(0, shown->text.find(L'\n')), wide(messages::no_Attribute_Moved));
  EXPECT_EQ(testing::read_File(dir / "out.dxf"), drawing);
}

// A file that is no drawing, chosen by mistake, is refused by name, and no
// output is written.
TEST(Form1Window, RefusesAFileThatIsNoDrawing) {
  testing::TempDir dir;
  fs::path input = dir / "setup.exe";
  testing::write_File(input, std::string("MZ\x90\0\x03\0\0\0", 8));
  Window window;
  window.type("txt_Input", input.native());
  window.type("txt_Oname", (dir / "out.dxf").native());
  window.type("txt_Attname", L"NAME");
  window.click("cmd_Trn");
  auto shown = testing::take_Message_Box(window.form);
  ASSERT_TRUE(shown);
  // Its headline, then the file as typed.
  std::string_view message = messages::not_Dxf_Input;
  std::wstring headline = wide(message.substr(0, message.find('\n')));
  EXPECT_TRUE(shown->text.starts_with(headline + L"\n" + input.native() + L"\n"))
      << testing::utf8(shown->text);
  EXPECT_FALSE(fs::exists(dir / "out.dxf"));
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

// A name typed without an extension into the output's dialog, as Explorer
// hides extensions, is a drawing's name.
TEST(Form1Window, TheOutputDialogAddsTheDrawingsExtension) {
  testing::TempDir dir;
  Window window;
  window.click("cmd_Obr");
  HWND save = testing::owned_Dialog(window.form);
  ASSERT_NE(save, nullptr);
  testing::set_Text(testing::file_Name_Box(save), (dir / wide("図面")).native());
  testing::press(save, IDOK);
  fs::path expected = dir / wide("図面.dxf");
  EXPECT_TRUE(testing::wait_Until([&] { return window.text("txt_Oname") == expected.native(); }))
      << testing::text_Of(window.process.control("txt_Oname")).size();
}

// Both file dialogs offer DXF files first, chosen, and all files second.
TEST(Form1Window, TheFileDialogsOfferDrawingsFirst) {
  Window window;
  for (const char* button : {"cmd_Br", "cmd_Obr"}) {
    window.click(button);
    HWND dialog = testing::owned_Dialog(window.form);
    ASSERT_NE(dialog, nullptr) << button;
    HWND types = GetDlgItem(dialog, 0x470);  // cmb1, the file types
    ASSERT_NE(types, nullptr) << button;
    EXPECT_EQ(SendMessageW(types, CB_GETCOUNT, 0, 0), 2) << button;
    EXPECT_EQ(testing::text_Of(types), wide("DXF ファイル (*.dxf)")) << button;
    SendMessageW(types, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(testing::text_Of(types), wide("すべてのファイル (*)")) << button;
    testing::press(dialog, IDCANCEL);
    ASSERT_TRUE(testing::wait_Until([&] { return !IsWindow(dialog); })) << button;
    testing::settle(window.form);
  }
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

// Full-width digits, signs, point, E and space, as a Japanese input method
// types them, become ASCII in the number boxes as they are typed.
TEST(Form1Window, NumberBoxesTakeFullWidthTyping) {
  struct Case {
    const char* box;
    const wchar_t* typed;
    const wchar_t* shown;
  } cases[] = {
      {"txt_X", L"１０．５", L"10.5"}, {"txt_Y", L"－３", L"-3"},
      {"txt_Y", L"−３", L"-3"},        {"txt_StrH", L"＋１Ｅ３", L"+1E3"},
      {"txt_X", L"１ａ", L"1ａ"},      {"txt_Attname", L"図番１", L"図番１"},
      {"txt_X", L"５　", L"5 "},       {"txt_StrH", L"　２．５", L" 2.5"},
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
  // Comments, a few at a time, until the test has seen what it waits for;
  // a window that never shows it fails the test instead of hanging it.
  void feed_Until(const std::atomic<bool>& enough) {
    ULONGLONG limit = GetTickCount64() + 60000;
    while (!enough && GetTickCount64() < limit) {
      write(testing::dxf({"999", "comment"}));
      Sleep(10);  // the input's pace
    }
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

// Whether the window is still there and its run goes on.
bool running(Window& window) {
  return IsWindowVisible(window.form) && !IsWindowEnabled(window.process.control("cmd_Trn"));
}

// During a run the window paints and answers, keeps the focus off the
// boxes, and shows how far the run is once it has taken a second; the
// clicks and keys that come meanwhile are dropped, so there is no second
// run, and afterwards the focus is on the start button. The test looks at
// the window each time it answers, until it has seen the progress.
TEST(Form1Window, ARunAnswersButTakesNoInput) {
  testing::TempDir dir;
  SlowPipe pipe;
  Window window;
  start_Slow_Run(window, pipe, dir);
  HWND start = window.process.control("cmd_Trn");
  std::vector<HWND> boxes;
  for (const char* name : {"txt_Input", "txt_Oname", "txt_Attname", "txt_X", "txt_Y", "txt_StrH"})
    boxes.push_back(window.process.control(name));
  std::atomic<bool> all_Seen{false};
  std::thread feeder([&] { pipe.feed_Until(all_Seen); });
  bool input_Posted = false, progress = false, answered = true;
  HWND focus_In_A_Box = nullptr;
  while (!all_Seen) {
    DWORD_PTR ignored;
    answered = SendMessageTimeoutW(window.form, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored) != 0;
    if (!answered || !running(window)) break;
    HWND focus = testing::focus_Of(window.form);
    if (std::find(boxes.begin(), boxes.end(), focus) != boxes.end()) focus_In_A_Box = focus;
    progress = progress || shows_Progress(window.form);
    if (!input_Posted) {
      PostMessageW(start, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      PostMessageW(start, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
      PostMessageW(start, WM_KEYDOWN, VK_RETURN, 1);
      PostMessageW(window.process.control("txt_Attname"), WM_CHAR, L'X', 1);
      input_Posted = true;
    }
    // The run cannot end before the pipe does: what was posted meanwhile
    // meets the run, which drops it.
    all_Seen = progress && input_Posted;
  }
  all_Seen = true;
  feeder.join();
  pipe.write(kTail);
  pipe.end();
  ASSERT_TRUE(answered) << "no answer during the run";
  EXPECT_TRUE(progress);
  EXPECT_EQ(focus_In_A_Box, nullptr);
  // The click is over when the focus has come back to the button.
  ASSERT_TRUE(testing::wait_Until([&] { return testing::focus_Of(window.form) == start; }));
  EXPECT_TRUE(testing::wait_Until([&] { return !shows_Progress(window.form); }));
  // A second run would have found the pipe gone and said so.
  EXPECT_EQ(testing::owned_Dialog(window.form, 500), nullptr);
  EXPECT_EQ(window.text("txt_Attname"), L"T");
  EXPECT_NE(testing::read_File(dir / "out.dxf").find(" 10\r\n2\r\n"), std::string::npos);
}

// A request to close during a run, sent as the frame's close box and Alt+F4
// send it, is answered and held: the window closes at the run's end.
TEST(Form1Window, ACloseDuringARunWaitsForItsEnd) {
  testing::TempDir dir;
  SlowPipe pipe;
  Window window;
  start_Slow_Run(window, pipe, dir);
  std::atomic<bool> asked{false};
  std::thread feeder([&] { pipe.feed_Until(asked); });
  DWORD_PTR result = 1;
  bool answered =
      SendMessageTimeoutW(window.form, WM_CLOSE, 0, 0, SMTO_NORMAL, 30000, &result) != 0;
  bool held = running(window);
  asked = true;
  feeder.join();
  pipe.write(kTail);
  pipe.end();
  ASSERT_TRUE(answered) << "no answer during the run";
  EXPECT_TRUE(held);
  EXPECT_EQ(WaitForSingleObject(window.process.process(), 30000), WAIT_OBJECT_0);
  EXPECT_NE(testing::read_File(dir / "out.dxf").find(" 10\r\n2\r\n"), std::string::npos);
}

// Files dropped during a run are dropped with the run's other input: the
// boxes keep showing what the run was given, so that the next Enter never
// writes into a file dropped meanwhile.
TEST(Form1Window, ADropDuringARunIsDropped) {
  testing::TempDir dir;
  testing::write_File(dir / "dropped.dxf", "a drawing of the user's");
  SlowPipe pipe;
  Window window;
  start_Slow_Run(window, pipe, dir);
  std::atomic<bool> dropped{false};
  std::thread feeder([&] { pipe.feed_Until(dropped); });
  bool taken = true, during = true;
  for (const char* box : {"txt_Oname", "txt_Input"}) {
    RECT place = testing::place_Of(window.form, window.process.control(box));
    taken = taken && testing::drop_Files(window.process, {place.left + 3, place.top + 3},
                                         {(dir / "dropped.dxf").native()});
    during = during && running(window);
  }
  dropped = true;
  feeder.join();
  pipe.write(kTail);
  pipe.end();
  ASSERT_TRUE(taken) << "no answer during the run";
  EXPECT_TRUE(during);
  ASSERT_TRUE(testing::wait_Until([&] { return !running(window); }));
  EXPECT_EQ(window.text("txt_Input"), pipe.name());
  EXPECT_EQ(window.text("txt_Oname"), (dir / "out.dxf").native());
  EXPECT_EQ(testing::read_File(dir / "dropped.dxf"), "a drawing of the user's");
}

// The window's process ended in the middle of a run, once the new output is
// open, leaves nothing behind: the system removes the new output with the
// process.
TEST(Form1Window, AKilledRunLeavesTheFolderAsItWas) {
  testing::TempDir dir;
  testing::write_File(dir / "out.dxf", "previous output");
  SlowPipe pipe;
  Window window;
  start_Slow_Run(window, pipe, dir);
  auto names = [&] {
    std::vector<std::string> found;
    for (auto& entry : fs::directory_iterator(dir.path()))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  };
  // The new output, beside the old one until the run's end.
  ASSERT_TRUE(testing::wait_Until([&] { return names().size() == 2; }));
  TerminateProcess(window.process.process(), 1);
  WaitForSingleObject(window.process.process(), 30000);
  pipe.end();
  // Wine closes a killed process's files a moment after the process ended.
  testing::wait_Until([&] { return names().size() == 1; });
  EXPECT_EQ(names(), std::vector<std::string>{"out.dxf"});
  EXPECT_EQ(testing::read_File(dir / "out.dxf"), "previous output");
}

}  // namespace
}  // namespace zorve
