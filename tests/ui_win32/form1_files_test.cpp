// Files handed to zorve.exe as people hand them: given to the program (its
// icon, Send to, Open with), chosen in the Open dialog, dropped from
// Explorer; several of them converted by one click into a folder.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "conv/messages.h"
#include "support/conversion.h"
#include "support/process.h"
#include "window_driver.h"

namespace zorve {
namespace {

namespace fs = std::filesystem;
using testing::Form1Process;
using testing::wide;

// The input box's text for several files: each in double quotes, a blank
// between, as the file dialog writes a multiple choice.
std::wstring quoted(const std::vector<fs::path>& files) {
  std::wstring text;
  for (const fs::path& file : files)
    text += (text.empty() ? L"\"" : L" \"") + file.native() + L"\"";
  return text;
}

std::vector<std::wstring> natives(const std::vector<fs::path>& files) {
  std::vector<std::wstring> names;
  for (const fs::path& file : files) names.push_back(file.native());
  return names;
}

HWND box(const Form1Process& window, const char* name) { return window.control(name); }
std::wstring text(const Form1Process& window, const char* name) {
  return testing::text_Of(window.control(name));
}

void cancel(HWND form, HWND dialog) {
  testing::press(dialog, IDCANCEL);
  ASSERT_TRUE(testing::wait_Until([&] { return !IsWindow(dialog); }));
  testing::settle(form);
}

// Types a name into a dialog's name box and confirms it.
void choose(HWND dialog, const std::wstring& name) {
  testing::set_Text(testing::file_Name_Box(dialog), name);
  testing::press(dialog, IDOK);
}

// Chooses a folder with the output's browse button.
void choose_Output_Folder(const Form1Process& window, const fs::path& folder) {
  testing::click(window.control("cmd_Obr"));
  HWND dialog = testing::owned_Dialog(window.form());
  ASSERT_NE(dialog, nullptr);
  choose(dialog, folder.native());
  ASSERT_TRUE(testing::wait_Until([&] { return text(window, "txt_Oname") == folder.native(); }))
      << testing::utf8(text(window, "txt_Oname"));
}

// One file given to the program is its input as though chosen with the Open
// dialog: the Save As dialog then proposes it. Several fill the input box as
// the dialog's multiple choice does, and the output's browse button then
// chooses a folder.
TEST(Form1Files, FilesGivenToTheProgramAreItsInput) {
  testing::TempDir dir;
  fs::create_directory(dir / u8"図面 1");
  fs::path a = dir / u8"図面 1" / "a.dxf", b = dir / "b.dxf";
  testing::write_File(a, "  0\r\nEOF\r\n");
  testing::write_File(b, "  0\r\nEOF\r\n");
  {
    Form1Process window(ZORVE_WINDOW_EXE, {a.native()});
    EXPECT_EQ(text(window, "txt_Input"), a.native());
    testing::click(window.control("cmd_Obr"));
    HWND save = testing::owned_Dialog(window.form());
    ASSERT_NE(save, nullptr);
    std::wstring proposed = testing::text_Of(testing::file_Name_Box(save));
    cancel(window.form(), save);
    EXPECT_FALSE(proposed.empty());
    EXPECT_NE(a.native().find(proposed), std::wstring::npos) << testing::utf8(proposed);
  }
  Form1Process window(ZORVE_WINDOW_EXE, {a.native(), b.native()});
  EXPECT_EQ(text(window, "txt_Input"), quoted({a, b}));
  choose_Output_Folder(window, dir.path());
}

// Several files dropped anywhere on the window fill the input box, the only
// box that holds several; one file dropped on the output box still fills it.
TEST(Form1Files, SeveralDroppedFilesFillTheInputBox) {
  std::vector<fs::path> files{L"C:\\図面\\a 1.dxf", L"C:\\b.dxf", L"D:\\c.DXF"};
  for (const char* target : {"txt_Oname", "cmd_Obr", "txt_Input", "lbl_Att", "cmd_Trn"}) {
    Form1Process window(ZORVE_WINDOW_EXE);
    RECT place = testing::place_Of(window.form(), window.control(target));
    ASSERT_TRUE(testing::drop_Files(window, {place.left + 3, place.top + 3}, natives(files)));
    EXPECT_EQ(text(window, "txt_Input"), quoted(files)) << target;
    EXPECT_EQ(text(window, "txt_Oname"), L"") << target;
  }
}

// A path longer than its box shows its end, the file's name, wherever it
// came from: the program's arguments, a drop, the Open dialog.
TEST(Form1Files, ALongPathShowsItsEnd) {
  testing::TempDir dir;
  fs::path folder = dir / std::wstring(120, L'f');
  fs::create_directory(folder);
  fs::path file = folder / "drawing.dxf";
  testing::write_File(file, "  0\r\nEOF\r\n");
  auto shows_Its_End = [](HWND path_Box) {
    return testing::shows_End(path_Box) && !testing::shows_Beginning(path_Box);
  };
  {
    Form1Process window(ZORVE_WINDOW_EXE, {file.native()});
    EXPECT_TRUE(shows_Its_End(box(window, "txt_Input"))) << "given";
  }
  Form1Process window(ZORVE_WINDOW_EXE);
  for (const char* target : {"txt_Oname", "txt_Input"}) {
    RECT place = testing::place_Of(window.form(), window.control(target));
    ASSERT_TRUE(testing::drop_Files(window, {place.left + 3, place.top + 3}, {file.native()}));
    EXPECT_TRUE(shows_Its_End(box(window, target))) << "dropped on " << target;
  }
  testing::set_Text(box(window, "txt_Input"), L"");
  testing::click(window.control("cmd_Br"));
  HWND open = testing::owned_Dialog(window.form());
  ASSERT_NE(open, nullptr);
  choose(open, file.native());
  ASSERT_TRUE(testing::wait_Until([&] { return text(window, "txt_Input") == file.native(); }));
  EXPECT_TRUE(shows_Its_End(box(window, "txt_Input"))) << "chosen";
}

// Drawings of a batch: converted, with no attribute of the tag, no drawing
// at all, converted; what fails or matches nothing stands in the middle.
struct BatchFolder {
  testing::TempDir dir;
  fs::path drawings = dir / "drawings";
  std::vector<fs::path> inputs{drawings / "a.dxf", drawings / "b.dxf", drawings / "c.dxf",
                               drawings / u8"図面d.dxf"};
  fs::path window_Out = dir / "window";
  fs::path cli_Out = dir / "cli";

  BatchFolder() {
    fs::create_directory(drawings);
    std::string moved = testing::dxf({"  0", "ATTRIB", " 10", "1", " 20", "1", " 40", "1", "  2",
                                      "T", " 70", "     0", "  0", "EOF"});
    testing::write_File(inputs[0], moved);
    testing::write_File(inputs[1], testing::dxf({"  0", "ATTRIB", " 10", "1", "  2", "OTHER", " 70",
                                                 "     0", "  0", "EOF"}));
    testing::write_File(inputs[2], std::string("MZ\x90\0\x03\0\0\0", 8));
    testing::write_File(inputs[3], moved);
    fs::create_directory(window_Out);
    fs::create_directory(cli_Out);
  }
};

// The one message at the batch's end.
std::wstring batch_Message() {
  using messages::filled;
  std::string_view not_Dxf = messages::not_Dxf_Input;
  std::string text =
      filled(messages::files_Converted, {{"count", "3"}}) + "\n" +
      filled(messages::files_Not_Converted, {{"count", "1"}}) + "\n\n" +
      std::string(messages::unmatched_Drawings) + "\n" +
      filled(messages::drawing_Line,
             {{"file", "b.dxf"},
              {"what", filled(messages::tag_Count, {{"tag", "OTHER"}, {"count", "1"}})}}) +
      "\n\n" + std::string(messages::failed_Drawings) + "\n" +
      filled(messages::drawing_Line,
             {{"file", "c.dxf"},
              {"what", std::string(not_Dxf.substr(0, not_Dxf.find('\n'))) + " " +
                           std::string(not_Dxf.substr(not_Dxf.rfind('\n') + 1))}});
  return wide(text);
}

// What is in a folder, each file's name and bytes.
std::vector<std::pair<std::string, std::string>> contents(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> found;
  for (const std::string& name : testing::entries(folder))
    found.emplace_back(name, testing::read_File(folder / fs::path(wide(name))));
  return found;
}

enum class Given { as_Arguments, in_The_Open_Dialog, dropped };

// The inputs into the window, the way the user gives them.
void give_Inputs(Given given, const BatchFolder& batch, const Form1Process& window) {
  switch (given) {
    case Given::as_Arguments:
      break;
    case Given::in_The_Open_Dialog: {
      testing::click(window.control("cmd_Br"));
      HWND open = testing::owned_Dialog(window.form());
      ASSERT_NE(open, nullptr);
      // Into the drawings' folder, where every file is chosen.
      choose(open, batch.drawings.native());
      ASSERT_TRUE(testing::wait_Until(
          [&] { return testing::text_Of(testing::file_Name_Box(open)).empty(); }));
      ASSERT_TRUE(testing::select_All(window, open));
      ASSERT_TRUE(testing::wait_Until(
          [&] { return testing::text_Of(testing::file_Name_Box(open)).starts_with(L"\""); }));
      testing::press(open, IDOK);
      break;
    }
    case Given::dropped: {
      RECT place = testing::place_Of(window.form(), window.control("txt_Input"));
      ASSERT_TRUE(
          testing::drop_Files(window, {place.left + 3, place.top + 3}, natives(batch.inputs)));
      break;
    }
  }
  ASSERT_TRUE(testing::wait_Until([&] {
    return text(window, "txt_Input") == quoted(batch.inputs);
  })) << testing::utf8(text(window, "txt_Input"));
}

// A batch given each way converts every drawing it can into the folder,
// exactly as zorve-cli does, and says once at its end what became of each.
TEST(Form1Files, ABatchConvertsAsTheCommandLineDoes) {
  for (Given given : {Given::as_Arguments, Given::in_The_Open_Dialog, Given::dropped}) {
    SCOPED_TRACE(static_cast<int>(given));
    BatchFolder batch;
    std::vector<std::wstring> arguments;
    if (given == Given::as_Arguments) arguments = natives(batch.inputs);
    Form1Process window(ZORVE_WINDOW_EXE, arguments);
    ASSERT_NO_FATAL_FAILURE(give_Inputs(given, batch, window));
    choose_Output_Folder(window, batch.window_Out);
    testing::set_Text(box(window, "txt_Attname"), L"T");
    testing::set_Text(box(window, "txt_X"), L"10");
    testing::set_Text(box(window, "txt_Y"), L"-5");
    testing::set_Text(box(window, "txt_StrH"), L"3");
    testing::click(window.control("cmd_Trn"));
    auto shown = testing::take_Message_Box(window.form());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, batch_Message()) << testing::utf8(shown->text);
    EXPECT_EQ(shown->title, L"ZORVE");
    EXPECT_FALSE(shown->icon);
    HWND start = window.control("cmd_Trn");
    ASSERT_TRUE(testing::wait_Until([&] { return testing::focus_Of(window.form()) == start; }));
    EXPECT_EQ(testing::owned_Dialog(window.form(), 0), nullptr) << "a second box";

    std::vector<std::string> cli{
        "--tag", "T",        "--dx", "10",        "--dy",
        "-5",    "--height", "3",    "--out-dir", testing::utf8(batch.cli_Out.native())};
    for (const fs::path& input : batch.inputs) cli.push_back(testing::utf8(input.native()));
    // 2: a file was not converted.
    EXPECT_EQ(
        testing::run_Process(ZORVE_CLI_EXE, cli, {batch.dir / "cli.out", batch.dir / "cli.err"}), 2)
        << testing::read_File(batch.dir / "cli.err");
    std::vector<std::pair<std::string, std::string>> written = contents(batch.window_Out);
    EXPECT_EQ(written.size(), 3u);
    EXPECT_EQ(written, contents(batch.cli_Out));
  }
}

}  // namespace
}  // namespace zorve
