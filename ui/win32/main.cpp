// zorve.exe: the window of the attribute conversion, on Windows.

#include <windows.h>

#include "ui/win32/form1_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  HWND form = zorve::win32::create_Form1(instance);
  if (!form) return 1;
  ShowWindow(form, show);
  return zorve::win32::run_Messages(form);
}
