// A stand-in for a solver that computes on several threads: it runs the
// number of threads given as its argument (the main thread among them) and
// sleeps until it is ended. The process tests start it under solver names.
#include <unistd.h>

#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char* argv[]) {
  const int threads = argc > 1 ? std::atoi(argv[1]) : 1;
  std::vector<std::thread> others;
  for (int i = 1; i < threads; ++i)
    others.emplace_back([] {
      for (;;) ::pause();
    });
  for (;;) ::pause();
}
