#include "ui/win32/dialogs.h"

#include <commdlg.h>
#include <shobjidl.h>

#include <filesystem>
#include <vector>

#include "conv/io/utf16.h"
#include "ui/form1_inputs.h"
#include "ui/form1_table.h"

namespace zorve::win32 {

namespace {

// What the Open dialog leaves in its buffer: one file's full path; or, when
// several were chosen, their folder and then each name, every part ended by
// a null and the last by a second one.
std::vector<std::string> chosen_Files(const std::vector<wchar_t>& buffer) {
  std::vector<std::wstring> parts;
  for (const wchar_t* part = buffer.data(); *part; part += parts.back().size() + 1)
    parts.emplace_back(part);
  if (parts.size() == 1) return {utf8_From(parts.front())};
  std::wstring folder = parts.front();
  // A drive's root ends in its separator already.
  if (!folder.ends_with(L'\\')) folder += L'\\';
  std::vector<std::string> files;
  for (std::size_t i = 1; i < parts.size(); ++i) files.push_back(utf8_From(folder + parts[i]));
  return files;
}

std::optional<std::string> file_Name_Dialog(HWND owner, form1::CommonDialog::Kind kind,
                                            const std::wstring& proposed) {
  // Room for a path in the long form, beyond 260 characters, or for the
  // names of a folder's thousands of drawings chosen at once; a choice that
  // would not fit would come back as a cancelled dialog.
  std::vector<wchar_t> name(1 << 20, L'\0');
  proposed.copy(name.data(), name.size() - 1);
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
  if (kind == form1::CommonDialog::Kind::open) {
    dialog.Flags |= OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    return form1::input_Box_Text(chosen_Files(name));
  }
  dialog.Flags |= OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  std::wstring extension = utf16_From(form1::drawing_Extension);
  dialog.lpstrDefExt = extension.c_str();
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  return utf8_From(name.data());
}

// Opens in the proposed folder.
std::optional<std::string> folder_Dialog(HWND owner, const std::wstring& proposed) {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&dialog))))
    return std::nullopt;
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR);
  IShellItem* folder = nullptr;
  if (std::filesystem::path(proposed).is_absolute() &&
      SUCCEEDED(SHCreateItemFromParsingName(proposed.c_str(), nullptr, IID_PPV_ARGS(&folder)))) {
    dialog->SetFolder(folder);
    folder->Release();
  }
  std::optional<std::string> chosen;
  IShellItem* result = nullptr;
  if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&result))) {
    PWSTR path = nullptr;
    if (SUCCEEDED(result->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
      chosen = utf8_From(path);
      CoTaskMemFree(path);
    }
    result->Release();
  }
  dialog->Release();
  return chosen;
}

}  // namespace

std::optional<std::string> file_Dialog(HWND owner, form1::CommonDialog::Kind kind,
                                       const std::string& proposed) {
  if (kind == form1::CommonDialog::Kind::folder) return folder_Dialog(owner, utf16_From(proposed));
  // Of several names, the first: the dialog's name box takes one.
  return file_Name_Dialog(owner, kind, utf16_From(form1::box_Names(proposed).front()));
}

void message_Box(HWND owner, std::string_view message) {
  MessageBoxW(owner, utf16_From(message).c_str(), utf16_From(form1::caption).c_str(), MB_OK);
}

}  // namespace zorve::win32
