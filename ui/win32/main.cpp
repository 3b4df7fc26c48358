// zorve.exe: the window of the attribute conversion, on Windows. Files given
// to it (dropped on its icon, sent to it, opened with it) are its input.

#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <string>
#include <vector>

#include "conv/io/utf16.h"
#include "ui/win32/form1_window.h"

namespace {

std::vector<std::string> given_Files() {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> files;
  for (int i = 1; args && i < count; ++i) files.push_back(zorve::utf8_From(args[i]));
  LocalFree(args);
  return files;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // The folder dialog is a COM object of this thread's.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  HWND form = zorve::win32::create_Form1(instance, given_Files());
  if (!form) return 1;
  ShowWindow(form, show);
  return zorve::win32::run_Messages(form);
}
