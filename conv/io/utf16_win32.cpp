#include <windows.h>

#include "conv/io/utf16.h"

namespace zorve {

std::wstring utf16_From(std::string_view utf8) {
  int size = static_cast<int>(utf8.size());
  int wide_Size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wide_Size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), wide_Size);
  return wide;
}

std::string utf8_From(std::wstring_view utf16) {
  int size = static_cast<int>(utf16.size());
  int narrow_Size =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(narrow_Size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), narrow_Size, nullptr, nullptr);
  return text;
}

}  // namespace zorve
