#pragma once
// Lists of effects that a component plays by event: per event one list, played all at once or one
// after another. A new play with effects cuts off the one in progress (whose caller sees a normal
// completion) and resets every effect of every list first; Stop does the same without playing.
// `LifecycleStatefulEffects` answers the component's own start, enabling and disabling;
// `ScreenStatefulEffects` a flow screen's show and endings.

#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/bridge/component_interface_reference.hpp"
#include "flows/screens/screen_stateful_effects.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "ui/buttons/effects.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace flows::screens {

using ui::buttons::EffectExecutionMode;
using ui::buttons::IEffect;

template <class T>
struct EffectSetup {
    T EventType{};
    EffectExecutionMode ExecutionMode = EffectExecutionMode::Parallel;
    std::vector<std::shared_ptr<IEffect>> Effects;

    static void Fields(engine::FieldTable<EffectSetup>& t) {
        t.Add("eventType", &EffectSetup::EventType);
        t.Add("executionMode", &EffectSetup::ExecutionMode);
        t.Add("effects", &EffectSetup::Effects);
    }
};

namespace detail {
// Plays one list with the token; a cancellation ends it quietly, any other failure reaches the caller.
engine::Task<> PlayEffects(std::vector<std::shared_ptr<IEffect>> effects, EffectExecutionMode mode,
                           engine::CancellationToken token);
}  // namespace detail

template <class T>
class StatefulEffects : public engine::Component {
public:
    std::vector<EffectSetup<T>> EffectsSetup;

    static void Fields(engine::FieldTable<StatefulEffects>& t) {
        t.Add("effectsSetup", &StatefulEffects::EffectsSetup);
    }

    // Completes when the event's list has played, or quietly when it was cut off. Without a list
    // for the event (or with an empty one) it completes at once and the play in progress goes on.
    virtual engine::Task<> PlayAsync(T event) {
        const EffectSetup<T>* setup = nullptr;
        for (const auto& candidate : EffectsSetup)
            if (candidate.EventType == event) {
                setup = &candidate;
                break;
            }
        if (setup == nullptr || setup->Effects.empty()) return engine::Task<>::Completed();
        auto effects = setup->Effects;
        auto mode = setup->ExecutionMode;
        Stop();
        _cts.emplace();
        return detail::PlayEffects(std::move(effects), mode, _cts->Token());
    }

    // Cuts off the play in progress and resets every effect of every list.
    virtual void Stop() {
        if (_cts) _cts->Cancel();
        _cts.reset();
        for (auto& setup : EffectsSetup)
            for (auto& effect : setup.Effects)
                if (effect) effect->Reset();
    }

    bool IsPlaying() const noexcept { return _cts.has_value() && !_cts->IsCancelled(); }

protected:
    void OnCreated() override {
        engine::Component::OnCreated();
        for (auto& setup : EffectsSetup)
            for (auto& effect : setup.Effects) ui::buttons::InitializeEffect(effect.get());
    }
    void OnDestroyed() override {
        Stop();
        engine::Component::OnDestroyed();
    }

private:
    std::optional<engine::CancellationSource> _cts;
};

PELLO_ENUM(LifecycleEvent, int32_t, None = 0, OnStart = 1, OnEnabled = 2, OnDisabled = 3, Manual = 4)

// Plays its start, enable and disable lists by itself; Manual only when code asks.
class LifecycleStatefulEffects final : public StatefulEffects<LifecycleEvent> {
public:
    static void Fields(engine::FieldTable<LifecycleStatefulEffects>& t) {
        t.Inherit<StatefulEffects<LifecycleEvent>>();
    }

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
};

using ScreenEffectSetup = EffectSetup<ScreenEvent>;

class ScreenStatefulEffects final : public StatefulEffects<ScreenEvent>, public IScreenStatefulEffects {
public:
    static void Fields(engine::FieldTable<ScreenStatefulEffects>& t) { t.Inherit<StatefulEffects<ScreenEvent>>(); }

    engine::Task<> PlayAsync(ScreenEvent screenEvent) override {
        return StatefulEffects<ScreenEvent>::PlayAsync(screenEvent);
    }
    void Stop() override { StatefulEffects<ScreenEvent>::Stop(); }
};

// Binds the screen's effects component for its controller; placed in the screen's layer.
class ScreenStatefulEffectsInstaller final : public BridgeInstaller {
public:
    std::optional<ComponentInterfaceReference<IScreenStatefulEffects>> _screenEffects;

    // Keeps the root; a missing or invalid reference becomes the first effects component under it.
    void Validate(engine::SceneObject& root) override;
    static bool IsValid(const std::optional<ComponentInterfaceReference<IScreenStatefulEffects>>& reference) {
        return reference && reference->IsValid();
    }

protected:
    // Throws std::invalid_argument "[ScreenStatefulEffectsInstaller] Contains invalid
    // IScreenStatefulEffects" without a valid reference.
    void InstallBindings() override;

private:
    void RefreshReference();
    engine::Handle<engine::SceneObject> _root;
};

void RegisterStatefulEffectsTypes(engine::TypeRegistry& registry);

}  // namespace flows::screens
