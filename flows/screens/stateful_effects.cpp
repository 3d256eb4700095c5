/*
 * Plays effect lists under a cancellation token, ties them to a component's lifecycle, and binds a
 * screen's effects component for its controller. The lifecycle hooks call PlayAsync, which picks
 * the list and hands it to PlayEffects. The installer relies on Validate having stored the root
 * before its reference can be refreshed.
 */
#include "flows/screens/stateful_effects.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"

#include <stdexcept>

namespace flows::screens {

namespace detail {

// The list is taken by value, so the coroutine owns it across its waits even if the component's
// setup changes meanwhile.
engine::Task<> PlayEffects(std::vector<std::shared_ptr<IEffect>> effects, EffectExecutionMode mode,
                           engine::CancellationToken token) {
    try {
        if (mode == EffectExecutionMode::Parallel) {
            for (const auto& effect : effects)
                if (effect) effect->Execute();
            co_await ui::buttons::WaitWhilePlaying(effects, token);
        } else {
            for (const auto& effect : effects) {
                // Checked before each effect, so a cancelled sequence starts no further one, even
                // after effects that are not waited for.
                token.ThrowIfCancelled();
                if (!effect) continue;
                effect->Execute();
                // Only playable effects have a duration to wait for; others run and the next one
                // follows directly.
                if (dynamic_cast<ui::buttons::IPlayableEffect*>(effect.get()) != nullptr)
                    co_await ui::buttons::WaitWhilePlaying({effect}, token);
            }
        }
    } catch (const engine::TaskCancelledError&) {
    }
}

}  // namespace detail

void LifecycleStatefulEffects::OnStarted() {
    StatefulEffects::OnStarted();
    // The hook returns void and cannot await, so the task is handed to Run and plays on after the
    // hook has returned.
    foundation::FrameTaskExtensions::Run(PlayAsync(LifecycleEvent::OnStart));
}

void LifecycleStatefulEffects::OnEnabled() {
    StatefulEffects::OnEnabled();
    foundation::FrameTaskExtensions::Run(PlayAsync(LifecycleEvent::OnEnabled));
}

void LifecycleStatefulEffects::OnDisabled() {
    StatefulEffects::OnDisabled();
    foundation::FrameTaskExtensions::Run(PlayAsync(LifecycleEvent::OnDisabled));
}

void ScreenStatefulEffectsInstaller::Validate(engine::SceneObject& root) {
    _root = &root;
    if (!IsValid(_screenEffects)) RefreshReference();
}

void ScreenStatefulEffectsInstaller::RefreshReference() {
    auto* root = _root.TryGet();
    if (root == nullptr) throw std::logic_error("Root not validated yet.");
    // Cleared before the search, so finding nothing leaves it empty and InstallBindings throws.
    _screenEffects.reset();
    for (auto* component : root->GetComponentsInChildren<engine::Component>(true))
        if (dynamic_cast<IScreenStatefulEffects*>(component) != nullptr) {
            _screenEffects.emplace(*component);
            return;
        }
}

void ScreenStatefulEffectsInstaller::InstallBindings() {
    // The reference is read only once IsValid has confirmed it; an absent one becomes null and
    // takes the same throw as one without a value.
    IScreenStatefulEffects* effects = IsValid(_screenEffects) ? _screenEffects->Value() : nullptr;
    if (effects == nullptr) throw std::invalid_argument("[" + TypeName() + "] Contains invalid IScreenStatefulEffects");
    RootContainer()
        .Bind<IScreenStatefulEffects>()
        .FromInstance(engine::Ref<IScreenStatefulEffects>(effects))
        .AsCached();
}

void RegisterStatefulEffectsTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<LifecycleEvent>();
    registry.AddEnum<ScreenEvent>();
    registry.Add<LifecycleStatefulEffects>("LifecycleStatefulEffects");
    registry.Add<ScreenStatefulEffects>("ScreenStatefulEffects");
}

}  // namespace flows::screens
