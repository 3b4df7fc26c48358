#pragma once

// The Windows window: Form1 with the system's own controls, made from the
// table of ui/form1_table.h.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace zorve::win32 {

inline constexpr wchar_t form1_Class[] = L"ZORVE.Form1";

// A control's identifier: its place in the table, counted from 100.
int control_Id(std::string_view name);
// The name of the control with that identifier; empty for none.
std::string_view control_Name(int id);

// Registers the window's class and makes Form1, placed at the screen's
// centre and ready to show, the files the program was given (UTF-8) in its
// input box as the Open dialog would put them there; null when the system
// refused.
HWND create_Form1(HINSTANCE instance, const std::vector<std::string>& files);

// Hands the thread's messages on until the window closes, Tab, Shift+Tab
// and Enter moving and pressing as in a dialog; the program's exit code.
int run_Messages(HWND form);

}  // namespace zorve::win32
