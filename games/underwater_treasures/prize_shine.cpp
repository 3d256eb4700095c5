/*
 * Runs the sparkles as one sequence: pops appended one after another, then an endless pulse for
 * each sparkle inserted at the start of the last pop. The sequence is the shared state: ShowShine
 * builds it, HideShine kills it, and disabling the component hides the shine too.
 */
#include "games/underwater_treasures/prize_shine.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/collections/pello_random.hpp"

#include <vector>

namespace games::underwater_treasures {

void PrizeShine::Fields(engine::FieldTable<PrizeShine>& t) {
    t.Add("minimalScale", &PrizeShine::_minimalScale);
    t.Add("maximalScale", &PrizeShine::_maximalScale);
    t.Add("shineParts", &PrizeShine::_shineParts);
}

void PrizeShine::ShowShine() {
    // Ends a shine that still runs, so two never drive the same sparkles, and sets each scale to
    // zero, from which the pops grow.
    HideShine();
    _sequence = engine::New<engine::Sequence>();
    struct Pop {
        engine::SceneObject* part;
        float size;
    };
    std::vector<Pop> pops;
    for (const auto& part : _shineParts) {
        // An empty handle leaves no gap in the timing, since only the parts in pops count for
        // lastPop.
        if (!part) continue;
        float size = foundation::PelloRandom::Range(_minimalScale, _maximalScale);
        _sequence->Append(engine::DoScale(part->GetTransform(), glm::vec3(size), PopSeconds));
        pops.push_back({part.TryGet(), size});
    }
    // Every sparkle starts pulsing as the last one pops in, each between the size its pop gives it
    // and a third more, so that none reads a size while a pop is still growing it.
    const float lastPop = pops.empty() ? 0 : PopSeconds * static_cast<float>(pops.size() - 1);
    for (const auto& [part, size] : pops) {
        auto* transform = &part->GetTransform();
        const glm::vec3 rest(size);
        const glm::vec3 peak(glm::vec2(rest) * PulseScale, 0);
        float seconds = foundation::PelloRandom::Range(MinimalPulseSeconds, MaximalPulseSeconds);
        auto pulse = engine::Tween::To([rest] { return rest; },
                                       [transform](const glm::vec3& scale) { transform->SetLocalScale(scale); }, peak,
                                       seconds / 2);
        pulse->SetLoops(engine::Tween::EndlessLoops, engine::LoopType::Yoyo);
        pulse->SetTarget(*part);
        _sequence->Insert(lastPop, pulse);
    }
    _sequence->SetTarget(Owner());
}

void PrizeShine::OnDisabled() { HideShine(); }

void PrizeShine::HideShine() {
    if (_sequence) _sequence->Kill();
    _sequence.Reset();
    for (const auto& part : _shineParts) {
        if (!part) continue;
        // Hiding also happens on disabling, so the tween system is asked for only while one
        // exists.
        if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(part.Get());
        part->GetTransform().SetLocalScale(glm::vec3(0));
    }
}

}  // namespace games::underwater_treasures
