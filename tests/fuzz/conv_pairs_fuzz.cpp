// libFuzzer target: arbitrary bytes through conv_Pairs, and after each run a
// check that the output is exactly what the model in pairs_model.h expects:
// every line ends with CR LF, as many lines are written as were read, and
// only the values that a matched attribute moves differ from the input.
// Each drawing goes through every way of support/every_way.h, all of which
// must agree.
//
// An input is five lines, each ended by LF, then the drawing:
//   tag, X, Y, height (blank: none), and the size of the reads that deliver
//   the drawing (a number; without one the drawing comes in one read).
// Small reads put line ends, CR LF pairs among them, across the reader's
// refills, which whole files of this size never do.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conv/dxf/conv_pairs.h"
#include "conv/numeric_text.h"
#include "support/every_way.h"
#include "support/pairs_model.h"

namespace {

constexpr std::size_t kMaxDrawing = 64 << 10;

std::string_view take_Line(std::string_view& rest) {
  std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "conv_pairs_fuzz: %s%s%s\n", what, detail.empty() ? "" : ": ",
               detail.c_str());
  std::abort();
}

void check_Output(std::string_view output, const zorve::testing::ExpectedRun& expected,
                  std::uint64_t lines_Read) {
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < output.size(); ++i) {
    bool cr_Lf = output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n';
    if (!cr_Lf && (output[i] == '\r' || output[i] == '\n'))
      fail("a line end other than CR LF", "byte " + std::to_string(i));
    if (!cr_Lf) continue;
    std::string_view line = output.substr(start, i - start);
    if (count >= expected.lines.size())
      fail("more lines written than the input has", std::to_string(count + 1));
    if (line != expected.lines[count])
      fail("line differs", std::to_string(count + 1) + ": \"" + std::string(line) +
                               "\", expected \"" + expected.lines[count] + "\"");
    ++count;
    start = ++i + 1;
  }
  if (start != output.size()) fail("the last line has no CR LF");
  if (count != expected.lines.size())
    fail("lines missing", std::to_string(count) + " of " + std::to_string(expected.lines.size()));
  if (lines_Read != count)
    fail("lines read and written differ",
         std::to_string(lines_Read) + " read, " + std::to_string(count) + " written");
}

void check(const zorve::testing::PairsRun& run, const zorve::testing::ExpectedRun& expected) {
  const zorve::PairsResult& result = run.result;
  if (result.error.kind != expected.error.kind || result.error.line != expected.error.line)
    fail("another outcome", "error kind " + std::to_string(static_cast<int>(result.error.kind)) +
                                " at line " + std::to_string(result.error.line) + ", expected " +
                                std::to_string(static_cast<int>(expected.error.kind)) +
                                " at line " + std::to_string(expected.error.line));
  if (result.error) return;
  if (result.attributes_Moved != expected.attributes_Moved)
    fail("another count of moved attributes", std::to_string(result.attributes_Moved) +
                                                  ", expected " +
                                                  std::to_string(expected.attributes_Moved));
  check_Output(run.output, expected, result.lines_Read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  zorve::Edit edit;
  edit.tag = take_Line(rest);
  edit.dx = zorve::read_Number(take_Line(rest));
  edit.dy = zorve::read_Number(take_Line(rest));
  std::string_view height = take_Line(rest);
  if (!zorve::trim_Blanks(height).empty()) edit.height = zorve::read_Number(height);
  std::size_t read_Size = 0;
  for (char c : take_Line(rest))
    if (c >= '0' && c <= '9' && read_Size < kMaxDrawing)
      read_Size = read_Size * 10 + static_cast<std::size_t>(c - '0');
  std::string_view drawing = rest;
  if (drawing.size() > kMaxDrawing) return -1;

  zorve::testing::ExpectedRun expected = zorve::testing::expected_Run(drawing, edit);
  const std::size_t read_Sizes[] = {read_Size};
  zorve::testing::EveryWay every = zorve::testing::convert_Every_Way(drawing, edit, read_Sizes);
  if (!every.disagreement.empty()) fail("the ways disagree", every.disagreement);
  check(every.run, expected);
  return 0;
}
