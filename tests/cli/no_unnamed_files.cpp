// Preloaded into zorve-cli by the tests, it makes the process meet a file
// system without files that have no name: open() with O_TMPFILE fails with
// EOPNOTSUPP, as it does there. Every other open() goes through unchanged.

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

using Open = int (*)(const char*, int, ...);

int forward(const char* symbol, const char* path, int flags, va_list& rest) {
  mode_t mode = 0;
  // Only these flags come with a mode.
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) mode = va_arg(rest, mode_t);
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  auto real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, symbol));
  return real(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  int fd = forward("open", path, flags, rest);
  va_end(rest);
  return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  int fd = forward("open64", path, flags, rest);
  va_end(rest);
  return fd;
}
