#include "ui/win32/form1_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conv/io/utf16.h"
#include "ui/form1_events.h"
#include "ui/form1_inputs.h"
#include "ui/form1_run.h"
#include "ui/form1_table.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/layout.h"

namespace zorve::win32 {

namespace {

constexpr int kFirstControlId = 100;
// Fixed in size: no sizing border and no maximise button.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_ACCEPTFILES;
constexpr int kIconId = 1;
// Asks the window to turn a number box's full-width typing into ASCII.
constexpr UINT kTakeNumber = WM_APP + 1;

// The table's entry of the control of that name; null for none.
const form1::Control* table_Entry(std::string_view name) {
  for (const form1::Control& control : form1::controls)
    if (control.name == name) return &control;
  return nullptr;
}

bool is_Number_Box(int id) {
  const form1::Control* entry = table_Entry(control_Name(id));
  return entry && entry->number;
}

class Form1 final : private form1::RunView {
 public:
  explicit Form1(HWND window)
      : hwnd_(window), Cdg_([window](form1::CommonDialog::Kind kind, const std::string& proposed) {
          return file_Dialog(window, kind, proposed);
        }) {}
  ~Form1() {
    if (font_) DeleteObject(font_);
  }

  LRESULT handle(UINT message, WPARAM w, LPARAM l);

 private:
  HWND control(std::string_view name) const { return GetDlgItem(hwnd_, control_Id(name)); }
  std::string text_Of(std::string_view name) const;
  void set_Text(std::string_view name, const std::string& text);
  void show_Path(std::string_view name, const std::string& path);

  void create_Controls();
  void lay_Out(UINT dpi);
  void Load();
  void take_Files(const std::vector<std::string>& files);
  void centre_Labels();
  void set_Lbl_cnt(HWND ctl_A, HWND ctl_B);
  void centre_Frame();
  void cmd_Br_Click();
  void cmd_Obr_Click();
  void cmd_Trn_Click();
  void drop(HDROP files);

  // What the run tells the window.
  void show_Message(std::string_view message) override { message_Box(hwnd_, message); }
  void show_Running(bool running) override;
  void answer_System() override;
  void repaint_Strip() override;
  void focus_On(std::string_view control) override;
  void close_Later() override { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

  RECT progress_Strip() const;
  void paint();
  void take_Number(std::string_view name);

  HWND hwnd_;
  HFONT font_ = nullptr;
  form1::CommonDialog Cdg_;
  HWND last_Focus_ = nullptr;  // given back when the window is active again
  form1::RunState run_{*this};
};

bool is_Input(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

// A click on the frame's close box, or Alt+F4: a request to close, though
// it comes as input.
bool asks_To_Close(const MSG& message) {
  bool close_Box = (message.message == WM_NCLBUTTONUP || message.message == WM_NCLBUTTONDOWN) &&
                   message.wParam == HTCLOSE;
  return close_Box || (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4);
}

RECT client_Rect_Of(HWND child, HWND parent) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::string Form1::text_Of(std::string_view name) const {
  HWND box = control(name);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return utf8_From(text);
}

void Form1::set_Text(std::string_view name, const std::string& text) {
  SetWindowTextW(control(name), utf16_From(text).c_str());
}

// A path box scrolled to the path's end: the file's name shows, where a
// long path's beginning would hide it.
void Form1::show_Path(std::string_view name, const std::string& path) {
  set_Text(name, path);
  HWND box = control(name);
  int end = GetWindowTextLengthW(box);
  SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

// In the order of the tab indexes, which is the order Tab follows.
void Form1::create_Controls() {
  std::vector<const form1::Control*> order;
  for (const form1::Control& control : form1::controls) order.push_back(&control);
  std::stable_sort(order.begin(), order.end(),
                   [](auto* a, auto* b) { return a->tab_Index < b->tab_Index; });
  auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE));
  for (const form1::Control* control : order) {
    const wchar_t* type = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD ex_Style = 0;
    switch (control->kind) {
      case form1::Kind::label:
        style |= SS_LEFT | SS_NOPREFIX;
        break;
      case form1::Kind::note:
        style |= SS_LEFT | SS_NOPREFIX | WS_BORDER;
        break;
      case form1::Kind::text_Box:
        type = L"EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL;
        ex_Style = WS_EX_CLIENTEDGE;
        break;
      case form1::Kind::button:
        type = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    }
    CreateWindowExW(ex_Style, type, utf16_From(control->text).c_str(), style, 0, 0, 0, 0, hwnd_,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_Id(control->name))),
                    instance, nullptr);
  }
  last_Focus_ = control(form1::input_Box);
}

// Every control at the table's place for the resolution, in the font that
// shows every caption whole there, and the window around them.
void Form1::lay_Out(UINT dpi) {
  HFONT font = form1_Font(dpi);
  HDC dc = GetDC(hwnd_);
  HGDIOBJ previous = SelectObject(dc, font);
  for (const form1::Control& table_Control : form1::controls) {
    HWND child = control(table_Control.name);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT rect = table_Rect(table_Control, dpi, dc);
    SetWindowPos(child, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SelectObject(dc, previous);
  ReleaseDC(hwnd_, dc);
  if (font_) DeleteObject(font_);
  font_ = font;
  RECT frame{0, 0, form1::pixels(form1::client_Width, static_cast<int>(dpi)),
             form1::pixels(form1::client_Height, static_cast<int>(dpi))};
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi);
  SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Form1::Load() {
  centre_Frame();
  centre_Labels();
}

void Form1::centre_Labels() {
  for (const form1::Centring& pair : form1::centred_Labels)
    set_Lbl_cnt(control(pair.box), control(pair.label));
}

// Centres the label ctl_B vertically on the text box ctl_A; only its top moves.
void Form1::set_Lbl_cnt(HWND ctl_A, HWND ctl_B) {
  RECT a = client_Rect_Of(ctl_A, hwnd_);
  RECT b = client_Rect_Of(ctl_B, hwnd_);
  int top = form1::set_Lbl_cnt(a.top, a.bottom - a.top, b.bottom - b.top);
  SetWindowPos(ctl_B, nullptr, b.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The outer frame, title bar included, on the whole screen, not only the
// part that the taskbar leaves free.
void Form1::centre_Frame() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& screen = monitor.rcMonitor;
  RECT frame;
  GetWindowRect(hwnd_, &frame);
  form1::Point place = form1::centred_Frame({screen.left, screen.top}, screen.right - screen.left,
                                            screen.bottom - screen.top, frame.right - frame.left,
                                            frame.bottom - frame.top);
  SetWindowPos(hwnd_, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The files the program was given, as though chosen with the Open dialog.
void Form1::take_Files(const std::vector<std::string>& files) {
  Cdg_.FileName = form1::input_Box_Text(files);
  show_Path(form1::input_Box, Cdg_.FileName);
}

// A cancelled dialog leaves the box as it was, typed text included.
void Form1::cmd_Br_Click() {
  if (Cdg_.ShowOpen()) show_Path(form1::input_Box, Cdg_.FileName);
}

void Form1::cmd_Obr_Click() {
  bool chosen =
      form1::output_Is_Folder(text_Of(form1::input_Box)) ? Cdg_.ShowFolder() : Cdg_.ShowSave();
  if (chosen) show_Path(form1::output_Box, Cdg_.FileName);
}

void Form1::cmd_Trn_Click() {
  run_.cmd_Trn_Click([this](std::string_view name) { return text_Of(name); });
}

void Form1::show_Running(bool running) {
  EnableWindow(control(form1::start_Button), !running);
  // The run holds the window's thread; the cursor is what shows it working.
  SetCursor(LoadCursorW(nullptr, running ? IDC_WAIT : IDC_ARROW));
}

// Hands on what the system asks of the window (painting, its own messages,
// a request to close) and drops what the user typed or clicked.
void Form1::answer_System() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the message loop, later
      return;
    }
    if (!is_Input(message.message))
      DispatchMessageW(&message);
    else if (asks_To_Close(message))
      run_.close_Requested();
  }
}

void Form1::repaint_Strip() {
  RECT strip = progress_Strip();
  InvalidateRect(hwnd_, &strip, TRUE);
}

void Form1::focus_On(std::string_view name) {
  HWND target = name.empty() ? hwnd_ : control(name);
  SetFocus(target);
  const form1::Control* entry = table_Entry(name);
  if (entry && entry->kind == form1::Kind::text_Box) SendMessageW(target, EM_SETSEL, 0, -1);
  last_Focus_ = target;
}

RECT Form1::progress_Strip() const {
  RECT client;
  GetClientRect(hwnd_, &client);
  UINT dpi = GetDpiForWindow(hwnd_);
  int top = form1::pixels(form1::progress_Strip_Top, static_cast<int>(dpi));
  return {0, top, client.right,
          top + form1::pixels(form1::progress_Strip_Height, static_cast<int>(dpi))};
}

void Form1::paint() {
  PAINTSTRUCT painting;
  HDC dc = BeginPaint(hwnd_, &painting);
  RECT strip = progress_Strip();
  form1::StripPart part = run_.strip_Part(strip.right - strip.left);
  if (part.right > part.left) {
    RECT done{strip.left + part.left, strip.top, strip.left + part.right, strip.bottom};
    FillRect(dc, &done, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  EndPaint(hwnd_, &painting);
}

// What a Japanese input method types into a number box becomes ASCII as it
// is typed; each character stays one, so the selection keeps its place.
void Form1::take_Number(std::string_view name) {
  std::string typed = text_Of(name);
  std::string ascii = form1::ascii_Number_Text(typed);
  if (ascii == typed) return;
  DWORD first = 0, last = 0;
  HWND box = control(name);
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  set_Text(name, ascii);
  SendMessageW(box, EM_SETSEL, first, last);
}

// Files dragged from Explorer fill the box that drop_Target names. The run
// drops them, as it drops a click: the boxes show what the run was given.
void Form1::drop(HDROP files) {
  UINT count = run_.running() ? 0 : DragQueryFileW(files, 0xFFFFFFFF, nullptr, 0);
  std::vector<std::string> paths;
  for (UINT i = 0; i < count; ++i) {
    std::wstring path(DragQueryFileW(files, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(files, i, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(utf8_From(path));
  }
  if (!paths.empty()) {
    POINT at{};
    DragQueryPoint(files, &at);
    HWND target = ChildWindowFromPointEx(hwnd_, at, CWP_SKIPINVISIBLE);
    show_Path(form1::drop_Target(control_Name(GetDlgCtrlID(target)), paths.size()),
              form1::input_Box_Text(paths));
  }
  DragFinish(files);
}

LRESULT Form1::handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CREATE: {
      create_Controls();
      lay_Out(GetDpiForWindow(hwnd_));
      Load();
      const auto* files = static_cast<const std::vector<std::string>*>(
          reinterpret_cast<const CREATESTRUCTW*>(l)->lpCreateParams);
      if (!files->empty()) take_Files(*files);
      return 0;
    }
    case WM_ACTIVATE:
      // A window that is no dialog gets its focus back by hand.
      if (LOWORD(w) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus)) last_Focus_ = focus;
      } else if (last_Focus_) {
        SetFocus(last_Focus_);
        return 0;
      }
      break;
    case DM_GETDEFID: {
      // Enter, which IsDialogMessage takes, presses the button that has the
      // focus, however it got there.
      HWND focus = GetFocus();
      if (focus &&
          (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
      return 0;
    }
    case WM_COMMAND: {
      int id = LOWORD(w);
      if (HIWORD(w) == BN_CLICKED) {
        if (id == control_Id(form1::open_Button)) cmd_Br_Click();
        if (id == control_Id(form1::save_Button)) cmd_Obr_Click();
        if (id == control_Id(form1::start_Button)) cmd_Trn_Click();
      }
      // Changed once the edit box has done with the key it is handling.
      if (HIWORD(w) == EN_CHANGE && is_Number_Box(id)) PostMessageW(hwnd_, kTakeNumber, id, 0);
      return 0;
    }
    case kTakeNumber:
      take_Number(control_Name(static_cast<int>(w)));
      return 0;
    case WM_PAINT:
      paint();
      return 0;
    case WM_CLOSE:
      if (!run_.close_Requested()) return 0;
      break;
    case WM_CTLCOLORSTATIC:
      // Labels show the window's face through them.
      SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_SETCURSOR:
      if (run_.running()) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_DROPFILES:
      drop(reinterpret_cast<HDROP>(w));
      return 0;
    case WM_DPICHANGED: {
      lay_Out(HIWORD(w));
      centre_Labels();
      const RECT* suggested = reinterpret_cast<const RECT*>(l);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd_, message, w, l);
}

LRESULT CALLBACK form1_Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Form1(window)));
  auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(window, message, w, l);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete form;
    return DefWindowProcW(window, message, w, l);
  }
  return form->handle(message, w, l);
}

}  // namespace

int control_Id(std::string_view name) {
  for (std::size_t i = 0; i < std::size(form1::controls); ++i)
    if (form1::controls[i].name == name) return kFirstControlId + static_cast<int>(i);
  return 0;
}

std::string_view control_Name(int id) {
  auto index = static_cast<std::size_t>(id - kFirstControlId);
  return index < std::size(form1::controls) ? form1::controls[index].name : std::string_view();
}

HWND create_Form1(HINSTANCE instance, const std::vector<std::string>& files) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = form1_Procedure;
  type.hInstance = instance;
  type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = form1_Class;
  if (!RegisterClassExW(&type) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  HWND form = CreateWindowExW(kExStyle, form1_Class, utf16_From(form1::caption).c_str(), kStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance,
                              const_cast<std::vector<std::string>*>(&files));
  if (form) DragAcceptFiles(form, TRUE);
  return form;
}

int run_Messages(HWND form) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace zorve::win32
