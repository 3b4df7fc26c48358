#pragma once

#include <filesystem>

namespace zorve {

// While it lives, an interrupt, a termination or a hang-up (SIGINT, SIGTERM,
// SIGHUP) first removes the named file, then takes its course as before, so
// that an unfinished output leaves nothing behind. A signal the process
// ignores stays ignored. One file at a time.
class RemovalOnSignal {
 public:
  explicit RemovalOnSignal(const std::filesystem::path& file);
  ~RemovalOnSignal();
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;
};

}  // namespace zorve
