// Reading and spelling numbers as a matched attribute does: read the
// coordinate's text, add the move, spell the sum as "%.15G" does. The texts
// are coordinates as drawings hold them, 0 to 12 decimals; the standard
// library's std::from_chars and std::to_chars with 15 digits stand beside
// the conversion's own ways on the same values. Each matched attribute reads
// and spells two of them.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "conv/numeric_text.h"

namespace {

// The texts side by side in one block, as lines lie in the drawing, few
// enough to stay in the cache: the figures are the work, not the memory's.
struct Texts {
  std::string bytes;
  std::vector<std::string_view> each;
};

Texts coordinate_Texts() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
  Texts texts;
  std::vector<std::size_t> ends;
  for (int i = 0; i < 1 << 16; ++i) {
    char text[32];
    texts.bytes += std::string_view(
        text, static_cast<std::size_t>(std::snprintf(
                  text, sizeof text, "%.*f", static_cast<int>(random() % 13), coordinate(random))));
    ends.push_back(texts.bytes.size());
  }
  std::size_t begin = 0;
  for (std::size_t end : ends) {
    texts.each.emplace_back(texts.bytes.data() + begin, end - begin);
    begin = end;
  }
  return texts;
}

const std::vector<std::string_view>& texts() {
  static const Texts all = coordinate_Texts();
  return all.each;
}

// The moved coordinates: what a matched attribute spells.
const std::vector<double>& moved() {
  static const std::vector<double> all = [] {
    std::vector<double> values;
    for (std::string_view text : texts()) values.push_back(zorve::read_Number(text) + 12.5);
    return values;
  }();
  return all;
}

void count_Items(benchmark::State& state, std::size_t per_Iteration) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(per_Iteration));
}

void BM_ReadNumber(benchmark::State& state) {
  for (auto _ : state)
    for (std::string_view text : texts()) benchmark::DoNotOptimize(zorve::read_Number(text));
  count_Items(state, texts().size());
}

void BM_FromChars(benchmark::State& state) {
  for (auto _ : state)
    for (std::string_view text : texts()) {
      double value;
      benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
      benchmark::DoNotOptimize(value);
    }
  count_Items(state, texts().size());
}

void BM_NumberText(benchmark::State& state) {
  for (auto _ : state)
    for (double value : moved()) benchmark::DoNotOptimize(zorve::NumberText(value));
  count_Items(state, moved().size());
}

void BM_ToChars(benchmark::State& state) {
  char text[32];
  for (auto _ : state)
    for (double value : moved()) {
      auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
      benchmark::DoNotOptimize(written);
      benchmark::DoNotOptimize(text);
    }
  count_Items(state, moved().size());
}

// Read, move and spell: what one moved coordinate costs.
void BM_ReadAndSpell(benchmark::State& state) {
  for (auto _ : state)
    for (std::string_view text : texts())
      benchmark::DoNotOptimize(zorve::NumberText(zorve::read_Number(text) + 12.5));
  count_Items(state, texts().size());
}

BENCHMARK(BM_ReadNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSpell)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
