/*
 * Drives one skeleton's clips on track 0 and ties their sounds to what the track reports. The
 * public play methods differ in what they wait for and what follows, but they all end in
 * PlayAnimationByName, which puts a new entry on the track. None of them touches audio: OnStarted
 * subscribes to the animation state, and its signals come back through the OnEntry handlers, which
 * look the clip up in _animationsData and start or stop _currentAudio. Sounds therefore need both
 * the subscription and a host to be in place before a clip starts.
 */
#include "games/healthy_habits/tibo_routine.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/held_sound.hpp"

#include <algorithm>
#include <cctype>

namespace games::healthy_habits {

// AnimationEvent is the one field not marked Required, because an empty event has a meaning of its
// own: PlayAnimationSound takes it as a sound for the clip's start.
void TiboControllerHealthyHabits::AnimationData::Fields(engine::FieldTable<AnimationData>& t) {
    t.Add("AnimationName", &AnimationData::AnimationName).Required();
    t.Add("AnimationEvent", &AnimationData::AnimationEvent);
    t.Add("AudioKey", &AnimationData::AudioKey).Required();
}

void TiboControllerHealthyHabits::Fields(engine::FieldTable<TiboControllerHealthyHabits>& t) {
    t.Add("animationsData", &TiboControllerHealthyHabits::_animationsData);
    t.Add("idleAnimationName", &TiboControllerHealthyHabits::_idleAnimationName).Required();
    t.Add("laughAnimationName", &TiboControllerHealthyHabits::_laughAnimationName).Required();
    t.Add("bubblesAnimationName", &TiboControllerHealthyHabits::_bubblesAnimationName).Required();
    t.Add("yellowTeethShowAnimationName", &TiboControllerHealthyHabits::_yellowTeethShowAnimationName).Required();
    t.Add("yellowTeethIdleAnimationName", &TiboControllerHealthyHabits::_yellowTeethIdleAnimationName).Required();
    t.Add("yellowTeethHideAnimationName", &TiboControllerHealthyHabits::_yellowTeethHideAnimationName).Required();
    t.Add("glassAnimationName", &TiboControllerHealthyHabits::_glassAnimationName).Required();
    t.Add("hairDryerLeftAnimationName", &TiboControllerHealthyHabits::_hairDryerLeftAnimationName).Required();
    t.Add("hairDryerRightAnimationName", &TiboControllerHealthyHabits::_hairDryerRightAnimationName).Required();
    t.Add("dropsIdleAnimationName", &TiboControllerHealthyHabits::_dropsIdleAnimationName).Required();
    t.Add("hairStraighteningAnimationName", &TiboControllerHealthyHabits::_hairStraighteningAnimationName).Required();
    t.Add("yawnsAnimationName", &TiboControllerHealthyHabits::_yawnsAnimationName).Required();
    t.Add("surpriseAnimationName", &TiboControllerHealthyHabits::_surpriseAnimationName).Required();
    t.Add("skinWithoutClothes", &TiboControllerHealthyHabits::_skinWithoutClothes).Required();
    t.Add("skinWithClothes", &TiboControllerHealthyHabits::_skinWithClothes).Required();
}

// Looks the component up on first use and keeps it in a mutable handle, so const callers such as
// CurrentAnimation can use it too. The lookup is repeated whenever the handle tests empty.
engine::SkeletonAnimation& TiboControllerHealthyHabits::Animation() const {
    if (!_animation)
        _animation = engine::Handle<engine::SkeletonAnimation>(&Owner().RequireComponent<engine::SkeletonAnimation>());
    return *_animation;
}

void TiboControllerHealthyHabits::OnStarted() {
    // A second start must not subscribe again, or each signal would run its handler twice and
    // double the clip's sound.
    if (!_listeners.empty()) return;
    auto& state = Animation().State();
    // OnDestroyed removes these by position, so the order Started, EventFired, Ended has to match
    // there.
    _listeners = {
        state.Started.Add(this, &TiboControllerHealthyHabits::OnEntryStarted),
        state.EventFired.Add(this, &TiboControllerHealthyHabits::OnEntryEvent),
        state.Ended.Add(this, &TiboControllerHealthyHabits::OnEntryEnded),
    };
}

void TiboControllerHealthyHabits::OnDestroyed() {
    // Uses TryGet instead of Animation(), so teardown does not search the owner for a component
    // that may already be gone. The size check keeps the three indexes valid when OnStarted has
    // not run; the sound is stopped in either case.
    if (auto* animation = _animation.TryGet(); animation && animation->HasData() && _listeners.size() == 3) {
        auto& state = animation->State();
        state.Started.Remove(_listeners[0]);
        state.EventFired.Remove(_listeners[1]);
        state.Ended.Remove(_listeners[2]);
    }
    _listeners.clear();
    StopSound(_currentAudio, false);
}

void TiboControllerHealthyHabits::SetSkin(const std::string& skin, bool dressed) {
    auto& skeleton = Animation().GetSkeleton();
    skeleton.SetSkin(skin);
    // Setting a skin alone can leave slots with attachments from the pose before it. Resetting
    // them to the setup pose makes them resolve against the new skin, so this has to follow
    // SetSkin and come before Refresh.
    skeleton.SetSlotsToSetupPose();
    Animation().Refresh();
    _dressed = dressed;
}

void TiboControllerHealthyHabits::SetSkinWithoutClothes() { SetSkin(_skinWithoutClothes, false); }

void TiboControllerHealthyHabits::SetSkinWithClothes() { SetSkin(_skinWithClothes, true); }

// The single point where a clip is put on track 0. It replaces whatever is current there, and the
// returned entry is what callers await.
engine::Ref<engine::TrackEntry> TiboControllerHealthyHabits::PlayAnimationByName(const std::string& name, bool loop) {
    return Animation().State().SetAnimation(0, name, loop);
}

// The name is taken by value because the coroutine can be suspended before it uses it; a reference
// could outlive the caller's string.
engine::Task<> TiboControllerHealthyHabits::PlayAnimationAsync(std::string name, bool wait, bool loop) {
    if (wait)
        if (auto* current = Animation().State().Current(0)) {
            // A looping entry is told to stop repeating so that the wait can finish. HasEnded
            // covers an entry that another clip replaces before it completes, which might
            // otherwise never satisfy the condition. The Ref captured by the lambda keeps the
            // entry alive between checks. With an empty track there is nothing to wait for.
            current->loop = false;
            engine::Ref<engine::TrackEntry> entry(current);
            co_await engine::Until([entry] { return entry->IsComplete() || entry->HasEnded(); });
        }
    // A loop has no end to await, so the task finishes as soon as the clip is set. Callers
    // awaiting a looping clip get control back at once.
    if (loop) {
        PlayAnimationByName(name, true);
        co_return;
    }
    co_await engine::WaitForEntry(PlayAnimationByName(name, false));
}

engine::Task<> TiboControllerHealthyHabits::PlayAnimationWithIdleAsync(std::string name) {
    co_await engine::WaitForEntry(PlayAnimationByName(name, false));
    // The idle loop runs as its own task, so the caller's await ends with the named clip.
    foundation::FrameTaskExtensions::Run(PlayAnimationAsync(_idleAnimationName, false, true));
}

void TiboControllerHealthyHabits::PlayIdleAnimation(bool wait) {
    foundation::FrameTaskExtensions::Run(PlayAnimationAsync(_idleAnimationName, wait, true));
}

engine::Task<> TiboControllerHealthyHabits::PlaySurpriseAnimationAsync() {
    return PlayAnimationWithIdleAsync(_surpriseAnimationName);
}

engine::Task<> TiboControllerHealthyHabits::PlayLaughAnimationAsync(bool wait, bool loop) {
    return PlayAnimationAsync(_laughAnimationName, wait, loop);
}

// Plays once and sets nothing afterwards, as do the glass and yawn clips; the caller chooses what
// comes next.
engine::Task<> TiboControllerHealthyHabits::PlayBubblesAnimationAsync() {
    return PlayAnimationAsync(_bubblesAnimationName, false, false);
}

// The show clip has to finish before its own idle loop is set, since both use track 0 and the
// second would cut off the first. The general idle returns only through the hide clip or another
// call that sets it.
engine::Task<> TiboControllerHealthyHabits::PlayShowYellowTeethAnimationAsync() {
    co_await PlayAnimationAsync(_yellowTeethShowAnimationName, false, false);
    co_await PlayAnimationAsync(_yellowTeethIdleAnimationName, false, true);
}

engine::Task<> TiboControllerHealthyHabits::PlayHideYellowTeethAnimationAsync() {
    return PlayAnimationWithIdleAsync(_yellowTeethHideAnimationName);
}

engine::Task<> TiboControllerHealthyHabits::PlayGlassAnimationAsync() {
    return PlayAnimationAsync(_glassAnimationName, false, false);
}

void TiboControllerHealthyHabits::PlayDropsIdleAnimation() { PlayAnimationByName(_dropsIdleAnimationName, true); }

// Starts the clip and its return to idle as a detached task, so the caller cannot await the end.
void TiboControllerHealthyHabits::PlayStraighteningAnimation() {
    foundation::FrameTaskExtensions::Run(PlayAnimationWithIdleAsync(_hairStraighteningAnimationName));
}

// Loops until another clip takes the track; the left and right versions replace each other.
void TiboControllerHealthyHabits::PlayHairDryingLeftAnimation() {
    PlayAnimationByName(_hairDryerLeftAnimationName, true);
}

void TiboControllerHealthyHabits::PlayHairDryingRightAnimation() {
    PlayAnimationByName(_hairDryerRightAnimationName, true);
}

engine::Task<> TiboControllerHealthyHabits::PlayYawnsAnimationAsync() {
    return PlayAnimationAsync(_yawnsAnimationName, false, false);
}

std::string TiboControllerHealthyHabits::CurrentAnimation() const {
    auto* entry = Animation().State().Current(0);
    return entry ? entry->AnimationName() : std::string();
}

// The empty event name is the signal to PlayAnimationSound that the clip itself has started.
void TiboControllerHealthyHabits::OnEntryStarted(engine::TrackEntry& entry) { PlayAnimationSound(entry, {}); }

void TiboControllerHealthyHabits::OnEntryEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
    if (event.data) PlayAnimationSound(entry, event.data->name);
}

void TiboControllerHealthyHabits::OnEntryEnded(engine::TrackEntry&) {
    StopSound(_currentAudio, true);
    _currentAudio = {};
}

// The first record of the clip counts: a start sound plays with the clip (and loops with it), an
// event's sound at that event alone.
void TiboControllerHealthyHabits::PlayAnimationSound(engine::TrackEntry& entry, std::string_view eventName) {
    auto record = std::ranges::find(_animationsData, entry.AnimationName(), &AnimationData::AnimationName);
    if (record == _animationsData.end()) return;
    // all_of is true for an empty string, so an empty event and one made only of spaces both count
    // as blank. The unsigned char parameter matters because isspace is undefined for negative
    // values.
    bool blank = std::ranges::all_of(record->AnimationEvent, [](unsigned char c) { return std::isspace(c) != 0; });
    // A record with the event "splash" is skipped at the clip's start, plays when "splash" fires
    // and ignores "step". A record with a blank event plays at the start and ignores both.
    if (eventName.empty() ? !blank : eventName != record->AnimationEvent) return;
    auto* host = _host.TryGet();
    auto audio = host ? host->SceneAudio() : nullptr;
    if (!audio) return;
    _currentAudio = audio->PlaySound(record->AudioKey, services::audio::AudioGroupType::Effects, false);
    // The entry's loop flag is read once, here, and PlaySound may have returned no stream.
    if (_currentAudio) _currentAudio->SetLoop(entry.loop);
}

}  // namespace games::healthy_habits
