#pragma once

#include <string>
#include <vector>

namespace zorve::cli {

// Whether what zorve-cli says on standard output or error would land in a
// drawing: in an input (">> in.dxf", "2>> in.dxf"), or in the drawing that
// goes out on a stream standard error shares ("- > out.dxf 2>&1"). If so,
// says so where it safely can (on standard error, else on standard output,
// where neither goes into an input: else nowhere), and the run must not go
// on. `output` is the one output of a single file, else empty; standard
// output is not looked at when the drawing itself goes there.
bool streams_Into_Drawings(const std::vector<std::string>& inputs, const std::string& output);

}  // namespace zorve::cli
