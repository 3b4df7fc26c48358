#pragma once

#include "cli/cli_request.h"

namespace zorve::cli {

// Converts every input of the request as the window would, one after the
// other: a failing file is reported and the others go on. Says on standard
// output how many attributes each file had moved (not with --quiet), and for
// a batch a summary. The exit status: 0 when every file converted, 2 when a
// file could not be read, written or converted, else 1 for refused fields.
int run_Conversions(const CliRequest& request);

}  // namespace zorve::cli
