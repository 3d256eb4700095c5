#include "ui/tools/equalizer.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ui::tools {

void Equalizer::RecordRestHeights() {
    if (!_startEqualizerYScale.empty()) return;
    for (auto& bar : equalizerBars)
        _startEqualizerYScale.push_back(bar.IsAlive() ? bar->GetTransform().LocalScale().y : 1.0f);
}

void Equalizer::SetAnimationActive(bool isActive) {
    RecordRestHeights();
    _animationActive = isActive;
}

void Equalizer::InputValueChanged() {
    if (!_animationActive) return;
    if (_animationSequence) _animationSequence->Kill();
    _animationSequence = engine::New<engine::Sequence>();
    for (int pass = 0; pass < 3; ++pass) AddPass(*_animationSequence, maxYScaletMultiplier);
    AddPass(*_animationSequence, 1);
}

void Equalizer::AddPass(engine::Sequence& sequence, float multiplier) {
    bool first = true;
    for (size_t i = 0; i < equalizerBars.size() && i < _startEqualizerYScale.size(); ++i) {
        auto* bar = equalizerBars[i].TryGet();
        if (bar == nullptr) continue;
        float rest = _startEqualizerYScale[i];
        float height = engine::Random::Shared().Range(rest, rest * multiplier);
        auto tween = engine::DoScale(bar->GetTransform(), glm::vec3(bar->GetTransform().LocalScale().x, height, 1),
                                     animationTime);
        if (first)
            sequence.Append(tween);
        else
            sequence.Join(tween);
        first = false;
    }
}

void Equalizer::OnDestroyed() {
    if (_animationSequence) _animationSequence->Kill();
    _animationSequence = nullptr;
    Component::OnDestroyed();
}

}  // namespace ui::tools
