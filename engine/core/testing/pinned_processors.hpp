#pragma once
// The calling thread held to a few of the processors it may run on, as `taskset` holds a process,
// for tests of what is sized from them; the affinity it had comes back when this goes.

#include <sched.h>

namespace engine::testing {

class PinnedProcessors {
public:
    // The first `count` of the processors the thread may run on; all of them where it may run on
    // fewer (see Count).
    explicit PinnedProcessors(int count) {
        CPU_ZERO(&_before);
        sched_getaffinity(0, sizeof _before, &_before);
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
            if (CPU_ISSET(cpu, &_before)) {
                CPU_SET(cpu, &pinned);
                ++taken;
            }
        sched_setaffinity(0, sizeof pinned, &pinned);
    }
    ~PinnedProcessors() { sched_setaffinity(0, sizeof _before, &_before); }
    PinnedProcessors(const PinnedProcessors&) = delete;
    PinnedProcessors& operator=(const PinnedProcessors&) = delete;

    // How many the thread may run on now.
    static int Count() {
        cpu_set_t now;
        CPU_ZERO(&now);
        sched_getaffinity(0, sizeof now, &now);
        return CPU_COUNT(&now);
    }

private:
    cpu_set_t _before;
};

}  // namespace engine::testing
