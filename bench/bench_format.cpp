// FormatReal10 over a few million values, with the bare "%17.6f" formatting
// it starts from as the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "records/CardFormat.h"

namespace {

// Built on the first call and shared by both benchmarks, so each formats the same 1,048,576
// values; the fixed seed repeats them from run to run.
const std::vector<double>& Values() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    // Both ends are included, so magnitudes reach 1e10 (10 * 10^9), while a mantissa of 5 with
    // exponent -6 gives 0.000005, near the last of six decimals.
    std::uniform_int_distribution<int> exponent(-6, 9);
    std::vector<double> v(1 << 20);
    for (double& x : v) x = mantissa(random) * std::pow(10.0, exponent(random));
    return v;
  }();
  return values;
}

void BM_FormatReal10(benchmark::State& state) {
  // Fetched before the loop so that generating the values is not timed.
  const auto& values = Values();
  for (auto _ : state)
    for (double x : values) benchmark::DoNotOptimize(FormatReal10(x));
  // Counts values, not passes, so the reported rate compares directly with the floor's.
  state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_FormatReal10)->Unit(benchmark::kMillisecond);

void BM_SnprintfFloor(benchmark::State& state) {
  const auto& values = Values();
  // The width 17 is only a minimum: -1e10 takes 19 characters and the terminator, well within 64.
  char buffer[64];
  for (auto _ : state)
    for (double x : values) {
      std::snprintf(buffer, sizeof buffer, "%17.6f", x);
      benchmark::DoNotOptimize(buffer);
    }
  state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_SnprintfFloor)->Unit(benchmark::kMillisecond);

}  // namespace
