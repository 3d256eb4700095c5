#pragma once
// Waiting for something made off the main thread, such as a picture being decoded. The wait spends
// no simulated time: on a clock that runs by itself the frames go on while it waits, so what is on
// screen (a transition) keeps moving; on a stepped clock (tests, the driver) it holds the main
// thread until the thing is made instead, so the game finds it ready at once, as fast or slow as
// the machine is, and the same steps give the same game.

#include "engine/runtime/runtime.hpp"
#include "engine/tasks/waits.hpp"

#include <functional>

namespace engine {

struct PendingResource {
    std::function<bool()> ready;  // made (or failed): taking it will not wait
    std::function<void()> wait;   // blocks until `ready` holds
};

// `co_await WaitForResource({ready, wait});`
inline auto WaitForResource(PendingResource resource) {
    bool now = resource.ready();
    if (!now && Runtime::Current().IsStepped()) {
        resource.wait();
        now = true;
    }
    // Checked at every frame, the screen still or not: what waits for it comes as soon as it is made.
    return detail::MakePolled(
        WaitPhase::Update, [ready = std::move(resource.ready)](const FrameTime&) { return ready(); }, now,
        [](const FrameTime& t) { return std::optional<Wait::Due>({.at = t.unscaledTime}); });
}

}  // namespace engine
