#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

#include "conv/conv_request.h"

namespace zorve::testing {

// How the process that runs a conversion is held.
struct ChildLimits {
  // Run as user nobody (65534) when the tests run as root, whom no file
  // permission stops; otherwise as the tests' own user.
  bool unprivileged = false;
  // RLIMIT_FSIZE, with SIGXFSZ ignored: a write beyond it fails with EFBIG,
  // as on a full disk.
  std::optional<rlim_t> file_Size = std::nullopt;
  // RLIMIT_NOFILE at the lowest free descriptor: the next file opened fails
  // with EMFILE.
  bool no_Files_Left = false;
};

struct ChildConversion {
  std::string skipped;  // why the child could not run as asked; empty when it ran
  ConvResult::Outcome outcome = ConvResult::Outcome::converted;
  std::vector<std::string> messages;
};

// Runs conv_Start on the fields in a child process held by the limits.
ChildConversion convert_In_Child(const ConvFields& fields, const ChildLimits& limits);

}  // namespace zorve::testing
