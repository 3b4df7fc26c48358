#include "conv/dxf/tag_encoding.h"

#include <iconv.h>

#include <string>

namespace zorve {

std::optional<std::string> encode_Code_Page(std::string_view utf8, int code_page) {
  std::string name = "CP" + std::to_string(code_page);
  iconv_t cd = iconv_open(name.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

  // No code page takes more than two bytes for a character UTF-8 spells in one.
  std::string out(utf8.size() * 2, '\0');
  char* in_ptr = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  std::size_t converted = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  if (converted != static_cast<std::size_t>(-1))
    converted = iconv(cd, nullptr, nullptr, &out_ptr, &out_left);  // end any shift state
  iconv_close(cd);
  if (converted == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace zorve
