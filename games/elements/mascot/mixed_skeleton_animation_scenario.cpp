/*
 * Runs a composite in stages: a derived MixAnimation records tracks, items, pulls and a skin, Play
 * puts them on the skeleton, and EndPlayback takes back everything but the tracks. The end comes
 * from the primary track completing, a timer, an interruption or TerminateScenario. The first two
 * go through the virtual Complete, which is where the completion action may still be called; the
 * other two never call it. Event handlers and delayed calls hold references to the scenario, so a
 * start drops both before it records anything new.
 */
#include "games/elements/mascot/mixed_skeleton_animation_scenario.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/mascot/spine_controller_override.hpp"
#include "games/elements/mascot/spine_extensions.hpp"
#include "games/elements/mascot/tibo_skeleton_extensions.hpp"

#include <algorithm>
#include <limits>

namespace games::mascot {
namespace {

// How fast the tracks a new composite leaves unused fade out, in seconds.
constexpr float UnusedTrackFadeDuration = 0.2f;

}  // namespace

MixedSkeletonAnimationScenario::MixedSkeletonAnimationScenario(MixedSkeletonAnimationScenarioData data)
    : _data(std::move(data)) {}

MixedSkeletonAnimationScenario::~MixedSkeletonAnimationScenario() = default;

void MixedSkeletonAnimationScenario::StartScenario(std::function<void()> completeAction) {
    // A restart begins a new playback: what the previous one still had pending must not reach it.
    RemoveHandlers();
    // Must come before MixAnimation: a recipe that changes a slot with a delay schedules its call
    // while it is being recorded, and killing afterwards would lose it.
    KillPendingCalls();
    _onComplete = std::move(completeAction);
    _animationTracks.clear();
    MixAnimation(_data.AnimationName);
    Play();
}

// EndPlayback takes the handlers off before the tracks are cleared, so clearing them cannot call
// back into this scenario.
void MixedSkeletonAnimationScenario::TerminateScenario() {
    EndPlayback();
    _data.SkeletonAnimation->State().ClearTracks();
    _onComplete = {};
}

void MixedSkeletonAnimationScenario::Complete(const std::string&) {
    EndPlayback();
    // The action is moved out and the member reset before the call, because the action may start
    // this scenario again and store a new one, which must not be wiped afterwards.
    if (auto action = std::move(_onComplete)) {
        _onComplete = {};
        action();
    }
}

void MixedSkeletonAnimationScenario::AppendAnimation(AnimationTrackData track) { _animationTracks.push_back(track); }

void MixedSkeletonAnimationScenario::ShowAttachment(const std::string& slot, const std::string& attachment,
                                                    float delay) {
    auto key = std::make_pair(slot, attachment);
    auto found = std::find_if(_attachmentsToShow.begin(), _attachmentsToShow.end(),
                              [&](const auto& item) { return item.first == key; });
    // An update keeps the pair's original place in the list, and Play shows items in that order.
    if (found != _attachmentsToShow.end()) {
        found->second = delay;
    } else {
        _attachmentsToShow.emplace_back(std::move(key), delay);
    }
}

void MixedSkeletonAnimationScenario::ChangeSlotVisibility(const std::string& slot, float alpha, float delay) {
    // With no delay the slot changes while the recipe is still being recorded, before Play has set
    // any track.
    if (delay <= 0) {
        ApplySlotVisibility(slot, alpha);
        return;
    }
    engine::Ref<MixedSkeletonAnimationScenario> self(this);
    _attachmentActivators.emplace_back(
        DelayedCall(delay, [self, slot, alpha] { self->ApplySlotVisibility(slot, alpha); }));
}

void MixedSkeletonAnimationScenario::ApplySlotVisibility(const std::string& slot, float alpha) {
    auto& skeleton = _data.SkeletonAnimation->GetSkeleton();
    auto* found = skeleton.FindSlot(slot);
    if (!found) throw std::invalid_argument("skeleton '" + skeleton.Data().name + "' has no slot '" + slot + "'");
    skeleton.SetSlotColor(slot, glm::vec4(glm::vec3(found->restColor), alpha));
    // The limit is the smallest normal positive float, so 0 and negative alphas empty the slot,
    // while 0.01 leaves its attachment in place, merely faint.
    if (alpha < std::numeric_limits<float>::min()) skeleton.SetAttachment(slot, "");
}

void MixedSkeletonAnimationScenario::SetSkin(const std::string& skinName, float delay) {
    // Building the control captures the skin worn at this moment as the one EndPlayback restores;
    // the delay postpones only the wearing of the combined skin.
    _skinControl.emplace(_data.SkeletonAnimation, skinName);
    _skinCombineDelay = delay;
}

void MixedSkeletonAnimationScenario::InitBone(SkeletonControllerType type, glm::vec3 boneLocalPosition,
                                              float fadeInDuration, float fadeOutDuration, engine::Ease fadeInEase,
                                              engine::Ease fadeOutEase) {
    _boneControls.insert_or_assign(type, ControlOverrideData(boneLocalPosition, BoneOverrideSpace::Local,
                                                             fadeInDuration, fadeOutDuration, fadeInEase, fadeOutEase));
}

void MixedSkeletonAnimationScenario::Play() {
    auto& skeletonAnimation = *_data.SkeletonAnimation;
    auto& state = skeletonAnimation.State();
    _playing = true;

    // Reads the pose recorded by the previous composite, so it has to run before
    // SetCurrentMixAnimation below overwrites that record.
    float mix = _data.ImmediateTransition
                    ? 0.0f
                    : TiboSkeletonExtensions::GetAnimationMixDuration(
                          SpineExtensions::GetCurrentMixAnimation(skeletonAnimation, ""), _data.AnimationName);
    const auto& avoidHold = AnimationsToAvoidHoldPrevious();

    engine::Ref<engine::TrackEntry> primary;
    int trackCount = static_cast<int>(_animationTracks.size());
    for (int i = 0; i < trackCount; ++i) {
        const auto& track = _animationTracks[static_cast<size_t>(i)];
        bool isPrimary = i == _primaryAnimationTrackId;
        // A primary track that is waited for must not loop. With WaitForEnd and Duration -1 the
        // primary plays once and the other tracks loop; with Duration 2 no track loops.
        bool loop = isPrimary && _data.WaitForEnd ? false : _data.Duration <= 0;
        std::string name = track.AnimationName.Name();

        // The reference keeps the replaced entry alive past SetAnimation, since its hold flag is
        // still written afterwards.
        engine::Ref<engine::TrackEntry> current(state.Current(i));
        std::string previousName = current ? current->AnimationName() : std::string();
        float startTime = 0;
        if (current && previousName == name) {
            startTime = current->TrackTime();
            // The same clip normally carries on from its current time, but a waited-for primary
            // needs more time left than the blend takes. With a 2 s clip and a mix of 0.2, a track
            // at 1.5 goes on from 1.5, while one at 1.9 has only 0.1 left and restarts at 0.
            if (isPrimary && _data.WaitForEnd && !(current->Duration() - current->TrackTime() > mix)) startTime = 0;
        }
        if (current && _handledEntry == current.Raw()) RemoveHandlers();

        auto entry = state.SetAnimation(i, name, loop);
        entry->alpha = track.Alpha;
        entry->SetTrackTime(startTime);
        entry->mixDuration = mix;
        bool hold = _data.HoldPreviousAnimation &&
                    std::find(avoidHold.begin(), avoidHold.end(), previousName) == avoidHold.end();
        entry->holdPrevious = hold;
        // The engine holds the entry being mixed out, so the flag goes on the one replaced too.
        if (current) current->holdPrevious = hold;
        if (isPrimary) primary = entry;
    }

    int lastTrack = -1;
    for (int i = 0; i < engine::AnimationState::MaxTracks; ++i)
        if (state.Current(i)) lastTrack = i;
    // Covers everything above the recipe's own tracks: two recipe tracks over a skeleton with
    // tracks 0 to 3 in use fade out tracks 2 and 3. An empty recipe fades them all.
    for (int i = trackCount; i <= lastTrack; ++i) state.SetEmptyAnimation(i, UnusedTrackFadeDuration);

    // Pulls, items and skin follow the tracks on purpose: a replaced entry may carry another
    // scenario's interruption handler, whose EndPlayback stops pulls, hides items and restores a
    // skin on this same skeleton.
    if (!_boneControls.empty()) {
        auto& overrides = SpineExtensions::GetSpineControllerOverride(skeletonAnimation);
        for (const auto& [type, data] : _boneControls) overrides.StartOverride(type, data, false);
    }

    engine::Ref<MixedSkeletonAnimationScenario> self(this);
    // `primary` is null when the primary track id lies outside the recipe's tracks; there is then
    // nothing to wait for, and the composite is treated as one that does not wait.
    if (_data.WaitForEnd && primary) {
        AttachHandlers(*primary, true);
    } else {
        if (primary) AttachHandlers(*primary, false);
        // The action runs at once in this branch, so the later timed Complete finds none left and
        // only ends the playback. With Duration 0 or less no timer is made, and the pose lasts
        // until it is interrupted, terminated or started anew.
        if (_data.Duration > 0)
            _playbackCalls.emplace_back(
                DelayedCall(_data.Duration, [self] { self->Complete(self->_data.TransitionAnimationName); }));
        if (auto action = std::move(_onComplete)) {
            _onComplete = {};
            action();
        }
    }

    SpineExtensions::SetCurrentMixAnimation(skeletonAnimation, _data.AnimationName);

    for (const auto& [key, delay] : _attachmentsToShow) {
        if (delay > 0) {
            _attachmentActivators.emplace_back(
                DelayedCall(delay, [self, key] { self->ShowNow(key.first, key.second); }));
        } else {
            ShowNow(key.first, key.second);
        }
    }

    // Comes after the items because wearing the skin resets the slots; CombineSkin then shows
    // again whatever ShowNow has recorded.
    if (_skinCombineDelay <= 0) {
        CombineSkin();
    } else {
        _playbackCalls.emplace_back(DelayedCall(_skinCombineDelay, [self] { self->CombineSkin(); }));
    }
}

void MixedSkeletonAnimationScenario::ShowNow(const std::string& slot, const std::string& attachment) {
    _data.SkeletonAnimation->GetSkeleton().SetAttachment(slot, attachment);
    // Alpha goes back to 1 because an earlier EndPlayback or HideSlot may have left the slot at 0,
    // which would keep the new attachment invisible.
    ApplySlotVisibility(slot, 1);
    _shownAttachments.emplace_back(slot, attachment);
}

void MixedSkeletonAnimationScenario::CombineSkin() {
    if (!_skinControl) return;
    _skinControl->CombineSkins();
    // Wearing a skin puts every slot back to the setup pose: the items shown so far stay shown.
    auto shown = std::move(_shownAttachments);
    // ShowNow appends to this list, so the loop walks the moved-out copy; looping over the member
    // itself would invalidate the iteration. Items whose delay is still running are not in it and
    // appear at their own time.
    _shownAttachments.clear();
    for (const auto& [slot, attachment] : shown) ShowNow(slot, attachment);
}

// Only one entry is tracked at a time, so the old handlers go first; their ids would otherwise be
// lost and could not be removed later.
void MixedSkeletonAnimationScenario::AttachHandlers(engine::TrackEntry& entry, bool withCompletion) {
    RemoveHandlers();
    _handledEntry = &entry;
    // The handlers keep this scenario alive as long as the entry may still call them.
    engine::Ref<MixedSkeletonAnimationScenario> self(this);
    if (withCompletion)
        _handlers.push_back(entry.Completed.Add([self](engine::TrackEntry&) { self->OnPrimaryCompleted(); }));
    _handlers.push_back(entry.Interrupted.Add([self](engine::TrackEntry&) { self->OnPrimaryInterrupted(); }));
}

void MixedSkeletonAnimationScenario::RemoveHandlers() {
    if (_handledEntry) {
        auto& entry = _handledEntry.Get();
        for (auto id : _handlers) {
            entry.Completed.Remove(id);
            entry.Interrupted.Remove(id);
        }
    }
    _handlers.clear();
    _handledEntry = {};
}

void MixedSkeletonAnimationScenario::OnPrimaryCompleted() {
    // Done before Complete so that, if a derived version starts the next composite, replacing this
    // entry cannot report an interruption of a playback that has already completed.
    RemoveHandlers();
    Complete(_data.TransitionAnimationName);
}

void MixedSkeletonAnimationScenario::OnPrimaryInterrupted() {
    RemoveHandlers();
    EndPlayback();
}

void MixedSkeletonAnimationScenario::EndPlayback() {
    RemoveHandlers();
    _playing = false;
    // The skin goes back before the items are hidden, since restoring it returns the slots to the
    // setup pose and would undo the hiding.
    if (_skinControl) _skinControl->RestoreToDefault();
    // Goes through the recorded items, not just the shown ones, so slots whose delay had not yet
    // run out are emptied too.
    for (const auto& [key, delay] : _attachmentsToShow) ApplySlotVisibility(key.first, 0);
    _attachmentsToShow.clear();
    _shownAttachments.clear();
    KillPendingCalls();
    auto& state = _data.SkeletonAnimation->State();
    for (int i = 0; i < engine::AnimationState::MaxTracks; ++i) {
        if (auto* entry = state.Current(i)) {
            // The tracks keep playing after the end, so the hold flag is cleared on both the
            // current entry and the one it is mixing from.
            entry->holdPrevious = false;
            if (auto* from = entry->MixingFrom()) from->holdPrevious = false;
        }
    }
    if (!_boneControls.empty()) {
        auto& overrides = SpineExtensions::GetSpineControllerOverride(*_data.SkeletonAnimation);
        for (const auto& [type, data] : _boneControls) overrides.StopOverride(type, false);
        _boneControls.clear();
    }
}

void MixedSkeletonAnimationScenario::KillPendingCalls() {
    // The timed end reaches this point from inside one of these very calls, so the list can
    // include the tween that is now running.
    for (auto* list : {&_attachmentActivators, &_playbackCalls}) {
        for (auto& call : *list)
            if (call) call->Kill();
        list->clear();
    }
}

engine::Ref<engine::Tween> MixedSkeletonAnimationScenario::DelayedCall(float seconds, std::function<void()> call) {
    auto sequence = engine::New<engine::Sequence>();
    sequence->AppendInterval(seconds).AppendCallback(std::move(call));
    // Dies with the skeleton: nothing is left to change once it is gone.
    sequence->SetTarget(engine::Handle<engine::Object>(_data.SkeletonAnimation.Raw()));
    return sequence;
}

}  // namespace games::mascot
