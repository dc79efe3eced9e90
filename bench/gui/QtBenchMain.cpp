// The main of the window benchmarks: an off-screen application around the
// benchmark runner. "--cpus=N" first pins the process to the first N
// processors it may run on, before any worker thread starts, so that a
// benchmark shows what N processors give.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Takes "--cpus=N" out of the arguments and pins the process; false when N
// cannot be had.
bool PinToCpus(int& argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--cpus=", 7) != 0) continue;
    const int wanted = std::atoi(argv[i] + 7);
    for (int j = i; j + 1 <= argc; ++j) argv[j] = argv[j + 1];
    --argc;
    cpu_set_t allowed, pinned;
    CPU_ZERO(&pinned);
    if (wanted < 1 || sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < wanted; ++cpu)
      if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &pinned), ++taken;
    if (taken < wanted || sched_setaffinity(0, sizeof pinned, &pinned) != 0) return false;
    std::printf("pinned to %d CPUs\n", wanted);
    return true;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!PinToCpus(argc, argv)) {
    std::fputs("the process cannot be pinned to so many CPUs\n", stderr);
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
