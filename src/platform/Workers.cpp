#include "platform/Workers.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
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
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_work = &work;
      m_busy = static_cast<int>(m_threads.size());
      ++m_round;
    }
    m_start.notify_all();
    std::exception_ptr failure = RunShare(work);
    {
      // The job's function must outlive every share that runs it.
      std::unique_lock<std::mutex> lock(m_mutex);
      m_done.wait(lock, [this] { return m_busy == 0; });
      m_work = nullptr;
      for (std::exception_ptr& share : m_failures) {
        if (!failure) failure = share;
        share = nullptr;
      }
    }
    if (failure) std::rethrow_exception(failure);
    return true;
  }

 private:
  explicit Workers(int count) : m_failures(static_cast<size_t>(std::max(count, 0))) {
    for (int t = 0; t < count; ++t) m_threads.emplace_back([this, t] { Serve(t); });
  }

  void Serve(int thread) {
    unsigned long seen = 0;
    for (;;) {
      const std::function<void()>* work = nullptr;
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_start.wait(lock, [&] { return m_round != seen; });
        seen = m_round;
        work = m_work;
      }
      std::exception_ptr failure = RunShare(*work);
      std::lock_guard<std::mutex> lock(m_mutex);
      m_failures[static_cast<size_t>(thread)] = std::move(failure);
      if (--m_busy == 0) m_done.notify_one();
    }
  }

  std::mutex m_caller;  // one job at a time has the threads
  std::mutex m_mutex;
  std::condition_variable m_start, m_done;
  const std::function<void()>* m_work = nullptr;
  unsigned long m_round = 0;
  int m_busy = 0;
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
