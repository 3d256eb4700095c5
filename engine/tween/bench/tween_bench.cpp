// The cost of one frame of the tween system with many tweens playing.
#include "engine/runtime/runtime.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_system.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace engine {
namespace {

constexpr float Frame = 1.0f / 60.0f;

class Mover final : public Object {
public:
    glm::vec3 position{0};
};

Ref<Tweener> Move(Mover& mover, float x) {
    Mover* target = &mover;
    auto tween = Tween::To([target] { return target->position; },
                           [target](const glm::vec3& v) { target->position = v; }, glm::vec3(x, 1, 0), 1);
    tween->SetTarget(Handle<Object>(target));
    return tween;
}

// Endless yo-yo tweens of positions, each with a target, so every frame plays them all.
void BM_TweensTicking(benchmark::State& state) {
    Runtime runtime(New<SteppedClock>());
    TweenSystem system(runtime);
    std::vector<Ref<Mover>> movers;
    for (int64_t i = 0; i < state.range(0); ++i) {
        movers.push_back(New<Mover>());
        Move(*movers.back(), static_cast<float>(i))->SetLoops(Tween::EndlessLoops, LoopType::Yoyo);
    }
    for (auto _ : state) runtime.Step(Frame);
    state.counters["tweens"] = static_cast<double>(system.ActiveCount());
}
BENCHMARK(BM_TweensTicking)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same number of tweens held by sequences of five steps.
void BM_SequencedTweensTicking(benchmark::State& state) {
    Runtime runtime(New<SteppedClock>());
    TweenSystem system(runtime);
    std::vector<Ref<Mover>> movers;
    for (int64_t i = 0; i < state.range(0) / 5; ++i) {
        auto sequence = New<Sequence>();
        for (int step = 0; step < 5; ++step) {
            movers.push_back(New<Mover>());
            sequence->Join(Move(*movers.back(), static_cast<float>(step)));
        }
        sequence->SetLoops(Tween::EndlessLoops, LoopType::Yoyo);
    }
    for (auto _ : state) runtime.Step(Frame);
}
BENCHMARK(BM_SequencedTweensTicking)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
