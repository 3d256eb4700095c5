// One frame of a busy game scene: 2,000 objects, 500 tweens and 500 tasks waiting on delays.
#include "engine/scene/scene_manager.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

// Its routine never finishes, so the tasks started before the timing are still there in the last
// measured frame.
class Waiter final : public Component {
public:
    Task<> WaitRepeatedly() {
        while (true) co_await Delay(0.25f);
    }
};

void BM_BusyFrame(benchmark::State& state) {
    Runtime runtime(New<SteppedClock>());
    SceneManager scenes(runtime);
    TweenSystem tweens(runtime);
    Scene& scene = scenes.ActiveScene();
    int tweening = 0, waiting = 0;
    for (int group = 0; group < 100; ++group) {
        // A parent and its 19 children make 20 objects, so 100 groups give 2,000.
        auto& parent = scene.CreateObject("Group");
        for (int i = 0; i < 19; ++i) {
            auto& child = scene.CreateObject("Item", &parent);
            // Five children per group match (i = 0, 4, 8, 12, 16), and five others match the test
            // for waiters (1, 5, 9, 13, 17), so both reach 500 in the last group and no object
            // carries both loads.
            if (tweening < 500 && i % 4 == 0) {
                DoLocalMove(child.GetTransform(), glm::vec3(i, group, 0), 1.5f)
                    ->SetLoops(Tween::EndlessLoops, LoopType::Yoyo);
                ++tweening;
            }
            if (waiting < 500 && i % 4 == 1) {
                auto& waiter = child.AddComponent<Waiter>();
                waiter.StartRoutine(waiter.WaitRepeatedly());
                ++waiting;
            }
        }
    }
    // One step outside the measured loop keeps first-frame work out of the timings.
    runtime.Step(1.0f / 60.0f);
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(scenes.ObjectCount());
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.counters["waiting"] = static_cast<double>(runtime.Tasks().WaitingCount());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
