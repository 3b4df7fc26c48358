// libFuzzer target: arbitrary bytes through conv_Pairs, and after each run a
// check that the output is exactly what the model in pairs_model.h expects:
// every line ends with CR LF, as many lines are written as were read, and
// only the values that a matched attribute moves differ from the input.
//
// An input is five lines, each ended by LF, then the drawing:
//   tag, X, Y, height, and the size of the reads that deliver the drawing
//   (a number; without one the drawing comes in one read).
// Small reads put line ends, CR LF pairs among them, across the reader's
// refills, which whole files of this size never do.

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conv/dxf/conv_pairs.h"
#include "conv/io/line_writer.h"
#include "conv/io/read_window.h"
#include "support/pairs_model.h"

namespace {

using zorve::ConvFields;

// A sequenced-packet socket keeps each write a read of its own; its buffer
// holds this much drawing in at most kMaxReads writes.
constexpr std::size_t kMaxDrawing = 64 << 10;
constexpr std::size_t kMaxReads = 64;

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

// A socket from which the drawing comes in reads of `read_Size` bytes.
int drawing_Socket(std::string_view drawing, std::size_t read_Size) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) fail("socketpair");
  if (read_Size == 0 || read_Size > drawing.size()) read_Size = drawing.size();
  read_Size = std::max(read_Size, drawing.size() / kMaxReads + 1);
  for (std::size_t at = 0; at < drawing.size(); at += read_Size) {
    std::string_view piece = drawing.substr(at, read_Size);
    if (::send(ends[1], piece.data(), piece.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(piece.size()))
      fail("send");
  }
  ::close(ends[1]);
  return ends[0];
}

std::string written(int fd) {
  std::string bytes;
  char block[1 << 16];
  ssize_t n;
  for (off_t at = 0; (n = ::pread(fd, block, sizeof block, at)) > 0; at += n)
    bytes.append(block, static_cast<std::size_t>(n));
  return bytes;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  ConvFields fields;
  fields.Attname = take_Line(rest);
  fields.X = take_Line(rest);
  fields.Y = take_Line(rest);
  fields.StrH = take_Line(rest);
  std::size_t read_Size = 0;
  for (char c : take_Line(rest))
    if (c >= '0' && c <= '9' && read_Size < kMaxDrawing)
      read_Size = read_Size * 10 + static_cast<std::size_t>(c - '0');
  std::string_view drawing = rest;
  if (drawing.size() > kMaxDrawing) return -1;

  static const int output_Fd = ::memfd_create("output", MFD_CLOEXEC);
  if (output_Fd < 0 || ::ftruncate(output_Fd, 0) != 0 || ::lseek(output_Fd, 0, SEEK_SET) != 0)
    fail("memfd");
  int input_Fd = drawing_Socket(drawing, read_Size);
  zorve::PairsResult result;
  {
    zorve::ReadWindow window(zorve::SystemFile{input_Fd});
    zorve::LineWriter writer(zorve::SystemFile{output_Fd});
    result = zorve::conv_Pairs(window, writer, fields);
  }
  ::close(input_Fd);

  zorve::testing::ExpectedRun expected = zorve::testing::expected_Run(drawing, fields);
  if (result.error.kind != expected.error.kind || result.error.line != expected.error.line)
    fail("another outcome", "error kind " + std::to_string(static_cast<int>(result.error.kind)) +
                                " at line " + std::to_string(result.error.line) + ", expected " +
                                std::to_string(static_cast<int>(expected.error.kind)) +
                                " at line " + std::to_string(expected.error.line));
  if (result.error) return 0;
  if (result.attributes_Moved != expected.attributes_Moved)
    fail("another count of moved attributes", std::to_string(result.attributes_Moved) +
                                                  ", expected " +
                                                  std::to_string(expected.attributes_Moved));
  check_Output(written(output_Fd), expected, result.lines_Read);
  return 0;
}
