/*
 * Declares a ship as one component that fronts three others: MoveController for position and tilt,
 * ShipAnimationController for the rider, particles and lights, and SpaceshipNumberController for
 * the label. Handles from the field tables link them, so they are usable only once those fields
 * are filled. Touch input enters through the listener overrides on Spaceship and leaves as events;
 * the public async methods, such as docking at a SpaceshipPlatform, carry out what comes next.
 * LightsAnimationController is a plain helper held by both ship and platform.
 */
#pragma once
// The spaceship of the spaceship counting game and its launch platform: a ship carries an animal,
// rolls in on the conveyor, follows the finger at its own speed (banking as it goes), is pulled
// onto a platform it comes near, hovers at a free space when every platform is taken, and takes off
// in the win; its running lights and number label show what it does. The builder deals each new
// ship a colour and an animal.

#include "engine/data/asset_ref.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/input/touch_listeners.hpp"
#include "games/spaceship_counting/spaceship_counting_enums.hpp"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace games::spaceship_counting {

// A light runs along a row of lights, one step every FadeDuration; or they all shine still.
class LightsAnimationController final {
public:
    // Time for one fade, in or out, so a single light glows for 0.4 seconds in all.
    static constexpr float FadeDuration = 0.2f;

    explicit LightsAnimationController(std::vector<engine::Handle<engine::SpriteRenderer>> lights);
    void PlayLights();
    void StopLights();
    void ShowLights();
    void ClearLights();
    void KillAnimationTween();
    void Dispose() { KillAnimationTween(); }
    bool IsRunning() const { return _inLineSequence && _inLineSequence->IsPlaying(); }

private:
    std::vector<engine::Handle<engine::SpriteRenderer>> _spriteRenderers;
    // Kept in a paused state after ShowLights, and empty after KillAnimationTween.
    engine::Ref<engine::Sequence> _inLineSequence;
};

class SpaceshipPlatform final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SpaceshipPlatform>& t);

    // First stop of a docking ship, which flies here under its own speed; from here it slides to
    // StayPoint.
    glm::vec3 ConnectPoint() const { return _connectPoint->GetTransform().Position(); }
    glm::vec3 StayPoint() const { return _stayPoint->GetTransform().Position(); }
    void PlayLights();
    void StopLights();
    void SetConnectedState();
    LightsAnimationController& Lights();
    engine::BoxCollider2D& Collider() const { return *_collider; }

protected:
    void OnDestroyed() override;

private:
    engine::Handle<engine::BoxCollider2D> _collider;
    std::vector<engine::Handle<engine::SpriteRenderer>> _lights;
    engine::Handle<engine::SceneObject> _connectPoint;
    engine::Handle<engine::SceneObject> _stayPoint;
    std::optional<LightsAnimationController> _lightsAnimationController;
};

// Speed-ramped movement towards a point, with a banking tilt, and the take-off curve.
class MoveController final : public engine::Component {
public:
    static constexpr float MaxRotationAngle = 30;
    // Degrees per second: a full bank of 30 degrees is given half a second.
    static constexpr float RotationSpeed = 60;
    static constexpr float SpeedIncreaseDuration = 0.5f;
    static constexpr float MoveFinalDuration = 3;

    static void Fields(engine::FieldTable<MoveController>& t);

    void Initialize(engine::Transform& transform, float speed);
    // Takes effect with the next speed ramp; a move under way keeps the speed it was started with.
    void SetSpeed(float speed) { _moveSpeed = speed; }
    // Completes at once when already moving (the running move heads for the new point) or when
    // there already.
    engine::Task<> MoveToPointAsync(glm::vec3 point);
    void MoveFinal(glm::vec3 point);
    void StopMove();
    float Distance(glm::vec3 point) const;
    bool IsMoving() const noexcept { return _moving; }
    float CurrentSpeed() const noexcept { return _currentSpeed; }
    // The bank aimed at towards the target, in degrees about z.
    float TargetAngle() const;

protected:
    void OnDestroyed() override { StopMove(); }

private:
    engine::Task<> MoveProcessAsync();
    void Move(float seconds);
    void Rotate();
    static void Kill(engine::Ref<engine::Tween>& tween);

    engine::Ease _moveXCurve = engine::Ease::InOutSine;
    // Set by Initialize, which has to come before the first move: Move, TargetAngle and MoveFinal
    // use this unchecked.
    engine::Handle<engine::SceneObject> _moved;
    float _moveSpeed = 0;
    float _currentSpeed = 0;
    glm::vec3 _targetPoint{0};
    // The tilt last asked for, not the one reached so far; Rotate compares against it to avoid
    // restarting its tween.
    glm::quat _targetRotation{1, 0, 0, 0};
    engine::Ref<engine::Tween> _rotationTween;
    engine::Ref<engine::Tween> _speedValueTween;
    engine::Ref<engine::Tween> _moveXFinalTween;
    engine::Ref<engine::Tween> _moveYFinalTween;
    // True while MoveProcessAsync loops, and the guard against starting a second loop. The
    // take-off tweens of MoveFinal leave it false.
    bool _moving = false;
};

class ShipAnimationController final : public engine::Component {
public:
    // Each animal's skeleton data needs an animation with this name, as it is started whenever the
    // data is set.
    static constexpr const char* IdleAnimationName = "idle";

    static void Fields(engine::FieldTable<ShipAnimationController>& t);

    void SetAnimationDataAsset(const engine::AssetRef<engine::SkeletonData>& data);
    void PlayFlyFollowParticles();
    void StopFlyFollowParticles();
    void PlayFlyAwayParticles();
    void StopFlyAwayParticles();
    void PlayFinalFlyParticles();
    void PlayLights();
    void StopLights();
    void PlayIdle();
    LightsAnimationController& Lights();

protected:
    void OnDestroyed() override;

private:
    engine::Handle<engine::SkeletonAnimation> _animation;
    std::vector<engine::Handle<engine::SpriteRenderer>> _lights;
    engine::Handle<engine::ParticleSystem> _flySmokeParticles;
    engine::Handle<engine::ParticleSystem> _flyStarsParticles;
    engine::Handle<engine::ParticleSystem> _flySmokeFinalParticles;
    std::optional<LightsAnimationController> _lightsAnimationController;
};

class SpaceshipNumberController final : public engine::Component {
public:
    static constexpr float FadeDuration = 0.1f;
    static constexpr float GrowSeconds = 0.2f;
    static constexpr float GrowScale = 1.3f;

    static void Fields(engine::FieldTable<SpaceshipNumberController>& t);

    void SetNumber(int number);
    engine::Task<> ShowAsync();
    engine::Task<> HideAsync(bool animated);
    void KillShowTween();
    engine::TextRenderer& Text() const { return *_text; }
    bool IsShown() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override { KillShowTween(); }

private:
    engine::Ref<engine::Tween> Fade(float alpha, float seconds);

    engine::Handle<engine::TextRenderer> _text;
    // Set while ShowAsync runs, so a new show or the component's end can kill it.
    engine::Ref<engine::Tween> _showTween;
};

struct ShipSkinData {
    glm::vec4 ShipBaseColor{1};
    static void Fields(engine::FieldTable<ShipSkinData>& t);
    bool operator==(const ShipSkinData&) const = default;
};

struct ShipsSkinConfig {
    std::vector<ShipSkinData> Data;
    static void Fields(engine::FieldTable<ShipsSkinConfig>& t);
};

struct CharacterItemConfig {
    CharacterType characterType = CharacterType::None;
    engine::AssetRef<engine::SkeletonData> skeletonDataAsset;
    static void Fields(engine::FieldTable<CharacterItemConfig>& t);
    // Just the animal counts: two entries with the same type are equal even if their skeletons
    // differ.
    bool operator==(const CharacterItemConfig& other) const { return characterType == other.characterType; }
};

struct CharactersSkeletonConfig {
    std::vector<CharacterItemConfig> Data;
    static void Fields(engine::FieldTable<CharactersSkeletonConfig>& t);
};

class Spaceship final : public engine::Component, public IClickListener, public IDragListener {
public:
    static constexpr float NormalSpeed = 10;
    // At this speed a drift of 0.2 units takes a little over two seconds.
    static constexpr float IdleSpeed = 0.1f;
    // Used as a radius: hover points lie up to 0.2 units from the centre.
    static constexpr float DiameterFactor = 0.2f;
    // Distance between the finger's target and the ship at which the magnet lets go; exactly 1.5
    // already releases it.
    static constexpr float MinMagnetDistance = 1.5f;
    static constexpr float DragScaleValue = 0.9f;
    static constexpr float DragScaleSeconds = 0.4f;
    static constexpr float ConnectionDuration = 0.5f;

    static void Fields(engine::FieldTable<Spaceship>& t);

    void SetSkin(const ShipSkinData& skin);
    void SetCharacter(const CharacterItemConfig& character);
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    void SetNumber(int number);
    engine::Task<> ShowNumberAsync();
    engine::Task<> HideNumberAsync(bool animated);
    void SetPlatformToMagnet(SpaceshipPlatform& platform);
    engine::Task<> MoveToPointAsync(glm::vec3 point);
    engine::Task<> ConnectToPlatformAsync(engine::Handle<SpaceshipPlatform> platform);
    // Runs for as long as the ship hovers, so awaiting it holds the caller until _state leaves
    // FlyIdle and the current drift has stopped.
    engine::Task<> MoveAroundPointAsync(glm::vec3 point);
    static glm::vec3 GetRandomPoint(glm::vec3 point);
    engine::Task<> FlyAwayAsync(glm::vec3 point);
    void FlyFinal(glm::vec3 point);
    void PlayIdle();

    void OnFingerDownHandler() override {}
    void OnFingerUpHandler() override;
    void OnSingleTapHandler() override {}
    bool IsDraggable() const override { return _isDraggable; }
    void OnStartDragHandler() override;
    // Takes the movement since the last call, not a position, and ignores its z.
    void OnDragHandler(glm::vec3 dragDelta) override;
    void OnEndDragHandler() override;

    SpaceshipState State() const noexcept { return _state; }
    games::spaceship_counting::CharacterType Character() const noexcept { return _characterType; }
    bool IsMagnetised() const noexcept { return _isMagnetised; }
    engine::Transform& NumberTransform() const { return _numberController->GetTransform(); }
    SpaceshipNumberController& Number() const { return *_numberController; }
    MoveController& Mover() const { return *_moveController; }
    ShipAnimationController& Animation() const { return *_animationController; }
    engine::SpriteRenderer& Hull() const { return *_skinShipBaseSpriteRenderer; }

    engine::Event<>& OnDragStarted() noexcept { return _onDragStarted; }
    engine::Event<>& OnDrag() noexcept { return _onDrag; }
    engine::Event<>& OnDragReleased() noexcept { return _onDragReleased; }
    // Carries the ship, so one listener can serve several hovering ships and know which was
    // tapped.
    engine::Event<Spaceship*>& OnFlyIdleClicked() noexcept { return _onFlyIdleClicked; }

protected:
    void OnCreated() override;

private:
    void StartMove(glm::vec3 point);

    engine::Handle<engine::Collider> _collider;
    engine::Handle<ShipAnimationController> _animationController;
    engine::Handle<engine::SpriteRenderer> _skinShipBaseSpriteRenderer;
    engine::Handle<MoveController> _moveController;
    engine::Handle<SpaceshipNumberController> _numberController;
    // Becomes Drag when a drag starts, FlyIdle in MoveAroundPointAsync and FlyAway in
    // FlyAwayAsync. Docking and FlyFinal don't change it. OnFingerUpHandler chooses its action by
    // it.
    SpaceshipState _state = SpaceshipState::OnConveyor;
    games::spaceship_counting::CharacterType _characterType = CharacterType::None;
    // Where the finger wants the ship; it can run ahead, since the ship follows at its own speed.
    glm::vec3 _targetDragPosition{0};
    // Set by SetPlatformToMagnet and cleared only by dragging far enough away, so it stays true
    // after a release at a platform.
    bool _isMagnetised = false;
    // Goes false for good when a drag ends, so a ship can be dragged once.
    bool _isDraggable = true;
    engine::Event<> _onDragStarted;
    engine::Event<> _onDrag;
    engine::Event<> _onDragReleased;
    engine::Event<Spaceship*> _onFlyIdleClicked;
};

// Deals each new ship the next colour and the next animal, each list in random order without
// repeats until it is used up.
class SpaceshipBuilder final {
public:
    // Keep one builder for a whole set of ships: the lists remember what has been dealt, and a new
    // builder starts afresh.
    SpaceshipBuilder(const CharactersSkeletonConfig& characters, const ShipsSkinConfig& skins,
                     engine::Handle<Spaceship> shipTemplate);
    // A new ship, inactive, under `parent`.
    Spaceship& Create(engine::SceneObject& parent);

private:
    // The model for the copies; it must still exist whenever Create is called.
    engine::Handle<Spaceship> _template;
    foundation::RandomList<ShipSkinData> _skinList;
    foundation::RandomList<CharacterItemConfig> _characterItemConfigs;
};

}  // namespace games::spaceship_counting
