#pragma once
// How many processors the process may run on: those its affinity allows, which a process pinned to
// two of the machine's sixteen (taskset, a container's share) finds to be two. A pool of threads is
// sized from this, not from the machine's count: each thread beyond what can run at once only costs
// its stack and its heap arena.

namespace engine {

// At least one; the machine's count where the system does not say.
int UsableProcessors();

}  // namespace engine
