// Making one generated level's pattern, fairness check and redraws included, as a scene load
// does. Each repetition makes one level, the next number each time, so the statistics run
// over many different pieces: the p99 says how long the slowest of a hundred takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "levels/PatternGenerator.h"

namespace {

double Percentile(const std::vector<double>& values, double fraction) {
    if (values.empty()) return 0.0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<std::size_t>(std::ceil(fraction * sorted.size())) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

void BM_MakeLevelPattern(benchmark::State& state) {
    static int level = turnery::PatternGenerator::kAuthoredLevels + 1;
    for (auto _ : state) {
        turnery::GeneratedPattern pattern = turnery::PatternGenerator::ForLevel(level);
        benchmark::DoNotOptimize(pattern.points.data());
        state.counters["attempts"] = pattern.attempts;
    }
    // Levels 11 … 1010, then again: the growth of difficulty and far past its ceiling.
    level = level >= 1010 ? turnery::PatternGenerator::kAuthoredLevels + 1 : level + 1;
}
BENCHMARK(BM_MakeLevelPattern)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(1000)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return Percentile(v, 1.0); });

}  // namespace

BENCHMARK_MAIN();
