/*
 * Drives the moving and counting parts of the onboarding templates; the components work alone and
 * share no state with each other. Fields publishes members under string names, so renaming a
 * string changes what authored data must say. OnStarted takes starting values, launches a loop or
 * subscribes, and OnDestroyed stops the tweens, loop or listeners a component keeps hold of.
 * Delayed callbacks that write to a component go through a Handle and test it first, since the
 * component may be gone by then.
 */
#include "screens/onboarding/onboarding_view_tools.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "screens/onboarding/choice_elements.hpp"
#include "screens/onboarding/view_tweens.hpp"
#include "ui/tools/localized_text.hpp"

namespace screens::onboarding {

void PulseEffect::Fields(engine::FieldTable<PulseEffect>& t) {
    t.Add("targets", &PulseEffect::targets);
    t.Add("scaleMultiplier", &PulseEffect::scaleMultiplier);
    t.Add("duration", &PulseEffect::duration);
    t.Add("acrossDelay", &PulseEffect::acrossDelay);
    t.Add("ease", &PulseEffect::ease);
}

// OnEnabled can run before this hook and does nothing then, so the first pulse starts here. The
// scales are taken once, before any tween has touched them.
void PulseEffect::OnStarted() {
    if (_started) return;
    _started = true;
    _startTargetsScales.clear();
    for (auto& target : targets) _startTargetsScales.push_back(target->GetTransform().LocalScale());
    // The first enable came before the scales were known.
    Pulse();
}

void PulseEffect::OnEnabled() {
    if (_started) Pulse();
}

// Restores the starting scales before reading them for the new tweens, so restarts don't compound.
// With scale 1 and multiplier 1.2 the peak stays 1.2; restarting from a half-grown 1.1 would
// otherwise aim at 1.32.
void PulseEffect::Pulse() {
    for (size_t i = 0; i < targets.size() && i < _startTargetsScales.size(); ++i)
        targets[i]->GetTransform().SetLocalScale(_startTargetsScales[i]);
    StopSequence();
    _sequence = engine::New<engine::Sequence>();
    for (size_t i = 0; i < targets.size(); ++i) {
        auto& transform = targets[i]->GetTransform();
        auto grow = engine::DoScale(transform, transform.LocalScale() * scaleMultiplier, duration);
        grow->SetEase(ease).SetLoops(-1, engine::LoopType::Yoyo);
        // The delay isn't multiplied by the index: targets 1, 2 and 3 all start 0.1 s after target
        // 0 and then move together.
        if (i > 0) grow->SetDelay(acrossDelay);
        _sequence->Join(*grow);
    }
}

// The pulse loops without end, so it must be killed before the shrink can own the scales. Targets
// are left at zero; the next enable brings them back, because Pulse restores the saved scales.
void PulseEffect::Hide() {
    if (!Owner().ActiveInHierarchy()) return;
    StopSequence();
    _sequence = engine::New<engine::Sequence>();
    for (auto& target : targets)
        _sequence->Join(engine::DoScale(target->GetTransform(), glm::vec3(0), duration)->SetEase(ease));
    engine::Handle<PulseEffect> self(this);
    _sequence->OnComplete([self] {
        if (self) self->Owner().SetActive(false);
    });
}

void PulseEffect::StopSequence() {
    if (_sequence) _sequence->Kill();
    _sequence = nullptr;
}

void PulseEffect::OnDisabled() { StopSequence(); }

void PulseEffect::OnDestroyed() { StopSequence(); }

void TextView::Fields(engine::FieldTable<TextView>& t) {
    t.Add("fadeGroup", &TextView::fadeGroup);
    t.Add("localizationSetter", &TextView::localizationSetter);
}

engine::Task<> TextView::ShowAsync(std::string key, float duration) {
    fadeGroup->alpha = 0;
    auto fade = FadeGroup(*fadeGroup, 1, duration);
    // The member lets OnDestroyed kill the running fade, while the coroutine awaits its local
    // reference, which a later Show or Hide can't replace.
    _tween = fade;
    if (auto* setter = localizationSetter.TryGet()) setter->SetKey(key);
    co_await *fade;
}

engine::Task<> TextView::ShowAsync(float duration) {
    fadeGroup->alpha = 0;
    auto fade = FadeGroup(*fadeGroup, 1, duration);
    _tween = fade;
    co_await *fade;
}

// Starts from whatever alpha the group has now, so hiding a half-shown text doesn't jump to full
// opacity first.
engine::Task<> TextView::HideAsync(float duration) {
    auto fade = FadeGroup(*fadeGroup, 0, duration);
    _tween = fade;
    co_await *fade;
}

void TextView::OnDestroyed() {
    if (_tween) _tween->Kill();
}

void ImageSwapper::Fields(engine::FieldTable<ImageSwapper>& t) {
    t.Add("icons", &ImageSwapper::icons);
    t.Add("swapDuration", &ImageSwapper::swapDuration);
    t.Add("offsetY", &ImageSwapper::offsetY);
    t.Add("animationLoopDuration", &ImageSwapper::animationLoopDuration);
    t.Add("swipeOffsetTime", &ImageSwapper::swipeOffsetTime);
}

void ImageSwapper::OnStarted() {
    // Only icon 0 is left active, which matches the initial _currentIndex of 0.
    for (size_t i = 0; i < icons.size(); ++i) icons[i]->Owner().SetActive(i == 0);
    _cts.emplace();
    foundation::FrameTaskExtensions::Run(LoopAsync(_cts->Token()));
}

// The offset sets the first swap, then the two waits add up to one loop period. With the defaults,
// swaps come at about 1.67 s, 5.0 s and 8.33 s.
engine::Task<> ImageSwapper::LoopAsync(engine::CancellationToken token) {
    co_await WaitSeconds(swipeOffsetTime, token);
    while (true) {
        Swap();
        co_await WaitSeconds(animationLoopDuration - swipeOffsetTime, token);
        co_await WaitSeconds(swipeOffsetTime, token);
    }
}

void ImageSwapper::Swap() {
    if (_isSwapping || icons.empty()) return;
    _isSwapping = true;
    // Wraps past the last icon: with three icons and index 2, (2 + 1) % 3 gives 0.
    auto next = static_cast<int32_t>((_currentIndex + 1) % static_cast<int32_t>(icons.size()));
    engine::Handle<engine::RectTransform> current = icons.at(static_cast<size_t>(_currentIndex));
    engine::Handle<engine::RectTransform> coming = icons.at(static_cast<size_t>(next));
    MoveAnchoredY(*current, offsetY, swapDuration)->SetEase(engine::Ease::InOutCirc).OnComplete([current] {
        current->Owner().SetActive(false);
        current->SetAnchoredPosition({0, 0});
    });
    // Placed below before being activated, so it never shows at the centre ahead of its slide.
    coming->SetAnchoredPosition({0, -offsetY});
    coming->Owner().SetActive(true);
    engine::Handle<ImageSwapper> self(this);
    // The index changes only when the slide ends, so CurrentIndex still names the outgoing icon
    // meanwhile, and further swaps are refused until then.
    MoveAnchoredY(*coming, 0, swapDuration)->SetEase(engine::Ease::InOutCirc).OnComplete([self, next] {
        if (!self) return;
        self->_isSwapping = false;
        self->_currentIndex = next;
    });
}

void ImageSwapper::OnDestroyed() {
    if (_cts) _cts->Cancel();
    _cts.reset();
}

void LoadingLine::Fields(engine::FieldTable<LoadingLine>& t) {
    t.Add("loadedMark", &LoadingLine::loadedMark);
    t.Add("progressText", &LoadingLine::progressText);
}

void LoadingLine::SetProgressText(const std::string& text) { progressText->SetText(text); }

void LoadingLine::SetLoadedState(bool loaded) {
    loadedMark->SetActive(loaded);
    progressText->Owner().SetActive(!loaded);
}

void LoadingLine::Enable() {
    Owner().SetActive(true);
    SetLoadedState(false);
    SetProgressText("0");
}

void ChoicesTextCounter::Fields(engine::FieldTable<ChoicesTextCounter>& t) {
    t.Add("choices", &ChoicesTextCounter::choices);
    t.Add("localizationSetter", &ChoicesTextCounter::localizationSetter);
    t.Add("localizationKey", &ChoicesTextCounter::localizationKey);
    t.Add("upperBound", &ChoicesTextCounter::upperBound);
}

void ChoicesTextCounter::OnStarted() {
    for (auto& choice : choices)
        if (auto* element = choice.TryGet())
            _listeners.emplace_back(choice, element->Selected.Add(this, [this](ChoiceElement&) { UpdateText(); }));
    UpdateText();
}

// Recounts from scratch, so a repeated Selected event can't make the number drift. Two selected
// choices with a bound of 5 pass 2 and 5; the count isn't clamped to the bound.
void ChoicesTextCounter::UpdateText() {
    int64_t count = 0;
    for (auto& choice : choices)
        if (auto* element = choice.TryGet(); element && element->IsSelected()) ++count;
    localizationSetter->SetKey(localizationKey, std::vector<foundation::FormatArgument>{count, int64_t{upperBound}});
}

void ChoicesTextCounter::OnDestroyed() {
    // Each id is kept with its own choice, since an id has to be removed from the event that
    // issued it; choices already gone are skipped.
    for (auto& [choice, id] : _listeners)
        if (auto* element = choice.TryGet()) element->Selected.Remove(id);
    _listeners.clear();
}

void RegisterViewToolTypes(engine::TypeRegistry& registry) {
    registry.Add<PulseEffect>();
    registry.Add<TextView>();
    registry.Add<ImageSwapper>();
    registry.Add<LoadingLine>();
    registry.Add<ChoicesTextCounter>();
}

}  // namespace screens::onboarding
