// The stretch scan alone, over a drawing held in memory: the bytes that go
// out unchanged are found as the conversion finds them, a window of the
// reading's size at a time, with each kind of vectors the machine has. A
// matched attribute is stepped over as the rewrite would, to the next
// entity, at places found before the timing. The time is the processor
// time of the scans alone, without the copies into the window.
//
// Matches: "dense", the tag of one attribute in about 130 lines; "none", a
// tag that matches nothing, every tag counted, as a run that moves nothing
// counts them; "renamed", the same drawing with its ATTRIB entities
// renamed, so that no attribute opens: what following the attributes costs
// beside it.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/drawing_generator.h"
#include "conv/dxf/plain_stretch.h"
#include "conv/dxf/tag_census.h"
#include "conv/dxf/tag_matcher.h"
#include "conv/io/read_window.h"
#include "conv/io/vectors.h"

namespace zorve::bench {
namespace {

namespace fs = std::filesystem;

// As much as the conversion reads at a time.
constexpr std::size_t window_Size = ReadWindow::block_Size;

enum Matches { none, dense, renamed };

const std::string& drawing(bool crlf, bool renamed) {
  static std::string texts[2][2];
  std::string& text = texts[crlf][renamed];
  if (text.empty() && renamed) {
    text = drawing(crlf, false);
    for (std::size_t at = 0; (at = text.find("ATTRIB", at)) != std::string::npos; at += 6)
      text[at + 5] = 'X';
  } else if (text.empty()) {
    fs::path folder = fs::temp_directory_path() / "zorve-scan-benchmark";
    fs::create_directories(folder);
    fs::path path = folder / (crlf ? "in-64-crlf.dxf" : "in-64-lf.dxf");
    if (!fs::exists(path)) write_Drawing(path, 64 << 20, crlf ? "\r\n" : "\n");
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  return text;
}

// Where the entity after the one that starts at `at` starts: past its
// opening pair, the next code line "  0".
std::size_t next_Entity(std::string_view bytes, std::size_t at) {
  auto line_After = [&](std::size_t line) { return bytes.find('\n', line) + 1; };
  at = line_After(line_After(at));
  while (bytes.compare(at, 4, "  0\r") != 0 && bytes.compare(at, 4, "  0\n") != 0)
    at = line_After(line_After(at));
  return at;
}

// Where a scan of a window stopped: the place in the drawing, and what it
// knew there inside an open attribute.
struct Scan {
  std::size_t stretches = 0;
  double seconds = 0;  // of processor time, in the scans alone
};

double processor_Seconds() {
  timespec now;
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// One pass over the drawing as the conversion reads it: a window at a time,
// copied into a buffer as a read brings it in, each scan going on where the
// last left off. `skips` holds where the pass goes on after each stop before
// an attribute, found by the first pass, which fills it.
Scan scan_Drawing(std::string_view bytes, const TagMatcher& tag, TagTally* tally,
                  std::vector<std::size_t>& skips, std::vector<char>& buffer) {
  Scan scan;
  bool finding = skips.empty();
  std::size_t stops = 0;
  std::optional<StretchResume> resume;
  for (std::size_t start = 0;;) {
    std::size_t size = std::min(buffer.size(), bytes.size() - start);
    std::memcpy(buffer.data(), bytes.data() + start, size);
    std::string_view window(buffer.data(), size);
    double began = processor_Seconds();
    std::size_t at = 0;
    for (;;) {
      PlainStretch stretch = plain_Stretch(window.substr(at), std::size_t{16} << 20, tag, tally,
                                           resume ? &*resume : nullptr);
      ++scan.stretches;
      at += stretch.size;
      resume = stretch.resume;
      if (stretch.stop == PlainStretch::Stop::bytes_End) break;
      if (finding) skips.push_back(next_Entity(bytes, start + at));
      at = skips[stops++] - start;
      if (at >= size) break;
    }
    scan.seconds += processor_Seconds() - began;
    if (start + size == bytes.size() && at <= size) return scan;
    start += at;
  }
}

void BM_Scan(benchmark::State& state) {
  bool crlf = state.range(0) != 0;
  auto matches = static_cast<Matches>(state.range(1));
  bool dense = matches == Matches::dense;
  auto vectors = static_cast<Vectors>(state.range(2));
  if (vectors > widest_Vectors()) return state.SkipWithError("not on this machine");
  use_Vectors(vectors);
  const std::string& bytes = drawing(crlf, matches == Matches::renamed);
  TagMatcher tag(dense ? "DWGNO" : "NOTHING", 932);
  TagTally tally;
  std::vector<std::size_t> skips;
  std::vector<char> buffer(window_Size);
  TagTally* counted = dense ? nullptr : &tally;
  Scan scan = scan_Drawing(bytes, tag, counted, skips, buffer);
  for (auto _ : state)
    state.SetIterationTime(scan_Drawing(bytes, tag, counted, skips, buffer).seconds);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  state.counters["stretches"] = static_cast<double>(scan.stretches);
  use_Vectors(widest_Vectors());
}

BENCHMARK(BM_Scan)
    ->ArgNames({"crlf", "matches", "vectors"})
    ->ArgsProduct({{1, 0},
                   {Matches::none, Matches::dense, Matches::renamed},
                   {static_cast<long>(Vectors::bytewise), static_cast<long>(Vectors::sse2),
                    static_cast<long>(Vectors::avx2), static_cast<long>(Vectors::avx512)}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorve::bench

BENCHMARK_MAIN();
