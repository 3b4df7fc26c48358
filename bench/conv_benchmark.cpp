// The conversion side by side with a plain copy of the same drawing, in
// pairs: each iteration converts once and copies once, the input in the page
// cache, both on the same processors. Run through tools/benchmark.
//
//   into memory  the output on tmpfs (/dev/shm): against a copy as
//                "cat in > /dev/shm/copy" makes it
//   durable      the output on disk, made durable before it replaces the old
//                one: against "cat in > tmp; sync tmp; mv tmp copy"
//
// Matches: "dense", an attribute of the tag in about 130 lines, as in a
// drawing full of title blocks; "none", a tag that matches nothing. The
// held attribute: one attribute with 48 MB before its tag.
// Processors: the first 1 or 2 of the machine, or all (0), as a busy
// machine leaves a program few.
//
// Counters: MB/s of each, "speed" the conversion's over the copy's, and
// "cpu" the processor time the conversion took over the copy's.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/drawing_generator.h"
#include "bench/processor_time.h"
#include "conv/conv_request.h"

namespace zorve::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyBlock = 128 << 10;  // as cat copies

fs::path folder(bool memory) {
  fs::path where =
      memory ? fs::path("/dev/shm/zorve-benchmark") : fs::temp_directory_path() / "zorve-benchmark";
  fs::create_directories(where);
  return where;
}

// A copy into a new file that then replaces `to`; `durable` syncs it first.
void copy_File(const fs::path& from, const fs::path& to, bool durable) {
  fs::path fresh = to;
  fresh += ".new";
  int in = ::open(from.c_str(), O_RDONLY);
  int out = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char> buffer(kCopyBlock);
  ssize_t n;
  while ((n = ::read(in, buffer.data(), buffer.size())) > 0)
    if (::write(out, buffer.data(), static_cast<std::size_t>(n)) != n) std::abort();
  if (durable) ::fsync(out);
  ::close(out);
  ::close(in);
  fs::rename(fresh, to);
}

struct Spent {
  double seconds = 0;
  double processor = 0;
};

// Times the work from a state without dirty pages, so that no measurement
// pays for the writeback of the one before.
Spent spent_On(auto&& work) {
  ::sync();
  double processor = processor_Seconds();
  auto start = std::chrono::steady_clock::now();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          processor_Seconds() - processor};
}

// The process on the machine's first `count` processors, or all (0), while
// it lives; every thread started meanwhile inherits it.
class Processors {
 public:
  explicit Processors(long count) {
    ::sched_getaffinity(0, sizeof all_, &all_);
    if (count == 0) return;
    cpu_set_t few;
    CPU_ZERO(&few);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
      if (CPU_ISSET(cpu, &all_)) {
        CPU_SET(cpu, &few);
        ++taken;
      }
    ::sched_setaffinity(0, sizeof few, &few);
  }
  ~Processors() { ::sched_setaffinity(0, sizeof all_, &all_); }
  Processors(const Processors&) = delete;
  Processors& operator=(const Processors&) = delete;

 private:
  cpu_set_t all_;
};

// Converts and copies `input` in turns and sets the counters.
void against_Copy(benchmark::State& state, const fs::path& input, std::string_view tag, bool memory,
                  long processor_Count) {
  double size = static_cast<double>(fs::file_size(input));
  fs::path out = folder(memory);
  copy_File(input, out / "warm.dxf", false);  // the input is in the page cache now

  ConvFields fields{
      input.string(), (out / "out.dxf").string(), std::string(tag), "12.5", "-7.25", "3"};
  ConvServices services{[](std::string_view) {}, [](bool) {}};
  Processors processors(processor_Count);
  Spent convert, copy;
  for (auto _ : state) {
    Spent converted = spent_On([&] { conv_Start(fields, services); });
    state.SetIterationTime(converted.seconds);
    Spent copied = spent_On([&] { copy_File(input, out / "copy.dxf", !memory); });
    convert.seconds += converted.seconds;
    convert.processor += converted.processor;
    copy.seconds += copied.seconds;
    copy.processor += copied.processor;
  }
  double runs = static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(size * runs));
  state.counters["convert_MB/s"] = size / 1e6 / (convert.seconds / runs);
  state.counters["copy_MB/s"] = size / 1e6 / (copy.seconds / runs);
  state.counters["speed"] = copy.seconds / convert.seconds;
  state.counters["cpu"] = convert.processor / copy.processor;
}

void BM_Conversion(benchmark::State& state) {
  std::uint64_t megabytes = static_cast<std::uint64_t>(state.range(0));
  bool crlf = state.range(1) != 0;
  bool dense = state.range(2) != 0;
  fs::path input =
      folder(false) / ("in-" + std::to_string(megabytes) + (crlf ? "-crlf" : "-lf") + ".dxf");
  if (!fs::exists(input)) write_Drawing(input, megabytes << 20, crlf ? "\r\n" : "\n");
  against_Copy(state, input, dense ? "DWGNO" : "NOTHING", state.range(3) != 0, state.range(4));
}

// One attribute with 48 MB before its tag, held until the tag decides.
void BM_HeldAttribute(benchmark::State& state) {
  bool matched = state.range(0) != 0;
  fs::path input = folder(false) / "held-48-crlf-2.dxf";
  if (!fs::exists(input)) write_Held_Attribute(input, 48 << 20, "\r\n");
  against_Copy(state, input, matched ? "DWGNO" : "NOTHING", true, state.range(1));
}

BENCHMARK(BM_Conversion)
    ->ArgNames({"MB", "crlf", "dense", "memory", "processors"})
    ->ArgsProduct({{64, 512}, {1, 0}, {0, 1}, {1, 0}, {1, 2, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_HeldAttribute)
    ->ArgNames({"matched", "processors"})
    ->ArgsProduct({{1, 0}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zorve::bench

BENCHMARK_MAIN();
