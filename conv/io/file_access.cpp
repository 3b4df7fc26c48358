#include "conv/io/file_access.h"

namespace zorve {

std::filesystem::path path_From_Utf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

bool same_File(std::string_view a, std::string_view b) {
  if (a == b) return true;
  std::optional<FileIdentity> identity_a = file_Identity(a);
  if (identity_a && identity_a == file_Identity(b)) return true;
  std::filesystem::path full_a = comparable_Path(a);
  return !full_a.empty() && full_a == comparable_Path(b);
}

}  // namespace zorve
