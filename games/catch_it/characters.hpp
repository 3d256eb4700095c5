#pragma once
// A catch-it character. The base holds what any draggable character needs: its state machine,
// its drop result, its shadow and drawing order, the reactions to touch, drag and tap, the drive
// of the current state each frame, and the crowding rule that speeds up a character stuck behind
// a slower one. The playable character adds its colour, its place at the screen's edge, the
// building of its five states, the highlight while dragged, the shrink into a basket and the
// reset after a catch.

#include "core/audio/audio_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "games/catch_it/catch_it_controls.hpp"
#include "games/catch_it/fsm.hpp"
#include "games/elements/fun/spawn_zone.hpp"
#include "games/framework/input/touch_listeners.hpp"

#include <functional>
#include <vector>

namespace games::catch_it {

// Whether touching the object is a sensible touch, for the hints.
class ICorrectObject {
public:
    virtual ~ICorrectObject() = default;
    virtual bool IsCorrectObject() const = 0;
};

class BaseCharacterBehaviour : public engine::Component,
                               public IDragListener,
                               public IClickListener,
                               public ICorrectObject {
public:
    static void Fields(engine::FieldTable<BaseCharacterBehaviour>& t);

    static constexpr float ShadowScalingSpeed = 0.3f;
    static constexpr float SortingOrderBias = 100;
    static constexpr float SortingOrderScale = 10;
    static constexpr int DragSortingOrder = 8000;
    static constexpr int MinCrowdSpeed = 4;
    static constexpr int MaxCrowdSpeed = 6;
    static constexpr float CatchUpSpeed = 4;

    void Initialize(engine::Handle<CatchItParticleSystem> particles,
                    engine::Handle<core::audio::AudioController> audio);
    // The transition, then the start-up of whatever state is current.
    void SetTransition(Transition t);
    bool IsChoosableToHelpers() const;
    void DoBeforeDrag();
    void DoAfterDrag();
    void DoAfterHelpDrag();
    // The shadow grows in.
    void SetScalingShadow();
    void ScaleShadow(glm::vec2 scale);
    void SetShadowActive(bool active);
    // By height: lower characters are drawn in front.
    void SetSortingOrder();
    void SetSortingOrder(float order, bool actual);
    // Held by a hint: a judged drag when `interactive`, a plain hold otherwise.
    void StartDragHelper(bool interactive);

    bool IsDraggable() const override { return _isDraggable; }
    void SetDraggable(bool draggable) noexcept { _isDraggable = draggable; }
    void OnStartDragHandler() override;
    // `position`: where the character's centre goes, in world units.
    void OnDragHandler(glm::vec3 position) override;
    void OnEndDragHandler() override;
    void OnFingerDownHandler() override {}
    void OnFingerUpHandler() override {}
    void OnSingleTapHandler() override;
    bool IsCorrectObject() const override { return _isCorrectObject; }
    void SetCorrectObject(bool correct) noexcept { _isCorrectObject = correct; }
    virtual void Dispose();

    FSMSystem* FsmSystem() const noexcept { return _fsmSystem.get(); }
    engine::Transform& CharacterTransform() const { return Owner().GetTransform(); }
    // Where a hint points at the character: the middle of its collider, which lies over the body
    // drawn, where its position is the rig's root; the position without a collider.
    glm::vec3 AimPoint() const;
    engine::SkeletonRenderer& CharacterRenderer() const { return *_characterRenderer; }
    const fun::CameraBounds& CameraBounds() const noexcept { return _cameraBounds; }
    engine::Handle<core::audio::AudioController> AudioController() const { return _audioController; }
    engine::Handle<CatchItParticleSystem> ParticleSystem() const { return _particleSystem; }
    bool IsDragging() const noexcept { return _isDragging; }
    // Seconds of game time of the frame being driven.
    float FrameDelta() const noexcept { return _frameDelta; }

    catch_it::DragResult DragResult = catch_it::DragResult::Default;
    glm::vec2 StartDragPosition{0};
    float Speed = 5;
    bool IsLockUpdate = false;
    std::function<void()> TapOnCharacter;
    std::function<void(catch_it::DragResult)> CorrectChoose;
    engine::Event<engine::Collider&> CharacterTriggerEnter2D;
    engine::Event<glm::vec3> Drag;

    engine::Handle<engine::SkeletonRenderer> _characterRenderer;
    engine::Handle<engine::SpriteRenderer> _shadowAttachment;
    engine::Handle<engine::Collider> _collider;
    CatchItAudioEnum _tapAudioType = CatchItAudioEnum::Tap_19;

protected:
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

    virtual void DisposeInternal() {}
    virtual void DoBeforeDragInternal() {}
    virtual void DoAfterDragInternal() {}
    void PlayEffect(CatchItAudioEnum key) const;

    std::unique_ptr<FSMSystem> _fsmSystem;
    foundation::RandomList<CatchItAudioEnum> _randomNegativeEnum{
        {CatchItAudioEnum::Aww, CatchItAudioEnum::Opps, CatchItAudioEnum::Yikes}};

private:
    engine::Task<> DriveStateAsync(engine::Ref<FSMState> state);
    void OnTriggerEntered(engine::Collider& other);
    void SpeedCheckIn(engine::Collider& other);
    void SpeedCheckOut(engine::Collider& other);
    void OnFocusChanged(bool hasFocus);

    engine::Handle<CatchItParticleSystem> _particleSystem;
    engine::Handle<core::audio::AudioController> _audioController;
    fun::CameraBounds _cameraBounds;
    engine::Handle<BaseCharacterBehaviour> _handleTriggerCharacter;
    glm::vec2 _cashedShadowScale{1};
    float _frameDelta = 0;
    bool _isDragging = false;
    bool _isDraggable = false;
    bool _isCorrectObject = false;
    std::vector<engine::ListenerId> _colliderListeners;
    std::unique_ptr<foundation::ApplicationFocusHandler> _focus;
};

class PlayableCharacterBehaviour final : public BaseCharacterBehaviour {
public:
    static void Fields(engine::FieldTable<PlayableCharacterBehaviour>& t);

    static constexpr float EdgeOffset = 3;
    static constexpr float LaneOrderScale = 2;
    static constexpr float ReturnSpeed = 8;
    static constexpr float ShrinkSeconds = 1;

    // Activated, shadow on, waiting beyond a random edge of the screen.
    void InitializeData(glm::vec2 topBorder, glm::vec2 bottomBorder, std::function<void(catch_it::DragResult)> choice,
                        std::function<void()> tap);
    void SetPositionAndSide();
    // Wears the colour's skin and starts running; builds the states the first time.
    void InitializeStates(ColorType color);
    // A catching character: reports its states' completions.
    void InitializeStates(std::function<void(PlayableCharacterBehaviour&, StateID)> onStateComplete);
    void BaseActivate();
    // The hiding-in-basket callback, then the shrink to nothing.
    engine::Task<> DisappearInBasketAsync();
    // Back into play from a random edge, as a new character of the same colour.
    void ReInit();
    // Disappears the next time it reaches an end of its run.
    void DontShowAfterOutOfScreen();
    void DisableCharacter();
    void Dispose() override;

    SpinePlayableCharacterControl& SpineControl() const { return *_spineControl; }
    bool IsPhaseInCorrectAnimation() const noexcept { return _isPhaseInCorrectAnimation; }
    bool FlipUnderBasket() const noexcept { return _flipUnderBasket; }
    glm::vec2 HidingPoint() const noexcept { return _hidingPoint; }
    bool IsActivated() const noexcept { return _isActivated; }
    void ReportState(StateID state);

    void SetHidingPoint(glm::vec2 point) noexcept { _hidingPoint = point; }
    std::function<void(ColorType)> CharacterHidingInBasket;
    ColorType Color = ColorType::Default;
    int SoringOrder = 0;
    std::function<void(PlayableCharacterBehaviour&, StateID)> StateComplete;

    engine::Handle<SpinePlayableCharacterControl> _spineControl;
    bool _isPhaseInCorrectAnimation = false;
    float _correctAnimationHidingOffsetY = 0;
    float _highlightOffset = 0;
    bool _flipUnderBasket = false;
    std::vector<engine::Handle<engine::SceneObject>> _movingParticles;

protected:
    void OnCreated() override;
    void DisposeInternal() override;
    void DoBeforeDragInternal() override;
    void DoAfterDragInternal() override;

private:
    engine::Task<> PlayHighlightAsync(glm::vec3 at);

    std::vector<engine::Handle<effects::PoolableParticle>> _currentParticles;
    glm::vec2 _hidingPoint{0};
    bool _isActivated = false;
    bool _statesBuilt = false;
    glm::vec2 _topBorder{0};
    glm::vec2 _bottomBorder{0};
    engine::ListenerId _outOfScreenListener = 0;
};

}  // namespace games::catch_it
