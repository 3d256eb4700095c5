#pragma once
// A row of bars that jump to random heights in a short burst each time the input level changes:
// three passes up to the multiplier of each bar's rest height, then one back to rest.

#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"

#include <optional>

#include <vector>

namespace engine {
class RectTransform;
class TypeRegistry;
template <class T>
class FieldTable;
}  // namespace engine

namespace ui::tools {

class VideoControllerBase;

class Equalizer final : public engine::Component {
public:
    static void Fields(engine::FieldTable<Equalizer>& t);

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

// Keeps its equalizers jumping while any of its videos plays: a burst every quarter second of scaled
// time, from showing to hiding.
class EqualizerTriggerOnVideo final : public engine::Component {
public:
    static void Fields(engine::FieldTable<EqualizerTriggerOnVideo>& t);

    std::vector<engine::Handle<Equalizer>> equalizers;
    std::vector<engine::Handle<VideoControllerBase>> videoControllers;

    static constexpr float PollSeconds = 0.25f;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    static engine::Task<> TriggerEqualizerAsync(engine::Handle<EqualizerTriggerOnVideo> self,
                                                engine::CancellationToken token);
    void SetEqualizersActive(bool active);

    std::optional<engine::CancellationSource> _triggerCts;
};

void RegisterEqualizerTypes(engine::TypeRegistry& registry);

}  // namespace ui::tools
