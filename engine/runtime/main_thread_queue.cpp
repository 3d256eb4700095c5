/*
 * Carries closures from the thread that posts them to the one that calls Drain, and nudges the
 * frame loop after each Post.
 */
#include "engine/runtime/main_thread_queue.hpp"

namespace engine {

namespace {
std::mutex& WakeMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<void()>& Wake() {
    static std::function<void()> wake;
    return wake;
}
}  // namespace

void SetFrameLoopWake(std::function<void()> wake) {
    std::lock_guard lock(WakeMutex());
    Wake() = std::move(wake);
}

void WakeFrameLoop() {
    // Held during the callback too, so the wake function must not call SetFrameLoopWake or
    // WakeFrameLoop itself.
    std::lock_guard lock(WakeMutex());
    if (Wake()) Wake()();
}

void MainThreadQueue::Post(std::function<void()> action) {
    {
        std::lock_guard lock(_mutex);
        _actions.push_back(std::move(action));
    }
    WakeFrameLoop();
}

size_t MainThreadQueue::Drain() {
    // Swapped out so that actions run unlocked: one may Post again, for the next Drain.
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(_mutex);
        actions.swap(_actions);
    }
    for (auto& action : actions) action();
    return actions.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(_mutex);
    return _actions.size();
}

}  // namespace engine
