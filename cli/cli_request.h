#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "batch/batch.h"

namespace zorve::cli {

// What the command line asks for: a batch to convert (one input and its
// output, or inputs and a folder for their outputs), or a drawing whose
// tags to list, or the help or the version.
struct CliRequest {
  batch::Batch batch;
  std::optional<std::string> list_Tags;  // a drawing whose tags to list, instead
  bool quiet = false;
  bool help = false;
  bool version = false;
};

// The request, or the message that says what is wrong with the arguments.
// The options follow GNU conventions: long ones take their value after "="
// in the same argument or as the next argument, even one that begins with
// a minus; short ones may be bundled ("-hj2"), -j taking the rest of its
// argument or the next; "--" ends the options; "-" is a file's name, the
// standard input as an input and the standard output as an output. Any
// other argument that begins with a minus is an option, and an unknown one
// is refused by name, never taken for a file, --help and --version
// included. A value that must be a number and is none is refused here,
// with the option's name. A batch's FILEs are the files each names, as
// files_Named_By() (console.h) says: on Windows, a pattern's matches.
std::variant<CliRequest, std::string> parse_Arguments(const std::vector<std::string>& args);

}  // namespace zorve::cli
