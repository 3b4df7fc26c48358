#include "window_driver.h"

#include <commctrl.h>
#include <shlobj.h>

#include <stdexcept>

#include "ui/win32/form1_window.h"

namespace zorve::testing {

namespace {

std::wstring class_Of(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

}  // namespace

Form1Process::Form1Process(const std::filesystem::path& program,
                           const std::vector<std::wstring>& files) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring command = L"\"" + program.native() + L"\"";
  for (const std::wstring& file : files) command += L" \"" + file + L"\"";
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process_))
    throw std::runtime_error("cannot start zorve.exe");
  WaitForInputIdle(process_.hProcess, 10000);
  wait_Until([&] {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, win32::form1_Class, nullptr))) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == process_.dwProcessId && IsWindowVisible(window)) {
        form_ = window;
        return true;
      }
    }
    return false;
  });
  if (!form_) throw std::runtime_error("zorve.exe shows no window");
}

Form1Process::~Form1Process() {
  if (form_) PostMessageW(form_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
    TerminateProcess(process_.hProcess, 1);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND Form1Process::control(std::string_view name) const {
  return GetDlgItem(form_, win32::control_Id(name));
}

std::wstring text_Of(HWND window) {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
  std::wstring text(length + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &got);
  text.resize(got);
  return text;
}

void set_Text(HWND window, const std::wstring& text) {
  SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                      SMTO_ABORTIFHUNG, 5000, nullptr);
}

// Posted, not sent: what it starts may open a modal box, which would hold a
// sent message until it closes.
void click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

// Sent: the answer comes when the button's owner has done with the click.
bool click_Through(HWND button) {
  return SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, 30000, nullptr) != 0;
}

void press_Key(HWND form, WORD key) {
  HWND target = focus_Of(form);
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

HWND focus_Of(HWND form) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info);
  return info.hwndFocus;
}

// The answer holds both ends, as EM_GETSEL gives them to another process.
std::pair<std::size_t, std::size_t> selection_Of(HWND box) {
  DWORD_PTR both = 0;
  SendMessageTimeoutW(box, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &both);
  return {LOWORD(both), HIWORD(both)};
}

void settle(HWND form) { SendMessageTimeoutW(form, WM_NULL, 0, 0, 0, 20000, nullptr); }

std::string utf8(const std::wstring& text) {
  std::u8string bytes = std::filesystem::path(text).u8string();
  return {bytes.begin(), bytes.end()};
}

namespace {

struct DialogSearch {
  HWND owner;
  HWND found = nullptr;
};

BOOL CALLBACK find_Owned_Dialog(HWND window, LPARAM state) {
  auto* search = reinterpret_cast<DialogSearch*>(state);
  if (class_Of(window) != L"#32770" || GetWindow(window, GW_OWNER) != search->owner ||
      !IsWindowVisible(window))
    return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

HWND owned_Dialog(HWND form, DWORD milliseconds) {
  DialogSearch search{form};
  DWORD start = GetTickCount();
  do {
    EnumThreadWindows(GetWindowThreadProcessId(form, nullptr), find_Owned_Dialog,
                      reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    Sleep(10);
  } while (GetTickCount() - start < milliseconds);
  return nullptr;
}

namespace {

BOOL CALLBACK read_Message_Box_Part(HWND child, LPARAM state) {
  auto* seen = reinterpret_cast<MessageBoxSeen*>(state);
  if (!IsWindowVisible(child)) return TRUE;
  LONG style = GetWindowLongW(child, GWL_STYLE);
  if (class_Of(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON &&
      SendMessageW(child, STM_GETICON, 0, 0))
    seen->icon = true;
  if (class_Of(child) == L"Button") seen->buttons.push_back(text_Of(child));
  return TRUE;
}

}  // namespace

std::optional<MessageBoxSeen> take_Message_Box(HWND form) {
  HWND box = owned_Dialog(form);
  if (!box) return std::nullopt;
  MessageBoxSeen seen;
  seen.title = text_Of(box);
  // The text of a message box is its control 0xFFFF, on Windows and in Wine.
  seen.text = text_Of(GetDlgItem(box, 0xFFFF));
  EnumChildWindows(box, read_Message_Box_Part, reinterpret_cast<LPARAM>(&seen));
  press(box, IDOK);
  wait_Until([&] { return !IsWindow(box); });
  settle(form);
  return seen;
}

namespace {

BOOL CALLBACK find_File_Name_Combo(HWND child, LPARAM state) {
  if (GetDlgCtrlID(child) != 0x47C) return TRUE;
  *reinterpret_cast<HWND*>(state) = child;
  return FALSE;
}

}  // namespace

// The file name box is control cmb13 (0x47C) somewhere below the dialog,
// an edit box inside a combo box; the old dialogs' is edt1 (0x480).
HWND file_Name_Box(HWND dialog) {
  HWND found = nullptr;
  EnumChildWindows(dialog, find_File_Name_Combo, reinterpret_cast<LPARAM>(&found));
  while (found && class_Of(found) != L"Edit")
    found = FindWindowExW(found, nullptr, nullptr, nullptr);
  return found ? found : GetDlgItem(dialog, 0x480);
}

namespace {

BOOL CALLBACK find_List(HWND child, LPARAM state) {
  if (class_Of(child) != L"SysListView32") return TRUE;
  *reinterpret_cast<HWND*>(state) = child;
  return FALSE;
}

}  // namespace

// The list's item -1 stands for all of them; the item's state is read in
// the list's process, where a block of its own is written.
bool select_All(const Form1Process& process, HWND dialog) {
  HWND list = nullptr;
  EnumChildWindows(dialog, find_List, reinterpret_cast<LPARAM>(&list));
  if (!list) return false;
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  item.state = LVIS_SELECTED;
  void* remote = VirtualAllocEx(process.process(), nullptr, sizeof item, MEM_COMMIT | MEM_RESERVE,
                                PAGE_READWRITE);
  WriteProcessMemory(process.process(), remote, &item, sizeof item, nullptr);
  DWORD_PTR selected = 0;
  SendMessageTimeoutW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000, &selected);
  VirtualFreeEx(process.process(), remote, 0, MEM_RELEASE);
  return selected != 0;
}

void press(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// A drop hands the window a DROPFILES block, the paths after it each ended
// by a null and the last by a second one; a block of its own is written
// into the window's process, where the window reads it.
bool drop_Files(const Form1Process& process, POINT at, const std::vector<std::wstring>& paths) {
  std::wstring names;
  for (const std::wstring& path : paths) names += path + L'\0';
  names += L'\0';
  std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  std::vector<char> block(size, 0);
  auto* header = reinterpret_cast<DROPFILES*>(block.data());
  header->pFiles = sizeof(DROPFILES);
  header->pt = at;
  header->fNC = FALSE;
  header->fWide = TRUE;
  names.copy(reinterpret_cast<wchar_t*>(block.data() + sizeof(DROPFILES)), names.size());
  void* remote =
      VirtualAllocEx(process.process(), nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  WriteProcessMemory(process.process(), remote, block.data(), size, nullptr);
  return SendMessageTimeoutW(process.form(), WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0,
                             SMTO_ABORTIFHUNG, 10000, nullptr) != 0;
}

void drop_File(const Form1Process& process, POINT at, const std::wstring& path) {
  drop_Files(process, at, {path});
}

RECT place_Of(HWND form, HWND control) {
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// A one-line box answers EM_GETFIRSTVISIBLELINE with its first visible
// character, and EM_POSFROMCHAR with where a character begins in the box.
bool shows_End(HWND box) {
  DWORD_PTR length = 0, at = 0;
  SendMessageTimeoutW(box, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
  if (length == 0) return true;
  SendMessageTimeoutW(box, EM_POSFROMCHAR, length - 1, 0, SMTO_ABORTIFHUNG, 5000, &at);
  auto x = static_cast<short>(LOWORD(at));
  RECT client;
  GetClientRect(box, &client);
  return x >= 0 && x < client.right;
}

bool shows_Beginning(HWND box) {
  DWORD_PTR first = 0;
  SendMessageTimeoutW(box, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_ABORTIFHUNG, 5000, &first);
  return first == 0;
}

}  // namespace zorve::testing
