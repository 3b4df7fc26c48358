#pragma once

#include <sys/resource.h>

namespace zorve::bench {

// The processor time the process has taken so far, user and system, all of
// its threads included.
inline double processor_Seconds() {
  rusage usage;
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace zorve::bench
