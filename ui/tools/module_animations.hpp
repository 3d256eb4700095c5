#pragma once
// Entrance and attention animations of one block of a screen, started and stopped by the view
// that owns the block without knowing how they are made.

#include "engine/animator/animator.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "ui/buttons/effect_executor.hpp"

#include <optional>

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace ui::tools {

class ModuleAnimation : public engine::Component {
public:
    virtual engine::Task<> PlayAsync() = 0;
    virtual void Stop() = 0;
};

// Plays the animator's "Play" state from its start; Stop returns it to "Idle" and switches it off.
class BellAnimation final : public ModuleAnimation {
public:
    engine::Handle<engine::Animator> animator;
    engine::Task<> PlayAsync() override;  // returns at once
    void Stop() override;
};

// Runs the executor's effects once and waits until they have played; Stop does nothing.
class EffectExecutorModuleAnimation final : public ModuleAnimation {
public:
    engine::Handle<buttons::EffectExecutor> effectExecutor;
    engine::Task<> PlayAsync() override;  // until the effects end
    void Stop() override {}
};

// One second after the call, fades the group in over 0.8 s; Stop leaves it transparent.
class FadeCanvasGroupWithDelayAnimation final : public ModuleAnimation {
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Task<> PlayAsync() override;  // returns at once
    void Stop() override;

private:
    engine::Task<> FadeAfterDelay(engine::CancellationToken token);
    std::optional<engine::CancellationSource> _cts;
};

// Moves this object to where the target is when the move starts; Stop jumps to the end.
class MoveAnimation final : public ModuleAnimation {
public:
    engine::Handle<engine::SceneObject> target;
    float duration = 0.5f;
    engine::Ease ease = engine::Ease::OutQuad;
    engine::Task<> PlayAsync() override;  // until the move ends
    void Stop() override;
};

// Shakes the present's rotation for 1.8 s, pauses 2 s, and again until stopped.
class PresentAnimation final : public ModuleAnimation {
public:
    engine::Handle<engine::RectTransform> present;
    float strength = 15;  // degrees on every axis
    int vibrato = 10;
    float randomness = 90;
    bool playOnAwake = false;

    engine::Task<> PlayAsync() override;  // returns at once
    void Stop() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Sequence> _sequence;
};

}  // namespace ui::tools
