// TagMatcher::matches on the tag values a scan meets, each against the tag
// "図番" in the code page named: a value as the code page holds it, another
// tag, a cp932 tag whose second byte is the backslash's, and the escaped
// forms of other writers; then a tag with a character that cp932 has two
// codes for (髙) against a value of the other code and against another tag
// as long, and a tag with a tab against the tab itself. Run by hand:
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZORVE_BENCHMARK=ON
//   cmake --build build-bench --target tag_matcher_benchmark
//   build-bench/bench/tag_matcher_benchmark

#include <benchmark/benchmark.h>

#include <string>

#include "conv/dxf/tag_matcher.h"

namespace zorve::bench {
namespace {

void match(benchmark::State& state, int code_Page, std::string value) {
  TagMatcher tag("図番", code_Page);
  for (auto _ : state) {
    benchmark::DoNotOptimize(value.data());
    benchmark::DoNotOptimize(tag.matches(value));
  }
}

void match_Tag(benchmark::State& state, const char* tag, std::string value) {
  TagMatcher matcher(tag, 932);
  for (auto _ : state) {
    benchmark::DoNotOptimize(value.data());
    benchmark::DoNotOptimize(matcher.matches(value));
  }
}

void make(benchmark::State& state, const char* tag) {
  for (auto _ : state) benchmark::DoNotOptimize(TagMatcher(tag, 932));
}

BENCHMARK_CAPTURE(make, ascii, "DWGNO");
BENCHMARK_CAPTURE(make, japanese, "図番");

BENCHMARK_CAPTURE(match, same_cp932, 932, "\x90\x7d\x94\xd4");
BENCHMARK_CAPTURE(match, other_tag, 932, "DRAWING_NUMBER");
BENCHMARK_CAPTURE(match, backslash_trail_byte, 932, "\x95\x5c\x91\xe8");  // 表題
BENCHMARK_CAPTURE(match, four_digit_escapes, 1252, "\\U+56f3\\U+756a");
BENCHMARK_CAPTURE(match, other_escapes, 1252, "\\U+8868\\U+984c");
BENCHMARK_CAPTURE(match, double_byte_escapes, 1252, "\\M+1907D\\M+194D4");

BENCHMARK_CAPTURE(match_Tag, other_code, "髙橋", "\xee\xe0\x8b\xb4");
BENCHMARK_CAPTURE(match_Tag, other_tag_as_long, "髙橋", "\x90\x7d\x94\xd4");
BENCHMARK_CAPTURE(match_Tag, raw_tab, "A^IB", "A\tB");

}  // namespace
}  // namespace zorve::bench

BENCHMARK_MAIN();
