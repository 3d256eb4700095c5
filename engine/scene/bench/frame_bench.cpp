/*
 * Measures how long one Runtime::Step takes on a scene that is filled once, before the timed loop.
 * Awakening the components puts them on the manager's running list, so each step reaches the
 * spinners through the frame hooks and the waiters through their routines.
 */
#include "engine/scene/scene_manager.hpp"
#include "engine/tasks/waits.hpp"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

class Spinner final : public Component {
protected:
    void Update(const FrameTime& time) override {
        auto& t = GetTransform();
        t.SetLocalRotation(glm::angleAxis(time.deltaTime, glm::vec3(0, 0, 1)) * t.LocalRotation());
    }
};

class Waiter final : public Component {
public:
    // Has no exit of its own: it ends by being cancelled when the component stops running.
    Task<> WaitRepeatedly() {
        while (true) {
            co_await Delay(0.25f);
            ++_rounds;
        }
    }

private:
    int _rounds = 0;
};

// One frame of a busy scene: 2,000 objects in a shallow tree, one in four spinning, and 500 tasks
// waiting on delays.
void BM_FrameWithObjectsAndTasks(benchmark::State& state) {
    Runtime runtime(New<SteppedClock>());
    SceneManager scenes(runtime);
    Scene& scene = scenes.ActiveScene();
    for (int group = 0; group < 100; ++group) {
        auto& parent = scene.CreateObject("Group");
        for (int i = 0; i < 19; ++i) {
            auto& child = scene.CreateObject("Item", &parent);
            // i = 0, 4, 8, 12 and 16 spin: 5 per group, 500 in all.
            if (i % 4 == 0) child.AddComponent<Spinner>();
            if (i < 5) {
                auto& waiter = child.AddComponent<Waiter>();
                // AddComponent has already awakened the waiter; StartRoutine would cancel the task
                // otherwise.
                waiter.StartRoutine(waiter.WaitRepeatedly());
            }
        }
    }
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(scenes.ObjectCount());
    state.counters["waiting"] = static_cast<double>(runtime.Tasks().WaitingCount());
}
BENCHMARK(BM_FrameWithObjectsAndTasks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
