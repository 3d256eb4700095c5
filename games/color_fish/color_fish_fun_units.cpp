/*
 * Sends creatures across the screen one at a time and lets the player touch them on the way. The
 * manager takes the borders from the camera, makes the units, and its Execute runs them and starts
 * a crossing once none is busy. A crossing is a tween targeted at the unit's own object, so a
 * touch or a show can stop it, while _targetPosition keeps the destination for later. DoMove sets
 * the busy flag and the end of the tween clears it. The octopus instead leaves an ink cloud and
 * jumps to its destination.
 */
#include "games/color_fish/color_fish_fun_units.hpp"

#include "engine/core/random.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/event_system.hpp"
#include "games/color_fish/color_fish_level.hpp"

#include <fmt/format.h>

namespace games::color_fish {

using services::audio::AudioGroupType;

// --- The ink cloud.

void InkCloud::Fields(engine::FieldTable<InkCloud>& t) {
    t.Add("localPosition", &InkCloud::_localPosition);
    t.Add("cloudParts", &InkCloud::_cloudParts).Required();
}

// The last show or hide may still be running, so its sequence is killed first; two of them would
// pull at the same tints. The joined tweens run together: the scale goes from 0 to 1.5 and the
// parts' alpha from 0 to 1, both within 0.75 s.
void InkCloud::ShowCloudAnimation(glm::vec4 color) {
    _color = color;
    if (_inkCloudSequence) _inkCloudSequence->Kill();
    _inkCloudSequence = engine::New<engine::Sequence>();
    auto& transform = GetTransform();
    transform.SetLocalScale(glm::vec3(0));
    transform.SetLocalPosition(_localPosition);
    _inkCloudSequence->Join(engine::DoScale(transform, ShownScale, ShowSeconds));
    for (const auto& part : _cloudParts) {
        if (!part) continue;
        part->style.tint = glm::vec4(glm::vec3(color), 0);
        _inkCloudSequence->Join(engine::DoFade(*part, 1, ShowSeconds));
    }
    // The target is the cloud's own object, not the octopus, so the KillTarget in
    // FunUnitBehaviour::OnTouch, which names the unit's object, is not aimed at this sequence.
    _inkCloudSequence->SetTarget(Owner());
}

// Unlike in the show, the parts are appended and so fade one after another. With three parts,
// onFade runs at 0.5 s, the fades start at 0.5, 1.25 and 2 s, and the last ends at 2.75 s. The
// caller is thus told before the fading, not after it.
void InkCloud::HideCloudAnimation(std::function<void()> onFade) {
    if (_inkCloudSequence) _inkCloudSequence->Kill();
    _inkCloudSequence = engine::New<engine::Sequence>();
    _inkCloudSequence->AppendInterval(HideDelay);
    _inkCloudSequence->AppendCallback(std::move(onFade));
    for (const auto& part : _cloudParts) {
        if (!part) continue;
        engine::Handle<engine::SpriteRenderer> sprite = part;
        glm::vec4 color = _color;
        // The callback runs later, when the sprite may be gone, so it holds a handle and tests it.
        _inkCloudSequence->AppendCallback([sprite, color] {
            if (sprite) sprite->style.tint = color;
        });
        _inkCloudSequence->Append(engine::DoFade(*part, 0, ShowSeconds));
    }
    _inkCloudSequence->SetTarget(Owner());
}

// --- A fun unit.

void FunUnitTouchTrigger::Fields(engine::FieldTable<FunUnitTouchTrigger>& t) { t.Inherit<fun::BaseTrigger>(); }

void FunUnitBehaviour::Fields(engine::FieldTable<FunUnitBehaviour>& t) {
    t.Inherit<GameUnitBehaviour>();
    t.Add("minimalDistance", &FunUnitBehaviour::MinimalDistance);
}

void FunUnitBehaviour::Initialize(GameUnitType type, std::shared_ptr<MiniGameSettings> settings,
                                  engine::Handle<FunUnitsManager> manager, glm::vec3 basePoint,
                                  engine::Handle<core::audio::AudioController> audio,
                                  std::shared_ptr<games::IVibration> vibration) {
    SetUpGameUnit(type, std::move(settings), std::move(vibration));
    ResetFacing();
    _isBusy = false;
    _funUnitsManager = std::move(manager);
    _basePoint = basePoint;
    auto row = FishSettings::Of(type);
    // A type without a row in FishSettings has no collider measures, so it is refused with an
    // exception.
    if (!row) throw std::invalid_argument(fmt::format("A colour fish fun unit cannot be a {}", engine::EnumName(type)));
    auto& collider = Owner().AddComponent<engine::BoxCollider2D>();
    collider.SetSize(glm::vec2(row->ColliderSize));
    collider.SetOffset(glm::vec2(row->ColliderOffset));
    _boxCollider = &collider;
    _audioController = std::move(audio);
}

// Starts a crossing or resumes one. The target is stored because a touch or a show can stop the
// tween halfway, and ReturnToCrossing and TurnOnUnitMovement then need it. While _isBusy is set,
// the manager's CheckBusy holds back the next crossing.
void FunUnitBehaviour::DoMove(glm::vec3 start, glm::vec3 target, float duration) {
    _targetPosition = target;
    _movementTurnOff = true;
    _isBusy = true;
    GetTransform().SetPosition(start);
    PlayReaction(GameUnitAnimation::Swim);
    auto move = engine::DoMove(GetTransform(), target, duration);
    // KillTarget finds the crossing by this target; without it neither a touch nor a show could
    // stop the swim.
    move->SetTarget(Owner());
    engine::Handle<FunUnitBehaviour> self(this);
    move->OnComplete([self] {
        if (self) self->_isBusy = false;
    });
}

void FunUnitBehaviour::SetInteractiveStatus(bool interactive) {
    if (_boxCollider) _boxCollider->SetEnabled(interactive);
}

// Stops the crossing and marks the unit, so that OnTouch refuses touches and Execute leaves the
// facing alone. _targetPosition is kept for TurnOnUnitMovement.
void FunUnitBehaviour::TurnOffUnitMovement() {
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(Owner());
    _movementTurnOff = true;
    _movementStopped = true;
    FaceAsDrawn();
}

void FunUnitBehaviour::TurnOnUnitMovement() {
    _movementTurnOff = false;
    _movementStopped = false;
    ResetFacing();
    // Once the level's last fish is home no fun unit moves: a show ending then leaves it resting.
    if (_funUnitsManager && _funUnitsManager->GameEnding()) return;
    // The rest of the way takes ResetSeconds whatever its length: with 20 units left or with 2, it
    // is swum in 5 s.
    DoMove(GetTransform().Position(), _targetPosition, ResetSeconds);
}

void FunUnitBehaviour::OnTouch() {
    if (_movementStopped) return;
    GameUnitBehaviour::OnTouch();
    // The id of the first pointer is remembered; Execute takes the touch as over once another
    // pointer is first.
    if (engine::EventSystem::Exists() && !engine::EventSystem::Current().Pointers().empty())
        _currentTouch = engine::EventSystem::Current().Pointers().begin()->first;
    // The puffer fish swims on while held, so its tween stays. Other units must stop, or the
    // crossing would compete with FollowFinger for the position.
    if (UnitType != GameUnitType::PufferFish && engine::TweenSystem::Exists())
        engine::TweenSystem::Current().KillTarget(Owner());
    if (_funUnitsManager) _funUnitsManager->FunIsUnderFinger(UnitType, true);
    IsUnderFinger = true;
    if (_audioController)
        _audioController->PlaySound(engine::EnumKey(ColorFishAudioEnum::Watter_correct), AudioGroupType::Effects,
                                    false);
    // PlayReaction ignores a request while a reaction is recorded, so the running one is stopped
    // to let Tap play.
    StopReaction();
    PlayReaction(GameUnitAnimation::Tap);
    // The triggers come last, so a show that one of them starts finds the touch already recorded.
    for (auto* trigger : Owner().GetComponentsInChildren<FunUnitTouchTrigger>()) trigger->OnUnitTouched();
}

// A released unit hands the touch back, so that the other units can be touched again, and goes on
// to where it was heading when its crossing was stopped.
void FunUnitBehaviour::OnRelease() {
    // A unit that is not held has no touch to hand back, and going on would restart its crossing.
    if (!IsUnderFinger) return;
    ReturnToCrossing();
}

void FunUnitBehaviour::OnWrongReaction() { ReturnToCrossing(); }

void FunUnitBehaviour::ReturnToCrossing() {
    if (_funUnitsManager) _funUnitsManager->FunIsUnderFinger(UnitType, false);
    IsUnderFinger = false;
    _currentTouch.reset();
    // A puffer fish still crossing kept its tween through the touch; another DoMove would put two
    // tweens on one position.
    if (UnitType == GameUnitType::PufferFish && _isBusy) return;
    // The order matters: DoMove asks for Swim, and PlayReaction drops that request because a
    // reaction is already recorded.
    PlayReaction(GameUnitAnimation::InCorrect);
    DoMove(GetTransform().Position(), _targetPosition, ResetSeconds);
}

void FunUnitBehaviour::Execute(float) {
    if (!_movementStopped) CheckFlip(MinimalDistance);
    if (!IsUnderFinger) return;
    // Without an event system or a remembered touch the finger counts as gone, so the unit is not
    // held for ever. If touch 3 was remembered and touch 4 is now first, that is a release too.
    bool fingerGone = true;
    if (engine::EventSystem::Exists() && _currentTouch) {
        const auto& pointers = engine::EventSystem::Current().Pointers();
        fingerGone = pointers.empty() || pointers.begin()->first != *_currentTouch;
    }
    if (fingerGone) {
        OnRelease();
        return;
    }
    if (UnitType == GameUnitType::PufferFish) return;
    FollowFinger(0, false);
    // Depth is left out, since the manager sends the units at a different z from the base point. A
    // unit dragged to 1.5 or nearer swims on to its target; the octopus overrides the reaction
    // with an empty one.
    if (glm::distance(glm::vec2(GetTransform().Position()), glm::vec2(_basePoint)) <= WrongReach) OnWrongReaction();
}

void FunUnitBehaviour::StopReaction() {
    // A stopped routine does not reach the reset at its end, so the record is emptied here;
    // otherwise PlayReaction would refuse what follows.
    if (_currentStateSequence) StopRoutine(*std::exchange(_currentStateSequence, std::nullopt));
}

void FunUnitBehaviour::PlayReaction(GameUnitAnimation reaction) {
    if (_currentStateSequence) return;
    // A puffer fish plays no reactions: its record stays, so none starts after this one.
    if (UnitType == GameUnitType::PufferFish) {
        _currentStateSequence = engine::RoutineId{0};
        return;
    }
    _currentStateSequence = StartRoutine(ReactionRoutine(reaction));
}

engine::Task<> FunUnitBehaviour::ReactionRoutine(GameUnitAnimation reaction) {
    switch (reaction) {
        case GameUnitAnimation::Tap:
            SetAnimation(GameUnitAnimation::Tap, false);
            co_await engine::Delay(AnimationDuration("Tap"));
            SetAnimation(GameUnitAnimation::Idle, true);
            break;
        case GameUnitAnimation::Swim: {
            auto* entry = SpineController && SpineController->HasData() ? SpineController->State().Current(0) : nullptr;
            // Swim sets no swimming animation: it lets the current one finish and then goes to
            // Idle. The entry is read again after each wait, because the track may have changed in
            // the meantime.
            while (entry && !entry->IsComplete()) {
                co_await engine::NextFrame();
                entry = SpineController && SpineController->HasData() ? SpineController->State().Current(0) : nullptr;
            }
            SetAnimation(GameUnitAnimation::Idle, true);
            // With no entry the loop above is skipped. This wait still keeps the reset below from
            // running before PlayReaction has stored the routine's id.
            co_await engine::NextFrame();
            break;
        }
        case GameUnitAnimation::InCorrect:
            SetAnimation(GameUnitAnimation::InCorrect, false);
            co_await engine::NextFrame();
            break;
        default:
            break;
    }
    _currentStateSequence.reset();
}

// --- The octopus.

void OctopusFunUnit::Fields(engine::FieldTable<OctopusFunUnit>& t) { t.Inherit<FunUnitBehaviour>(); }

// Touches are ignored between a release and ResetPosition, so the jump cannot pull the octopus out
// of a new touch.
void OctopusFunUnit::OnTouch() {
    if (_isOctopusReleased) return;
    FunUnitBehaviour::OnTouch();
    if (!_inkCloud && _funUnitsManager && _funUnitsManager->InkCloudTemplate()) {
        auto& copy = engine::CloneSceneObject(_funUnitsManager->InkCloudTemplate()->Owner(), &Owner());
        copy.SetActive(true);
        _inkCloud = copy.GetComponent<InkCloud>();
    }
    if (_inkCloud) {
        // The last release left the cloud under the octopus's parent. It has to be back under the
        // octopus before ShowCloudAnimation writes its local scale and position.
        _inkCloud->Owner().SetParent(&Owner(), false);
        _inkCloud->ShowCloudAnimation(Settings ? Settings->InkCloudColor : glm::vec4(1));
    }
    if (_audioController) {
        _audioController->PlaySound(engine::EnumKey(ColorFishAudioEnum::Box_Explode), AudioGroupType::Effects, false);
        _audioController->PlaySound(engine::EnumKey(ColorFishAudioEnum::Yyyg), AudioGroupType::Effects, false);
    }
}

// The base version is not called: the octopus does not swim on but waits for the cloud's callback,
// 0.5 s later, and jumps to its target. The cloud changes parent first, so that it stays behind
// when the octopus jumps.
void OctopusFunUnit::OnRelease() {
    if (_isOctopusReleased || !_inkCloud) return;
    _inkCloud->Owner().SetParent(Owner().Parent(), true);
    if (_funUnitsManager) _funUnitsManager->FunIsUnderFinger(UnitType, false);
    IsUnderFinger = false;
    engine::Handle<OctopusFunUnit> self(this);
    _inkCloud->HideCloudAnimation([self] {
        if (self) self->ResetPosition();
    });
    _isOctopusReleased = true;
}

// Stands in for the end of the tween that the touch killed: clearing _isBusy lets the manager
// start the next crossing.
void OctopusFunUnit::ResetPosition() {
    _isOctopusReleased = false;
    GetTransform().SetPosition(_targetPosition);
    _isBusy = false;
}

// --- The manager.

void FunUnitsManager::Fields(engine::FieldTable<FunUnitsManager>& t) {
    t.Add("inkCloud", &FunUnitsManager::_inkCloud);
    t.Add("zOffset", &FunUnitsManager::_zOffset);
    t.Add("delayDuration", &FunUnitsManager::_delayDuration);
    t.Add("moveDuration", &FunUnitsManager::_moveDuration);
}

void FunUnitsManager::Initialize(std::shared_ptr<MiniGameSettings> settings, const GameUnitsDatabase* database,
                                 engine::Handle<ColorFishGamePlayManager> gamePlayManager, glm::vec3 basePoint,
                                 engine::Handle<core::audio::AudioController> audio,
                                 std::shared_ptr<games::IVibration> vibration) {
    _settings = std::move(settings);
    _database = database;
    _gamePlayManager = std::move(gamePlayManager);
    _basePoint = basePoint;
    _audioController = std::move(audio);
    _vibration = std::move(vibration);
    if (auto* camera = engine::SceneCamera::Main()) {
        const glm::vec3 at = camera->GetTransform().Position();
        float aspect = 16.0f / 9.0f;
        if (engine::EventSystem::Exists()) {
            auto screen = engine::EventSystem::Current().ScreenSize();
            if (screen.y > 0) aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
        }
        const float size = camera->OrthographicSize();
        // With the camera at 0, a size of 5 and an aspect of 16:9, the borders are about -18.9 and
        // 18.9, well outside the view, and the heights run from -2.5 to 2.5, the middle half of
        // it. CreateEntity places units at the left border, so this comes before GenerateFunUnits.
        _leftBorderAbscissa = at.x - aspect * size - CrossingMargin;
        _rightBorderAbscissa = at.x + aspect * size + CrossingMargin;
        _minOrdinate = at.y - size / 2;
        _maxOrdinate = at.y + size / 2;
    }
    GenerateFunUnits({GameUnitType::PufferFish});
    // CreateMove uses this index unchecked, so the units must exist before it is drawn.
    _funIndex = engine::Random::Shared().Range(0, static_cast<int>(_funUnits.size()));
}

void FunUnitsManager::GenerateFunUnits(const std::vector<GameUnitType>& types) {
    for (auto type : types) _funUnits.emplace_back(&CreateEntity(type, _basePoint));
}

FunUnitBehaviour& FunUnitsManager::CreateEntity(GameUnitType type, glm::vec3 basePoint) {
    const auto* unit = _database ? _database->GetGameUnit(type) : nullptr;
    if (!unit || !unit->Template)
        throw std::logic_error(fmt::format("The colour fish units have no template of {}", engine::EnumName(type)));
    auto& holder = Owner().GetScene().CreateObject(fmt::format("FunUnit{}", engine::EnumName(type)), &Owner());
    holder.GetTransform().SetPosition({_leftBorderAbscissa, _maxOrdinate, 0});
    // The template's scale goes to the holder and the copy gets 1, so it counts once. At 0.5 on
    // both, the unit would shrink to 0.25.
    holder.GetTransform().SetLocalScale(unit->Template->GetTransform().LocalScale());
    auto& copy = engine::CloneSceneObject(unit->Template.Get(), &holder);
    copy.GetTransform().SetLocalPosition(glm::vec3(0));
    copy.GetTransform().SetLocalScale(glm::vec3(1));
    copy.SetActive(true);
    FunUnitBehaviour* behaviour = type == GameUnitType::Octopus ? &holder.AddComponent<OctopusFunUnit>()
                                                                : &holder.AddComponent<FunUnitBehaviour>();
    behaviour->Initialize(type, _settings, engine::Handle<FunUnitsManager>(this), basePoint, _audioController,
                          _vibration);
    if (type == GameUnitType::Octopus) behaviour->SetUpGameUnitColor(_settings->OctopusUnitColor);
    return *behaviour;
}

bool FunUnitsManager::GameEnding() const { return _gamePlayManager && _gamePlayManager->GameEndingStatus(); }

void FunUnitsManager::Execute(float frameSeconds) {
    // With a DelayBeforeStart of 3 and the default delay of 2, nothing runs until MiniGameDuration
    // reaches 5. An ending level also stops the units' own Execute.
    if (!_settings || GameEnding() || _settings->MiniGameDuration < _settings->DelayBeforeStart + _delayDuration)
        return;
    // The loop walks a copy, so a unit's callback that changes _funUnits cannot invalidate it.
    auto units = _funUnits;
    for (const auto& unit : units)
        if (unit) unit->Execute(frameSeconds);
    if (!CheckBusy()) CreateMove();
}

bool FunUnitsManager::CheckBusy() const {
    return std::any_of(_funUnits.begin(), _funUnits.end(), [](const auto& unit) { return unit && unit->IsBusy(); });
}

void FunUnitsManager::CreateMove() {
    // After CleanUp the list is empty, and the modulo below would divide by zero.
    if (_funUnits.empty()) return;
    auto& random = engine::Random::Shared();
    auto& unit = _funUnits[static_cast<size_t>(_funIndex)];
    if (unit) {
        const float z = _basePoint.z - _zOffset;
        // The unit at index 0 swims from left to right, those at other indexes from right to left.
        // Both ends get their own random height, so the path may slant.
        const float fromX = _funIndex != 0 ? _rightBorderAbscissa : _leftBorderAbscissa;
        const float toX = _funIndex != 0 ? _leftBorderAbscissa : _rightBorderAbscissa;
        glm::vec3 from{fromX, random.Range(_minOrdinate, _maxOrdinate), z};
        glm::vec3 to{toX, random.Range(_minOrdinate, _maxOrdinate), z};
        unit->DoMove(from, to, _moveDuration);
    }
    // The index moves on even when the unit is gone, so a dead handle does not block the others.
    // With one unit it stays at (0 + 1) % 1 = 0.
    _funIndex = (_funIndex + 1) % static_cast<int>(_funUnits.size());
}

void FunUnitsManager::CleanUp() {
    for (const auto& unit : _funUnits)
        if (unit) unit->Owner().Destroy();
    _funUnits.clear();
}

void FunUnitsManager::SetFunUnitsEnabledStatus(bool enabled) {
    for (const auto& unit : _funUnits)
        if (unit) unit->SetInteractiveStatus(enabled);
}

void FunUnitsManager::FunIsUnderFinger(GameUnitType type, bool status) {
    if (_gamePlayManager) _gamePlayManager->UnitIsUnderFinger(type, status);
}

}  // namespace games::color_fish
