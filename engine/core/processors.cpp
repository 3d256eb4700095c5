/*
 * Asks the calling thread's affinity mask first, then falls back to the hardware count.
 */
#include "engine/core/processors.hpp"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

int UsableProcessors() {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(CPU_COUNT(&allowed), 1);
#endif
    // hardware_concurrency returns 0 when it cannot tell; the floor turns that into 1.
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace engine
