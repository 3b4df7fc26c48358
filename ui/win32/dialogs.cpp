#include "ui/win32/dialogs.h"

#include <commdlg.h>

#include <vector>

#include "conv/io/utf16.h"
#include "ui/form1_table.h"

namespace zorve::win32 {

std::optional<std::string> file_Dialog(HWND owner, form1::CommonDialog::Kind kind,
                                       const std::string& proposed) {
  // Room for a path in the long form, beyond 260 characters.
  std::vector<wchar_t> name(32768, L'\0');
  std::wstring start = utf16_From(proposed);
  start.copy(name.data(), name.size() - 1);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  // No title or initial folder: the standard titles. The working folder
  // stays, against which typed names are read.
  std::wstring filter = utf16_From(form1::windows_Filter());
  dialog.lpstrFilter = filter.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  bool chosen;
  if (kind == form1::CommonDialog::Kind::open) {
    dialog.Flags |= OFN_FILEMUSTEXIST;
    chosen = GetOpenFileNameW(&dialog) != 0;
  } else {
    dialog.Flags |= OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    chosen = GetSaveFileNameW(&dialog) != 0;
  }
  if (!chosen) return std::nullopt;
  return utf8_From(name.data());
}

void message_Box(HWND owner, std::string_view message) {
  MessageBoxW(owner, utf16_From(message).c_str(), utf16_From(form1::caption).c_str(), MB_OK);
}

}  // namespace zorve::win32
