#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include "cli/console.h"

namespace zorve::cli {

namespace {

HANDLE handle(Stream stream) {
  return GetStdHandle(stream == Stream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool is_Console(HANDLE file) {
  DWORD mode;
  return GetConsoleMode(file, &mode) != 0;
}

std::string utf8_From(const wchar_t* wide) {
  int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string text(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  return text;
}

std::wstring wide_From(std::string_view text) {
  int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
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

bool is_Terminal(Stream stream) { return is_Console(handle(stream)); }

// A console shows characters whatever its code page; a file or a pipe gets
// the UTF-8 bytes.
bool write_Text(Stream stream, std::string_view text) {
  HANDLE file = handle(stream);
  if (is_Console(file)) {
    std::wstring wide = wide_From(text);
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
