/*
 * Polls a condition against a deadline in scaled time, then asks the condition once more for the
 * result.
 */
#include "engine/tasks/waits.hpp"

namespace engine {

Task<bool> UntilOrTimeout(std::function<bool()> condition, float timeout) {
    double until = Scheduler::Current().Time().time + timeout;
    co_await Until([&condition, until] { return condition() || Scheduler::Current().Time().time >= until; });
    co_return condition();
}

}  // namespace engine
