#pragma once

// The system's own modal boxes, owned by the window.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "ui/form1_events.h"

namespace zorve::win32 {

// The Open, the Save As or the folder dialog, proposing a name (the first,
// of several) or a folder: DXF files listed, then all files; the standard
// titles; the Open dialog taking several files, and Save As asking before it
// replaces a file. The chosen name, several as the input box shows them, or
// nothing when the dialog was cancelled.
std::optional<std::string> file_Dialog(HWND owner, form1::CommonDialog::Kind kind,
                                       const std::string& proposed);

// A message with an OK button only, no icon, and the window's title.
void message_Box(HWND owner, std::string_view message);

}  // namespace zorve::win32
