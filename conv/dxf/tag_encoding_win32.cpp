#include <windows.h>

#include <string>

#include "conv/dxf/tag_encoding.h"

namespace zorve {

std::optional<std::string> encode_Code_Page(std::string_view utf8, int code_page) {
  if (utf8.empty()) return std::string();
  int size = static_cast<int>(utf8.size());
  int wide_Size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (wide_Size == 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wide_Size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), wide_Size);
  // Without best fit, a character the code page lacks is not replaced by a
  // look-alike ("¥" by the backslash in cp932) but reported.
  auto page = static_cast<UINT>(code_page);
  BOOL defaulted = FALSE;
  int encoded_Size = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), wide_Size,
                                         nullptr, 0, nullptr, &defaulted);
  if (encoded_Size == 0 || defaulted) return std::nullopt;
  std::string encoded(static_cast<std::size_t>(encoded_Size), '\0');
  WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), wide_Size, encoded.data(),
                      encoded_Size, nullptr, &defaulted);
  if (defaulted) return std::nullopt;
  return encoded;
}

}  // namespace zorve
