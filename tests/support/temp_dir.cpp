#include "support/temp_dir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace zorve::testing {

TempDir::TempDir() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = std::filesystem::temp_directory_path() / ("zorve-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
#if defined(_WIN32)
  // The long form reaches paths beyond 260 characters too.
  fs::remove_all(L"\\\\?\\" + path_.native(), ec);
#else
  // Tests take permissions away; give them back so everything can go.
  for (fs::recursive_directory_iterator entry(path_, ec), end; !ec && entry != end;
       entry.increment(ec))
    if (entry->is_directory(ec) && !entry->is_symlink(ec))
      fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
#endif
}

void write_File(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string read_File(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string utf8(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

std::vector<std::string> entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
#if defined(_WIN32)
  // std::filesystem lists no folder in the long form.
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found)) {
    std::wstring name = found.cFileName;
    std::u8string text = std::filesystem::path(name).u8string();
    if (name != L"." && name != L"..") names.emplace_back(text.begin(), text.end());
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
#else
  for (auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
#endif
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace zorve::testing
