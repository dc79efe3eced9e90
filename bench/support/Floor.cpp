/*
 * Times a job against bare system calls and keeps the files both work on. TimeBesideFloor passes
 * the job and then the floor to Seconds, gathers the results per iteration and reduces them with
 * Median once the loop ends. WriteAndSync and ReadOnce are plain POSIX work to serve as such
 * floors, and they throw instead of returning a time for partial work. The folder, the read buffer
 * and the allocator setting are shared by the whole process.
 */
#include "support/Floor.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/Memory.h"

namespace bench {
namespace {

// The benchmarks run with the allocator set as the program sets it at start-up.
const bool kAllocatorSet = (vorn::KeepFreedMemory(), true);


class Folder {
 public:
  Folder() {
    // mkdtemp replaces the six X in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
    m_strPath = mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(m_strPath); }
  const std::string& Path() const { return m_strPath; }

 private:
  std::string m_strPath;
};

}  // namespace

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: 4, 1, 3, 2 gives 3. No values give 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void WriteAndSync(const std::string& path, std::string_view bytes) {
  // A new file: ext4 writes a file emptied by truncation back to the disk when it is closed.
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  // A short write counts as a failure, and the sync runs only after all the bytes are written.
  const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                       ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!written) throw std::runtime_error("the floor's file cannot be written: " + path);
}

size_t ReadOnce(const std::string& path) {
  // The buffer only grows and outlives the call, so a repeated read of the same file allocates
  // nothing. Being shared, it rules out calls from two threads at once.
  static std::vector<char> buffer;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd < 0 || ::fstat(fd, &info) != 0) throw std::runtime_error("the floor's file cannot be read: " + path);
  if (buffer.size() < static_cast<size_t>(info.st_size)) buffer.resize(static_cast<size_t>(info.st_size));
  const ssize_t n = ::read(fd, buffer.data(), static_cast<size_t>(info.st_size));
  ::close(fd);
  if (n != info.st_size) throw std::runtime_error("the floor's file cannot be read: " + path);
  return static_cast<size_t>(n);
}

void TimeBesideFloor(benchmark::State& state, const std::function<void()>& job, const std::function<void()>& floor,
                     const std::function<void()>& untimed) {
  std::vector<double> jobs, floors;
  for (auto _ : state) {
    const double seconds = Seconds(job);
    state.SetIterationTime(seconds);
    jobs.push_back(seconds);
    // The test is needed because calling an empty std::function throws.
    if (untimed) untimed();
    floors.push_back(Seconds(floor));
  }
  state.counters["floor_ms"] = Median(floors) * 1e3;
  state.counters["ratio"] = Median(jobs) / Median(floors);
}

const std::string& BenchFolder() {
  // Created on the first call and removed with its contents when the program's static objects are
  // destroyed.
  static Folder folder;
  return folder.Path();
}

}  // namespace bench
