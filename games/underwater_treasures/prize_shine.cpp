#include "games/underwater_treasures/prize_shine.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

namespace games::underwater_treasures {

void PrizeShine::Fields(engine::FieldTable<PrizeShine>& t) {
    t.Add("minimalScale", &PrizeShine::_minimalScale);
    t.Add("maximalScale", &PrizeShine::_maximalScale);
    t.Add("shineParts", &PrizeShine::_shineParts);
}

void PrizeShine::ShowShine() {
    HideShine();
    _sequence = engine::New<engine::Sequence>();
    for (const auto& part : _shineParts) {
        if (!part) continue;
        float size = foundation::PelloRandom::Range(_minimalScale, _maximalScale);
        _sequence->Append(engine::DoScale(part->GetTransform(), glm::vec3(size), PopSeconds));
    }
    // Each pulse reads its part's size as the pops leave it, so it is made when the last pop ends.
    engine::Handle<PrizeShine> self(this);
    _sequence->AppendCallback([self] {
        if (!self || !self->_sequence) return;
        for (const auto& part : self->_shineParts) {
            if (!part) continue;
            glm::vec3 scale = part->GetTransform().LocalScale();
            float seconds = foundation::PelloRandom::Range(MinimalPulseSeconds, MaximalPulseSeconds);
            auto pulse = foundation::TweenExtensions::DoPulsation(part->GetTransform(), glm::vec2(scale) * PulseScale,
                                                                  seconds, PulseCycles);
            pulse->SetLoops(engine::Tween::EndlessLoops);
            pulse->SetTarget(part.Get());
        }
    });
    _sequence->SetTarget(Owner());
}

void PrizeShine::OnDisabled() { HideShine(); }

void PrizeShine::HideShine() {
    if (_sequence) _sequence->Kill();
    _sequence.Reset();
    for (const auto& part : _shineParts) {
        if (!part) continue;
        if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(part.Get());
        part->GetTransform().SetLocalScale(glm::vec3(0));
    }
}

}  // namespace games::underwater_treasures
