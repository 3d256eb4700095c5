/*
 * Runs clickable scene props, each a small state machine of its own. Act reads the current state
 * and starts or arms a reaction, Update counts down the delays by frame time, and completion
 * callbacks from sounds, animations or tweens bring the prop back to rest. Many of those callbacks
 * capture the prop itself, so teardown has to cut sounds, sequences and listeners loose before the
 * base class's OnDestroyed runs. A negative index or countdown stands for nothing in progress.
 */
#include "games/elements/fun/standalone_props.hpp"

#include "engine/core/log.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "games/elements/fun/scene_prop_tools.hpp"
#include "games/elements/fun/spawn_zone.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace games::fun {

using namespace props;

void Coconuts::Fields(engine::FieldTable<Coconuts>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("coconuts", &Coconuts::_coconuts);
}

// The bodies stay disabled so that the coconuts hang until Update releases them one by one.
void Coconuts::OnCreated() {
    ScenePropBase::OnCreated();
    for (auto& coconut : _coconuts)
        if (auto* body = coconut.TryGet()) body->SetEnabled(false);
}

// The positions are stored in the order of the coconut list, since Reset matches the two by index.
// Clearing first keeps that match when this runs again.
void Coconuts::Activate() {
    _originalPositions.clear();
    for (auto& coconut : _coconuts) _originalPositions.emplace_back(coconut->GetTransform().Position());
    SetInteractable(true);
}

// A click after too long a pause sets the count to 0, not 1, so the count is of quick follow-ups.
// Were ClicksToActivate 3, a run begun by such a late click would start the fall at its fourth
// click.
void Coconuts::Act() {
    const double now = Now();
    if (now - _lastClickTime <= ClickPeriod + ClickPeriodTolerance)
        ++_clicksCount;
    else
        _clicksCount = 0;
    _lastClickTime = now;
    engine::Log::Info("Click");
    if (_clicksCount > ClicksToActivate - 1) {
        // A zero wait lets the first coconut drop at the next Update.
        _nextFall = 0;
        _fallWait = 0;
    }
}

void Coconuts::Update(const engine::FrameTime& time) {
    if (_nextFall < 0) return;
    _fallWait -= time.deltaTime;
    if (_fallWait > 0) return;
    // This is reached one random wait after the last drop, so clicking is turned off only then.
    if (_nextFall >= static_cast<int>(_coconuts.size())) {
        _nextFall = -1;
        SetInteractable(false);
        return;
    }
    if (auto* body = _coconuts[static_cast<size_t>(_nextFall)].TryGet()) body->SetEnabled(true);
    ++_nextFall;
    _fallWait = foundation::PelloRandom::Range(0.2f, 0.5f);
}

// Velocities are cleared so that a body enabled again does not resume its old motion. A coconut
// without a stored position, as before any Activate, is turned upright but not moved; the others
// keep their present z.
void Coconuts::Reset() {
    _nextFall = -1;
    for (size_t i = 0; i < _coconuts.size(); ++i) {
        auto* body = _coconuts[i].TryGet();
        if (body == nullptr) continue;
        body->SetEnabled(false);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        auto& transform = body->GetTransform();
        transform.SetLocalEulerAngles(glm::vec3(0));
        if (i < _originalPositions.size()) transform.SetPosition({_originalPositions[i], transform.Position().z});
    }
}

// --- door ---

void DoorFunItem::Fields(engine::FieldTable<DoorFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("eyes", &DoorFunItem::_eyes);
    t.Add("closeDoor", &DoorFunItem::_closeDoor).Required();
    t.Add("openDoor", &DoorFunItem::_openDoor).Required();
    t.Add("creakSound", &DoorFunItem::_creakSound);
}

void DoorFunItem::OnCreated() {
    ScenePropBase::OnCreated();
    SetVisible(_closeDoor, true);
    SetVisible(_openDoor, false);
    for (auto& eye : _eyes)
        if (auto* live = eye.TryGet()) live->style.tint.a = 0;
}

// The creak sounds on opening and on closing alike.
void DoorFunItem::SetOpen(bool open) {
    Sound(_creakSound);
    SetVisible(_closeDoor, !open);
    SetVisible(_openDoor, open);
}

void DoorFunItem::Act() {
    // The check comes before any change, so a badly set up door stays closed and clickable; the
    // blinks below index eyes 0 and 1 without testing.
    if (_eyes.size() < 2) throw std::invalid_argument(Owner().Name() + ": a door needs two eyes");
    // Clicks stay off until the sequence's last callback, so a killed sequence would leave the
    // door open and unclickable.
    SetInteractable(false);
    SetOpen(true);
    Kill(_sequence);
    auto sequence = engine::New<engine::Sequence>();
    sequence->SetTarget(engine::Handle<engine::Object>(this));
    for (auto& eye : _eyes)
        if (auto* live = eye.TryGet()) sequence->Join(engine::DoFade(*live, 1, 1));
    // Each step waits 0.3 s and then hides or shows one eye, first eye 0, then eye 1. With the 1 s
    // pause after them, the door closes 2.2 s after the first of these waits begins.
    auto blink = [&](size_t eye, bool visible) {
        sequence->AppendInterval(0.3f);
        sequence->AppendCallback([this, eye, visible] { SetVisible(_eyes[eye], visible); });
    };
    blink(0, false);
    blink(0, true);
    blink(1, false);
    blink(1, true);
    sequence->AppendInterval(1);
    sequence->AppendCallback([this] {
        SetInteractable(true);
        SetOpen(false);
        for (auto& eye : _eyes)
            if (auto* live = eye.TryGet()) live->style.tint.a = 0;
    });
    _sequence = sequence;
}

// The sequence's callbacks use this door, so it is killed before the base teardown.
void DoorFunItem::OnDestroyed() {
    Kill(_sequence);
    ScenePropBase::OnDestroyed();
}

// --- poop character ---

void PoopFunItem::Fields(engine::FieldTable<PoopFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("squishSound", &PoopFunItem::_squishSound);
}

void PoopFunItem::OnStarted() {
    ScenePropBase::OnStarted();
    Play("brownie_idle_1", false);
    // The listener's id is kept because Reset needs it to unsubscribe; after a Reset the squish
    // stays silent, as only this method subscribes.
    _eventListener = _skeletonAnimation->State().EventFired.Add(
        this, [this](engine::TrackEntry&, const engine::SkeletonEvent& event) {
            if (event.data != nullptr && event.data->name == "sound") Sound(_squishSound);
        });
}

void PoopFunItem::Reset() {
    if (auto* skeleton = Skeleton(); skeleton != nullptr && skeleton->HasData() && _eventListener)
        skeleton->State().EventFired.Remove(*_eventListener);
    _eventListener.reset();
}

// Gives the rest of the wait while the animation is younger than it, and a whole new wait
// otherwise. Were the wait 4 s, 1.5 s played would leave 2.5 s, and 5 s played would give 4 s.
float PoopFunItem::DelayAfter(double since, double now) {
    const auto played = static_cast<float>(now - since);
    return played < TimeToWaitForIdleAnimations ? TimeToWaitForIdleAnimations - played : TimeToWaitForIdleAnimations;
}

// The first click changes the animation at once; later steps are only armed in _pending, 3 for the
// third idle and 4 for the fall, and Update plays them when the delay runs out. A click that
// matches no step still renews _lastClickTime and so puts off the return to the first idle.
void PoopFunItem::Act() {
    ++_clicksCount;
    const double now = Now();
    _lastClickTime = now;
    const std::string current = CurrentAnimation();
    if (current == "brownie_idle_1" && _clicksCount == 1) {
        Play("brownie_idle_2", true);
        _secondIdleAnimationStartTime = now;
    } else if (current == "brownie_idle_2" && _clicksCount == 2) {
        _pending = 3;
        _pendingLeft = DelayAfter(_secondIdleAnimationStartTime, now);
    } else if (_clicksCount == ClickToFall) {
        _pending = 4;
        _pendingLeft = DelayAfter(_thirdIdleAnimationStartTime, now);
    }
}

void PoopFunItem::BackToFirstIdle() {
    _clicksCount = 0;
    // Drops an armed step too, or it would play over the first idle later.
    _pending = 0;
    Play("brownie_idle_1", true);
}

void PoopFunItem::Update(const engine::FrameTime& time) {
    if (_pending != 0) {
        _pendingLeft -= time.deltaTime;
        if (_pendingLeft <= 0) {
            // The step is cleared as it is taken, so it plays once.
            const int step = std::exchange(_pending, 0);
            if (step == 3) {
                Play("brownie_idle_3", true);
                _thirdIdleAnimationStartTime = Now();
            } else {
                auto entry = Play("brownie_fell", false, false);
                entry->Completed.Add(this, [this](engine::TrackEntry&) { BackToFirstIdle(); });
            }
        }
    }
    // A pause in clicking resets the chain, except during the fall, whose own completion does it.
    if (_clicksCount > 0 && Now() - _lastClickTime > TimeGapToFall && CurrentAnimation() != "brownie_fell")
        BackToFirstIdle();
}

void PoopFunItem::OnDestroyed() {
    Reset();
    ScenePropBase::OnDestroyed();
}

// --- radio ---

void RadioFunItem::Fields(engine::FieldTable<RadioFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("particleSystem", &RadioFunItem::_particleSystem);
    t.Add("audioKeys", &RadioFunItem::_audioKeys);
}

void RadioFunItem::StopParticles() {
    if (auto* particles = _particleSystem.TryGet()) particles->Stop(false);
}

// A click while the radio plays switches it off and starts nothing new.
void RadioFunItem::Act() {
    if (_isPlayed) {
        Reset();
        return;
    }
    _isPlayed = true;
    if (auto* particles = _particleSystem.TryGet()) particles->Play();
    if (!_audioKeys.empty()) _sound = PlayEffect(foundation::ListExtensions::Random(_audioKeys));
    // With no key, or a sound that did not start, this is true at once and the next Update stops
    // the particles.
    _soundEnded = !_sound.IsPlaying();
    // The callback only raises a flag; Update lets the stream go, so that does not happen inside
    // the stream's own completion.
    if (_sound) _sound->onComplete.Add(this, [this] { _soundEnded = true; });
}

void RadioFunItem::Update(const engine::FrameTime&) {
    if (!_isPlayed || !_soundEnded) return;
    _isPlayed = false;
    StopParticles();
    _sound = nullptr;
}

void RadioFunItem::Reset() {
    _isPlayed = false;
    StopParticles();
    // The listener goes before the stop, so stopping cannot call back into this radio.
    if (_sound) _sound->onComplete.RemoveAll(this);
    _sound.Stop(false);
}

void RadioFunItem::OnDestroyed() {
    Reset();
    ScenePropBase::OnDestroyed();
}

// --- volcano ---

void VolcanoFunItem::Fields(engine::FieldTable<VolcanoFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("rumbleSound", &VolcanoFunItem::_rumbleSound);
    t.Add("eruptionSound", &VolcanoFunItem::_eruptionSound);
}

// The first click at rest starts the rumble, and a second one while it plays arms the eruption.
// Clicks during the countdown or the eruption do nothing. An empty animation name counts as rest.
void VolcanoFunItem::Act() {
    const std::string current = CurrentAnimation();
    if (_erupting || _eruptionLeft >= 0) return;
    if (current.empty() || current == "volcano_idle") {
        _erruptionAudioStream = Sound(_rumbleSound);
        auto entry = Play("volcano_idle_2", false, false);
        _currentTrackEntry = entry;
        _rumbleListener =
            entry->Completed.Add(this, [this](engine::TrackEntry&) { Play("volcano_idle", true, false); });
    } else if (current == "volcano_idle_2") {
        // The countdown runs on even if the rumble animation completes meanwhile and the idle
        // returns.
        _eruptionLeft = 0.4f;
    }
}

void VolcanoFunItem::Update(const engine::FrameTime& time) {
    if (_eruptionLeft < 0) return;
    _eruptionLeft -= time.deltaTime;
    if (_eruptionLeft <= 0) {
        // Set back to -1 because a countdown that ends at exactly 0 would still count as running.
        _eruptionLeft = -1;
        Erupt();
    }
}

void VolcanoFunItem::Erupt() {
    _erruptionAudioStream.Stop();
    _erruptionAudioStream = Sound(_eruptionSound);
    // Left in place, the rumble's listener could put the idle over the eruption. The entry may be
    // gone by now, hence the TryGet.
    if (auto* rumble = _currentTrackEntry.TryGet(); rumble != nullptr && _rumbleListener)
        rumble->Completed.Remove(*_rumbleListener);
    _rumbleListener.reset();
    _erupting = true;
    auto entry = Play("volcano_eruption_fix", false);
    _currentTrackEntry = entry;
    entry->Completed.Add(this, [this](engine::TrackEntry&) {
        // Clicks are accepted again only once the eruption animation has completed.
        _erupting = false;
        Play("volcano_idle", true, false);
    });
}

void VolcanoFunItem::OnDestroyed() {
    _erruptionAudioStream.Stop(false);
    ScenePropBase::OnDestroyed();
}

}  // namespace games::fun
