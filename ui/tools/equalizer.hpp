#pragma once
// A row of bars that jump to random heights in a short burst each time the input level changes:
// three passes up to the multiplier of each bar's rest height, then one back to rest.

#include "engine/scene/component.hpp"
#include "engine/tween/sequence.hpp"

#include <vector>

namespace engine {
class RectTransform;
}

namespace ui::tools {

class Equalizer final : public engine::Component {
public:
    std::vector<engine::Handle<engine::RectTransform>> equalizerBars;
    float maxYScaletMultiplier = 1;
    float animationTime = 0.2f;  // seconds per pass

    // Records the rest heights once; switching off lets a running burst finish.
    void SetAnimationActive(bool isActive);
    // Starts a burst while active, replacing a running one.
    void InputValueChanged();
    bool AnimationActive() const noexcept { return _animationActive; }

protected:
    void OnStarted() override { RecordRestHeights(); }
    void OnDestroyed() override;

private:
    void RecordRestHeights();
    void AddPass(engine::Sequence& sequence, float multiplier);

    std::vector<float> _startEqualizerYScale;
    bool _animationActive = false;
    engine::Ref<engine::Sequence> _animationSequence;
};

}  // namespace ui::tools
