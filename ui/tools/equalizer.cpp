/*
 * Makes rows of bars jump in bursts, driven by a polling task while videos play. The trigger
 * switches its equalizers on when enabled, then starts a task that calls InputValueChanged on them
 * at each poll that finds a video playing. Each burst is one sequence of four passes, built from
 * rest heights recorded once, so random heights never feed into later ones. Disabling cancels the
 * task and switches the equalizers off.
 */
#include "ui/tools/equalizer.hpp"

#include "engine/core/random.hpp"
#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "ui/tools/video_controllers.hpp"

namespace ui::tools {

void Equalizer::RecordRestHeights() {
    if (!_startEqualizerYScale.empty()) return;
    // A dead bar still gets an entry, 1, so that index i means the same bar in both lists.
    for (auto& bar : equalizerBars)
        _startEqualizerYScale.push_back(bar.IsAlive() ? bar->GetTransform().LocalScale().y : 1.0f);
}

void Equalizer::SetAnimationActive(bool isActive) {
    RecordRestHeights();
    _animationActive = isActive;
}

void Equalizer::InputValueChanged() {
    if (!_animationActive) return;
    // Two live sequences would scale the same bars. At the default 0.2 seconds a pass, a burst
    // takes 0.8 seconds, so polling every 0.25 replaces it midway.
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
        // With rest 0.5 and multiplier 3 the height falls between 0.5 and 1.5; with multiplier 1
        // the range closes on rest, which makes the last pass the way back.
        float height = engine::Random::Shared().Range(rest, rest * multiplier);
        auto tween = engine::DoScale(bar->GetTransform(), glm::vec3(bar->GetTransform().LocalScale().x, height, 1),
                                     animationTime);
        // The first live bar opens a new step after the previous pass, and the others join it to
        // move together.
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

void EqualizerTriggerOnVideo::SetEqualizersActive(bool active) {
    for (auto& equalizer : equalizers)
        if (auto* e = equalizer.TryGet()) e->SetAnimationActive(active);
}

void EqualizerTriggerOnVideo::OnEnabled() {
    // This must come before the task starts, because InputValueChanged ignores an inactive
    // equalizer.
    SetEqualizersActive(true);
    if (_triggerCts) _triggerCts->Cancel();
    _triggerCts.emplace();
    foundation::FrameTaskExtensions::Run(
        TriggerEqualizerAsync(engine::Handle<EqualizerTriggerOnVideo>(this), _triggerCts->Token()));
}

engine::Task<> EqualizerTriggerOnVideo::TriggerEqualizerAsync(engine::Handle<EqualizerTriggerOnVideo> self,
                                                              engine::CancellationToken token) {
    while (!token.IsCancelled()) {
        // The trigger may be destroyed during the wait, so it is looked up afresh each round.
        auto* trigger = self.TryGet();
        if (trigger == nullptr || !trigger->HasOwner() || !trigger->Owner().ActiveInHierarchy()) co_return;
        bool playing = false;
        for (auto& controller : trigger->videoControllers)
            if (auto* c = controller.TryGet(); c && c->IsPlaying()) playing = true;
        if (playing)
            for (auto& equalizer : trigger->equalizers)
                if (auto* e = equalizer.TryGet()) e->InputValueChanged();
        co_await engine::Delay(PollSeconds);
    }
    throw engine::TaskCancelledError();
}

void EqualizerTriggerOnVideo::OnDisabled() {
    if (_triggerCts) _triggerCts->Cancel();
    SetEqualizersActive(false);
}

void EqualizerTriggerOnVideo::OnDestroyed() {
    if (_triggerCts) _triggerCts->Cancel();
    _triggerCts.reset();
    Component::OnDestroyed();
}

void EqualizerTriggerOnVideo::Fields(engine::FieldTable<EqualizerTriggerOnVideo>& t) {
    t.Add("equalizers", &EqualizerTriggerOnVideo::equalizers);
    t.Add("videoControllers", &EqualizerTriggerOnVideo::videoControllers);
}

void Equalizer::Fields(engine::FieldTable<Equalizer>& t) {
    t.Add("equalizerBars", &Equalizer::equalizerBars);
    // At the default of 1 the bars stay at rest height.
    t.Add("maxYScaletMultiplier", &Equalizer::maxYScaletMultiplier);
    t.Add("animationTime", &Equalizer::animationTime);
}

void RegisterEqualizerTypes(engine::TypeRegistry& registry) {
    registry.Add<Equalizer>("Equalizer");
    registry.Add<EqualizerTriggerOnVideo>("EqualizerTriggerOnVideo");
}

}  // namespace ui::tools
