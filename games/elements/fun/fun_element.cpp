/*
 * Connects triggers to launches of effects and plays each launch as a coroutine over its steps.
 * The controller initializes an element as soon as both the element and the container are known,
 * whichever comes first. From then on a trigger leads to OnTriggered, which starts
 * PlayEffectAsync, while completions of the effects are counted separately to turn the colliders
 * back on. All launches of an element share one cancellation source and one pair of counters, so
 * the order of cancelling, stopping and renewing matters.
 */
#include "games/elements/fun/fun_element.hpp"

#include "engine/container/container.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::fun {

namespace {

// One slot for the whole process, created on first use. Read it through Instance, which filters
// out a controller that is gone or going.
engine::Handle<FunElementsController>& LiveController() {
    static engine::Handle<FunElementsController> instance;
    return instance;
}

}  // namespace

void BaseTrigger::Fields(engine::FieldTable<BaseTrigger>& t) { t.Add("triggerType", &BaseTrigger::_triggerType); }

void FunEffectSetting::Fields(engine::FieldTable<FunEffectSetting>& t) {
    t.Add("funEffect", &FunEffectSetting::FunEffect).Required();
    t.Add("waitForCompletion", &FunEffectSetting::WaitForCompletion);
    t.Add("turnOnColliders", &FunEffectSetting::TurnOnColliders);
}

void FunElementSettings::Fields(engine::FieldTable<FunElementSettings>& t) {
    t.Add("funEffectSettings", &FunElementSettings::FunEffectSettings);
    t.Add("triggers", &FunElementSettings::Triggers);
    t.Add("cancelPreviousFunEffects", &FunElementSettings::CancelPreviousFunEffects);
}

FunElementsController* FunElementsController::Instance() {
    auto* live = LiveController().TryGet();
    // A controller already queued for destruction counts as absent, so its successor can take the
    // slot instead of destroying itself in OnCreated.
    return live != nullptr && !live->Owner().IsDestroyQueued() ? live : nullptr;
}

void FunElementsController::OnCreated() {
    auto* live = Instance();
    if (live != nullptr && live != this) {
        // A second controller removes its whole scene object, not just this component.
        Owner().Destroy();
        return;
    }
    LiveController() = this;
}

void FunElementsController::Construct(engine::Handle<engine::Container> container) {
    _diContainer = container;
    // Iterates over a copy, because initializing an element runs trigger and effect code, and a
    // registration made there would invalidate iterators into the member vector.
    auto waiting = _registeredElements;
    for (const auto& element : waiting)
        if (auto* live = element.TryGet(); live != nullptr && !live->IsInitialized()) live->Initialize(*_diContainer);
}

bool FunElementsController::IsRegistered(const FunElement& element) const {
    return std::ranges::any_of(_registeredElements, [&](const auto& e) { return e.TryGet() == &element; });
}

void FunElementsController::Register(FunElement& element) {
    // A repeated registration must stop here, since a second Initialize would subscribe to the
    // same triggers and effects again.
    if (IsRegistered(element)) return;
    if (_diContainer) element.Initialize(*_diContainer);
    _registeredElements.emplace_back(&element);
}

void FunElementsController::Unregister(FunElement& element) {
    // Empty handles are swept out in the same pass.
    std::erase_if(_registeredElements, [&](const auto& e) { return e.Raw() == &element || !e; });
}

void FunElement::Fields(engine::FieldTable<FunElement>& t) {
    t.Add("funEffectsLaunchSettings", &FunElement::_funEffectsLaunchSettings);
}

void FunElement::OnCreated() {
    auto* controller = FunElementsController::Instance();
    if (controller == nullptr) throw std::invalid_argument("FunElementsController not found in scene");
    _funElementsController = controller;
    controller->Register(*this);
}

void FunElement::Initialize(engine::Container& container) {
    _colliders2D.clear();
    // Only colliders enabled at this moment are collected, so one that starts disabled is never
    // switched on by SetColliders.
    for (auto* collider : Owner().GetComponentsInChildren<engine::Collider>())
        if (collider->Enabled()) _colliders2D.emplace_back(collider);
    for (size_t launch = 0; launch < _funEffectsLaunchSettings.size(); ++launch) {
        auto& settings = _funEffectsLaunchSettings[launch];
        for (auto& trigger : settings.Triggers) {
            trigger->InjectFrom(container);
            trigger->Initialize();
        }
        // A list is added even for a launch without triggers, which keeps its index equal to the
        // launch index that OnDestroyed looks up.
        auto& action = _funEffectsLaunchSettingsTriggerActions.emplace_back();
        // The listener captures the launch index, not a reference to the settings, so it does not
        // dangle if the vector reallocates.
        for (auto& trigger : settings.Triggers)
            action.push_back(trigger->Triggered.Add(this, [this, launch] { OnTriggered(launch); }));
        for (auto& step : settings.FunEffectSettings) {
            step.FunEffect->Completed.Add(this, &FunElement::OnEffectCompleted);
            step.FunEffect->InjectFrom(container);
            step.FunEffect->Initialize();
        }
    }
    // Keeps Construct from wiring the element twice and tells OnDestroyed that there are
    // subscriptions to undo.
    _initialized = true;
}

engine::CancellationToken FunElement::CurrentToken() const {
    return _cancellationTokenSource ? _cancellationTokenSource->Token() : engine::CancellationToken();
}

void FunElement::OnTriggered(size_t launch) {
    if (_funEffectsLaunchSettings.at(launch).CancelPreviousFunEffects) {
        // Cancelled while the current source still exists; the emplace below destroys it.
        if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
        Stop();
    }
    // Without the cancel above the previous source is simply dropped: a launch already running goes on.
    _cancellationTokenSource.emplace();
    foundation::FrameTaskExtensions::Run(foundation::FrameTaskExtensions::AttachExternalCancellations(
        PlayEffectAsync(launch), {_cancellationTokenSource->Token()}));
}

engine::Task<> FunElement::PlayEffectAsync(size_t launch) {
    auto& steps = _funEffectsLaunchSettings.at(launch).FunEffectSettings;
    // An empty launch leaves before touching the counters, so it does not disturb the count of one
    // still playing.
    if (steps.empty()) co_return;
    _effectToCompleteCount = static_cast<int>(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        // Read afresh for each step: once another trigger has renewed the source, the remaining
        // steps of this launch are bound to the new one.
        engine::CancellationToken current = CurrentToken();
        if (current.IsCancelled()) co_return;
        _currentFunEffectPlaying = std::pair{launch, i};
        // The step's record may be replaced while the launch waits; keep what this step needs.
        std::shared_ptr<BaseFunEffect> effect = steps[i].FunEffect;
        bool wait = steps[i].WaitForCompletion;
        bool collidersOn = steps[i].TurnOnColliders;
        auto play = foundation::FrameTaskExtensions::AttachExternalCancellations(effect->PlayAsync(), {current});
        if (wait)
            co_await play;
        else
            foundation::FrameTaskExtensions::Run(std::move(play));
        // For a waited step this runs after the effect's task has ended, otherwise right after the
        // effect has started.
        SetColliders(collidersOn);
    }
}

void FunElement::SetColliders(bool enabled) {
    for (auto& collider : _colliders2D)
        if (auto* live = collider.TryGet()) live->SetEnabled(enabled);
}

void FunElement::OnEffectCompleted() {
    // Stops outside a launch (the element's own Stop among them) have nothing to complete.
    if (_effectToCompleteCount == 0) return;
    // Completions are counted without regard to which effect raised them. With three steps, the
    // first two give 1 and 2 and return here; the third gives 3, clears both counters and enables
    // the colliders, overriding what the last step set.
    if (++_completedEffectsCount < _effectToCompleteCount) return;
    _completedEffectsCount = 0;
    _effectToCompleteCount = 0;
    SetColliders(true);
}

void FunElement::Stop() {
    // The base Stop raises Completed, so OnEffectCompleted can run inside this loop.
    for (auto& settings : _funEffectsLaunchSettings)
        for (auto& step : settings.FunEffectSettings) step.FunEffect->Stop();
    // Zeroed after the stops, whose completions belong to no launch: the next launch counts afresh.
    _completedEffectsCount = 0;
    _effectToCompleteCount = 0;
}

// Does not itself cancel a running launch or clear the counters; Stop handles the counters.
void FunElement::Reset() {
    SetColliders(true);
    for (auto& settings : _funEffectsLaunchSettings)
        for (auto& step : settings.FunEffectSettings) step.FunEffect->Reset();
}

void FunElement::OnDestroyed() {
    // An element never wired has no action lists, and the lookup by launch below would throw.
    if (_initialized) {
        for (size_t launch = 0; launch < _funEffectsLaunchSettings.size(); ++launch) {
            auto& settings = _funEffectsLaunchSettings[launch];
            const auto& actions = _funEffectsLaunchSettingsTriggerActions.at(launch);
            // Bounded by both sizes because the trigger list can be changed through LaunchSettings
            // after wiring.
            for (size_t t = 0; t < settings.Triggers.size() && t < actions.size(); ++t)
                if (auto* trigger = settings.Triggers[t].TryGet()) trigger->Triggered.Remove(actions[t]);
            for (auto& step : settings.FunEffectSettings) {
                // Unsubscribing comes before the Stop below, whose completions would otherwise
                // call back into an element being destroyed.
                step.FunEffect->Completed.Remove(this, &FunElement::OnEffectCompleted);
                step.FunEffect->Dispose();
            }
        }
        Stop();
        if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    }
    if (auto* controller = _funElementsController.TryGet()) controller->Unregister(*this);
    Component::OnDestroyed();
}

}  // namespace games::fun
