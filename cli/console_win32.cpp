#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <filesystem>

#include "cli/console.h"
#include "conv/io/utf16.h"
#include "conv/io/windows_name.h"

namespace zorve::cli {

namespace {

HANDLE handle(Stream stream) {
  return GetStdHandle(stream == Stream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool is_Console(HANDLE file) {
  DWORD mode;
  return GetConsoleMode(file, &mode) != 0;
}

// Where a name's last component starts: after its last slash, or after a
// drive's colon ("C:*.dxf").
std::size_t last_Component(std::string_view name) {
  std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string_view::npos) return slash + 1;
  return name.size() >= 2 && name[1] == ':' ? 2 : 0;
}

// In the order NTFS lists names in, letter case aside, on every file
// system (FAT lists them as they were made).
bool listed_Before(const std::wstring& a, const std::wstring& b) {
  int order = CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                   static_cast<int>(b.size()), TRUE);
  // Only a folder that tells letter case apart holds both.
  return order == CSTR_EQUAL ? a < b : order == CSTR_LESS_THAN;
}

}  // namespace

// The arguments as the system holds them, in UTF-16: the ones main() gets
// have passed through the ANSI code page, which loses what it cannot hold.
std::vector<std::string> arguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(utf8_From(wide[i]));
  LocalFree(wide);
  return args;
}

std::vector<std::string> files_Named_By(const std::string& operand) {
  std::size_t folder_End = last_Component(operand);
  if (operand.find_first_of("*?", folder_End) == std::string::npos) return {operand};
  // As typed, for Windows' own reading of a pattern ("*." matches the names
  // without an extension; a full path would have lost its dot), but in the
  // long form where the path is too long for the system to read otherwise.
  // A device's or a pipe's name is no folder to look in ("\\.\pipe\*").
  std::wstring pattern = utf16_From(operand);
  WindowsName name = windows_Name(std::filesystem::path(pattern));
  if (name.kind != WindowsName::Kind::file) return {operand};
  if (name.text.size() >= MAX_PATH) pattern = name.text;
  WIN32_FIND_DATAW found;
  HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return {operand};
  std::vector<std::wstring> names;
  do {
    // Folders, "." and ".." among them, are no drawings.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  if (names.empty()) return {operand};
  std::sort(names.begin(), names.end(), listed_Before);
  std::vector<std::string> files;
  for (const std::wstring& file : names)
    files.push_back(operand.substr(0, folder_End) + utf8_From(file));
  return files;
}

bool is_Terminal(Stream stream) { return is_Console(handle(stream)); }

// A console shows characters whatever its code page; a file or a pipe gets
// the UTF-8 bytes.
bool write_Text(Stream stream, std::string_view text) {
  HANDLE file = handle(stream);
  if (is_Console(file)) {
    std::wstring wide = utf16_From(text);
    DWORD written = 0;
    return WriteConsoleW(file, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) &&
           written == wide.size();
  }
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written == 0)
      return false;
    text.remove_prefix(written);
  }
  return true;
}

}  // namespace zorve::cli
