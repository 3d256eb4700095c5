/*
 * Plays the animation clip bound to each TiboState and keeps the pulsation effect and the overlay
 * for two of the clips in step with it. When a view starts or is enabled again, it can run a list
 * of initial states one after another; a direct SetTiboState cancels such a run once it has its
 * cancellation source, while SetTiboStateAsync leaves it alone because the run itself is built on
 * it. TiboViewController gates the replay with a flag and swaps skeleton and still picture. The
 * effect and the two transitions drive views from outside, each transition at most once while its
 * IsPlayed flag stays set.
 */
#include "screens/onboarding/tibo_view.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "screens/onboarding/onboarding_view_tools.hpp"
#include "screens/onboarding/view_tweens.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace screens::onboarding {

namespace {

// Both setters use this one track, so a new state's clip takes the place of the current one.
constexpr int MainTrack = 0;
// The still picture covers the skeleton's first frames, drawn a moment after the view starts.
constexpr float PlaceHolderSeconds = 0.01f;
constexpr float ReplayDelay = 0.01f;
constexpr float HeaderReplayDelay = 0.02f;
// The notepad clip's overlay: hidden from 0.2 s, back from 2.9 s.
constexpr float NotingFadeDuration = 0.1f;
// Both delays count from the start of the state, and the fade comes on top: 0.1 + 0.1 = 0.2 s
// until hidden, 2.8 + 0.1 = 2.9 s until fully back.
constexpr float NotingHideDelay = 0.1f;
constexpr float NotingShowDelay = 2.8f;

}  // namespace

void StateToAnimationBind::Fields(engine::FieldTable<StateToAnimationBind>& t) {
    t.Add("state", &StateToAnimationBind::State);
    t.Add("animationKey", &StateToAnimationBind::AnimationKey);
    t.Add("loop", &StateToAnimationBind::Loop);
}

void TiboView::Fields(engine::FieldTable<TiboView>& t) {
    t.Add("stateToAnimationBinds", &TiboView::stateToAnimationBinds);
    t.Add("skeletonGraphic", &TiboView::skeletonGraphic);
    t.Add("pulsationEffect", &TiboView::pulsationEffect);
    t.Add("initialStates", &TiboView::initialStates);
    t.Add("initialStateAgeConditions", &TiboView::initialStateAgeConditions);
    t.Add("animationPlaceHolder", &TiboView::animationPlaceHolder);
    t.Add("nodAnimationFix", &TiboView::nodAnimationFix);
}

engine::SkeletonAnimation* TiboView::SkeletonGraphic() const { return skeletonGraphic.TryGet(); }

// False both when no skeleton is assigned and when the assigned one has no data; callers test it
// before they touch the skeleton's State().
bool TiboView::HasAnimationState() const {
    auto* skeleton = skeletonGraphic.TryGet();
    return skeleton && skeleton->HasData();
}

// The first matching entry wins, so a second bind for the same state has no effect. The result
// refers into `stateToAnimationBinds` and is valid only while that list is unchanged.
const StateToAnimationBind& TiboView::RequireBind(TiboState state) const {
    auto found = std::ranges::find(stateToAnimationBinds, state, &StateToAnimationBind::State);
    if (found == stateToAnimationBinds.end())
        throw std::logic_error(fmt::format("TiboView: no animation is bound to the state {}", engine::EnumName(state)));
    return *found;
}

void TiboView::SetTiboState(TiboState state, bool force) {
    // None changes nothing at all; even a running startup sequence goes on.
    if (state == TiboState::None) return;
    CancelStartupSequence();
    // The overlay is set before the bind is looked up, so if RequireBind throws, the startup run
    // is already cancelled and the overlay already matches the new state.
    EnableStumpForBrokenAnimations(state);
    const auto& bind = RequireBind(state);
    SetPulsationEffect(state);
    if (!HasAnimationState()) return;
    auto entry = skeletonGraphic->State().SetAnimation(MainTrack, bind.AnimationKey, bind.Loop);
    // A forced change must show its pose now: with no mixing time the old clip does not blend in,
    // and Refresh applies the result without waiting for a frame. The mix is cleared first so that
    // Refresh already sees it.
    if (force) {
        entry->mixDuration = 0;
        skeletonGraphic->Refresh();
    }
}

// Completes when the clip's wait ends. It must not call CancelStartupSequence, because
// StartInitStatesAsync awaits it for each state and would cancel itself on the first.
engine::Task<> TiboView::SetTiboStateAsync(TiboState state) {
    if (state == TiboState::None) co_return;
    const auto& bind = RequireBind(state);
    SetPulsationEffect(state);
    EnableStumpForBrokenAnimations(state);
    // Without clips nothing would ever complete the wait: it ends at once.
    if (!HasAnimationState()) co_return;
    auto entry = skeletonGraphic->State().SetAnimation(MainTrack, bind.AnimationKey, bind.Loop);
    co_await engine::WaitForEntry(entry);
}

// Unlike RequireBind, a missing bind is no exception here: it logs a warning and gives 0, as does
// a clip that the skeleton lacks or a skeleton without data. Callers therefore can't tell 0 for
// "not found" from a clip of zero length.
float TiboView::GetTiboStateDuration(TiboState state) const {
    auto found = std::ranges::find(stateToAnimationBinds, state, &StateToAnimationBind::State);
    if (found == stateToAnimationBinds.end()) {
        engine::Log::Warning("TiboView: Animation bind for state {} not found.", engine::EnumName(state));
        return 0;
    }
    const engine::AnimationData* animation = nullptr;
    if (auto* skeleton = skeletonGraphic.TryGet(); skeleton && skeleton->HasData())
        animation = skeleton->GetSkeleton().Data().FindAnimation(found->AnimationKey);
    if (!animation) {
        engine::Log::Warning("TiboView: Animation {} not found for state {}.", found->AnimationKey,
                             engine::EnumName(state));
        return 0;
    }
    return animation->duration;
}

void TiboView::EnableStumpForBrokenAnimations(TiboState state) {
    auto* overlay = nodAnimationFix.TryGet();
    if (!overlay) return;
    // Fades of an earlier Noting may still be waiting for their delay. If Noting were left after 1
    // s and they lived on, the one due at 2.8 s would bring the overlay back over another state.
    for (auto& fade : _stumpFades) fade->Kill();
    _stumpFades.clear();
    // Nod keeps the overlay for its whole length, Noting starts with it and then runs the two
    // fades, and other states hide it.
    overlay->alpha = state == TiboState::Nod || state == TiboState::Noting ? 1.0f : 0.0f;
    if (state != TiboState::Noting) return;
    auto hide = FadeGroup(*overlay, 0, NotingFadeDuration);
    hide->SetDelay(NotingHideDelay);
    auto show = FadeGroup(*overlay, 1, NotingFadeDuration);
    show->SetDelay(NotingShowDelay);
    _stumpFades = {hide, show};
}

void TiboView::SetPulsationEffect(TiboState state) {
    auto* pulse = pulsationEffect.TryGet();
    if (!pulse) return;
    // The effect is switched on through its owner object but ended through its own Hide, so the
    // object is not deactivated from here.
    if (state == TiboState::Initial)
        pulse->Owner().SetActive(true);
    else
        pulse->Hide();
}

void TiboView::CancelStartupSequence() {
    if (_startSequenceCts && !_startSequenceCts->IsCancelled()) _startSequenceCts->Cancel();
    _startSequenceCts.reset();
}

// An earlier run is cancelled before the delay, and this run's source is stored only after it.
// With an empty list of states the run ends there.
engine::Task<> TiboView::StartInitStatesAsync(float delay) {
    CancelStartupSequence();
    co_await engine::Delay(delay);
    engine::CancellationSource source;
    _startSequenceCts = source;
    if (initialStates.empty()) co_return;
    // An unset age reads as -1. An empty condition list lets any age through; with conditions {4,
    // 5}, age 4 plays the states, while age 6 and the unset -1 do not.
    foundation::PlayerPrefsInt age("PlayerAge", -1);
    if (!initialStateAgeConditions.empty() &&
        std::ranges::find(initialStateAgeConditions, age.Value()) == initialStateAgeConditions.end())
        co_return;
    // Each run checks its own source: an enable during another run's delay starts a second run.
    auto token = source.Token();
    // The loop walks a copy because it is suspended at each state, and the member list could
    // change in the meantime.
    for (auto state : std::vector<TiboState>(initialStates)) {
        // Catches a cancellation that came between two states, before the next clip is set; the
        // wait below covers one that comes during a clip.
        if (token.IsCancelled()) co_return;
        co_await SetTiboStateAsync(state).WithCancellation(token);
    }
}

void TiboView::StartInitStates(float delay) { foundation::FrameTaskExtensions::Run(StartInitStatesAsync(delay)); }

void TiboView::OnStarted() {
    if (auto* overlay = nodAnimationFix.TryGet()) overlay->alpha = 0;
    if (auto* placeHolder = animationPlaceHolder.TryGet()) {
        placeHolder->SetActive(true);
        // The callback runs later, when the object may be gone; the handle then tests false and
        // the call does nothing.
        engine::Handle<engine::SceneObject> held(placeHolder);
        foundation::CoroutineRunner::Invoke(PlaceHolderSeconds, [held] {
            if (held) held->SetActive(false);
        }).Forget();
    }
    StartInitStates(0);
    // Set at the end, so an OnEnabled that comes before the start does nothing and the first run
    // is started here without delay. Later enables replay the states after ReplayDelay.
    _initialized = true;
}

void TiboView::OnEnabled() {
    if (_initialized) StartInitStates(ReplayDelay);
}

void TiboView::OnDisabled() {
    // Nothing to rest while the skeleton has no clips.
    if (!HasAnimationState()) return;
    auto resting = skeletonGraphic->StartingAnimation();
    // Looks the state up backwards, from clip to state. If several states share the resting clip,
    // the first entry is taken.
    auto found = std::ranges::find(stateToAnimationBinds, resting, &StateToAnimationBind::AnimationKey);
    // Disabling also happens while a page is torn down, where throwing would end the program.
    if (found == stateToAnimationBinds.end()) {
        engine::Log::Error("TiboView: no state is bound to the resting animation '{}'", resting);
        return;
    }
    // Going through SetTiboState also cancels a startup run and resets overlay and pulsation. It
    // is forced because a disabled view can't count on another frame to blend to the resting pose.
    SetTiboState(found->State, true);
}

void TiboView::OnDestroyed() {
    CancelStartupSequence();
    // The fades work on the overlay and could otherwise outlast the view that started them.
    for (auto& fade : _stumpFades) fade->Kill();
    _stumpFades.clear();
}

void TiboViewController::Fields(engine::FieldTable<TiboViewController>& t) { t.Inherit<TiboView>(); }

// Here `_isAnimationEnabled` decides about the replay, in place of the base view's `_initialized`.
void TiboViewController::OnEnabled() {
    if (_isAnimationEnabled) StartInitStates(HeaderReplayDelay);
}

void TiboViewController::Initialize() {
    if (auto* skeleton = skeletonGraphic.TryGet()) skeleton->Owner().SetActive(true);
    if (auto* placeHolder = animationPlaceHolder.TryGet()) placeHolder->SetActive(true);
}

void TiboViewController::SetAnimationEnabled(bool enabled) {
    // Repeating the current value must not schedule another swap of the still picture.
    if (_isAnimationEnabled == enabled) return;
    _isAnimationEnabled = enabled;
    if (auto* skeleton = skeletonGraphic.TryGet()) skeleton->Owner().SetActive(enabled);
    engine::Handle<engine::SceneObject> placeHolder = animationPlaceHolder;
    // The skeleton is switched at once and the picture 0.02 s later, so on enabling the picture
    // still covers the skeleton's first moment. The callback keeps the `enabled` of its own call,
    // not the member's later value.
    foundation::CoroutineRunner::Invoke(HeaderReplayDelay, [placeHolder, enabled] {
        if (placeHolder) placeHolder->SetActive(!enabled);
    }).Forget();
}

void TiboViewController::PlayInitialState() {
    if (_isAnimationEnabled) StartInitStates(HeaderReplayDelay);
}

void TiboCustomEffect::Fields(engine::FieldTable<TiboCustomEffect>& t) {
    t.Add("tiboView", &TiboCustomEffect::tiboView);
    t.Add("startState", &TiboCustomEffect::startState);
    t.Add("nextState", &TiboCustomEffect::nextState);
}

// Each call ends the run before it, so when the effect is executed twice in quick succession, only
// the second run goes on to `nextState`.
void TiboCustomEffect::Execute() {
    if (_cts) _cts->Cancel();
    _cts.emplace();
    PlayTiboEffectAsync(_cts->Token()).Forget();
}

// Stops the run without moving on to `nextState`; the clip already set stays on the track.
void TiboCustomEffect::Reset() {
    if (_cts) _cts->Cancel();
    _cts.reset();
}

// The token is taken by value so that the coroutine keeps its own after Reset clears `_cts`. With
// `startState` None the first wait ends at once and `nextState` follows directly; with `nextState`
// None the start clip is simply left in place.
engine::Task<> TiboCustomEffect::PlayTiboEffectAsync(engine::CancellationToken token) {
    try {
        co_await tiboView->SetTiboStateAsync(startState).WithCancellation(token);
        if (!token.IsCancelled()) tiboView->SetTiboState(nextState, false);
    } catch (const engine::TaskCancelledError&) {
    } catch (...) {
        foundation::DevLog::LogException(std::current_exception());
    }
}

void TiboTransitionToPageHeaderAnimation::Fields(engine::FieldTable<TiboTransitionToPageHeaderAnimation>& t) {
    t.Add("tiboCenter", &TiboTransitionToPageHeaderAnimation::TiboCenter);
    t.Add("tiboCenterView", &TiboTransitionToPageHeaderAnimation::TiboCenterView);
    t.Add("tiboHeaderView", &TiboTransitionToPageHeaderAnimation::TiboHeaderView);
    t.Add("tiboHeader", &TiboTransitionToPageHeaderAnimation::TiboHeader);
    t.Add("tiboMoveDuration", &TiboTransitionToPageHeaderAnimation::TiboMoveDuration);
    t.Add("pageOverlay", &TiboTransitionToPageHeaderAnimation::pageOverlay);
}

namespace {

void SetObjectActive(const engine::Handle<TiboView>& view, bool active) {
    if (auto* found = view.TryGet()) found->Owner().SetActive(active);
}

}  // namespace

engine::Task<> TiboTransitionToPageHeaderAnimation::PlayAnimationAsync() {
    if (IsPlayed) co_return;
    // Set before the first suspension, so a second call during the movement returns at once; its
    // caller does not wait for the first one to finish.
    IsPlayed = true;
    if (auto* overlay = pageOverlay.TryGet()) overlay->SetActive(true);
    SetObjectActive(TiboCenterView, true);
    // Both objects must be assigned, as they are used without a check, unlike the overlay and the
    // views.
    auto& center = TiboCenter->GetTransform();
    auto& header = TiboHeader->GetTransform();
    auto sequence = engine::New<engine::Sequence>();
    // Join lets the scaling run alongside the move, so the whole takes TiboMoveDuration once, not
    // twice. The header's position is read now; if it moves later, the target does not follow.
    sequence->Append(engine::DoMove(center, header.Position(), TiboMoveDuration)->SetEase(engine::Ease::InOutSine));
    // LossyScale includes the parents: a header scaled 0.8 under a parent scaled 0.5 gives a
    // target of 0.4.
    sequence->Join(engine::DoScale(center, header.LossyScale(), TiboMoveDuration)->SetEase(engine::Ease::Linear));
    co_await *sequence;
    SetObjectActive(TiboCenterView, false);
    // The overlay is looked up again instead of reusing the earlier pointer, since it may have
    // been destroyed during the wait.
    if (auto* overlay = pageOverlay.TryGet()) overlay->SetActive(false);
}

void TiboTransitionToPageHeaderAndShowContentAnimation::Fields(
    engine::FieldTable<TiboTransitionToPageHeaderAndShowContentAnimation>& t) {
    t.Inherit<TiboTransitionToPageHeaderAnimation>();
    t.Add("continueGroup", &TiboTransitionToPageHeaderAndShowContentAnimation::continueGroup);
    t.Add("mainViewGroup", &TiboTransitionToPageHeaderAndShowContentAnimation::mainViewGroup);
    t.Add("textCenterView", &TiboTransitionToPageHeaderAndShowContentAnimation::textCenterView);
    t.Add("textHideDuration", &TiboTransitionToPageHeaderAndShowContentAnimation::textHideDuration);
    t.Add("mainViewShowDuration", &TiboTransitionToPageHeaderAndShowContentAnimation::mainViewShowDuration);
}

engine::Task<> TiboTransitionToPageHeaderAndShowContentAnimation::PlayAnimationAsync() {
    if (IsPlayed) co_return;
    IsPlayed = true;
    SetObjectActive(TiboCenterView, true);
    if (auto* text = textCenterView.TryGet()) text->Owner().SetActive(true);
    // The header's figure stays hidden while the central one travels to its place, so the two are
    // not seen together.
    SetObjectActive(TiboHeaderView, false);
    auto& continueFade = *continueGroup;
    auto& mainFade = *mainViewGroup;
    // Both groups refuse input until the main view has faded in completely; only the main group
    // starts transparent.
    continueFade.interactable = false;
    mainFade.interactable = false;
    continueFade.alpha = 1;
    mainFade.alpha = 0;
    if (auto* text = textCenterView.TryGet()) {
        // The text is shown with a duration of 0 and then hidden over `textHideDuration`, all
        // before the figure starts to move.
        co_await text->ShowAsync(0);
        co_await text->HideAsync(textHideDuration);
    }
    auto& center = TiboCenter->GetTransform();
    auto& header = TiboHeader->GetTransform();
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(engine::DoMove(center, header.Position(), TiboMoveDuration)->SetEase(engine::Ease::InOutSine));
    // The target here is the header's own scale without its parents: 0.8 stays 0.8 even under a
    // parent scaled 0.5.
    sequence->Join(engine::DoScale(center, header.LocalScale(), TiboMoveDuration)->SetEase(engine::Ease::InOutSine));
    co_await *sequence;
    // The fade starts after the move has ended, so the phases add up: 0.3 s for hiding the text,
    // 0.5 s for the move and 0.2 s for the fade make about 1 s.
    auto fade = FadeGroup(mainFade, 1, mainViewShowDuration);
    fade->SetEase(engine::Ease::InOutSine);
    co_await *fade;
    mainViewGroup->interactable = true;
    continueGroup->interactable = true;
    // Nothing is awaited between here and the end, so the central figure gives way to the header's
    // without a frame that lacks both.
    SetObjectActive(TiboCenterView, false);
    if (auto* text = textCenterView.TryGet()) text->Owner().SetActive(false);
    SetObjectActive(TiboHeaderView, true);
}

// Derived types name their base as the second argument and are added after it.
void RegisterTiboViewTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<TiboState>();
    registry.Add<StateToAnimationBind>();
    registry.Add<TiboView>();
    registry.Add<TiboViewController, TiboView>();
    registry.Add<TiboCustomEffect>();
    registry.Add<TiboTransitionToPageHeaderAnimation>();
    registry.Add<TiboTransitionToPageHeaderAndShowContentAnimation, TiboTransitionToPageHeaderAnimation>();
}

}  // namespace screens::onboarding
