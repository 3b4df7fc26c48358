#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zorve::testing {

// A file's bytes and modification time, taken to show later that nothing
// wrote to it. The time is first set far into the past, so that a write
// within the same tick of the clock still shows.
class FileSnapshot {
 public:
  explicit FileSnapshot(std::filesystem::path path);

  ::testing::AssertionResult unchanged() const;

 private:
  std::filesystem::path path_;
  std::string bytes_;
  std::filesystem::file_time_type modified_;
};

}  // namespace zorve::testing
