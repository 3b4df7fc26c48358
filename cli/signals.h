#pragma once

#include <functional>

namespace zorve::cli {

// How zorve-cli meets the signals, behind one interface: signals_posix.cpp
// and signals_win32.cpp implement it. Call it before any thread starts.
//
// A closed standard output (a pipe whose reader has gone) makes writes fail
// rather than end the process. An interrupt, a termination or a hang-up
// (Ctrl+C, Ctrl+Break, a closed console on Windows) is taken on a thread of
// its own: `last_Words` are said (see say_Last_Words), the new outputs not
// yet in place are removed, and then the process ends as the signal would
// have ended it. A signal that the process was started ignoring stays
// ignored. Where no thread can be started for them, the signals end the
// process at once, the new outputs removed all the same.
void take_Signals(std::function<void()> last_Words);

// Says the words on a thread of their own and returns once they are said,
// or after two seconds: an output that takes no more lines (a full pipe
// that nobody reads) must not keep a signal from ending the process.
void say_Last_Words(const std::function<void()>& words);

}  // namespace zorve::cli
