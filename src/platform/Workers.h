#pragma once
// Threads started once and kept for the program's life, for work shared out
// over the processor's cores: to start and end threads for each job costs a
// small job more than the job itself (their stacks are mapped and unmapped
// each time).
#include <functional>

namespace vorn {

// The processors the calling thread may run on (its affinity), else the
// hardware's threads; at least 1.
int UsableProcessors();

// The threads that share out a job, the calling one included: the
// processors this process may run on when first asked, at most 8.
int WorkerCount();

// Runs work() once on every worker thread and once on the calling one, and
// returns when all are done; false, running nothing, while another caller
// has the threads (also when called from within a job of theirs).
// An exception of a share is thrown again here once every share has ended,
// that of the calling thread's share first, then of the lowest worker.
bool RunOnWorkers(const std::function<void()>& work);

// Calls work(i) for every i in [0, count), shared out over the workers, or
// in turn on the calling thread when they are busy or there is only one.
// Each call starts after those of every smaller i, so a call may wait for
// one of a smaller i to finish.
// Returns when every call is done; an exception is thrown again here, that
// of the lowest i where several threw.
void ParallelFor(int count, const std::function<void(int)>& work);

}  // namespace vorn
