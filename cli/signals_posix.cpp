#include <pthread.h>
#include <signal.h>

#include <system_error>
#include <thread>
#include <utility>

#include "cli/signals.h"
#include "conv/io/removal_on_signal.h"

namespace zorve::cli {

void take_Signals(std::function<void()> last_Words) {
  ::signal(SIGPIPE, SIG_IGN);
  // A file past the size limit (ulimit -f) fails its write and is reported
  // as on a full disk, rather than ending the batch.
  ::signal(SIGXFSZ, SIG_IGN);
  sigset_t taken;
  sigemptyset(&taken);
  bool any = false;
  for (int signal_Number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction now {};
    ::sigaction(signal_Number, nullptr, &now);
    if (now.sa_handler == SIG_IGN) continue;
    sigaddset(&taken, signal_Number);
    any = true;
  }
  if (!any) return;
  // Held off every thread started from here on, which inherit the mask: only
  // the waiting thread takes them, and no thread is cut short mid-step.
  sigset_t before;
  ::pthread_sigmask(SIG_BLOCK, &taken, &before);
  auto take = [taken, last_Words = std::move(last_Words)] {
    int signal_Number = 0;
    if (::sigwait(&taken, &signal_Number) != 0) return;
    say_Last_Words(last_Words);
    RemovalOnSignal::remove_Every_File();
    ::signal(signal_Number, SIG_DFL);
    // Waits on this thread, where it is held off, until it is let through.
    ::raise(signal_Number);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal_Number);
    ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  };
  try {
    std::thread(std::move(take)).detach();
  } catch (const std::system_error&) {
    // Left to the handler that removes the new outputs, without last words.
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
}

}  // namespace zorve::cli
