#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zorve::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Makes a folder the working folder while it lives, and then the one before
// again, whatever the test meets in between.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// The names in a folder, sorted; listed by the system itself, which on
// Windows reaches paths beyond 260 characters too.
std::vector<std::string> entries(const std::filesystem::path& folder);

// A path as UTF-8 text, as the window's boxes hold a name.
std::string utf8(const std::filesystem::path& path);

void write_File(const std::filesystem::path& path, std::string_view bytes);
std::string read_File(const std::filesystem::path& path);

}  // namespace zorve::testing
