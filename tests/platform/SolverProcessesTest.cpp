#include "platform/SolverProcesses.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileRead.h"
#include "support/FailingAllocation.h"
#include "support/TempFolder.h"

namespace {

// Copies of the sleep program, and a sleeper with threads, under the names the
// test gives, started by the test and ended when it ends.
class Sleepers {
 public:
  ~Sleepers() {
    for (pid_t pid : pids_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  pid_t Start(const std::string& name) {
    const std::string program = folder_.File(name);
    if (!std::filesystem::exists(program))
      std::filesystem::copy_file("/bin/sleep", program);
    return Spawn(program, program, "60");
  }

  // A sleeper that runs the given number of threads, started under the name
  // (its first argument, which is where the finder reads the name); returns
  // once every thread is there.
  pid_t StartThreaded(const std::string& name, int threads) {
    const pid_t pid = Spawn(VORN_THREADED_SLEEPER, folder_.File(name), std::to_string(threads));
    for (int wait = 0; wait < 500 && ThreadsOf(pid).size() < static_cast<size_t>(threads); ++wait)
      ::usleep(10000);
    EXPECT_EQ(ThreadsOf(pid).size(), static_cast<size_t>(threads));
    return pid;
  }

  // Ends one of the sleepers before the test does.
  void End(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    std::erase(pids_, pid);
  }

  static std::vector<pid_t> ThreadsOf(pid_t pid) {
    std::vector<pid_t> threads;
    std::error_code gone;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", gone))
      threads.push_back(std::stoi(entry.path().filename().string()));
    return threads;
  }

 private:
  pid_t Spawn(const std::string& program, const std::string& name, const std::string& argument) {
    char* argv[] = {const_cast<char*>(name.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    pids_.push_back(pid);
    return pid;
  }

  TempFolder folder_;  // removed once the sleepers are ended
  std::vector<pid_t> pids_;
};

// A name no other process of the machine carries.
std::string Unique(const std::string& name) { return "vt" + std::to_string(::getpid()) + name; }

// A sleeper that the process list's reading ends at one of its files: before
// the file is opened, or once it is open and before it is read.
struct Ending {
  Sleepers* sleepers = nullptr;
  pid_t pid = 0;
  std::string file;
  bool opened = false;
};
Ending g_ending;

std::string ReadEndingTheSleeper(const std::string& path) {
  const bool here = g_ending.pid != 0 && path == "/proc/" + std::to_string(g_ending.pid) + "/" + g_ending.file;
  const auto end = [] {
    g_ending.sleepers->End(g_ending.pid);
    g_ending.pid = 0;
  };
  if (here && !g_ending.opened) end();
  vorn::CFileReader file(path, vorn::kMaxTextFileBytes);
  if (here && g_ending.opened) end();
  std::string bytes;
  char chunk[4096];
  while (const size_t n = file.Read(chunk, sizeof chunk)) bytes.append(chunk, n);
  return bytes;
}

class ProcessFileReaderInPlace {
 public:
  explicit ProcessFileReaderInPlace(vorn::ProcessFileReader reader) : m_replaced(vorn::SetProcessFileReader(reader)) {}
  ~ProcessFileReaderInPlace() { vorn::SetProcessFileReader(m_replaced); }
  vorn::ProcessFileReader Replaced() const { return m_replaced; }

 private:
  vorn::ProcessFileReader m_replaced;
};

// The reading of one file of the list runs short of memory: the allocation
// after the first `allocations` of that read fails, and only there.
struct Starving {
  std::string path;
  long allocations = 0;
  bool came = false;  // the failure came in that read
};
Starving g_starving;
vorn::ProcessFileReader g_programReader = nullptr;

std::string ReadRunningShortOfMemory(const std::string& path) {
  if (path != g_starving.path) return g_programReader(path);
  struct Stop {
    ~Stop() { g_starving.came = test_support::StopFailingAllocation(); }
  } stop;
  test_support::FailAllocationAfter(g_starving.allocations);
  return g_programReader(path);
}

size_t OpenFileCount() {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

int CountNamed(const std::vector<vorn::TaskRecord>& tasks, const std::string& name) {
  return static_cast<int>(std::count_if(tasks.begin(), tasks.end(),
                                        [&](const vorn::TaskRecord& t) { return vorn::IsTaskNamed(t.name, name); }));
}

}  // namespace

TEST(SolverProcesses, NamesMatchWithoutCaseAndWithoutTheExeEnding) {
  struct Case {
    const char* task;
    const char* listed;
    bool match;
  };
  const Case cases[] = {
      {"quil3d.exe", "quil3d.exe", true}, {"QUIL3S.EXE", "quil3s.exe", true}, {"quil3d", "quil3d.exe", true},
      {"Quil3M", "quil3m.exe", true},     {"quil3d", "quil3s.exe", false},    {"quil3d.ex", "quil3d.exe", false},
      {"quil3d.exe", "quil3d", false},    {"", "", false},                    {"quil3dx", "quil3d.exe", false},
  };
  for (const Case& c : cases) EXPECT_EQ(vorn::IsTaskNamed(c.task, c.listed), c.match) << c.task << " " << c.listed;
}

TEST(SolverProcesses, StartedProcessesAreCountedLoweredAndRestored) {
  Sleepers sleepers;
  const std::string d = Unique("d"), s = Unique("s");
  const pid_t d1 = sleepers.Start(d);
  const pid_t d2 = sleepers.Start(d);
  const pid_t s1 = sleepers.Start(s + ".EXE");
  const std::vector<std::string> names = {d + ".exe", s + ".exe"};

  EXPECT_EQ(vorn::CountTasksByName(d + ".exe"), 2);
  EXPECT_EQ(vorn::CountTasksByName(s + ".exe"), 1);
  EXPECT_EQ(vorn::CountTasksByName(""), 0);

  EXPECT_EQ(vorn::SetTasksPriority(names, vorn::TaskPriority::idle), 3);
  for (pid_t pid : {d1, d2, s1}) EXPECT_EQ(::sched_getscheduler(pid), SCHED_IDLE);

  const int restored = vorn::SetTasksPriority(names, vorn::TaskPriority::normal);
  if (::geteuid() != 0 && restored == 0) GTEST_SKIP() << "this user may not raise a priority again";
  EXPECT_EQ(restored, 3);
  for (pid_t pid : {d1, d2, s1}) EXPECT_EQ(::sched_getscheduler(pid), SCHED_OTHER);

  EXPECT_EQ(vorn::SetTasksPriority({}, vorn::TaskPriority::idle), 0);
  EXPECT_EQ(vorn::SetTasksPriority({"", d + ".exe"}, vorn::TaskPriority::idle), 0) << "an empty first name ends the list";
  EXPECT_EQ(vorn::SetTasksPriority({Unique("none.exe")}, vorn::TaskPriority::idle), 0);
}

TEST(SolverProcesses, EveryThreadOfASolverIsLoweredAndRestoredAndItsProcessCountedOnce) {
  Sleepers sleepers;
  const std::string name = Unique("m");
  const pid_t solver = sleepers.StartThreaded(name + ".exe", 4);
  const std::vector<pid_t> threads = Sleepers::ThreadsOf(solver);
  ASSERT_EQ(threads.size(), 4u);

  EXPECT_EQ(vorn::SetTasksPriority({name + ".exe"}, vorn::TaskPriority::idle), 1);
  for (pid_t thread : threads) EXPECT_EQ(::sched_getscheduler(thread), SCHED_IDLE) << "thread " << thread;

  const int restored = vorn::SetTasksPriority({name + ".exe"}, vorn::TaskPriority::normal);
  if (::geteuid() != 0 && restored == 0) GTEST_SKIP() << "this user may not raise a priority again";
  EXPECT_EQ(restored, 1);
  for (pid_t thread : threads) {
    EXPECT_EQ(::sched_getscheduler(thread), SCHED_OTHER) << "thread " << thread;
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(thread)), 0) << "thread " << thread;
  }
}

// A process that ends while the list reads it is left out, whether its file
// is gone before it is opened or its read fails; the others are all listed.
TEST(SolverProcesses, AProcessEndingWhileItIsReadIsLeftOut) {
  const struct {
    const char* file;
    bool opened;
  } cases[] = {{"status", true}, {"cmdline", true}, {"cmdline", false}};
  const std::string name = Unique("e") + ".exe";
  for (const auto& c : cases) {
    Sleepers sleepers;
    sleepers.Start(name);
    sleepers.Start(name);
    const pid_t ending = sleepers.Start(name);
    g_ending = {&sleepers, ending, c.file, c.opened};
    const ProcessFileReaderInPlace reader(ReadEndingTheSleeper);
    std::vector<vorn::TaskRecord> tasks;
    ASSERT_NO_THROW(tasks = vorn::ListUserTasks()) << c.file << " " << c.opened;
    EXPECT_EQ(g_ending.pid, 0) << c.file << " " << c.opened << ": the sleeper was not ended";
    EXPECT_EQ(CountNamed(tasks, name), 2) << c.file << " " << c.opened;
    EXPECT_TRUE(std::none_of(tasks.begin(), tasks.end(), [&](const vorn::TaskRecord& t) { return t.pid == ending; }))
        << c.file << " " << c.opened;
  }
}

// A lack of memory while the list is read reaches the caller, and leaves no
// folder or file open: it is no file that cannot be read, which would leave
// a process out (and the priority commands would act on fewer solvers
// without a word). Each allocation of the program's reading of a sleeper's
// files fails in turn, then each of the first ones of the list, made while
// it reads the folder of the processes.
TEST(SolverProcesses, ALackOfMemoryWhileTheListIsReadReachesTheCaller) {
  Sleepers sleepers;
  const std::string name = Unique("a") + ".exe";
  const pid_t sleeper = sleepers.Start(name);
  const ProcessFileReaderInPlace reader(ReadRunningShortOfMemory);
  g_programReader = reader.Replaced();
  const size_t filesOpen = OpenFileCount();
  for (const char* file : {"status", "cmdline"}) {
    g_starving = {"/proc/" + std::to_string(sleeper) + "/" + file};
    for (;; ++g_starving.allocations) {
      std::vector<vorn::TaskRecord> tasks;
      bool stopped = false;
      try {
        tasks = vorn::ListUserTasks();
      } catch (const std::bad_alloc&) {
        stopped = true;
      }
      EXPECT_EQ(stopped, g_starving.came) << file << ", allocation " << g_starving.allocations;
      EXPECT_EQ(OpenFileCount(), filesOpen) << file << ", allocation " << g_starving.allocations;
      if (!g_starving.came) {
        EXPECT_EQ(CountNamed(tasks, name), 1) << file;
        break;
      }
    }
    EXPECT_GT(g_starving.allocations, 0) << file << ": no allocation of its reading failed";
  }
  g_starving = {};
  for (long allocation = 0; allocation < 3; ++allocation) {
    test_support::FailAllocationAfter(allocation);
    EXPECT_THROW(vorn::ListUserTasks(), std::bad_alloc) << "allocation " << allocation;
    EXPECT_TRUE(test_support::StopFailingAllocation()) << "allocation " << allocation;
    EXPECT_EQ(OpenFileCount(), filesOpen) << "allocation " << allocation;
  }
}
