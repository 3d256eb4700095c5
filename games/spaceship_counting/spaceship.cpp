/*
 * Moves a ship with a per-frame coroutine, for steering towards a point that may change, and with
 * tweens, for ramps, fades and fixed slides. Touch handlers in Spaceship set _state, pass targets
 * to MoveController and raise events; the async methods carry the ship to a platform, a hover or
 * away. The running move loop and new requests share _moving and _targetPoint, so a new target
 * redirects the move under way. StopMove comes before a tween that takes over the same transform,
 * or both would write the position.
 */
#include "games/spaceship_counting/spaceship.hpp"

#include "engine/data/field_table.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <limits>

namespace games::spaceship_counting {

namespace {

// About 1.2e-7, in effect an exact match, which Move can reach because its last step lands on the
// target itself.
constexpr float Arrived = std::numeric_limits<float>::epsilon();

float DeltaTime() { return engine::Runtime::Exists() ? engine::Runtime::Current().Time().deltaTime : 0; }

void SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
    glm::vec4 colour = renderer.Color();
    colour.a = alpha;
    renderer.SetColor(colour);
}

void SetTextAlpha(engine::TextRenderer& text, float alpha) {
    auto settings = text.Label().Settings();
    settings.color.a = alpha;
    text.Label().SetSettings(settings);
}

// The object is switched on first, as it may be inactive in the scene; Stop leaves it active.
void Play(const engine::Handle<engine::ParticleSystem>& particles) {
    if (!particles) return;
    particles->Owner().SetActive(true);
    particles->Play();
}

void Stop(const engine::Handle<engine::ParticleSystem>& particles) {
    if (particles) particles->Stop();
}

}  // namespace

// --- lights ---

LightsAnimationController::LightsAnimationController(std::vector<engine::Handle<engine::SpriteRenderer>> lights)
    : _spriteRenderers(std::move(lights)) {
    StopLights();
}

// Light i brightens from 0.2 * i seconds and dims from 0.2 * (i + 1), so one fades out while the
// next fades in. With three lights the starts are 0, 0.2 and 0.4, and a round lasts 0.8 seconds.
void LightsAnimationController::PlayLights() {
    KillAnimationTween();
    ClearLights();
    auto sequence = engine::New<engine::Sequence>();
    for (size_t i = 0; i < _spriteRenderers.size(); ++i) {
        auto& light = *_spriteRenderers[i];
        float start = FadeDuration * static_cast<float>(i);
        sequence->Insert(start, engine::DoFade(light, 1, FadeDuration));
        sequence->Insert(start + FadeDuration, engine::DoFade(light, 0, FadeDuration));
    }
    // A loop count of -1 runs until killed, which is why the owners dispose of this controller
    // when they are destroyed.
    sequence->SetLoops(-1, engine::LoopType::Restart);
    if (!_spriteRenderers.empty()) sequence->SetTarget(_spriteRenderers.front()->Owner());
    _inLineSequence = sequence;
}

void LightsAnimationController::StopLights() {
    KillAnimationTween();
    ClearLights();
}

void LightsAnimationController::ShowLights() {
    // A sequence still playing would overwrite the full alpha on its next update. It is only
    // paused here; the next PlayLights or StopLights kills it.
    if (_inLineSequence) _inLineSequence->Pause();
    for (const auto& light : _spriteRenderers)
        if (light) SetAlpha(*light, 1);
}

void LightsAnimationController::ClearLights() {
    for (const auto& light : _spriteRenderers)
        if (light) SetAlpha(*light, 0);
}

void LightsAnimationController::KillAnimationTween() {
    if (_inLineSequence) _inLineSequence->Kill();
    _inLineSequence = {};
}

// --- the platform ---

void SpaceshipPlatform::Fields(engine::FieldTable<SpaceshipPlatform>& t) {
    t.Add("collider", &SpaceshipPlatform::_collider).Required();
    t.Add("lights", &SpaceshipPlatform::_lights).Required();
    t.Add("connectPoint", &SpaceshipPlatform::_connectPoint).Required();
    t.Add("stayPoint", &SpaceshipPlatform::_stayPoint).Required();
}

// Built on first use, because the light handles are filled from the field table after the
// component is constructed. The first call also darkens the lights.
LightsAnimationController& SpaceshipPlatform::Lights() {
    if (!_lightsAnimationController) _lightsAnimationController.emplace(_lights);
    return *_lightsAnimationController;
}

void SpaceshipPlatform::PlayLights() { Lights().PlayLights(); }
void SpaceshipPlatform::StopLights() { Lights().StopLights(); }

void SpaceshipPlatform::SetConnectedState() {
    Lights().ShowLights();
    _collider->SetEnabled(false);
}

void SpaceshipPlatform::OnDestroyed() {
    if (_lightsAnimationController) _lightsAnimationController->Dispose();
}

// --- movement ---

void MoveController::Fields(engine::FieldTable<MoveController>& t) {
    t.Add("moveXCurve", &MoveController::_moveXCurve);
}

void MoveController::Initialize(engine::Transform& transform, float speed) {
    _moved = &transform.Owner();
    _moveSpeed = speed;
}

float MoveController::Distance(glm::vec3 point) const {
    return _moved ? glm::distance(_moved->GetTransform().Position(), point) : 0;
}

engine::Task<> MoveController::MoveToPointAsync(glm::vec3 point) {
    // Stored before the early return, because a loop already running reads it every frame and
    // turns to the new point. The await then ends while the ship is still on its way.
    _targetPoint = point;
    if (_moving || Distance(point) <= Arrived) co_return;
    co_await MoveProcessAsync();
}

engine::Task<> MoveController::MoveProcessAsync() {
    _moving = true;
    // The speed climbs from its current value to _moveSpeed over half a second; the end value is
    // fixed when the tween is made.
    if (!_speedValueTween) {
        engine::Handle<MoveController> self(this);
        _speedValueTween = engine::Tween::To([self] { return self ? self->_currentSpeed : 0.0f; },
                                             [self](float value) {
                                                 if (self) self->_currentSpeed = value;
                                             },
                                             _moveSpeed, SpeedIncreaseDuration);
        _speedValueTween->SetTarget(*this);
    }
    // Move clears _moving on arrival and StopMove clears it from outside; either way the loop ends
    // at its next check.
    while (_moving) {
        Move(DeltaTime());
        Rotate();
        co_await engine::NextFrame();
    }
    // Still filled after a normal arrival, so the next move ramps up from 0. StopMove has already
    // emptied it, and then _currentSpeed keeps its last value.
    if (_speedValueTween) {
        Kill(_speedValueTween);
        _currentSpeed = 0;
    }
}

void MoveController::Move(float seconds) {
    auto& transform = _moved->GetTransform();
    glm::vec3 at = transform.Position();
    float distance = glm::distance(at, _targetPoint);
    // Tested before stepping, so the division below never sees a zero distance. Arrival is noticed
    // in the frame after the ship lands.
    if (distance <= Arrived) {
        _moving = false;
        return;
    }
    float step = _currentSpeed * seconds;
    // At speed 10 and a frame of 0.02 seconds the step is 0.2: with 0.5 left the ship covers 0.2
    // of it, with 0.1 left it is put on the target.
    transform.SetPosition(step >= distance ? _targetPoint : at + (_targetPoint - at) / distance * step);
}

// The angle is the one that the ship's and the target's positions form at the world origin. For a
// ship at (0, 4) and a target at (0.5, 4) it is about 7.1 degrees, rounded up to 8, negative
// because the target is to the right, and scaled by the distance 0.5 to -4.
float MoveController::TargetAngle() const {
    glm::vec3 at = _moved->GetTransform().Position();
    float lengths = std::sqrt(glm::dot(at, at) * glm::dot(_targetPoint, _targetPoint));
    float angle = 0;
    // A point at the origin has no direction, so the angle stays 0 rather than dividing by zero.
    // The clamp keeps rounding errors out of acos.
    if (lengths >= 1e-15f)
        angle = glm::degrees(std::acos(std::clamp(glm::dot(at, _targetPoint) / lengths, -1.0f, 1.0f)));
    angle = std::min(std::ceil(angle), MaxRotationAngle);
    if (_targetPoint.x > at.x) angle = -angle;
    // Within one unit of the target the bank shrinks with the distance, so the ship levels out as
    // it arrives.
    return angle * std::min(glm::distance(at, _targetPoint), 1.0f);
}

void MoveController::Rotate() {
    float angle = TargetAngle();
    glm::quat wanted = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
    // A quaternion and its negative are the same rotation, hence the absolute value. Changes under
    // about 0.16 degrees leave the running tween alone.
    if (std::abs(glm::dot(wanted, _targetRotation)) > 0.999999f) return;
    _targetRotation = wanted;
    Kill(_rotationTween);
    _rotationTween = engine::DoRotate(_moved->GetTransform(), glm::vec3(0, 0, angle), std::abs(angle) / RotationSpeed);
    _rotationTween->SetTarget(*_moved);
}

// Starts the take-off and returns without waiting. Call StopMove first, as FlyFinal does, to keep
// an earlier move from writing the position as well.
void MoveController::MoveFinal(glm::vec3 point) {
    _targetPoint = point;
    auto& transform = _moved->GetTransform();
    engine::Handle<MoveController> self(this);
    engine::Handle<engine::SceneObject> moved = _moved;
    // x and y have a tween each so that x can follow its own curve. Each setter rereads the
    // position and replaces just its own coordinate, or one would undo the other.
    _moveXFinalTween = engine::Tween::To([moved] { return moved ? moved->GetTransform().Position().x : 0.0f; },
                                         [moved](float x) {
                                             if (!moved) return;
                                             glm::vec3 at = moved->GetTransform().Position();
                                             moved->GetTransform().SetPosition({x, at.y, at.z});
                                         },
                                         point.x, MoveFinalDuration);
    _moveXFinalTween->SetEase(_moveXCurve);
    _moveXFinalTween->OnUpdate([self] {
        if (self) self->Rotate();
    });
    _moveXFinalTween->SetTarget(transform.Owner());
    _moveYFinalTween = engine::Tween::To([moved] { return moved ? moved->GetTransform().Position().y : 0.0f; },
                                         [moved](float y) {
                                             if (!moved) return;
                                             glm::vec3 at = moved->GetTransform().Position();
                                             moved->GetTransform().SetPosition({at.x, y, at.z});
                                         },
                                         point.y, MoveFinalDuration);
    _moveYFinalTween->SetTarget(transform.Owner());
}

void MoveController::Kill(engine::Ref<engine::Tween>& tween) {
    if (tween) tween->Kill();
    tween = {};
}

// Clearing _moving also lets a waiting move loop finish. The target goes back to the origin, so a
// new one must be set afterwards, not before.
void MoveController::StopMove() {
    _moving = false;
    Kill(_rotationTween);
    Kill(_speedValueTween);
    Kill(_moveXFinalTween);
    Kill(_moveYFinalTween);
    _targetPoint = glm::vec3(0);
}

// --- the rider, particles and lights ---

void ShipAnimationController::Fields(engine::FieldTable<ShipAnimationController>& t) {
    t.Add("animation", &ShipAnimationController::_animation).Required();
    t.Add("lights", &ShipAnimationController::_lights).Required();
    t.Add("flySmokeParticles", &ShipAnimationController::_flySmokeParticles).Required();
    t.Add("flyStarsParticles", &ShipAnimationController::_flyStarsParticles).Required();
    t.Add("flySmokeFinalParticles", &ShipAnimationController::_flySmokeFinalParticles).Required();
}

LightsAnimationController& ShipAnimationController::Lights() {
    if (!_lightsAnimationController) _lightsAnimationController.emplace(_lights);
    return *_lightsAnimationController;
}

void ShipAnimationController::SetAnimationDataAsset(const engine::AssetRef<engine::SkeletonData>& data) {
    _animation->SetData(engine::ObjectOf(data));
    PlayIdle();
}

void ShipAnimationController::PlayIdle() { _animation->State().SetAnimation(0, IdleAnimationName, true); }
void ShipAnimationController::PlayFlyFollowParticles() { Play(_flySmokeParticles); }
void ShipAnimationController::StopFlyFollowParticles() { Stop(_flySmokeParticles); }
void ShipAnimationController::PlayFlyAwayParticles() { Play(_flyStarsParticles); }
void ShipAnimationController::StopFlyAwayParticles() { Stop(_flyStarsParticles); }

void ShipAnimationController::PlayFinalFlyParticles() {
    Play(_flyStarsParticles);
    Play(_flySmokeFinalParticles);
}

void ShipAnimationController::PlayLights() { Lights().PlayLights(); }
void ShipAnimationController::StopLights() { Lights().StopLights(); }

void ShipAnimationController::OnDestroyed() {
    if (_lightsAnimationController) _lightsAnimationController->Dispose();
    _lightsAnimationController.reset();
}

// --- the number label ---

void SpaceshipNumberController::Fields(engine::FieldTable<SpaceshipNumberController>& t) {
    t.Add("text", &SpaceshipNumberController::_text).Required();
}

void SpaceshipNumberController::OnCreated() {
    SetTextAlpha(*_text, 0);
    _text->SetEnabled(false);
}

void SpaceshipNumberController::SetNumber(int number) { _text->Label().SetText(std::to_string(number)); }

bool SpaceshipNumberController::IsShown() const {
    return _text->Enabled() && _text->Label().Settings().color.a > 0.99f;
}

engine::Ref<engine::Tween> SpaceshipNumberController::Fade(float alpha, float seconds) {
    engine::Handle<engine::TextRenderer> text = _text;
    auto tween = engine::Tween::To([text] { return text ? text->Label().Settings().color.a : 0.0f; },
                                   [text](float value) {
                                       if (text) SetTextAlpha(*text, value);
                                   },
                                   alpha, seconds);
    tween->SetTarget(_text->Owner());
    return tween;
}

engine::Task<> SpaceshipNumberController::ShowAsync() {
    KillShowTween();
    _text->SetEnabled(true);
    auto sequence = engine::New<engine::Sequence>();
    // The fade takes 0.1 seconds while the label grows to scale 1.3 over 0.2, then it shrinks back
    // to 1 by 0.4. The scale applies to this component's own transform.
    sequence->Append(Fade(1, FadeDuration))
        .Join(engine::DoScale(GetTransform(), GrowScale, GrowSeconds))
        .Insert(GrowSeconds, engine::DoScale(GetTransform(), 1.0f, GrowSeconds));
    sequence->SetTarget(Owner());
    _showTween = sequence;
    co_await *sequence;
    _showTween = {};
}

engine::Task<> SpaceshipNumberController::HideAsync(bool animated) {
    if (!animated) {
        _text->SetEnabled(false);
        SetTextAlpha(*_text, 0);
        co_return;
    }
    auto fade = Fade(0, FadeDuration);
    // The renderer stays on until the fade is over, or the text would vanish at once.
    co_await *fade;
    _text->SetEnabled(false);
}

void SpaceshipNumberController::KillShowTween() {
    if (_showTween) _showTween->Kill();
    _showTween = {};
}

// --- data ---

void ShipSkinData::Fields(engine::FieldTable<ShipSkinData>& t) {
    t.Add("shipBaseColor", &ShipSkinData::ShipBaseColor).Required();
}
void ShipsSkinConfig::Fields(engine::FieldTable<ShipsSkinConfig>& t) {
    t.Add("data", &ShipsSkinConfig::Data).Required();
}
void CharacterItemConfig::Fields(engine::FieldTable<CharacterItemConfig>& t) {
    t.Add("characterType", &CharacterItemConfig::characterType).Required();
    t.Add("skeletonDataAsset", &CharacterItemConfig::skeletonDataAsset).Required();
}
void CharactersSkeletonConfig::Fields(engine::FieldTable<CharactersSkeletonConfig>& t) {
    t.Add("data", &CharactersSkeletonConfig::Data).Required();
}

// --- the ship ---

void Spaceship::Fields(engine::FieldTable<Spaceship>& t) {
    t.Add("collider", &Spaceship::_collider).Required();
    t.Add("animationController", &Spaceship::_animationController).Required();
    t.Add("skinShipBaseSpriteRenderer", &Spaceship::_skinShipBaseSpriteRenderer).Required();
    t.Add("moveController", &Spaceship::_moveController).Required();
    t.Add("numberController", &Spaceship::_numberController).Required();
}

void Spaceship::OnCreated() {
    _state = SpaceshipState::OnConveyor;
    _isDraggable = true;
    _moveController->Initialize(GetTransform(), NormalSpeed);
}

void Spaceship::SetSkin(const ShipSkinData& skin) { _skinShipBaseSpriteRenderer->SetColor(skin.ShipBaseColor); }

void Spaceship::SetCharacter(const CharacterItemConfig& character) {
    _characterType = character.characterType;
    _animationController->SetAnimationDataAsset(character.skeletonDataAsset);
}

void Spaceship::SetInteractable(bool interactable) { _collider->SetEnabled(interactable); }
bool Spaceship::IsInteractable() const { return _collider->Enabled(); }
void Spaceship::SetNumber(int number) { _numberController->SetNumber(number); }
engine::Task<> Spaceship::ShowNumberAsync() { return _numberController->ShowAsync(); }
engine::Task<> Spaceship::HideNumberAsync(bool animated) { return _numberController->HideAsync(animated); }

// Forget lets the move run on with nobody awaiting it. Calls made while a move runs only shift its
// target.
void Spaceship::StartMove(glm::vec3 point) {
    auto move = _moveController->MoveToPointAsync(point);
    move.Forget();
}

void Spaceship::SetPlatformToMagnet(SpaceshipPlatform& platform) {
    _isMagnetised = true;
    StartMove(platform.ConnectPoint());
}

engine::Task<> Spaceship::MoveToPointAsync(glm::vec3 point) { return _moveController->MoveToPointAsync(point); }

// The platform is read again after the waits, so it has to exist until the ship has stopped.
engine::Task<> Spaceship::ConnectToPlatformAsync(engine::Handle<SpaceshipPlatform> platform) {
    co_await _moveController->MoveToPointAsync(platform->ConnectPoint());
    // A move under way completes the await at once: the ship is there once it has stopped.
    co_await engine::Until([this] { return !_moveController->IsMoving(); });
    _animationController->StopFlyFollowParticles();
    _moveController->StopMove();
    auto slide = engine::DoMove(GetTransform(), platform->StayPoint(), ConnectionDuration);
    slide->SetTarget(Owner());
    co_await *slide;
    _animationController->StopLights();
}

engine::Task<> Spaceship::MoveAroundPointAsync(glm::vec3 point) {
    _state = SpaceshipState::FlyIdle;
    _animationController->StopFlyFollowParticles();
    _moveController->SetSpeed(IdleSpeed);
    SetInteractable(true);
    // Only a change of _state ends the hover, for instance the one FlyAwayAsync makes. Stopping
    // the mover alone just sends the ship to another random point.
    while (_state == SpaceshipState::FlyIdle) {
        co_await _moveController->MoveToPointAsync(GetRandomPoint(point));
        // When a move was already running the await above returns early; without this wait the
        // loop could draw points without letting a frame pass.
        co_await engine::Until([this] { return !_moveController->IsMoving(); });
    }
}

glm::vec3 Spaceship::GetRandomPoint(glm::vec3 point) {
    float angle = foundation::PelloRandom::Range(0.0f, glm::two_pi<float>());
    // The square root spreads the points evenly over the disc; the plain value would crowd them at
    // the centre. A draw of 0.25 gives 0.5, which is 0.1 units out.
    float radius = std::sqrt(foundation::PelloRandom::Range01());
    return {point.x + DiameterFactor * radius * std::cos(angle), point.y + DiameterFactor * radius * std::sin(angle),
            0};
}

engine::Task<> Spaceship::FlyAwayAsync(glm::vec3 point) {
    _state = SpaceshipState::FlyAway;
    _animationController->PlayFlyAwayParticles();
    SetInteractable(false);
    // Needed before the new target: a slow hover move still under way would simply be redirected,
    // keeping its low speed and completing the await at once.
    _moveController->StopMove();
    _moveController->SetSpeed(NormalSpeed);
    co_await _moveController->MoveToPointAsync(point);
    _animationController->StopFlyAwayParticles();
}

void Spaceship::FlyFinal(glm::vec3 point) {
    _animationController->PlayFinalFlyParticles();
    _moveController->StopMove();
    _moveController->MoveFinal(point);
}

void Spaceship::PlayIdle() { _animationController->PlayIdle(); }

void Spaceship::OnStartDragHandler() {
    _state = SpaceshipState::Drag;
    // Finger movement is added to the ship's own position, so the ship doesn't jump to be centred
    // under the finger.
    _targetDragPosition = GetTransform().Position();
    _animationController->PlayLights();
    _animationController->PlayFlyFollowParticles();
    auto shrink = engine::DoScale(GetTransform(), DragScaleValue, DragScaleSeconds);
    shrink->SetTarget(Owner());
    _onDragStarted.Raise();
}

void Spaceship::OnDragHandler(glm::vec3 dragDelta) {
    dragDelta.z = 0;
    if (glm::dot(dragDelta, dragDelta) < 1e-10f) return;
    _targetDragPosition += dragDelta;
    // The finger's target keeps adding up while the ship is held. With the target 1.2 units from
    // the ship nothing happens; at 1.5 the magnet lets go and the ship follows again.
    if (_isMagnetised) {
        if (glm::distance(GetTransform().Position(), _targetDragPosition) < MinMagnetDistance) return;
        _isMagnetised = false;
    }
    StartMove(_targetDragPosition);
    // Raised after StartMove, so a listener that calls SetPlatformToMagnet has the last word on
    // the target.
    _onDrag.Raise();
}

void Spaceship::OnEndDragHandler() {
    if (_state != SpaceshipState::Drag) return;
    _moveController->StopMove();
    _isDraggable = false;
}

void Spaceship::OnFingerUpHandler() {
    if (_state == SpaceshipState::FlyIdle) {
        // The collider goes off before the event, so a listener that makes the ship interactable
        // again, as MoveAroundPointAsync does, isn't overruled afterwards.
        SetInteractable(false);
        _moveController->StopMove();
        _onFlyIdleClicked.Raise(this);
    } else if (_state == SpaceshipState::Drag) {
        SetInteractable(false);
        _onDragReleased.Raise();
    }
}

// --- the builder ---

SpaceshipBuilder::SpaceshipBuilder(const CharactersSkeletonConfig& characters, const ShipsSkinConfig& skins,
                                   engine::Handle<Spaceship> shipTemplate)
    : _template(std::move(shipTemplate)), _skinList(skins.Data), _characterItemConfigs(characters.Data) {}

Spaceship& SpaceshipBuilder::Create(engine::SceneObject& parent) {
    auto& copy = engine::CloneSceneObject(_template->Owner(), &parent);
    copy.SetActive(false);
    auto& ship = copy.RequireComponent<Spaceship>();
    // Colour and animal are drawn separately: with three colours and five animals the fourth ship
    // repeats a colour but still brings a new animal.
    ship.SetSkin(_skinList.Get());
    ship.SetCharacter(_characterItemConfigs.Get());
    return ship;
}

}  // namespace games::spaceship_counting
