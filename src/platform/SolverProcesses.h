#pragma once
// The running solver processes of the user: found by executable name through
// /proc, lowered to the idle class and brought back to the normal class.
#include <sys/types.h>

#include <string>
#include <vector>

namespace vorn {

// One running process: its id and the name of its program without directory.
struct TaskRecord {
  pid_t pid;
  std::string name;
};

// The names the priority commands act on.
inline const std::vector<std::string> kSolverProcessNames = {"quil3s.exe", "quil3d.exe", "quil3m.exe", "quil3v.exe"};

// The processes of this user, in the order of their ids. A process's name is
// the last part of its program path as it was started (after the last "/" or
// "\"), or the kernel's name of it when it has no command line. A process
// whose files cannot be opened or read (it ended while it was looked at) is
// left out.
std::vector<TaskRecord> ListUserTasks();

// The reading of a file of a process under /proc ("/proc/<id>/status"): its
// bytes, or a FileReadError when it cannot be opened or read. The process
// list reads through the one put in place, which a test replaces with its own
// to end a process in the middle of the list; returns the one replaced.
using ProcessFileReader = std::string (*)(const std::string& path);
ProcessFileReader SetProcessFileReader(ProcessFileReader reader);

// Whether the process name stands for the listed name: equal without regard
// to letter case, or equal to it without its ".exe" ending (a solver built
// for this system).
bool IsTaskNamed(const std::string& taskName, const std::string& listedName);

// The processes of the user that stand for the name; 0 for an empty name.
int CountTasksByName(const std::string& name);

enum class TaskPriority { idle, normal };
// Sets the priority of every thread of every process of the user that stands
// for one of the names; returns the number of processes whose threads now all
// have the priority asked for, each counted once. A process that ended or
// that this user may not change does not count.
// Idle: the idle scheduling class (where that is refused: the lowest nice
// value); normal: the normal class at nice 0.
int SetTasksPriority(const std::vector<std::string>& names, TaskPriority priority);

}  // namespace vorn
