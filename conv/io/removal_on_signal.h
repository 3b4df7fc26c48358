#pragma once

#include <filesystem>
#include <functional>

namespace zorve {

// Makes a file and holds its name: while it lives, an interrupt, a
// termination or a hang-up (SIGINT, SIGTERM, SIGHUP) first removes the file,
// then takes its course as before, so that an unfinished output leaves
// nothing behind. A signal the process ignores stays ignored. Any number of
// them may live at once, made and dropped on any threads: a signal removes
// every file held then, and waits for those being made to be held first;
// after it, no more are made.
class RemovalOnSignal {
 public:
  // Makes the file with `make`, which returns whether it made it (errno
  // saying why not). A signal on any thread waits until it is made and held.
  RemovalOnSignal(const std::filesystem::path& file, const std::function<bool()>& make);
  ~RemovalOnSignal();
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

  // Whether `make` made the file; if not, nothing is held, and errno says
  // why (EINTR: a signal is ending the process).
  bool made() const { return made_; }

  // For a process that takes these signals on a thread of its own rather
  // than in a handler: removes every file held now, once those being made
  // are held, and lets no more be made.
  static void remove_Every_File();

  struct Slot;  // where the handler finds a name; see removal_on_signal.cpp

 private:
  Slot* slot_ = nullptr;  // none for a name too long to hold
  bool made_ = false;
  bool installed_ = false;  // counted among the holders of the handler
};

}  // namespace zorve
