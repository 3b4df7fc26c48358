#pragma once

#include <string>
#include <vector>

namespace zorve::cli {

// Whether standard output or standard error was redirected into one of the
// inputs (">> in.dxf"), where what zorve-cli says would be written into the
// drawing; if so, says so where it safely can (on standard error, unless
// that is the input too) and the run must not go on. Standard output is not
// looked at when the drawing itself goes there: the run's own test of one
// file under two names refuses that.
bool streams_Into_Inputs(const std::vector<std::string>& inputs, bool drawing_To_Output);

}  // namespace zorve::cli
