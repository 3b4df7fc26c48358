#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include "cli/console.h"
#include "conv/io/utf16.h"

namespace zorve::cli {

namespace {

HANDLE handle(Stream stream) {
  return GetStdHandle(stream == Stream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool is_Console(HANDLE file) {
  DWORD mode;
  return GetConsoleMode(file, &mode) != 0;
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
