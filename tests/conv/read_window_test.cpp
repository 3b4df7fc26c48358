// The window carries megabytes through its buffers, and through its thread
// where it has one, unchanged, whatever it keeps pinned.

#include "conv/io/read_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "conv/io/byte_source.h"

namespace zorve {
namespace {

// Bytes stay pinned from a few to more than the window moves along cheaply.
TEST(ReadWindow, GivesBackTheInputWhatEverIsPinned) {
  for (ReadWindow::Reading reading : {ReadWindow::Reading::here, ReadWindow::Reading::ahead}) {
    std::mt19937 random(8);
    std::string input(9u << 20, '\0');
    for (char& c : input) c = static_cast<char>(random());
    MemorySource source(input, 100000);
    ReadWindow window(source, reading);
    std::string read;
    while (window.read_More()) {
      std::string_view unread = window.unread();
      std::size_t kept = random() % 4 == 0 ? random() % (200u << 10) : random() % 100;
      std::size_t taken = unread.size() - std::min(kept, unread.size());
      read += unread.substr(0, taken);
      window.consume(taken);
      window.pin();
    }
    read += window.unread();
    EXPECT_FALSE(window.error());
    EXPECT_TRUE(read == input) << static_cast<int>(reading);
  }
}

}  // namespace
}  // namespace zorve
