#pragma once
// A prop that reacts for fun. When a trigger of one of its launches fires, the element plays that
// launch's steps in order: a step either waits for its effect or starts it and goes on, and after
// each step the element's colliders take the step's enabled state. Fun elements report nothing to
// the game and change no progress.
//
// A scene that uses them holds one FunElementsController, created before the elements, which
// registers each element and lends it the scene's container to inject triggers and effects. Elements
// loaded with the scene, before the game hands the controller its container, are wired when it does.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "games/elements/fun/base_trigger.hpp"
#include "games/elements/fun/fun_effect.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Collider;
class Container;
}  // namespace engine

namespace games::fun {

// One step of a launch.
struct FunEffectSetting {
    std::shared_ptr<BaseFunEffect> FunEffect;
    // The launch waits for this effect's task before its next step.
    bool WaitForCompletion = false;
    // The enabled state given to the element's colliders right after this step.
    bool TurnOnColliders = false;
    static void Fields(engine::FieldTable<FunEffectSetting>& t);
};

// One launch: its steps in play order and the triggers that start it.
struct FunElementSettings {
    std::vector<FunEffectSetting> FunEffectSettings;
    std::vector<engine::Handle<BaseTrigger>> Triggers;
    // A new start first cancels and stops everything the element is playing.
    bool CancelPreviousFunEffects = false;
    static void Fields(engine::FieldTable<FunElementSettings>& t);
};

class FunElement;

class FunElementsController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<FunElementsController>& t) {}

    // The scene's live controller, or null.
    static FunElementsController* Instance();

    // Keeps the container and wires every element registered before it came.
    void Construct(engine::Handle<engine::Container> container);
    // Keeps the element, once, and wires it with the container (at once when there is one, else
    // when Construct brings it).
    void Register(FunElement& element);
    void Unregister(FunElement& element);
    bool IsRegistered(const FunElement& element) const;
    size_t RegisteredCount() const noexcept { return _registeredElements.size(); }

protected:
    void OnCreated() override;

private:
    std::vector<engine::Handle<FunElement>> _registeredElements;
    engine::Handle<engine::Container> _diContainer;
};

class FunElement final : public engine::Component {
public:
    static void Fields(engine::FieldTable<FunElement>& t);

    std::vector<FunElementSettings>& LaunchSettings() noexcept { return _funEffectsLaunchSettings; }

    // Wiring, called by the controller.
    void Initialize(engine::Container& container);
    bool IsInitialized() const noexcept { return _initialized; }
    // Starts launch `launch`; what the triggers call.
    void OnTriggered(size_t launch);
    // Stops every effect of every launch.
    void Stop();
    // Enables the colliders and resets every effect.
    void Reset();

    int CompletedEffectsCount() const noexcept { return _completedEffectsCount; }
    int EffectToCompleteCount() const noexcept { return _effectToCompleteCount; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Task<> PlayEffectAsync(size_t launch);
    void OnEffectCompleted();
    void SetColliders(bool enabled);
    engine::CancellationToken CurrentToken() const;

    std::vector<FunElementSettings> _funEffectsLaunchSettings;
    // Per launch, the subscriptions of its action to each of its triggers.
    std::vector<std::vector<engine::ListenerId>> _funEffectsLaunchSettingsTriggerActions;
    std::vector<engine::Handle<engine::Collider>> _colliders2D;
    engine::Handle<FunElementsController> _funElementsController;
    std::optional<engine::CancellationSource> _cancellationTokenSource;
    std::optional<std::pair<size_t, size_t>> _currentFunEffectPlaying;
    int _completedEffectsCount = 0;
    int _effectToCompleteCount = 0;
    bool _initialized = false;
};

}  // namespace games::fun
