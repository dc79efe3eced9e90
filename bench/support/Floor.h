#pragma once
// A job timed beside its floor, the bare system work on the same bytes, in
// the same run: each iteration does the job, then the floor, so that both
// meet the same load of the machine. The benchmark reports the job's time
// (manual time), the floor's median and the ratio of the medians.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// One write of the bytes into a new file, then a sync. Throws on failure.
void WriteAndSync(const std::string& path, std::string_view bytes);
// One read of the whole file into a buffer already in memory (the copy from
// the page cache alone). Returns the bytes read.
size_t ReadOnce(const std::string& path);

// The wall-clock seconds the work takes.
double Seconds(const std::function<void()>& work);
// The median of the times.
double Median(std::vector<double> values);

// Runs the job and the floor once each iteration (use with UseManualTime);
// `untimed` after the job, outside both times.
void TimeBesideFloor(benchmark::State& state, const std::function<void()>& job, const std::function<void()>& floor,
                     const std::function<void()>& untimed = {});

// A folder of the benchmarks' files, removed at the end.
const std::string& BenchFolder();

}  // namespace bench
