/*
 * Runs a catch-it character from placement at the side of the field to disposal. Tap, drag, hint
 * and focus handlers ask a state machine for transitions, Update drives the current state once a
 * frame, and the states report back through callbacks the character holds. The base part also
 * handles the shadow, the drawing order and the speed changes between overlapping characters,
 * while the playable part builds the five states, places the character and manages its highlight
 * particles. Initialize must come first, because it creates the state machine and reads the camera
 * bounds that placement and state building use.
 */
#include "games/catch_it/characters.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/catch_it/character_states.hpp"

#include <climits>
#include <cmath>
#include <limits>

namespace games::catch_it {

namespace {

// Cut towards zero; what no int holds (infinity among them) gives the smallest int.
int ToOrder(float order) {
    // As a float INT_MAX rounds up to 2147483648, one more than an int holds, so the test needs >=
    // and not >. Converting such a value without this check would be undefined behaviour.
    if (!std::isfinite(order) || order >= static_cast<float>(INT_MAX) || order <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(std::trunc(order));
}

glm::ivec2 ScreenPixels() {
    if (engine::RenderSystem::Exists()) return engine::RenderSystem::Current().ScreenSize();
    // Without a render system the camera bounds are worked out for a 1280 by 720 screen.
    return {1280, 720};
}

}  // namespace

// --- BaseCharacterBehaviour

void BaseCharacterBehaviour::Fields(engine::FieldTable<BaseCharacterBehaviour>& t) {
    t.Add("characterRenderer", &BaseCharacterBehaviour::_characterRenderer);
    // The only required field: the shadow is used without a null check throughout, while the
    // renderer and the collider are looked up in OnCreated and tested before use.
    t.Add("shadowAttachment", &BaseCharacterBehaviour::_shadowAttachment).Required();
    t.Add("collider", &BaseCharacterBehaviour::_collider);
    t.Add("tapAudioType", &BaseCharacterBehaviour::_tapAudioType);
}

// Values set through the fields win, and only empty ones are looked up. Without a collider nothing
// is subscribed, so neither CharacterTriggerEnter2D nor the speed checks ever run.
void BaseCharacterBehaviour::OnCreated() {
    if (!_characterRenderer) _characterRenderer = Owner().GetComponentInChildren<engine::SkeletonRenderer>();
    if (!_collider) _collider = GetComponent<engine::Collider>();
    if (auto* collider = _collider.TryGet()) {
        _colliderListeners.push_back(collider->TriggerEntered.Add(this, &BaseCharacterBehaviour::OnTriggerEntered));
        _colliderListeners.push_back(collider->TriggerStayed.Add(this, &BaseCharacterBehaviour::SpeedCheckIn));
        _colliderListeners.push_back(collider->TriggerExited.Add(this, &BaseCharacterBehaviour::SpeedCheckOut));
    }
}

void BaseCharacterBehaviour::Initialize(engine::Handle<CatchItParticleSystem> particles,
                                        engine::Handle<core::audio::AudioController> audio) {
    _particleSystem = particles;
    _audioController = audio;
    if (auto* camera = engine::SceneCamera::Main()) _cameraBounds = fun::GetBounds(*camera, ScreenPixels());
    // The shadow's size at this moment is what every later ScaleShadow in this class grows back
    // to, so it has to be at full size when Initialize is called.
    glm::vec3 shadow = _shadowAttachment->GetTransform().LocalScale();
    _cashedShadowScale = glm::vec2(shadow.x, shadow.y);
    _fsmSystem = std::make_unique<FSMSystem>();
    // The focus handler is made once, so a repeated call does not subscribe OnFocusChanged twice.
    if (!_focus) {
        _focus = std::make_unique<foundation::ApplicationFocusHandler>();
        _focus->OnFocusChanged().Add(this, &BaseCharacterBehaviour::OnFocusChanged);
    }
}

void BaseCharacterBehaviour::PlayEffect(CatchItAudioEnum key) const {
    if (auto* audio = _audioController.TryGet())
        audio->PlaySound(engine::EnumKey(key), services::audio::AudioGroupType::Effects, false);
}

// Does nothing before Initialize. The state that is current after the transition acts at once,
// within this call, instead of waiting for the next Update, so whatever it reads must be set
// beforehand.
void BaseCharacterBehaviour::SetTransition(Transition t) {
    if (!_fsmSystem) return;
    _fsmSystem->PerformTransition(t);
    if (auto* state = _fsmSystem->CurrentState()) state->Act();
}

bool BaseCharacterBehaviour::IsChoosableToHelpers() const {
    return _fsmSystem && _fsmSystem->CurrentState() && _fsmSystem->CurrentState()->ID() == StateID::PingPongMove;
}

// While _isDragging is set, the speed checks of other characters ignore this one. The update lock
// is lifted because Update would otherwise skip the drag state.
void BaseCharacterBehaviour::DoBeforeDrag() {
    _isDragging = true;
    IsLockUpdate = false;
    SetShadowActive(false);
    SetSortingOrder(DragSortingOrder, true);
    DoBeforeDragInternal();
}

// The result goes out to CorrectChoose whatever it is; the sound of a miss and the regrown shadow
// belong to Default alone.
void BaseCharacterBehaviour::DoAfterDrag() {
    _isDragging = false;
    if (CorrectChoose) CorrectChoose(DragResult);
    if (DragResult == catch_it::DragResult::Default) {
        PlayEffect(_randomNegativeEnum.Get());
        ScaleShadow(_cashedShadowScale);
    }
    DoAfterDragInternal();
}

// The end of a hint, not of a player's move: no result is reported and no sound is played.
void BaseCharacterBehaviour::DoAfterHelpDrag() {
    SetShadowActive(true);
    DoAfterDragInternal();
}

void BaseCharacterBehaviour::SetScalingShadow() {
    // Shrunk to nothing before it is shown, so the shadow grows in and does not appear for a
    // moment at its old size.
    _shadowAttachment->GetTransform().SetLocalScale(glm::vec3(0));
    SetShadowActive(true);
    ScaleShadow(_cashedShadowScale);
}

void BaseCharacterBehaviour::ScaleShadow(glm::vec2 scale) {
    engine::DoScale(_shadowAttachment->GetTransform(), glm::vec3(scale, 0), ShadowScalingSpeed);
}

void BaseCharacterBehaviour::SetShadowActive(bool active) { _shadowAttachment->Owner().SetActive(active); }

void BaseCharacterBehaviour::SetSortingOrder() {
    float y = CharacterTransform().Position().y;
    // With a positive SortingOrderScale a character lower on the field gets a higher order than
    // one above it.
    SetSortingOrder(std::trunc((SortingOrderBias - y) * SortingOrderScale) + SortingOrderBias, true);
}

// The shadow sits one order below the given value in both cases. An order of 50 puts the shadow at
// 49 and the renderer at 50, or at -5000 when actual is false.
void BaseCharacterBehaviour::SetSortingOrder(float order, bool actual) {
    _shadowAttachment->SetSortingOrder(ToOrder(order - 1));
    if (auto* renderer = _characterRenderer.TryGet()) renderer->SetSortingOrder(ToOrder(actual ? order : -100 * order));
}

// The middle of the collider's bounding box, not the average of its corners: corners (0,0), (4,0)
// and (4,2) give (2,1). A circle gives its centre, and without a collider the character's own
// position is used.
glm::vec3 BaseCharacterBehaviour::AimPoint() const {
    glm::vec3 position = CharacterTransform().Position();
    const auto* collider = _collider.TryGet();
    if (!collider) return position;
    const auto shape = collider->ComputeWorldShape();
    if (shape.isCircle) return {shape.centre, position.z};
    // Starting from the opposite extremes lets the first corner replace both. If there are no
    // corners, low stays above high, which the check after the loop turns into the plain position.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const auto& part : shape.convexParts)
        for (glm::vec2 corner : part) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
    if (low.x > high.x) return position;
    return {(low + high) / 2.0f, position.z};
}

// A character already in the Drag state is left alone, so a hint cannot take it over. The opposite
// is allowed: the helper drag state has a transition to Drag.
void BaseCharacterBehaviour::StartDragHelper(bool interactive) {
    if (_fsmSystem && _fsmSystem->CurrentStateID() == StateID::Drag) return;
    SetTransition(interactive ? Transition::TransitToDrag : Transition::TransitToHelperDrag);
}

void BaseCharacterBehaviour::OnStartDragHandler() {
    if (_fsmSystem && _fsmSystem->CurrentStateID() == StateID::Drag) return;
    SetTransition(Transition::TransitToDrag);
}

void BaseCharacterBehaviour::OnDragHandler(glm::vec3 position) { Drag.Raise(position); }

void BaseCharacterBehaviour::OnEndDragHandler() {
    // With any other result the end of the drag starts no transition here.
    if (DragResult == catch_it::DragResult::Default) SetTransition(Transition::TransitToReturn);
}

void BaseCharacterBehaviour::OnSingleTapHandler() {
    // A tap counts only during the run across the field; in other states there is no callback and
    // no sound.
    if (!_fsmSystem || !_fsmSystem->CurrentState() || _fsmSystem->CurrentState()->ID() != StateID::PingPongMove) return;
    if (TapOnCharacter) TapOnCharacter();
    PlayEffect(_tapAudioType);
    SetTransition(Transition::TransitToTap);
}

// The outside callbacks are dropped before the current state is cleared, so nothing that Clear
// sets off can reach them. The state machine itself stays, and the derived Dispose still looks up
// a state in it.
void BaseCharacterBehaviour::Dispose() {
    TapOnCharacter = nullptr;
    CharacterTriggerEnter2D.Clear();
    Drag.Clear();
    CorrectChoose = nullptr;
    DisposeInternal();
    if (_fsmSystem && _fsmSystem->CurrentState()) _fsmSystem->CurrentState()->Clear();
}

void BaseCharacterBehaviour::Update(const engine::FrameTime& time) {
    // Stored before the lock check, so the frame time stays current even while updates are locked.
    _frameDelta = time.deltaTime;
    if (IsLockUpdate || !_fsmSystem || !_fsmSystem->CurrentState()) return;
    foundation::FrameTaskExtensions::Run(DriveStateAsync(engine::Ref<FSMState>(_fsmSystem->CurrentState())));
}

// The state is taken by value, so the coroutine keeps its own Ref until UpdateActAsync finishes,
// even if the machine has moved on to another state.
engine::Task<> BaseCharacterBehaviour::DriveStateAsync(engine::Ref<FSMState> state) {
    co_await state->UpdateActAsync();
}

void BaseCharacterBehaviour::OnTriggerEntered(engine::Collider& other) { CharacterTriggerEnter2D.Raise(other); }

// Separates two overlapping characters that run the same way at about the same speed. Speeds match
// when they round up to the same number: 4.2 and 4.8 both give 5, but 4.0 and 4.2 give 4 and 5.
void BaseCharacterBehaviour::SpeedCheckIn(engine::Collider& other) {
    if (_handleTriggerCharacter) return;
    auto* character = other.Owner().GetComponent<BaseCharacterBehaviour>();
    if (!character || character == this || character->_isDragging) return;
    if (std::ceil(Speed) != std::ceil(character->Speed)) return;
    // The scale's sign is the facing, and equal values also mean equal size.
    if (CharacterTransform().LocalScale().x != character->CharacterTransform().LocalScale().x) return;
    // Only the one further right changes speed, so a pair never adjusts both ways; at equal x
    // neither does.
    if (CharacterTransform().Position().x <= character->CharacterTransform().Position().x) return;
    // Remembering the other character makes this a single change, although the event repeats while
    // they overlap.
    _handleTriggerCharacter = character;
    Speed = character->Speed + CatchUpSpeed;
}

void BaseCharacterBehaviour::SpeedCheckOut(engine::Collider& other) {
    auto* character = other.Owner().GetComponent<BaseCharacterBehaviour>();
    // Only the character that caused the change ends it; others leaving the collider do not touch
    // the speed.
    if (!character || character->_isDragging || character != _handleTriggerCharacter.TryGet()) return;
    _handleTriggerCharacter = {};
    Speed = static_cast<float>(foundation::PelloRandom::Range(MinCrowdSpeed, MaxCrowdSpeed));
}

void BaseCharacterBehaviour::OnFocusChanged(bool hasFocus) {
    // The release of the finger may never arrive once the application loses focus, so a held
    // character is sent back here. A hint drag carries on.
    if (!hasFocus && _fsmSystem && _fsmSystem->CurrentStateID() == StateID::Drag)
        SetTransition(Transition::TransitToReturn);
}

void BaseCharacterBehaviour::OnDestroyed() {
    Dispose();
    if (_focus) _focus->Dispose();
    if (auto* collider = _collider.TryGet()) {
        // These listeners point at this object, so they must go before it does; a collider that is
        // already gone is skipped.
        collider->TriggerEntered.RemoveAll(this);
        collider->TriggerStayed.RemoveAll(this);
        collider->TriggerExited.RemoveAll(this);
    }
}

// --- PlayableCharacterBehaviour

void PlayableCharacterBehaviour::Fields(engine::FieldTable<PlayableCharacterBehaviour>& t) {
    t.Inherit<BaseCharacterBehaviour>();
    t.Add("spineControl", &PlayableCharacterBehaviour::_spineControl);
    t.Add("isPhaseInCorrectAnimation", &PlayableCharacterBehaviour::_isPhaseInCorrectAnimation);
    t.Add("correctAnimationHidingOffsetY", &PlayableCharacterBehaviour::_correctAnimationHidingOffsetY);
    t.Add("highlightOffset", &PlayableCharacterBehaviour::_highlightOffset);
    t.Add("flipUnderBasket", &PlayableCharacterBehaviour::_flipUnderBasket);
    t.Add("movingParticles", &PlayableCharacterBehaviour::_movingParticles);
}

void PlayableCharacterBehaviour::OnCreated() {
    BaseCharacterBehaviour::OnCreated();
    // InitializeStates uses this control unchecked, so it must come from the field or sit on the
    // same object.
    if (!_spineControl) _spineControl = GetComponent<SpinePlayableCharacterControl>();
}

// The borders must be stored before SetPositionAndSide, which picks the height between them. The
// character counts as a wrong one until InitializeStates with a handler marks it correct.
void PlayableCharacterBehaviour::InitializeData(glm::vec2 topBorder, glm::vec2 bottomBorder,
                                                std::function<void(catch_it::DragResult)> choice,
                                                std::function<void()> tap) {
    CorrectChoose = std::move(choice);
    SetCorrectObject(false);
    _topBorder = topBorder;
    _bottomBorder = bottomBorder;
    TapOnCharacter = std::move(tap);
    Owner().SetActive(true);
    SetShadowActive(true);
    SetPositionAndSide();
}

void PlayableCharacterBehaviour::SetPositionAndSide() {
    int side = foundation::PelloRandom::Range(0, 2);
    // A side of 0 gives -1 and 1 gives 1. With the camera centred on x 0 and 10 wide, the
    // character starts at -5 - EdgeOffset or 5 + EdgeOffset.
    float sign = static_cast<float>(2 * side - 1);
    const auto& bounds = CameraBounds();
    float x = sign * (bounds.centre.x + bounds.size.x / 2 + EdgeOffset);
    float y = foundation::PelloRandom::Range(_bottomBorder.y, _topBorder.y);
    CharacterTransform().SetPosition(glm::vec3(x, y, 0));
    // The order grows with the distance below the top border: with the border at 2 and y at -1 it
    // is 3 * LaneOrderScale + SortingOrderBias, cut to a whole number.
    SoringOrder = static_cast<int>(std::trunc((_topBorder.y - y) * LaneOrderScale + SortingOrderBias));
    BaseCharacterBehaviour::SetSortingOrder(static_cast<float>(SoringOrder), true);
}

void PlayableCharacterBehaviour::InitializeStates(ColorType color) {
    _spineControl->SetSkin(color);
    SetDraggable(true);
    SetCorrectObject(false);
    Owner().SetName(Owner().Name() + "False");
    // The states are built once; later calls only change the skin and flags and restart the run.
    if (!_statesBuilt) {
        BaseActivate();
        if (auto* state = FsmSystem()->CurrentState()) state->Act();
    }
    SetShadowActive(true);
    // Of the states built here only run-away and return have this transition; a held character has
    // to go through one of them first.
    if (FsmSystem()->CurrentStateID() != StateID::PingPongMove) SetTransition(Transition::TransitToPingPongMove);
}

void PlayableCharacterBehaviour::InitializeStates(
    std::function<void(PlayableCharacterBehaviour&, StateID)> onStateComplete) {
    // Set before the states start, so that a report made during the first transition already
    // reaches the handler.
    StateComplete = std::move(onStateComplete);
    InitializeStates(Color);
    Owner().SetActive(true);
    // Has to follow the inner InitializeStates, which resets the flag to false.
    SetCorrectObject(true);
    _isActivated = true;
}

void PlayableCharacterBehaviour::ReportState(StateID state) {
    if (StateComplete) StateComplete(*this, state);
}

void PlayableCharacterBehaviour::BaseActivate() {
    engine::Handle<PlayableCharacterBehaviour> self(this);
    // The states keep this small relay and not StateComplete itself. They are built once, so a
    // handler set later, or cleared on disposal, still takes effect, and a report after the
    // character is gone is dropped.
    StateCompleteHandler report = [self](PlayableCharacterBehaviour&, StateID state) {
        if (self) self->ReportState(state);
    };
    auto runAway = engine::New<PlayableCharacterRunAwayState>(self, report);
    runAway->AddTransition(Transition::TransitToPingPongMove, StateID::PingPongMove);
    auto pingPong = engine::New<PlayableCharacterPingPongMoveState>(self, report);
    pingPong->AddTransition(Transition::TransitToDrag, StateID::Drag);
    pingPong->AddTransition(Transition::TransitToHelperDrag, StateID::HelperDrag);
    pingPong->AddTransition(Transition::TransitToRunAway, StateID::RunAway);
    pingPong->AddTransition(Transition::TransitToTap, StateID::Tap);
    pingPong->AddTransition(Transition::TransitToReturn, StateID::Return);
    auto drag = engine::New<PlayableCharacterDragState>(self, report);
    drag->AddTransition(Transition::TransitToReturn, StateID::Return);
    drag->AddTransition(Transition::TransitToRunAway, StateID::RunAway);
    auto helperDrag = engine::New<PlayableCharacterHelpDragState>(self, report);
    helperDrag->AddTransition(Transition::TransitToReturn, StateID::Return);
    helperDrag->AddTransition(Transition::TransitToRunAway, StateID::RunAway);
    helperDrag->AddTransition(Transition::TransitToDrag, StateID::Drag);
    // The hiding point and the speed are passed by value, so the hiding point must be set before
    // the states are built.
    auto back = engine::New<PlayableCharacterReturnState>(self, report, _hidingPoint, ReturnSpeed);
    back->AddTransition(Transition::TransitToPingPongMove, StateID::PingPongMove);
    back->AddTransition(Transition::TransitToRunAway, StateID::RunAway);
    back->AddTransition(Transition::TransitToDrag, StateID::Drag);
    back->AddTransition(Transition::TransitToHelperDrag, StateID::HelperDrag);
    FsmSystem()->AddState(runAway);
    FsmSystem()->AddState(pingPong);
    FsmSystem()->AddState(drag);
    FsmSystem()->AddState(helperDrag);
    FsmSystem()->AddState(back);
    _statesBuilt = true;
}

void PlayableCharacterBehaviour::DoBeforeDragInternal() {
    // Only the correct character is highlighted when picked up.
    if (!IsCorrectObject()) return;
    for (const auto& effect : _movingParticles)
        if (effect) effect->SetActive(true);
    glm::vec3 position = CharacterTransform().Position();
    foundation::FrameTaskExtensions::Run(PlayHighlightAsync(glm::vec3(position.x, position.y + _highlightOffset, 0)));
}

engine::Task<> PlayableCharacterBehaviour::PlayHighlightAsync(glm::vec3 at) {
    auto particles = ParticleSystem();
    if (!particles) co_return;
    // The particle may arrive after the character is destroyed, so the callbacks go through a
    // handle and check it.
    engine::Handle<PlayableCharacterBehaviour> self(this);
    ParticlePlay play{.Delay = 0, .OnReturnToPool = false};
    play.ReParentAct = [self]() -> engine::Transform* { return self ? &self->CharacterTransform() : nullptr; };
    play.OnCreate = [self, at](effects::PoolableParticle& particle) {
        if (!self) return;
        // Kept so that DoAfterDragInternal can give the particle back to its pool when the hold
        // ends.
        self->_currentParticles.emplace_back(&particle);
        for (const auto& current : self->_currentParticles)
            if (current) current->GetTransform().SetPosition(at);
    };
    co_await particles->PlayParticleAsync(CatchItParticleType::CharacterHighlighting, at, std::move(play));
}

void PlayableCharacterBehaviour::DoAfterDragInternal() {
    if (_currentParticles.empty() || !IsCorrectObject()) return;
    for (const auto& effect : _movingParticles)
        if (effect) effect->SetActive(false);
    // The list is emptied before any particle is returned, so a handler of OnReturnToPool that
    // comes back to this character finds no particles and cannot disturb the loop. The clear is
    // there because a moved-from vector has no guaranteed content.
    auto particles = std::move(_currentParticles);
    _currentParticles.clear();
    for (const auto& particle : particles) {
        if (!particle) continue;
        particle->ResetPoolItem();
        particle->OnReturnToPool().Raise(particle.TryGet());
    }
}

engine::Task<> PlayableCharacterBehaviour::DisappearInBasketAsync() {
    // Announced before the shrinking starts, so listeners can react while the character is still
    // visible. The scale stays at zero afterwards until ReInit restores it.
    if (CharacterHidingInBasket) CharacterHidingInBasket(Color);
    auto shrink = engine::DoScale(CharacterTransform(), glm::vec3(0), ShrinkSeconds);
    shrink->SetEase(engine::Ease::OutCubic);
    co_await *shrink;
}

void PlayableCharacterBehaviour::ReInit() {
    CharacterTransform().SetLocalScale(glm::vec3(1));
    Owner().SetActive(true);
    FsmSystem()->ClearStates();
    // Placement comes before the transition, because the run state acts inside SetTransition and
    // must find the character at its new starting edge.
    SetPositionAndSide();
    SetScalingShadow();
    SetTransition(Transition::TransitToPingPongMove);
}

void PlayableCharacterBehaviour::DontShowAfterOutOfScreen() {
    // Has no effect until the states exist, and a listener id other than 0 means it is already
    // subscribed, so repeated calls add nothing.
    if (!_statesBuilt || _outOfScreenListener) return;
    if (auto* pingPong = FsmSystem()->GetState<PlayableCharacterPingPongMoveState>(StateID::PingPongMove))
        _outOfScreenListener =
            pingPong->CharacterOutOfScreen().Add(this, &PlayableCharacterBehaviour::DisableCharacter);
}

void PlayableCharacterBehaviour::DisableCharacter() { Owner().SetActive(false); }

void PlayableCharacterBehaviour::DisposeInternal() {
    // The base Dispose calls this before it clears the current state, so that Clear can no longer
    // report a completed state.
    StateComplete = nullptr;
    if (_spineControl) _spineControl->Dispose();
}

void PlayableCharacterBehaviour::Dispose() {
    BaseCharacterBehaviour::Dispose();
    if (!_statesBuilt || !_outOfScreenListener) return;
    if (auto* pingPong = FsmSystem()->GetState<PlayableCharacterPingPongMoveState>(StateID::PingPongMove))
        pingPong->CharacterOutOfScreen().Remove(_outOfScreenListener);
    // Back to 0, so a second Dispose does not try to remove the listener again.
    _outOfScreenListener = 0;
}

}  // namespace games::catch_it
