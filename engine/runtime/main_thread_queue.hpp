#pragma once
// The one way back to the main thread: network, decoding and recognition post their results here,
// and the frame loop runs them at the start of the next frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue final {
public:
    // Safe from any thread.
    void Post(std::function<void()> action);
    // Runs what was posted before this call, in order. Main thread only.
    size_t Drain();
    size_t Pending() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _actions;
};

// Wakes the frame loop where it sleeps between frames of a still screen, from any thread: what a
// queue for the main thread is given is taken in the next frame, not StillPollSeconds later. The
// loop's owner sets how (nothing: the call does nothing).
void SetFrameLoopWake(std::function<void()> wake);
void WakeFrameLoop();

}  // namespace engine
