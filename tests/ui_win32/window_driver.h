#pragma once

// Driving a window of another process with window messages, as a person
// would with the mouse and the keys, and reading what it shows.

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/wait_until.h"

namespace zorve::testing {

// A UTF-8 text as the window's wide characters.
inline std::wstring wide(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).native();
}

// zorve.exe, started with the files given to it, and closed with the test.
class Form1Process {
 public:
  explicit Form1Process(const std::filesystem::path& program,
                        const std::vector<std::wstring>& files = {});
  ~Form1Process();
  Form1Process(const Form1Process&) = delete;
  Form1Process& operator=(const Form1Process&) = delete;

  HWND form() const { return form_; }
  HANDLE process() const { return process_.hProcess; }
  HWND control(std::string_view name) const;

 private:
  PROCESS_INFORMATION process_{};
  HWND form_ = nullptr;
};

std::wstring text_Of(HWND window);
void set_Text(HWND window, const std::wstring& text);

// Clicks a button as the mouse does, without waiting for what follows.
void click(HWND button);

// Clicks a button and returns once what the click began is over: true, or
// false when it was not over within half a minute (a modal box waits).
bool click_Through(HWND button);

// A key pressed on the control that has the focus, without waiting for what
// it does.
void press_Key(HWND form, WORD key);

// The control that has the keyboard focus in the window's thread.
HWND focus_Of(HWND form);

// An edit box's selection: {first, end} in characters.
std::pair<std::size_t, std::size_t> selection_Of(HWND box);

// Returns once the window's thread has handled what was sent to it before,
// or waits in a modal box. What was posted may still wait in its queue.
void settle(HWND form);

std::string utf8(const std::wstring& text);

// A visible dialog box ("#32770") that the window owns: a message box or a
// file dialog; null when none opens within the time.
HWND owned_Dialog(HWND form, DWORD milliseconds = 10000);

struct MessageBoxSeen {
  std::wstring title;
  std::wstring text;
  bool icon = false;
  std::vector<std::wstring> buttons;  // the visible ones
};

// Reads the message box the window shows, and closes it with OK.
std::optional<MessageBoxSeen> take_Message_Box(HWND form);

// The box of a file dialog that holds the file's name.
HWND file_Name_Box(HWND dialog);

// Selects every item that a file dialog lists, as Ctrl+A in its list does;
// false when the list would not take more than one.
bool select_All(const Form1Process& process, HWND dialog);

// Presses a dialog's button by its identifier (IDOK, IDCANCEL).
void press(HWND dialog, int id);

// Drops files, as dragged from Explorer, at a point of the window's client
// area; true once the window has taken them.
bool drop_Files(const Form1Process& process, POINT at, const std::vector<std::wstring>& paths);
void drop_File(const Form1Process& process, POINT at, const std::wstring& path);

// Where a control lies in the window's client area.
RECT place_Of(HWND form, HWND control);

// Whether a one-line edit box shows the end of its text, and its first
// character.
bool shows_End(HWND box);
bool shows_Beginning(HWND box);

}  // namespace zorve::testing
