#include "support/child_conversion.h"

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "conv/io/file_access.h"

namespace zorve::testing {

namespace {

constexpr uid_t kNobody = 65534;
// Exit statuses of the child, apart from those of a crash or a sanitizer.
constexpr int kSkippedStatus = 100;  // the pipe then holds the reason
constexpr int kOutcomeStatus = 110;  // plus the outcome

void send(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

[[noreturn]] void skip(int fd, const std::string& reason) {
  send(fd, reason);
  ::_exit(kSkippedStatus);
}

// In the child: takes on the limits, converts, and sends each message ended
// by a NUL byte; the exit status is the outcome.
[[noreturn]] void run_Child(int fd, const ConvFields& fields, const ChildLimits& limits) {
  if (limits.unprivileged && ::geteuid() == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
      skip(fd, std::string("cannot become user nobody (65534): ") + std::strerror(errno));
    std::filesystem::path folder = path_From_Utf8(fields.Input).parent_path();
    if (::access(folder.c_str(), X_OK) != 0)
      skip(fd, "user nobody (65534) cannot reach the temporary folder " + folder.string());
  }
  if (limits.file_Size) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{*limits.file_Size, *limits.file_Size};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
      skip(fd, std::string("cannot limit the file size: ") + std::strerror(errno));
  }
  if (limits.no_Files_Left) {
    int lowest = ::dup(0);
    ::close(lowest);
    const rlimit limit{static_cast<rlim_t>(lowest), static_cast<rlim_t>(lowest)};
    if (lowest < 0 || ::setrlimit(RLIMIT_NOFILE, &limit) != 0)
      skip(fd, std::string("cannot limit the open files: ") + std::strerror(errno));
  }
  ConvServices services{[fd](std::string_view message) {
                          send(fd, message);
                          send(fd, std::string_view("", 1));
                        },
                        [](bool) {}};
  ConvResult result = conv_Start(fields, services);
  ::_exit(kOutcomeStatus + static_cast<int>(result.outcome));
}

}  // namespace

ChildConversion convert_In_Child(const ConvFields& fields, const ChildLimits& limits) {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(ends[0]);
    run_Child(ends[1], fields, limits);
  }
  ::close(ends[1]);
  std::string sent;
  char block[4096];
  ssize_t n;
  while ((n = ::read(ends[0], block, sizeof block)) != 0) {
    if (n > 0)
      sent.append(block, static_cast<std::size_t>(n));
    else if (errno != EINTR)
      break;
  }
  ::close(ends[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ChildConversion done;
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == kSkippedStatus) {
    done.skipped = sent;
    return done;
  }
  constexpr int last = kOutcomeStatus + static_cast<int>(ConvResult::Outcome::run_Failed);
  if (code < kOutcomeStatus || code > last)
    throw std::runtime_error("the conversion's process failed: status " + std::to_string(status));
  done.outcome = static_cast<ConvResult::Outcome>(code - kOutcomeStatus);
  for (std::size_t start = 0, end; (end = sent.find('\0', start)) != std::string::npos;
       start = end + 1)
    done.messages.push_back(sent.substr(start, end - start));
  return done;
}

}  // namespace zorve::testing
