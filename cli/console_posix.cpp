#include <unistd.h>

#include <cerrno>

#include "cli/console.h"

namespace zorve::cli {

namespace {

int descriptor(Stream stream) { return stream == Stream::output ? STDOUT_FILENO : STDERR_FILENO; }

}  // namespace

std::vector<std::string> arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

std::vector<std::string> files_Named_By(const std::string& operand) { return {operand}; }

bool is_Terminal(Stream stream) { return ::isatty(descriptor(stream)) == 1; }

bool write_Text(Stream stream, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(descriptor(stream), text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace zorve::cli
