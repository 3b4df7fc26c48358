// Conversion throughput against the floor of a plain block copy of the same
// file, with the page cache warm. Run through tools/benchmark.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/drawing_generator.h"
#include "conv/conv_request.h"

namespace zorve::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlockSize = 1 << 20;  // the reader's and writer's block

fs::path work_Folder() {
  fs::path folder = fs::temp_directory_path() / "zorve-benchmark";
  fs::create_directories(folder);
  return folder;
}

// A plain copy through one block-sized buffer into a new file that then
// replaces `to`, as the conversion replaces its output; `durable` adds the
// fsync the conversion does before it puts its output in place.
void copy_File(const fs::path& from, const fs::path& to, bool durable) {
  fs::path fresh = to;
  fresh += ".new";
  int in = ::open(from.c_str(), O_RDONLY);
  int out = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char> buffer(kBlockSize);
  ssize_t n;
  while ((n = ::read(in, buffer.data(), buffer.size())) > 0)
    if (::write(out, buffer.data(), static_cast<std::size_t>(n)) != n) std::abort();
  if (durable) ::fsync(out);
  ::close(out);
  ::close(in);
  fs::rename(fresh, to);
}

// Times the work from a state without dirty pages, so that no measurement
// pays for the writeback of the one before.
double seconds_Of(auto&& work) {
  ::sync();
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Conversion(benchmark::State& state) {
  std::uint64_t megabytes = static_cast<std::uint64_t>(state.range(0));
  bool crlf = state.range(1) != 0;
  fs::path folder = work_Folder();
  fs::path input = folder / ("in-" + std::to_string(megabytes) + (crlf ? "-crlf" : "-lf") + ".dxf");
  if (!fs::exists(input)) write_Drawing(input, megabytes << 20, crlf ? "\r\n" : "\n");
  double size = static_cast<double>(fs::file_size(input));
  copy_File(input, folder / "warm.dxf", false);  // the input is in the page cache now

  ConvFields fields{input.string(), (folder / "out.dxf").string(), "DWGNO", "12.5", "-7.25", "3"};
  ConvServices services{[](std::string_view message) { std::fputs(message.data(), stderr); },
                        [](bool) {}};
  double convert = 0, copy = 0, durable = 0;
  for (auto _ : state) {
    double seconds = seconds_Of([&] { conv_Start(fields, services); });
    state.SetIterationTime(seconds);
    convert += seconds;
    copy += seconds_Of([&] { copy_File(input, folder / "copy.dxf", false); });
    durable += seconds_Of([&] { copy_File(input, folder / "copy.dxf", true); });
  }
  double runs = static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(size * runs));
  state.counters["convert_MB/s"] = size / 1e6 / (convert / runs);
  state.counters["copy_MB/s"] = size / 1e6 / (copy / runs);
  state.counters["ratio"] = copy / convert;
  state.counters["durable_copy_MB/s"] = size / 1e6 / (durable / runs);
  state.counters["durable_ratio"] = durable / convert;
}

BENCHMARK(BM_Conversion)
    ->ArgNames({"MB", "crlf"})
    ->ArgsProduct({{1, 64, 512}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0);

}  // namespace
}  // namespace zorve::bench

BENCHMARK_MAIN();
