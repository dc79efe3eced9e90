#include "platform/Workers.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vorn {
namespace {

constexpr int kMostWorkers = 8;

// Whether this thread runs a share of a job: a job started from within one
// finds the threads taken.
thread_local bool t_inJob = false;

// Runs one share of a job and hands back what it threw.
std::exception_ptr RunShare(const std::function<void()>& work) {
  const bool outer = t_inJob;
  t_inJob = true;
  std::exception_ptr failure;
  try {
    work();
  } catch (...) {
    failure = std::current_exception();
  }
  t_inJob = outer;
  return failure;
}

// How long a thread that waits for a job, or for its job's other shares,
// watches for it before it sleeps. A drawing runs tens of short jobs a frame
// a fraction of a millisecond apart: waking a sleeping thread costs a
// system call on each side, tens of microseconds on a virtual machine.
constexpr auto kWatch = std::chrono::microseconds(200);

// Lets the core's other thread run a little while this one waits.
inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Calls ready() until it is true or the watch is over; whether it became true.
template <class Ready>
bool Watch(Ready ready) {
  const auto end = std::chrono::steady_clock::now() + kWatch;
  for (;;) {
    for (int k = 0; k < 64; ++k) {
      if (ready()) return true;
      Pause();
    }
    if (std::chrono::steady_clock::now() >= end) return ready();
  }
}

class Workers {
 public:
  static Workers& Instance() {
    // Never destroyed: the threads wait to the end of the process.
    static Workers* workers = new Workers(WorkerCount() - 1);
    return *workers;
  }

  bool Run(const std::function<void()>& work) {
    if (m_threads.empty() || t_inJob) return false;
    std::unique_lock<std::mutex> caller(m_caller, std::try_to_lock);
    if (!caller.owns_lock()) return false;
    bool wake = false;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_work = &work;
      m_busy.store(static_cast<int>(m_threads.size()), std::memory_order_relaxed);
      m_round.store(m_round.load(std::memory_order_relaxed) + 1, std::memory_order_release);
      wake = m_nSleeping > 0;
    }
    if (wake) m_start.notify_all();
    std::exception_ptr failure = RunShare(work);
    // The job's function must outlive every share that runs it.
    const auto done = [this] { return m_busy.load(std::memory_order_acquire) == 0; };
    const bool watched = Watch(done);
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!watched) {
      m_bCallerSleeps = true;
      m_done.wait(lock, done);
      m_bCallerSleeps = false;
    }
    m_work = nullptr;
    for (std::exception_ptr& share : m_failures) {
      if (!failure) failure = share;
      share = nullptr;
    }
    lock.unlock();
    if (failure) std::rethrow_exception(failure);
    return true;
  }

 private:
  explicit Workers(int count) : m_failures(static_cast<size_t>(std::max(count, 0))) {
    for (int t = 0; t < count; ++t) m_threads.emplace_back([this, t] { Serve(t); });
  }

  void Serve(int thread) {
    unsigned long seen = 0;
    const auto started = [&] { return m_round.load(std::memory_order_acquire) != seen; };
    for (;;) {
      const std::function<void()>* work = nullptr;
      const bool watched = Watch(started);
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!watched) {
          ++m_nSleeping;
          m_start.wait(lock, started);
          --m_nSleeping;
        }
        seen = m_round.load(std::memory_order_relaxed);
        work = m_work;
      }
      std::exception_ptr failure = RunShare(*work);
      std::lock_guard<std::mutex> lock(m_mutex);
      m_failures[static_cast<size_t>(thread)] = std::move(failure);
      if (m_busy.fetch_sub(1, std::memory_order_acq_rel) == 1 && m_bCallerSleeps) m_done.notify_one();
    }
  }

  std::mutex m_caller;  // one job at a time has the threads
  std::mutex m_mutex;
  std::condition_variable m_start, m_done;
  const std::function<void()>* m_work = nullptr;
  std::atomic<unsigned long> m_round{0};
  std::atomic<int> m_busy{0};
  int m_nSleeping = 0;          // workers waiting on m_start
  bool m_bCallerSleeps = false;  // the caller waits on m_done
  std::vector<std::exception_ptr> m_failures;  // of the last job, by worker
  std::vector<std::thread> m_threads;
};

}  // namespace

int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    if (const int count = CPU_COUNT(&set); count > 0) return count;
  return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

int WorkerCount() {
  // Asking for the processors is a system call: once is enough.
  static const int count = std::clamp(UsableProcessors(), 1, kMostWorkers);
  return count;
}

bool RunOnWorkers(const std::function<void()>& work) { return Workers::Instance().Run(work); }

void ParallelFor(int count, const std::function<void(int)>& work) {
  if (count <= 0) return;
  std::atomic<int> next{0};
  std::mutex failed;
  int failedAt = count;
  std::exception_ptr failure;
  const std::function<void()> take = [&] {
    for (int i; (i = next++) < count;) {
      try {
        work(i);
      } catch (...) {
        std::lock_guard<std::mutex> lock(failed);
        if (i < failedAt) {
          failedAt = i;
          failure = std::current_exception();
        }
      }
    }
  };
  if (count == 1 || !RunOnWorkers(take)) take();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vorn
