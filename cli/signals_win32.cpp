#include <windows.h>

#include <utility>

#include "cli/signals.h"

namespace zorve::cli {

namespace {

std::function<void()> words;

// Windows calls it on a thread of its own. New outputs not yet in place
// are files that the system removes as the process ends.
BOOL WINAPI on_Control(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      say_Last_Words(words);
      break;
  }
  return FALSE;  // then the system's own handling ends the process
}

}  // namespace

// Windows has no signal for a closed pipe: a write into it fails.
void take_Signals(std::function<void()> last_Words) {
  words = std::move(last_Words);
  SetConsoleCtrlHandler(on_Control, TRUE);
}

}  // namespace zorve::cli
