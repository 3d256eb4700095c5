/*
 * Runs a set of tappable props as small state machines. A tap reaches Act, which typically locks
 * further taps, starts an animation and returns. The rest happens later, through the animation's
 * Completed event, a tween sequence, or a countdown that Update lowers by deltaTime. These later
 * steps bring the prop back to an idle and, where it can be used again, unlock it. Callbacks
 * capture the prop itself, which is why a prop that holds a sequence kills it in OnDestroyed
 * before the base is torn down. Several countdowns use a negative value for nothing under way.
 */
#include "games/elements/fun/scene_props.hpp"

#include "engine/core/log.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "games/elements/fun/spawn_zone.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace games::fun {

namespace {

// Tap times and the times Update compares them with must both come from this clock.
double Now() { return engine::Scheduler::Current().Time().time; }

// Does not test the handle, so it is used for points that Fields marks as required.
glm::vec3 At(const engine::Handle<engine::SceneObject>& point) { return point->GetTransform().Position(); }

// Meant for optional parts such as waves, masks and eyelids: an unset or vanished object is passed
// over.
void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (auto* live = object.TryGet()) live->SetActive(active);
}

// A fade of a sprite's alpha.
engine::Ref<engine::Tweener> FadeTo(engine::SpriteRenderer& renderer, float alpha, float duration) {
    // The tween can outlast the sprite, so it works through a handle; once the sprite is gone the
    // getter gives 0 and the setter does nothing.
    engine::Handle<engine::SpriteRenderer> handle(&renderer);
    auto tween = engine::Tween::To([handle] { return handle.TryGet() ? handle->style.tint.a : 0.0f; },
                                   [handle](float value) {
                                       if (auto* live = handle.TryGet()) live->style.tint.a = value;
                                   },
                                   alpha, duration);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

void SetVisible(const engine::Handle<engine::SpriteRenderer>& renderer, bool visible) {
    if (auto* live = renderer.TryGet()) live->SetEnabled(visible);
}

}  // namespace

// --- shared ---

void ScenePropBase::Fields(engine::FieldTable<ScenePropBase>& t) {
    t.Inherit<BaseFunItem>();
    t.Add("skeletonAnimation", &ScenePropBase::_skeletonAnimation);
}

std::string ScenePropBase::CurrentAnimation() const {
    auto* skeleton = Skeleton();
    // Without data there is no animation to name, and callers get an empty string. The volcano
    // treats that like its idle.
    if (skeleton == nullptr || !skeleton->HasData()) return {};
    auto* current = skeleton->State().Current(0);
    return current != nullptr ? current->AnimationName() : std::string();
}

engine::Ref<engine::TrackEntry> ScenePropBase::Play(const std::string& name, bool loop, bool mix) const {
    // Needs a skeleton to be set; the handle is not tested here.
    auto entry = _skeletonAnimation->State().SetAnimation(0, name, loop);
    if (!mix) entry->mixDuration = 0;
    return entry;
}

engine::Ref<services::audio::IAudioStream> ScenePropBase::Sound(HiddenObjectsAudioEnum key) const {
    return PlayEffect(engine::EnumKey(key));
}

// An empty reference is accepted, so props call this before their first sequence exists as well as
// on destruction.
void ScenePropBase::Kill(engine::Ref<engine::Tween>& tween) {
    if (tween) tween->Kill(false);
    tween = nullptr;
}

// --- cactus ---

void CactusFunItem::Fields(engine::FieldTable<CactusFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("waveSkeletonAnimation", &CactusFunItem::_waveSkeletonAnimation);
    t.Add("wheel", &CactusFunItem::_wheel).Required();
    t.Add("pointNearLake", &CactusFunItem::_pointNearLake).Required();
    t.Add("sinkPoint", &CactusFunItem::_sinkPoint).Required();
}

// The wheel's run is timed from the tap: it waits 0.3 s, rolls until 1.15, jumps until 2.15 and
// splashes there, and WheelDrown follows at 4.15. The cactus animation plays beside it on its own
// clock.
void CactusFunItem::Act() {
    WheelStartedMovement.Raise();
    Kill(_wheelMovementSequence);
    auto sequence = engine::New<engine::Sequence>();
    sequence->SetTarget(engine::Handle<engine::Object>(this));
    // The spin is started by a callback 0.3 s later, when the wheel may be gone, so the callback
    // holds a handle.
    engine::Handle<engine::SceneObject> wheel = _wheel;
    sequence->AppendInterval(0.3f);
    sequence->AppendCallback([wheel] {
        // Runs beside the sequence rather than in it: begun at 0.3 s, its 2.3 s end at 2.6, after
        // the splash.
        if (auto* live = wheel.TryGet()) engine::DoRotate(live->GetTransform(), {0, 0, -700}, 2.3f);
    });
    sequence->Append(engine::DoMove(_wheel->GetTransform(), At(_pointNearLake), 0.85f));
    sequence->Append(engine::DoJump(_wheel->GetTransform(), At(_sinkPoint), 2, 1, 1));
    sequence->AppendCallback([this] {
        // The wave is optional; the splash sounds with or without it.
        if (auto* wave = _waveSkeletonAnimation.TryGet(); wave != nullptr && wave->HasData())
            wave->State().SetAnimation(0, "animation", false);
        Sound(HiddenObjectsAudioEnum::Plop);
    });
    sequence->AppendInterval(2);
    sequence->AppendCallback([this] { WheelDrown.Raise(); });
    _wheelMovementSequence = sequence;

    // The cactus does not unlock itself afterwards, as its wheel has left.
    SetInteractable(false);
    auto entry = Play("cactus_interaction", false);
    entry->Completed.Add(this, [this](engine::TrackEntry&) { Play("cactus_idle_2", true); });
}

// Ends in the first idle, whereas Act ends in the second. The looped idle waits for the one-shot
// to complete, or it would replace it on track 0.
void CactusFunItem::PlaySurprisedAnimation() {
    auto entry = Play("cactus_surprised", false);
    entry->Completed.Add(this, [this](engine::TrackEntry&) { Play("cactus_idle_1", true); });
}

void CactusFunItem::OnDestroyed() {
    Kill(_wheelMovementSequence);
    ScenePropBase::OnDestroyed();
}

// --- tentacle ---

void TentacleFunItem::Fields(engine::FieldTable<TentacleFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("roundWaves", &TentacleFunItem::_roundWaves);
    t.Add("squareWaves", &TentacleFunItem::_squareWaves);
    t.Add("boneToStickWheel", &TentacleFunItem::_boneToStickWheel).Required();
    t.Add("wheel", &TentacleFunItem::_wheel).Required();
    t.Add("wheelJumpEndPosition", &TentacleFunItem::_wheelJumpEndPosition).Required();
    t.Add("wheelIntermidiatePosition", &TentacleFunItem::_wheelIntermidiatePosition).Required();
    t.Add("wheelEndPosition", &TentacleFunItem::_wheelEndPosition).Required();
}

void TentacleFunItem::PlayWheelAnimation() {
    SetActive(_roundWaves, true);
    SetActive(_squareWaves, false);
    // The wheel becomes a child of the bone and sits at its origin, so the tentacle's animation
    // carries it until an event throws it.
    _wheel->SetParent(_boneToStickWheel.TryGet(), true);
    _wheel->GetTransform().SetLocalPosition(glm::vec3(0));
    Play("animation", false);
    // One listener however often the wheel comes: each event throws it once.
    if (!_listening) {
        _listening = true;
        _skeletonAnimation->State().EventFired.Add(
            this, [this](engine::TrackEntry&, const engine::SkeletonEvent&) { OnThrowEvent(); });
    }
}

// The flight takes 1 + 0.75 + 0.5 = 2.25 s, after which the waves are swapped and the return is
// announced. The spin is separate and lasts 2.5 s, so it eases out a little later.
void TentacleFunItem::OnThrowEvent() {
    WheelThrow.Raise();
    auto& wheel = _wheel->GetTransform();
    // 700 degrees is nearly two full turns. The shortest way from 0 would be just 20 degrees
    // backwards, hence the mode that goes beyond 360.
    engine::DoRotate(wheel, {0, 0, 700}, 2.5f, engine::RotateMode::Beyond360)->SetEase(engine::Ease::OutSine);
    // The wheel leaves the bone before the jumps are built, or the tentacle would go on carrying
    // it in flight.
    _wheel->SetParent(&Owner(), true);
    Kill(_throwSequence);
    auto sequence = engine::New<engine::Sequence>();
    sequence->SetTarget(engine::Handle<engine::Object>(this));
    sequence->Append(engine::DoJump(wheel, At(_wheelJumpEndPosition), 4, 1, 1));
    sequence->Append(engine::DoJump(wheel, At(_wheelIntermidiatePosition), 1.3f, 1, 0.75f));
    sequence->Append(engine::DoMove(wheel, At(_wheelEndPosition), 0.5f));
    sequence->AppendCallback([this] {
        SetActive(_roundWaves, false);
        SetActive(_squareWaves, true);
        WheelReturnedToStartPlace.Raise();
    });
    _throwSequence = sequence;
}

void TentacleFunItem::OnDestroyed() {
    Kill(_throwSequence);
    ScenePropBase::OnDestroyed();
}

// --- kraken ---

void KrakenFunItem::Fields(engine::FieldTable<KrakenFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("spawnZone", &KrakenFunItem::_spawnZone).Required();
    t.Add("topPoint", &KrakenFunItem::_topPoint).Required();
    t.Add("mask", &KrakenFunItem::_mask);
    t.Add("eyeLid", &KrakenFunItem::_eyeLid);
}

// Has to run before the first Act, whose last move sinks to the height stored here.
void KrakenFunItem::Activate() { _startPosition = glm::vec2(GetTransform().Position()); }

// One appearance lasts 3.2 s: up by 0.8, lids shown from 1.3 to 1.45 and from 1.75 to 1.9, the
// second splash at 2.4, then down again. Taps stay locked until the end.
void KrakenFunItem::Act() {
    SetActive(_eyeLid, false);
    const glm::vec2 point = _spawnZone->GetRandomPoint();
    auto& transform = GetTransform();
    transform.SetPosition({point, 0});
    if (auto* mask = _mask.TryGet()) {
        mask->SetActive(true);
        const glm::vec3 at = mask->GetTransform().Position();
        // The mask follows the new place sideways but keeps its own height and depth.
        mask->GetTransform().SetPosition({point.x, at.y, at.z});
    }
    SetInteractable(false);
    Sound(HiddenObjectsAudioEnum::Watter_correct);
    Kill(_sequence);
    auto sequence = engine::New<engine::Sequence>();
    sequence->SetTarget(engine::Handle<engine::Object>(this));
    sequence->Append(engine::DoMove(transform, {point.x, At(_topPoint).y, 0}, 0.8f));
    sequence->AppendInterval(0.5f);
    sequence->AppendCallback([this] { SetActive(_eyeLid, true); });
    sequence->AppendInterval(0.15f);
    sequence->AppendCallback([this] { SetActive(_eyeLid, false); });
    sequence->AppendInterval(0.3f);
    sequence->AppendCallback([this] { SetActive(_eyeLid, true); });
    sequence->AppendInterval(0.15f);
    sequence->AppendCallback([this] { SetActive(_eyeLid, false); });
    sequence->AppendInterval(0.5f);
    sequence->AppendCallback([this] { Sound(HiddenObjectsAudioEnum::Watter_correct); });
    // Sinks straight down at the random x, to the y from Activate. With a start y of -3 and a
    // random point (2, -2.5), the kraken appears at (2, -2.5) and ends at (2, -3).
    sequence->Append(engine::DoMove(transform, {point.x, _startPosition.y, 0}, 0.8f));
    sequence->AppendCallback([this] {
        SetInteractable(true);
        // The mask goes last, after the kraken is down.
        SetActive(_mask, false);
    });
    _sequence = sequence;
}

void KrakenFunItem::OnDestroyed() {
    Kill(_sequence);
    ScenePropBase::OnDestroyed();
}

// --- fisherman ---

void RandomLetters::Fields(engine::FieldTable<RandomLetters>& t) {
    t.Add("type", &RandomLetters::Type);
    t.Add("transform", &RandomLetters::Transform);
}

void TiboFishermanFunItem::Fields(engine::FieldTable<TiboFishermanFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("randomLetters", &TiboFishermanFunItem::_randomLetters);
    t.Add("letterTransform", &TiboFishermanFunItem::_letterTransform);
    t.Add("squareWave", &TiboFishermanFunItem::_squareWave);
}

void TiboFishermanFunItem::OnStarted() {
    ScenePropBase::OnStarted();
    Listen(true);
}

void TiboFishermanFunItem::Listen(bool on) {
    auto* skeleton = Skeleton();
    if (skeleton == nullptr || !skeleton->HasData()) return;
    // The old listener goes first, so turning listening on twice still gives one sound per event.
    if (_eventListener) skeleton->State().EventFired.Remove(*_eventListener);
    _eventListener.reset();
    if (on)
        _eventListener =
            skeleton->State().EventFired.Add(this, [this](engine::TrackEntry&, const engine::SkeletonEvent& event) {
                // The skeleton may fire other events too; the name picks out those that mark a
                // sound.
                if (event.data != nullptr && event.data->name == "sound") Sound(HiddenObjectsAudioEnum::Plop);
            });
}

void TiboFishermanFunItem::Reset() { Listen(false); }

// Taps alternate between the fish and the letter: the flag chooses the animation and is flipped
// when that animation completes. Both branches share the completion handler below.
void TiboFishermanFunItem::Act() {
    SetInteractable(false);
    engine::Ref<engine::TrackEntry> entry;
    if (!_isTiboCatchFish) {
        entry = Play("Tibo_fisherman_fish", false);
    } else {
        entry = Play("Tibo_fisherman_letter", false);
        SetActive(_squareWave, true);
        StartCatchLetter.Raise();
        Kill(_letterDelay);
        auto delay = engine::New<engine::Sequence>();
        delay->SetTarget(engine::Handle<engine::Object>(this));
        // Lets the animation run 0.4 s before the letter shows.
        delay->AppendInterval(0.4f);
        delay->AppendCallback([this] { SetActive(_letterTransform, true); });
        _letterDelay = delay;
    }
    entry->Completed.Add(this, [this](engine::TrackEntry&) {
        Play("Tibo_fisherman_idle", true);
        SetInteractable(true);
        _isTiboCatchFish = !_isTiboCatchFish;
        // The delay is killed before the letter is hidden; otherwise an animation shorter than 0.4
        // s would be followed by a letter that shows up late and stays.
        Kill(_letterDelay);
        SetActive(_letterTransform, false);
        SetActive(_squareWave, false);
    });
}

std::vector<std::string> TiboFishermanFunItem::AvailableLetters() const {
    std::vector<std::string> types;
    types.reserve(_randomLetters.size());
    for (const auto& letter : _randomLetters) types.push_back(letter.Type);
    // Shuffles the copied types, so the authored order of the letters is kept.
    foundation::ListExtensions::Shuffle(types);
    return types;
}

void TiboFishermanFunItem::SetActiveLetter(const std::string& type) {
    // One pass shows the matching letter and hides the others. A type that no entry has hides them
    // all.
    for (const auto& letter : _randomLetters) SetActive(letter.Transform, letter.Type == type);
}

void TiboFishermanFunItem::OnDestroyed() {
    Kill(_letterDelay);
    Listen(false);
    ScenePropBase::OnDestroyed();
}

// --- dinosaurs ---

void DinoEggFunItem::Fields(engine::FieldTable<DinoEggFunItem>& t) { t.Inherit<ScenePropBase>(); }

// The tap count picks the crack stage, so the first tap plays egg_transform_1. EggBroken is raised
// as the last stage starts, not when its animation ends.
void DinoEggFunItem::Act() {
    if (_clicksCount >= ClickToBreakCount) return;
    ++_clicksCount;
    Sound(HiddenObjectsAudioEnum::Egg_cracks);
    auto entry = Play(fmt::format("egg_transform_{}", _clicksCount), false);
    SetInteractable(false);
    // Update counts this down, keeping the egg locked for the length of the stage's animation.
    _stageLeft = entry->Duration();
    if (_clicksCount == ClickToBreakCount) EggBroken.Raise();
}

void DinoEggFunItem::Update(const engine::FrameTime& time) {
    if (_stageLeft < 0) return;
    _stageLeft -= time.deltaTime;
    if (_stageLeft > 0) return;
    // Back to negative, so the end of a stage is handled once.
    _stageLeft = -1;
    // A broken egg takes no more taps.
    if (_clicksCount <= ClickToBreakCount - 1) SetInteractable(true);
}

void DinoChildFunItem::Fields(engine::FieldTable<DinoChildFunItem>& t) { t.Inherit<ScenePropBase>(); }

// Locked for the length of the reaction, so a second tap cannot start it over.
void DinoChildFunItem::Act() {
    SetInteractable(false);
    auto entry = Play("dino_kid_interaction", false);
    entry->Completed.Add(this, [this](engine::TrackEntry&) {
        SetInteractable(true);
        Play("dino_kid_idle", true);
    });
}

// Switches taps, not visibility, and inside this class it hides the free helper of the same name.
// Switching off leaves the present animation running.
void DinoChildFunItem::SetActive(bool active) {
    SetInteractable(active);
    if (active) Play("dino_kid_idle", true);
}

void DinoMomFunItem::Fields(engine::FieldTable<DinoMomFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("leftStartPosition", &DinoMomFunItem::_leftStartPosition).Required();
    t.Add("leftEndPosition", &DinoMomFunItem::_leftEndPosition).Required();
}

void DinoMomFunItem::Activate() {
    SetInteractable(false);
    StartCycle();
}

void DinoMomFunItem::StartCycle() { Enter(Stage::Waiting, 10); }

// Update returns at once while the stage is Stopped, so the cycle rests until StartCycle is
// called.
void DinoMomFunItem::StopCycle() {
    _stage = Stage::Stopped;
    _move = nullptr;
}

void DinoMomFunItem::Enter(Stage stage, float seconds) {
    _stage = stage;
    _stageLeft = seconds;
}

// The stage is Stopped during this walk, so Update leaves it alone. With restart, arriving begins
// the cycle again with its 10 s wait.
void DinoMomFunItem::GoBack(bool restart) {
    SetInteractable(false);
    auto move = engine::DoMove(GetTransform(), At(_leftStartPosition), 1);
    _move = move;
    if (restart) move->OnComplete([this] { StartCycle(); });
}

// Each stage ends when its countdown runs out. The walks are timed by that countdown rather than
// by their tweens, so the 1 s of a move and the 1 s given to Enter must change together. With a
// broken egg a round without taps takes about 10 + 1 + 3.5 + 1 = 15.5 s.
void DinoMomFunItem::Update(const engine::FrameTime& time) {
    if (_stage == Stage::Stopped || _stage == Stage::Swallowing) return;
    _stageLeft -= time.deltaTime;
    if (_stageLeft > 0) return;
    switch (_stage) {
        case Stage::Waiting:
            _move = engine::DoMove(GetTransform(), At(_leftEndPosition), 1);
            Enter(Stage::GoingOut, 1);
            break;
        case Stage::GoingOut:
            if (_eggBroken) {
                SetInteractable(true);
                _currentTrackEntry = Play(std::string(SmileAnimation), true);
                _waitingToOpen = false;
                Enter(Stage::AtTheEnd, 3.5f);
            } else {
                auto entry = Play(std::string(IdleAnimation), true);
                _currentTrackEntry = entry;
                // Before the egg breaks, the idle first plays through once with taps locked; the
                // flag tells the next stage end to unlock them.
                _waitingToOpen = true;
                Enter(Stage::AtTheEnd, entry->Duration());
            }
            break;
        case Stage::AtTheEnd:
            // AtTheEnd is entered twice in this case: the first time out only unlocks and grants 5
            // s for a tap, the second walks back.
            if (_waitingToOpen) {
                _waitingToOpen = false;
                SetInteractable(true);
                Enter(Stage::AtTheEnd, 5);
                break;
            }
            SetInteractable(false);
            _move = engine::DoMove(GetTransform(), At(_leftStartPosition), 1);
            Enter(Stage::GoingBack, 1);
            break;
        case Stage::GoingBack:
            StartCycle();
            break;
        case Stage::Stopped:
        case Stage::Swallowing:
            break;
    }
}

// The name of the running animation decides whether a tap counts. If the egg breaks while the idle
// is still playing, taps do nothing until a later round shows the smile.
void DinoMomFunItem::Act() {
    const std::string current = CurrentAnimation();
    if (_eggBroken) {
        if (current != SmileAnimation) return;
        StopCycle();
        GoBack(true);
    } else {
        if (current != IdleAnimation) return;
        StopCycle();
        // Set after StopCycle, which would overwrite it with Stopped. Swallowing halts Update as
        // well, so the end of the animation starts the walk back, not a countdown.
        _stage = Stage::Swallowing;
        SetInteractable(false);
        auto entry = Play("dino_mom_swallow", false);
        _currentTrackEntry = entry;
        entry->Completed.Add(this, [this](engine::TrackEntry&) {
            _stage = Stage::Stopped;
            GoBack(true);
        });
    }
}

void DinoMomFunItem::OnDestroyed() {
    StopCycle();
    ScenePropBase::OnDestroyed();
}

// --- coconuts ---

void Coconuts::Fields(engine::FieldTable<Coconuts>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("coconuts", &Coconuts::_coconuts);
}

void Coconuts::OnCreated() {
    ScenePropBase::OnCreated();
    // With their bodies off the coconuts hang still until Update switches them on.
    for (auto& coconut : _coconuts)
        if (auto* body = coconut.TryGet()) body->SetEnabled(false);
}

void Coconuts::Activate() {
    // Cleared first, so that index i keeps matching coconut i when Activate runs again. It has to
    // run while the coconuts still hang, as Reset puts them back here.
    _originalPositions.clear();
    for (auto& coconut : _coconuts) _originalPositions.emplace_back(coconut->GetTransform().Position());
    SetInteractable(true);
}

void Coconuts::Act() {
    const double now = Now();
    // A tap soon enough after the last raises the count, a late one sets it to 0. If
    // ClicksToActivate were 3, one tap and three quick ones after it would start the fall.
    if (now - _lastClickTime <= ClickPeriod + ClickPeriodTolerance)
        ++_clicksCount;
    else
        _clicksCount = 0;
    _lastClickTime = now;
    engine::Log::Info("Click");
    if (_clicksCount > ClicksToActivate - 1) {
        // Arms Update: the index leaves its idle -1, and with no wait the first coconut drops on
        // the next frame.
        _nextFall = 0;
        _fallWait = 0;
    }
}

void Coconuts::Update(const engine::FrameTime& time) {
    if (_nextFall < 0) return;
    _fallWait -= time.deltaTime;
    if (_fallWait > 0) return;
    // Reached one wait after the last drop; the index goes back to -1 and taps are locked.
    if (_nextFall >= static_cast<int>(_coconuts.size())) {
        _nextFall = -1;
        SetInteractable(false);
        return;
    }
    // A coconut that is gone still takes its turn and its wait.
    if (auto* body = _coconuts[static_cast<size_t>(_nextFall)].TryGet()) body->SetEnabled(true);
    ++_nextFall;
    _fallWait = foundation::PelloRandom::Range(0.2f, 0.5f);
}

void Coconuts::Reset() {
    _nextFall = -1;
    for (size_t i = 0; i < _coconuts.size(); ++i) {
        auto* body = _coconuts[i].TryGet();
        if (body == nullptr) continue;
        body->SetEnabled(false);
        // Clears the motion left from the fall, so a coconut that drops again starts from rest.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        auto& transform = body->GetTransform();
        transform.SetLocalEulerAngles(glm::vec3(0));
        // Only x and y were stored, so the present z is kept. Coconuts without a stored place stay
        // where they are.
        if (i < _originalPositions.size()) transform.SetPosition({_originalPositions[i], transform.Position().z});
    }
}

// --- door ---

void DoorFunItem::Fields(engine::FieldTable<DoorFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("eyes", &DoorFunItem::_eyes);
    t.Add("closeDoor", &DoorFunItem::_closeDoor).Required();
    t.Add("openDoor", &DoorFunItem::_openDoor).Required();
}

void DoorFunItem::OnCreated() {
    ScenePropBase::OnCreated();
    SetVisible(_closeDoor, true);
    SetVisible(_openDoor, false);
    // The eyes are hidden by alpha, which the fade raises; the blink switches the renderers on and
    // off instead, so the two do not disturb each other.
    for (auto& eye : _eyes)
        if (auto* live = eye.TryGet()) live->style.tint.a = 0;
}

// Creaks on opening and on closing alike.
void DoorFunItem::SetOpen(bool open) {
    Sound(HiddenObjectsAudioEnum::Creak);
    SetVisible(_closeDoor, !open);
    SetVisible(_openDoor, open);
}

void DoorFunItem::Act() {
    // The blinks below index eyes 0 and 1 directly, so this is tested before the door changes at
    // all.
    if (_eyes.size() < 2) throw std::invalid_argument(Owner().Name() + ": a door needs two eyes");
    SetInteractable(false);
    SetOpen(true);
    Kill(_sequence);
    auto sequence = engine::New<engine::Sequence>();
    sequence->SetTarget(engine::Handle<engine::Object>(this));
    // Joined fades run side by side, so the eyes are fully visible after 1 s however many there
    // are. The blinks follow from 1.3 to 2.2 s, and the door shuts at 3.2.
    for (auto& eye : _eyes)
        if (auto* live = eye.TryGet()) sequence->Join(FadeTo(*live, 1, 1));
    auto blink = [&](size_t eye, bool visible) {
        sequence->AppendInterval(0.3f);
        // Takes its values by copy, because it runs long after the enclosing lambda and its
        // arguments are gone.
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
        // Back to transparent, so the next opening fades in from nothing.
        for (auto& eye : _eyes)
            if (auto* live = eye.TryGet()) live->style.tint.a = 0;
    });
    _sequence = sequence;
}

void DoorFunItem::OnDestroyed() {
    Kill(_sequence);
    ScenePropBase::OnDestroyed();
}

// --- poop character ---

void PoopFunItem::Fields(engine::FieldTable<PoopFunItem>& t) { t.Inherit<ScenePropBase>(); }

void PoopFunItem::OnStarted() {
    ScenePropBase::OnStarted();
    Play("brownie_idle_1", false);
    _eventListener = _skeletonAnimation->State().EventFired.Add(
        this, [this](engine::TrackEntry&, const engine::SkeletonEvent& event) {
            if (event.data != nullptr && event.data->name == "sound") Sound(HiddenObjectsAudioEnum::Contact_1);
        });
}

void PoopFunItem::Reset() {
    if (auto* skeleton = Skeleton(); skeleton != nullptr && skeleton->HasData() && _eventListener)
        skeleton->State().EventFired.Remove(*_eventListener);
    // Forgetting the listener makes a repeated call do nothing; OnDestroyed calls this again.
    _eventListener.reset();
}

// Gives what is left of the wait if the idle has played for less, and otherwise the whole wait. If
// the wait were 5 s, 2 s played would give 3, and 6 s played would give 5.
float PoopFunItem::DelayAfter(double since, double now) {
    const auto played = static_cast<float>(now - since);
    return played < TimeToWaitForIdleAnimations ? TimeToWaitForIdleAnimations - played : TimeToWaitForIdleAnimations;
}

// Taps climb a ladder: the first switches to the second idle at once, while the later steps only
// note a pending animation and a delay for Update to play out. The first two steps also need the
// matching idle to be running.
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
    _pending = 0;
    Play("brownie_idle_1", true);
}

void PoopFunItem::Update(const engine::FrameTime& time) {
    if (_pending != 0) {
        _pendingLeft -= time.deltaTime;
        if (_pendingLeft <= 0) {
            // Takes the step and clears it in one go, so it is played once.
            const int step = std::exchange(_pending, 0);
            if (step == 3) {
                Play("brownie_idle_3", true);
                _thirdIdleAnimationStartTime = Now();
            } else {
                // The fall cuts in without mixing, and its end brings back the first idle and the
                // zero count.
                auto entry = Play("brownie_fell", false, false);
                entry->Completed.Add(this, [this](engine::TrackEntry&) { BackToFirstIdle(); });
            }
        }
    }
    // A pause in the tapping drops the character back to the start. The fall is left out because
    // its own completion does this.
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

void RadioFunItem::Act() {
    // A tap while the radio plays turns it off.
    if (_isPlayed) {
        Reset();
        return;
    }
    _isPlayed = true;
    if (auto* particles = _particleSystem.TryGet()) particles->Play();
    _sound = PlayEffect(foundation::ListExtensions::Random(_audioKeys));
    // With no usable sound the radio counts as finished, and the next Update turns it off again.
    _soundEnded = _sound == nullptr || !_sound->IsValid();
    // The callback just sets a flag; Update does the clearing, so the stream is not released from
    // within its own event.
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
    if (_sound) {
        // Detached before the stop, so that stopping cannot report an end to this prop.
        _sound->onComplete.RemoveAll(this);
        _sound->Stop(false);
    }
    _sound = nullptr;
}

void RadioFunItem::OnDestroyed() {
    Reset();
    ScenePropBase::OnDestroyed();
}

// --- volcano ---

void VolcanoFunItem::Fields(engine::FieldTable<VolcanoFunItem>& t) { t.Inherit<ScenePropBase>(); }

void VolcanoFunItem::Act() {
    const std::string current = CurrentAnimation();
    // Taps are ignored from the moment an eruption is due until it has ended.
    if (_erupting || _eruptionLeft >= 0) return;
    // The first tap starts the rumble; a second one while it still runs sets off the eruption 0.4
    // s later. Left alone, the rumble falls back to the idle and the next tap begins anew.
    if (current.empty() || current == "volcano_idle") {
        _erruptionAudioStream = Sound(HiddenObjectsAudioEnum::Volcano_1);
        auto entry = Play("volcano_idle_2", false, false);
        _currentTrackEntry = entry;
        _rumbleListener =
            entry->Completed.Add(this, [this](engine::TrackEntry&) { Play("volcano_idle", true, false); });
    } else if (current == "volcano_idle_2") {
        _eruptionLeft = 0.4f;
    }
}

void VolcanoFunItem::Update(const engine::FrameTime& time) {
    if (_eruptionLeft < 0) return;
    _eruptionLeft -= time.deltaTime;
    if (_eruptionLeft <= 0) {
        _eruptionLeft = -1;
        Erupt();
    }
}

void VolcanoFunItem::Erupt() {
    // The rumble's sound is stopped before its reference is overwritten, as nothing could reach it
    // afterwards.
    if (_erruptionAudioStream) _erruptionAudioStream->Stop(true);
    _erruptionAudioStream = Sound(HiddenObjectsAudioEnum::Volcano_2);
    // Without this removal the rumble's completion could start the idle over the eruption.
    if (auto* rumble = _currentTrackEntry.TryGet(); rumble != nullptr && _rumbleListener)
        rumble->Completed.Remove(*_rumbleListener);
    _rumbleListener.reset();
    _erupting = true;
    auto entry = Play("volcano_eruption_fix", false);
    _currentTrackEntry = entry;
    entry->Completed.Add(this, [this](engine::TrackEntry&) {
        // Taps count again from here, and the idle's name lets the next one start a rumble.
        _erupting = false;
        Play("volcano_idle", true, false);
    });
}

void VolcanoFunItem::OnDestroyed() {
    // The stream belongs to neither a tween nor the skeleton, so it is stopped by hand.
    if (_erruptionAudioStream) _erruptionAudioStream->Stop(false);
    _erruptionAudioStream = nullptr;
    ScenePropBase::OnDestroyed();
}

}  // namespace games::fun
