#include "conv/io/removal_on_signal.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace zorve {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the handler needs, kept where it may read it: no allocation, no lock.
std::array<char, 4096> doomed_File;
struct sigaction previous[std::size(kSignals)];
bool handled[std::size(kSignals)];

extern "C" void remove_Then_Resume(int signal_Number) {
  ::unlink(doomed_File.data());
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    if (kSignals[i] == signal_Number) ::sigaction(signal_Number, &previous[i], nullptr);
  // Blocked until this handler returns, then handled as before it was caught.
  ::raise(signal_Number);
}

}  // namespace

RemovalOnSignal::RemovalOnSignal(const std::filesystem::path& file) {
  const std::string& name = file.native();
  if (name.size() >= doomed_File.size()) return;
  std::memcpy(doomed_File.data(), name.c_str(), name.size() + 1);
  struct sigaction action {};
  action.sa_handler = remove_Then_Resume;
  sigemptyset(&action.sa_mask);
  for (int signal_Number : kSignals) sigaddset(&action.sa_mask, signal_Number);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    ::sigaction(kSignals[i], nullptr, &previous[i]);
    handled[i] = previous[i].sa_handler != SIG_IGN;
    if (handled[i]) ::sigaction(kSignals[i], &action, nullptr);
  }
}

RemovalOnSignal::~RemovalOnSignal() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (handled[i]) ::sigaction(kSignals[i], &previous[i], nullptr);
    handled[i] = false;
  }
}

}  // namespace zorve
