#include "platform/SolverProcesses.h"

#include <dirent.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

#include "platform/FileRead.h"

namespace vorn {
namespace {

constexpr int kLowestNice = 19;

bool IsNumber(const char* text) {
  if (!*text) return false;
  for (; *text; ++text)
    if (*text < '0' || *text > '9') return false;
  return true;
}

// The reader in place unless a test puts its own. A lack of memory stays what
// it is, not a file that cannot be read (which would leave a process out).
std::string ReadProcessFile(const std::string& path) {
  CFileReader file(path, kMaxTextFileBytes);
  std::string bytes;
  char chunk[4096];
  while (const size_t n = file.Read(chunk, sizeof chunk)) bytes.append(chunk, n);
  return bytes;
}

ProcessFileReader g_readProcessFile = ReadProcessFile;

// A file of the process; false when it cannot be opened or read. A process
// that ends takes its files with it: one not yet opened is not there, the
// read of one already open fails.
bool ReadProcFile(pid_t pid, const char* file, std::string& bytes) {
  try {
    bytes = g_readProcessFile("/proc/" + std::to_string(pid) + "/" + file);
    return true;
  } catch (const FileReadError&) {
    return false;
  }
}

// The real user of the process; -1 when it cannot be read.
long OwnerOf(pid_t pid) {
  std::string bytes;
  if (!ReadProcFile(pid, "status", bytes)) return -1;
  std::istringstream status(bytes);
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Uid:", 0) == 0) return std::strtol(line.c_str() + 4, nullptr, 10);
  return -1;
}

// False when the process's files cannot be read.
bool ReadName(pid_t pid, std::string& name) {
  std::string command;
  if (!ReadProcFile(pid, "cmdline", command)) return false;
  command.resize(std::min(command.find('\0'), command.size()));
  if (command.empty()) {
    if (!ReadProcFile(pid, "comm", command)) return false;
    while (!command.empty() && command.back() == '\n') command.pop_back();
  }
  const size_t separator = command.find_last_of("/\\");
  name = separator == std::string::npos ? command : command.substr(separator + 1);
  return true;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// The priority setters act on one thread, given by its id.
bool SetIdle(pid_t thread) {
  const sched_param param{};
  if (::sched_setscheduler(thread, SCHED_IDLE, &param) == 0) return true;
  return ::setpriority(PRIO_PROCESS, static_cast<id_t>(thread), kLowestNice) == 0;
}

bool SetNormal(pid_t thread) {
  const int policy = ::sched_getscheduler(thread);
  if (policy < 0) return false;
  if (policy != SCHED_OTHER) {
    const sched_param param{};
    if (::sched_setscheduler(thread, SCHED_OTHER, &param) != 0) return false;
  }
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
  if (errno != 0) return false;
  return nice == 0 || ::setpriority(PRIO_PROCESS, static_cast<id_t>(thread), 0) == 0;
}

// The ids named by the entries of a /proc folder: the processes in /proc,
// the threads of a process in its "task" folder; none when it cannot be read.
// The folder is closed also when a lack of memory stops the reading.
std::vector<pid_t> IdsIn(const std::string& folder) {
  std::vector<pid_t> ids;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return ids;
  while (const dirent* entry = ::readdir(dir.get()))
    if (IsNumber(entry->d_name)) ids.push_back(static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10)));
  return ids;
}

std::vector<pid_t> ThreadsOf(pid_t pid) { return IdsIn("/proc/" + std::to_string(pid) + "/task"); }

// Sets every thread of the process: on Linux a priority belongs to a thread,
// not to the process. Threads started meanwhile are caught by a further
// look, as long as new ones turn up. True when at least one thread took the
// priority and none refused it (a thread that ended meanwhile refuses nothing).
bool SetEveryThread(pid_t pid, bool (*set)(pid_t)) {
  constexpr int kMaxLooks = 8;
  std::set<pid_t> done;
  bool took = false, refused = false;
  for (int look = 0; look < kMaxLooks; ++look) {
    bool found = false;
    for (pid_t thread : ThreadsOf(pid)) {
      if (!done.insert(thread).second) continue;
      found = true;
      if (set(thread))
        took = true;
      else if (errno != ESRCH)
        refused = true;
    }
    if (!found) break;
  }
  return took && !refused;
}

}  // namespace

ProcessFileReader SetProcessFileReader(ProcessFileReader reader) {
  return std::exchange(g_readProcessFile, reader);
}

std::vector<TaskRecord> ListUserTasks() {
  std::vector<TaskRecord> tasks;
  const long user = static_cast<long>(::getuid());
  std::string name;
  for (pid_t pid : IdsIn("/proc"))
    if (OwnerOf(pid) == user && ReadName(pid, name)) tasks.push_back({pid, name});
  std::sort(tasks.begin(), tasks.end(), [](const TaskRecord& a, const TaskRecord& b) { return a.pid < b.pid; });
  return tasks;
}

bool IsTaskNamed(const std::string& taskName, const std::string& listedName) {
  if (listedName.empty()) return false;
  if (EqualsIgnoringCase(taskName, listedName)) return true;
  constexpr size_t kExe = 4;
  return listedName.size() > kExe && EqualsIgnoringCase(listedName.substr(listedName.size() - kExe), ".exe") &&
         EqualsIgnoringCase(taskName, listedName.substr(0, listedName.size() - kExe));
}

int CountTasksByName(const std::string& name) {
  if (name.empty()) return 0;
  const std::vector<TaskRecord> tasks = ListUserTasks();
  return static_cast<int>(
      std::count_if(tasks.begin(), tasks.end(), [&](const TaskRecord& t) { return IsTaskNamed(t.name, name); }));
}

int SetTasksPriority(const std::vector<std::string>& names, TaskPriority priority) {
  if (names.empty() || names.front().empty()) return 0;
  int changed = 0;
  for (const TaskRecord& task : ListUserTasks()) {
    const bool listed = std::any_of(names.begin(), names.end(),
                                    [&](const std::string& name) { return IsTaskNamed(task.name, name); });
    if (!listed || task.pid == ::getpid()) continue;
    if (SetEveryThread(task.pid, priority == TaskPriority::idle ? SetIdle : SetNormal)) ++changed;
  }
  return changed;
}

}  // namespace vorn
