// Response spectra of waveforms and the import of a large waveform file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/NumberText.h"
#include "records/MxWave.h"

namespace {

// The editor's period table: 200 periods from 0.1 s to 10 s evenly spaced on
// a logarithmic scale, to five decimals, with 0.5, 1.0 and 2.0 put in.
std::vector<double> EditorPeriods() {
  std::vector<double> periods;
  for (int k = 0; k < 200; ++k) periods.push_back(std::round(0.1 * std::pow(10.0, 2.0 * k / 199) * 1e5) / 1e5);
  periods.insert(periods.end(), {0.5, 1.0, 2.0});
  std::sort(periods.begin(), periods.end());
  return periods;
}

std::string SourceDir() {
  std::string file = __FILE__;
  return file.substr(0, file.find_last_of('/'));
}

// The real record's accelerations (g), 1,560 samples at 0.02 s.
std::vector<double> ElCentro() {
  std::ifstream in(SourceDir() + "/../tests/data/elcentro-1940-ns.csv");
  std::string line;
  std::getline(in, line);
  std::vector<double> values;
  while (std::getline(in, line)) values.push_back(std::strtod(line.substr(line.find(',') + 1).c_str(), nullptr));
  return values;
}

// A synthetic record of n samples: a few decaying waves of different periods.
std::vector<double> Synthetic(int n, double dt) {
  std::vector<double> values(n);
  for (int i = 0; i < n; ++i) {
    const double t = i * dt;
    values[i] = std::exp(-0.01 * t) * (0.3 * std::sin(6.1 * t) + 0.2 * std::sin(17.3 * t) + 0.1 * std::sin(40.7 * t));
  }
  return values;
}

void RunSpectrum(benchmark::State& state, std::vector<double> values, double dt) {
  CMxWave wave;
  wave.m_aValues = std::move(values);
  wave.m_dDt = dt;
  wave.m_dScale = 9.80665;
  const std::vector<double> periods = EditorPeriods();
  for (auto _ : state)
    benchmark::DoNotOptimize(wave.ComputeSpectrum(0.05, static_cast<int>(periods.size()), periods.data()));
  state.counters["periods"] = static_cast<double>(periods.size());
  state.counters["samples"] = static_cast<double>(wave.GetValueCount());
}

void BM_SpectrumRealRecord(benchmark::State& state) { RunSpectrum(state, ElCentro(), 0.02); }
BENCHMARK(BM_SpectrumRealRecord)->Unit(benchmark::kMillisecond);

void BM_Spectrum60000Samples(benchmark::State& state) { RunSpectrum(state, Synthetic(60000, 0.01), 0.01); }
BENCHMARK(BM_Spectrum60000Samples)->Unit(benchmark::kMillisecond);

// A comma-separated file of time-value pairs with the most points a card carries.
class LargeWaveFile {
 public:
  LargeWaveFile() {
    char name[] = "/tmp/bench_wave_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    m_strPath = name;
    std::string text;
    const std::vector<double> values = Synthetic(CMxWave::kMaxPoints, 0.01);
    for (size_t i = 0; i < values.size(); ++i) text += vorn::StrFormat("%.2f,%.6f\n", i * 0.01, values[i]);
    vorn::WriteFileAtomically(m_strPath, text);
    m_nBytes = text.size();
  }
  ~LargeWaveFile() { std::remove(m_strPath.c_str()); }
  const std::string& Path() const { return m_strPath; }
  size_t Bytes() const { return m_nBytes; }

 private:
  std::string m_strPath;
  size_t m_nBytes = 0;
};

const LargeWaveFile& TheLargeFile() {
  static LargeWaveFile file;
  return file;
}

void BM_ImportLargeFile(benchmark::State& state) {
  const LargeWaveFile& file = TheLargeFile();
  CMxWave wave;
  wave.m_strFile = file.Path();
  wave.m_nReadMode = CMxWave::modeDelimited;
  wave.SetDelimiterName("ｶﾝﾏ(，)");
  wave.m_nPairs = 1;
  for (auto _ : state) {
    if (wave.ImportFile() != 1) state.SkipWithError("import failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Bytes()));
}
BENCHMARK(BM_ImportLargeFile)->Unit(benchmark::kMillisecond);

// The floor: reading the same bytes and nothing more.
void BM_PlainReadLargeFile(benchmark::State& state) {
  const LargeWaveFile& file = TheLargeFile();
  for (auto _ : state) benchmark::DoNotOptimize(vorn::ReadWholeFile(file.Path()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Bytes()));
}
BENCHMARK(BM_PlainReadLargeFile)->Unit(benchmark::kMillisecond);

}  // namespace
