#pragma once

// The system's own modal boxes, owned by the window.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "ui/form1_events.h"

namespace zorve::win32 {

// The Open or the Save As dialog, proposing a name: DXF files listed, then
// all files; the standard titles; Save As asking before it replaces a file.
// The chosen name, or nothing when the dialog was cancelled.
std::optional<std::string> file_Dialog(HWND owner, form1::CommonDialog::Kind kind,
                                       const std::string& proposed);

// A message with an OK button only, no icon, and the window's title.
void message_Box(HWND owner, std::string_view message);

}  // namespace zorve::win32
