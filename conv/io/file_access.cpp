#include "conv/io/file_access.h"

#include <random>
#include <string>

#include "conv/utf8.h"

namespace zorve {

std::filesystem::path path_From_Utf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::filesystem::path temporary_Output_Name(const std::filesystem::path& folder) {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  std::string name = ".~zorve-";
  for (int i = 0; i < 8; ++i) name += letters[pick(device)];
  return folder / (name + ".tmp");
}

std::string shown_Name(std::string_view path) {
  if (path == standard_Input_Name || path == standard_Output_Name) return "-";
  std::string quoted = "$'";
  bool plain = true;
  for (std::size_t p = 0; p < path.size();) {
    std::size_t start = p;
    std::optional<char32_t> point = next_Code_Point(path, p);
    if (point && !is_Control(*point)) {
      if (*point == '\'' || *point == '\\') quoted += '\\';
      quoted.append(path.substr(start, p - start));
      continue;
    }
    plain = false;
    if (!point) p = start + 1;
    for (char c : path.substr(start, p - start)) {
      static constexpr char hex[] = "0123456789abcdef";
      auto byte = static_cast<unsigned char>(c);
      quoted += byte == '\n'   ? std::string("\\n")
                : byte == '\t' ? std::string("\\t")
                               : std::string{'\\', 'x', hex[byte >> 4], hex[byte & 15]};
    }
  }
  return plain ? std::string(path) : quoted + "'";
}

bool same_File(const FileKeys& a, const FileKeys& b) {
  return (a.identity && a.identity == b.identity) || (!a.path.empty() && a.path == b.path) ||
         (a.folder && a.folder == b.folder && a.name == b.name);
}

bool same_File(std::string_view a, std::string_view b) {
  return a == b || same_File(file_Keys(a), file_Keys(b));
}

}  // namespace zorve
