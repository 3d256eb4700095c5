/*
 * Plays the lake props by pairing skeleton animations with tween sequences whose callbacks show
 * and hide objects, play sounds and raise events. The cactus and the tentacle do not call each
 * other: their events tell outside code when the wheel has set off, sunk, been thrown or come
 * back. Each prop keeps its sequence in a member, kills it before building the next and again when
 * destroyed, because the callbacks capture this. The cactus, kraken and fisherman switch off touch
 * when they act, and the last two switch it back on themselves.
 */
#include "games/elements/fun/lake_props.hpp"

#include "engine/core/log.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "games/elements/fun/scene_prop_tools.hpp"
#include "games/elements/fun/spawn_zone.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace games::fun {

using namespace props;

void CactusFunItem::Fields(engine::FieldTable<CactusFunItem>& t) {
    t.Inherit<ScenePropBase>();
    t.Add("splashSound", &CactusFunItem::_splashSound);
    t.Add("waveSkeletonAnimation", &CactusFunItem::_waveSkeletonAnimation);
    t.Add("wheel", &CactusFunItem::_wheel).Required();
    t.Add("pointNearLake", &CactusFunItem::_pointNearLake).Required();
    t.Add("sinkPoint", &CactusFunItem::_sinkPoint).Required();
}

void CactusFunItem::Act() {
    WheelStartedMovement.Raise();
    Kill(_wheelMovementSequence);
    auto sequence = engine::New<engine::Sequence>();
    sequence->SetTarget(engine::Handle<engine::Object>(this));
    engine::Handle<engine::SceneObject> wheel = _wheel;
    // Timeline from here: the roll starts at 0.3 s, the jump at 1.15 s and the splash at 2.15 s;
    // WheelDrown follows at 4.15 s.
    sequence->AppendInterval(0.3f);
    // The spin is its own tween, started from a callback, so it runs beside the move and the jump.
    // It ends at 2.6 s, after the splash, and once started it is not stopped by killing the
    // sequence.
    sequence->AppendCallback([wheel] {
        if (auto* live = wheel.TryGet()) engine::DoRotate(live->GetTransform(), {0, 0, -700}, 2.3f);
    });
    sequence->Append(engine::DoMove(_wheel->GetTransform(), At(_pointNearLake), 0.85f));
    sequence->Append(engine::DoJump(_wheel->GetTransform(), At(_sinkPoint), 2, 1, 1));
    sequence->AppendCallback([this] {
        if (auto* wave = _waveSkeletonAnimation.TryGet(); wave != nullptr && wave->HasData())
            wave->State().SetAnimation(0, "animation", false);
        Sound(_splashSound);
    });
    sequence->AppendInterval(2);
    sequence->AppendCallback([this] { WheelDrown.Raise(); });
    _wheelMovementSequence = sequence;

    // Touch stays off after the animation too, until SetReadyForAnimation is called.
    SetInteractable(false);
    auto entry = Play("cactus_interaction", false);
    entry->Completed.Add(this, [this](engine::TrackEntry&) { Play("cactus_idle_2", true); });
}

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
    _wheel->SetParent(_boneToStickWheel.TryGet(), true);
    // Zero in the new parent's space puts the wheel right on the bone, wherever it was before.
    _wheel->GetTransform().SetLocalPosition(glm::vec3(0));
    Play("animation", false);
    // One listener however often the wheel comes: each event throws it once.
    if (!_listening) {
        _listening = true;
        // The event's name is not checked, so any event from this skeleton throws the wheel,
        // including one added later to another animation.
        _skeletonAnimation->State().EventFired.Add(
            this, [this](engine::TrackEntry&, const engine::SkeletonEvent&) { OnThrowEvent(); });
    }
}

void TentacleFunItem::OnThrowEvent() {
    WheelThrow.Raise();
    auto& wheel = _wheel->GetTransform();
    // 700 degrees is just under two turns, hence the mode that goes beyond 360. The spin runs
    // beside the sequence and is not part of it.
    engine::DoRotate(wheel, {0, 0, 700}, 2.5f, engine::RotateMode::Beyond360)->SetEase(engine::Ease::OutSine);
    // The wheel leaves the bone before the flight, or the animation would go on carrying it while
    // the tweens move it.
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
    t.Add("splashSound", &KrakenFunItem::_splashSound);
}

// Act sinks the kraken to this height, so this has to run first; without it the height is 0. Act
// uses only the y.
void KrakenFunItem::Activate() { _startPosition = glm::vec2(GetTransform().Position()); }

void KrakenFunItem::Act() {
    SetActive(_eyeLid, false);
    const glm::vec2 point = _spawnZone->GetRandomPoint();
    auto& transform = GetTransform();
    transform.SetPosition({point, 0});
    if (auto* mask = _mask.TryGet()) {
        mask->SetActive(true);
        // The mask follows in x only. For a point (3, -1) and a mask at (0, 2, 5) it goes to (3,
        // 2, 5).
        const glm::vec3 at = mask->GetTransform().Position();
        mask->GetTransform().SetPosition({point.x, at.y, at.z});
    }
    SetInteractable(false);
    Sound(_splashSound);
    Kill(_sequence);
    // The whole run takes 3.2 s: 0.8 s up, the lid shown from 1.3 to 1.45 and from 1.75 to 1.9,
    // the second splash at 2.4 and 0.8 s back down.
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
    sequence->AppendCallback([this] { Sound(_splashSound); });
    // Sinks at the drawn x, not the original one, and stays there until the next Act.
    sequence->Append(engine::DoMove(transform, {point.x, _startPosition.y, 0}, 0.8f));
    sequence->AppendCallback([this] {
        SetInteractable(true);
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
    t.Add("plopSound", &TiboFishermanFunItem::_plopSound);
}

void TiboFishermanFunItem::OnStarted() {
    ScenePropBase::OnStarted();
    Listen(true);
}

void TiboFishermanFunItem::Listen(bool on) {
    auto* skeleton = Skeleton();
    if (skeleton == nullptr || !skeleton->HasData()) return;
    // Removing first keeps one listener however often this is called with true; a second would
    // double the plop.
    if (_eventListener) skeleton->State().EventFired.Remove(*_eventListener);
    _eventListener.reset();
    if (on)
        _eventListener =
            skeleton->State().EventFired.Add(this, [this](engine::TrackEntry&, const engine::SkeletonEvent& event) {
                if (event.data != nullptr && event.data->name == "sound") Sound(_plopSound);
            });
}

void TiboFishermanFunItem::Reset() { Listen(false); }

void TiboFishermanFunItem::Act() {
    SetInteractable(false);
    engine::Ref<engine::TrackEntry> entry;
    // False plays the fish and true the letter, starting from false, so successive calls go fish,
    // letter, fish.
    if (!_isTiboCatchFish) {
        entry = Play("Tibo_fisherman_fish", false);
    } else {
        entry = Play("Tibo_fisherman_letter", false);
        SetActive(_squareWave, true);
        StartCatchLetter.Raise();
        Kill(_letterDelay);
        auto delay = engine::New<engine::Sequence>();
        delay->SetTarget(engine::Handle<engine::Object>(this));
        delay->AppendInterval(0.4f);
        delay->AppendCallback([this] { SetActive(_letterTransform, true); });
        _letterDelay = delay;
    }
    entry->Completed.Add(this, [this](engine::TrackEntry&) {
        Play("Tibo_fisherman_idle", true);
        SetInteractable(true);
        // Flipped at the end rather than at the start, so CatchesLetterNext still tells of the
        // current catch while it plays.
        _isTiboCatchFish = !_isTiboCatchFish;
        // An animation shorter than the 0.4 s delay would otherwise show the letter after the idle
        // has begun.
        Kill(_letterDelay);
        SetActive(_letterTransform, false);
        SetActive(_squareWave, false);
    });
}

std::vector<std::string> TiboFishermanFunItem::AvailableLetters() const {
    std::vector<std::string> types;
    types.reserve(_randomLetters.size());
    // Shuffles a copy, so the configured order stays; a type listed twice comes out twice.
    for (const auto& letter : _randomLetters) types.push_back(letter.Type);
    foundation::ListExtensions::Shuffle(types);
    return types;
}

void TiboFishermanFunItem::SetActiveLetter(const std::string& type) {
    for (const auto& letter : _randomLetters) SetActive(letter.Transform, letter.Type == type);
}

void TiboFishermanFunItem::OnDestroyed() {
    Kill(_letterDelay);
    // The listener captures this and the skeleton may live on, so it is removed before the base is
    // torn down.
    Listen(false);
    ScenePropBase::OnDestroyed();
}

}  // namespace games::fun
