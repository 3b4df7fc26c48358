// What each stage of a conversion costs alone, on the drawings that
// conv_benchmark converts, so that a change shows which stage it moved.
// Run through tools/benchmark; pin it to one processor for steady figures.
//
//   read       the file into the read window, block by block, from the page cache
//   scan       plain_Stretch over the drawing in memory, a read block at a
//              time, with a tag that matches nothing: every attribute is
//              followed to its tag
//   expansion  expand_Lf over the LF drawing in memory
//   write      the CR LF drawing through the line writer into /dev/shm
//   attribute  a whole conversion into /dev/shm with the tag of the dense
//              attributes less one with a tag that matches nothing, over the
//              attributes matched: the cost of one matched attribute
//
// Counters: ms_per_GB, the processor time per 10^9 bytes of the drawing (the
// benchmark's figures are per pass), and ns_per_match for the attributes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/drawing_generator.h"
#include "bench/processor_time.h"
#include "conv/conv_request.h"
#include "conv/dxf/pair_cursor.h"
#include "conv/dxf/plain_stretch.h"
#include "conv/dxf/tag_matcher.h"
#include "conv/io/byte_sink.h"
#include "conv/io/byte_source.h"
#include "conv/io/crlf_expansion.h"
#include "conv/io/file_access.h"
#include "conv/io/line_writer.h"
#include "conv/io/read_window.h"

namespace zorve::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMegabytes = 64;
constexpr int kCodePage = 932;  // what a drawing without $DWGCODEPAGE counts as

// The drawing conv_benchmark converts, made when missing.
fs::path drawing(bool crlf) {
  fs::path folder = fs::temp_directory_path() / "zorve-benchmark";
  fs::create_directories(folder);
  fs::path path = folder / ("in-" + std::to_string(kMegabytes) + (crlf ? "-crlf" : "-lf") + ".dxf");
  if (!fs::exists(path)) write_Drawing(path, kMegabytes << 20, crlf ? "\r\n" : "\n");
  return path;
}

const std::string& bytes_Of(bool crlf) {
  static std::string held[2];
  std::string& bytes = held[crlf];
  if (bytes.empty()) {
    std::ifstream in(drawing(crlf), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  return bytes;
}

void per_Gigabyte(benchmark::State& state, std::size_t bytes, double processor) {
  double gigabytes = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e9;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["ms_per_GB"] = processor * 1e3 / gigabytes;
}

void BM_Read(benchmark::State& state) {
  bool crlf = state.range(0) != 0;
  fs::path path = drawing(crlf);
  std::size_t size = fs::file_size(path);
  double processor = processor_Seconds();
  for (auto _ : state) {
    InputFile file(path);
    FileSource source(file.file(), file.size());
    ReadWindow window(source, ReadWindow::Reading::here);
    do {
      benchmark::DoNotOptimize(window.unread().data());
      window.pin();
      window.consume(window.unread().size());
    } while (window.read_More());
  }
  per_Gigabyte(state, size, processor_Seconds() - processor);
}

// As the conversion scans: a read window's block more at a time, from the
// first pair not yet passed, or from the opening of the attribute that the
// block's end stopped in, taking up where that scan left off.
void BM_Scan(benchmark::State& state) {
  const std::string& bytes = bytes_Of(state.range(0) != 0);
  TagMatcher nothing("NOTHING", kCodePage);
  double processor = processor_Seconds();
  for (auto _ : state) {
    std::size_t begin = 0, end = 0;
    std::optional<StretchResume> resume;
    while (end < bytes.size()) {
      end = std::min(end + ReadWindow::block_Size, bytes.size());
      PlainStretch stretch =
          plain_Stretch(std::string_view(bytes).substr(begin, end - begin),
                        PairCursor::max_Line_Length, nothing, nullptr, resume ? &*resume : nullptr);
      if (stretch.stop != PlainStretch::Stop::bytes_End)
        return state.SkipWithError("the drawing holds what the scan does not pass");
      begin += stretch.size;
      resume = stretch.resume;
    }
  }
  per_Gigabyte(state, bytes.size(), processor_Seconds() - processor);
}

void BM_Expansion(benchmark::State& state) {
  const std::string& bytes = bytes_Of(false);
  std::vector<char> out(2 * bytes.size() + expansion_Slack);
  double processor = processor_Seconds();
  for (auto _ : state) benchmark::DoNotOptimize(expand_Lf(bytes, out.data()));
  per_Gigabyte(state, bytes.size(), processor_Seconds() - processor);
}

void BM_Write(benchmark::State& state) {
  const std::string& bytes = bytes_Of(true);
  fs::create_directories("/dev/shm/zorve-benchmark");
  double processor = processor_Seconds();
  for (auto _ : state) {
    int file = ::open("/dev/shm/zorve-benchmark/stage.dxf", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    FileSink sink(SystemFile{file});
    LineWriter out(sink);
    out.put_Lines(bytes, LineEnds::crlf);
    if (!out.flush()) state.SkipWithError("writing to /dev/shm failed");
    ::close(file);
  }
  per_Gigabyte(state, bytes.size(), processor_Seconds() - processor);
}

// How many attributes the dense drawing's tag matches: each has its tag
// line after a code line 2.
std::size_t matches(const std::string& bytes, std::string_view eol) {
  std::string tag_Pair = std::string(eol) + "  2" + std::string(eol) + "DWGNO" + std::string(eol);
  std::size_t count = 0;
  for (std::size_t at = bytes.find(tag_Pair); at != std::string::npos;
       at = bytes.find(tag_Pair, at + 1))
    ++count;
  return count;
}

void BM_Attribute(benchmark::State& state) {
  bool crlf = state.range(0) != 0;
  fs::path input = drawing(crlf);
  std::size_t matched = matches(bytes_Of(crlf), crlf ? "\r\n" : "\n");
  fs::create_directories("/dev/shm/zorve-benchmark");
  ConvServices services{[](std::string_view) {}, [](bool) {}};
  auto convert = [&](const char* tag) {
    ConvFields fields{
        input.string(), "/dev/shm/zorve-benchmark/stage.dxf", tag, "12.5", "-7.25", "3"};
    double processor = processor_Seconds();
    conv_Start(fields, services);
    return processor_Seconds() - processor;
  };
  double dense = 0, none = 0;
  for (auto _ : state) {
    dense += convert("DWGNO");
    none += convert("NOTHING");
  }
  double runs = static_cast<double>(state.iterations());
  state.counters["matches"] = static_cast<double>(matched);
  state.counters["ns_per_match"] = (dense - none) / runs / static_cast<double>(matched) * 1e9;
}

// Medians of five: a busy machine's figures vary from run to run.
void medians(benchmark::internal::Benchmark* stage) {
  stage->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Read)->ArgName("crlf")->Arg(1)->Arg(0)->Apply(medians);
BENCHMARK(BM_Scan)->ArgName("crlf")->Arg(1)->Arg(0)->Apply(medians);
BENCHMARK(BM_Expansion)->Apply(medians);
BENCHMARK(BM_Write)->Apply(medians);
BENCHMARK(BM_Attribute)->ArgName("crlf")->Arg(1)->Arg(0)->Apply(medians);

}  // namespace
}  // namespace zorve::bench

BENCHMARK_MAIN();
