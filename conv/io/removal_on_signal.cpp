#include "conv/io/removal_on_signal.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

namespace zorve {

// One file's name, where the handler may read it: no allocation, no lock.
// Slots are added as more files are held at once and never freed, so that
// the handler may walk the list at any moment; a slot let go is taken again
// by the next file.
struct RemovalOnSignal::Slot {
  enum State : int { free, filling, armed };
  std::atomic<int> state = filling;
  std::atomic<int> readers = 0;  // handlers reading the name
  char name[4096];
  Slot* next = nullptr;  // fixed before the slot is in the list
};

namespace {

using Slot = RemovalOnSignal::Slot;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<Slot*> slots = nullptr;

// Files being made and held, each on a thread that holds the signals off
// meanwhile; once `ending` is set, none is begun any more. Together they let
// a signal taken on one thread wait for what the others are making, so that
// no file is made behind its back.
std::atomic<int> making = 0;
std::atomic<bool> ending = false;

// The handler is in place while any file is held; the dispositions it
// replaced are kept for it to restore.
std::mutex installing;
std::size_t files_Held = 0;
struct sigaction previous[std::size(kSignals)];
bool handled[std::size(kSignals)];
// A file that outgrows the process's size limit (ulimit -f) would end it
// by SIGXFSZ with the file half written; ignored, the write fails with
// EFBIG, and the output is dropped as on a full disk.
struct sigaction previous_Size_Limit;

// Lets the files being made be held, then removes every file held. Safe in
// a signal handler.
void remove_Held_Files() {
  ending.store(true);
  while (making.load() != 0) {
    timespec pause{0, 100'000};
    ::nanosleep(&pause, nullptr);
  }
  for (Slot* slot = slots.load(); slot != nullptr; slot = slot->next) {
    // Counted first, so that the slot is not filled again under the read.
    slot->readers.fetch_add(1);
    if (slot->state.load() == Slot::armed) ::unlink(slot->name);
    slot->readers.fetch_sub(1);
  }
}

extern "C" void remove_Then_Resume(int signal_Number) {
  int saved_Errno = errno;
  remove_Held_Files();
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (kSignals[i] != signal_Number) continue;
    ::sigaction(signal_Number, &previous[i], nullptr);
    // A handler of the process's own may let it go on, and make files again.
    bool ends = (previous[i].sa_flags & SA_SIGINFO) == 0 && previous[i].sa_handler == SIG_DFL;
    if (!ends) ending.store(false);
  }
  errno = saved_Errno;
  // Blocked until this handler returns, then handled as before it was caught.
  ::raise(signal_Number);
}

// A slot of the list, taken for filling: a free one, else a new one.
Slot* take_Slot() {
  for (Slot* slot = slots.load(); slot != nullptr; slot = slot->next) {
    int expected = Slot::free;
    if (slot->state.compare_exchange_strong(expected, Slot::filling)) return slot;
  }
  Slot* slot = new Slot;
  slot->next = slots.load();
  while (!slots.compare_exchange_weak(slot->next, slot)) {
  }
  return slot;
}

void install() {
  struct sigaction action {};
  action.sa_handler = remove_Then_Resume;
  sigemptyset(&action.sa_mask);
  for (int signal_Number : kSignals) sigaddset(&action.sa_mask, signal_Number);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    ::sigaction(kSignals[i], nullptr, &previous[i]);
    handled[i] = previous[i].sa_handler != SIG_IGN;
    if (handled[i]) ::sigaction(kSignals[i], &action, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous_Size_Limit);
}

void restore() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (handled[i]) ::sigaction(kSignals[i], &previous[i], nullptr);
    handled[i] = false;
  }
  ::sigaction(SIGXFSZ, &previous_Size_Limit, nullptr);
}

void hold_Handler() {
  std::lock_guard lock(installing);
  if (files_Held++ == 0) install();
}

void release_Handler() {
  std::lock_guard lock(installing);
  if (--files_Held == 0) restore();
}

// The three signals wait on the calling thread while this lives.
class SignalsHeldOff {
 public:
  SignalsHeldOff() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_Number : kSignals) sigaddset(&set, signal_Number);
    ::pthread_sigmask(SIG_BLOCK, &set, &before_);
  }
  ~SignalsHeldOff() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeldOff(const SignalsHeldOff&) = delete;
  SignalsHeldOff& operator=(const SignalsHeldOff&) = delete;

 private:
  sigset_t before_;
};

}  // namespace

RemovalOnSignal::RemovalOnSignal(const std::filesystem::path& file,
                                 const std::function<bool()>& make) {
  const std::string& name = file.native();
  if (name.size() >= sizeof Slot::name) {
    made_ = make();  // longer than any name the system takes: it fails
    return;
  }
  // In place before the file exists, so that no signal finds it unwatched.
  hold_Handler();
  int reason = 0;
  {
    SignalsHeldOff held_Off;
    making.fetch_add(1);
    if (!ending.load()) {
      slot_ = take_Slot();
      // A handler on another thread may still be reading the name it held before.
      while (slot_->readers.load() != 0) std::this_thread::yield();
      std::memcpy(slot_->name, name.c_str(), name.size() + 1);
      slot_->state.store(Slot::armed);
      made_ = make();
      reason = errno;
      if (!made_) {
        slot_->state.store(Slot::free);
        slot_ = nullptr;
      }
    } else {
      reason = EINTR;
    }
    // Before the signals may come to this thread, whose handler waits for it.
    making.fetch_sub(1);
  }
  if (made_) {
    installed_ = true;
    return;
  }
  release_Handler();
  errno = reason;
}

RemovalOnSignal::~RemovalOnSignal() {
  if (slot_ != nullptr) slot_->state.store(Slot::free);
  if (installed_) release_Handler();
}

void RemovalOnSignal::remove_Every_File() { remove_Held_Files(); }

}  // namespace zorve
