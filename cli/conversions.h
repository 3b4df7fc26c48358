#pragma once

#include "cli/cli_request.h"

namespace zorve::cli {

// Converts the request's batch: each file's messages on standard error,
// each with its file's name; on standard output how many attributes each
// file had moved (not with --quiet), each file's texts whole and in the
// order of the inputs, and for a batch a summary last. The exit status: 0
// when every file converted, 2 when a file could not be read, written or
// converted or standard output could not be written, else 1 for refused
// fields.
int run_Conversions(const CliRequest& request);

// For the thread that takes a signal ending the process: says what every
// file already finished had to say, every file whose output is in place
// among them, in the order of the inputs. Nothing else is said after it;
// the process is to end.
void interrupt_Conversions();

}  // namespace zorve::cli
