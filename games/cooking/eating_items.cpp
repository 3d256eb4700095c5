/*
 * Turns pointer drags and collider contacts into bites and seasoning. A draggable follows the
 * finger, then either touches its target area, which completes the drag, or is released and
 * reports the end of the drag after a delay. The meal listens to its carrier's three drag events:
 * it hangs the current part on the carrier, slides both back after a miss, or plays the bite and
 * moves on to the next part. A condiment replaces the contact handling with a loop that runs while
 * it stays over the target. Waits and loops carry a run number, and raising the counter is how
 * they are cancelled.
 */
#include "games/cooking/eating_items.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <utility>

namespace games::cooking {

// --- Dragging.

void DraggableMealPart::Fields(engine::FieldTable<DraggableMealPart>& t) {
    // The drag code uses the renderer without a null check, hence Required.
    t.Add("spriteRenderer", &DraggableMealPart::_spriteRenderer).Required();
    t.Add("collider", &DraggableMealPart::_collider).Required();
    t.Add("shiftY", &DraggableMealPart::_shiftY);
}

// Call this while the thing rests at its place: the position and sorting order it has now are the
// ones restored later.
void DraggableMealPart::Initialize(engine::SceneCamera& camera, engine::Handle<GamePartHost> host,
                                   engine::Collider& targetArea) {
    _camera = &camera;
    _host = std::move(host);
    _targetArea = &targetArea;
    _originalPosition = GetTransform().LocalPosition();
    _initialSortingOrder = _spriteRenderer->SortingOrder();
    Listen();
}

void DraggableMealPart::OnStarted() { Listen(); }

void DraggableMealPart::Listen() {
    // Both Initialize and OnStarted come here, in whichever order, and the flag keeps the handlers
    // from being added twice. Without a collider the flag stays unset, so a later call can still
    // hook up.
    if (_listening || !_collider) return;
    _listening = true;
    _collider->TriggerEntered.Add(this, [this](engine::Collider& other) { OnContactEntered(other); });
    _collider->TriggerExited.Add(this, [this](engine::Collider& other) { OnContactExited(other); });
}

void DraggableMealPart::OnDestroyed() {
    // The handlers capture this, so they must not outlive the component.
    if (_collider) {
        _collider->TriggerEntered.RemoveAll(this);
        _collider->TriggerExited.RemoveAll(this);
    }
}

// Without a host the input counts as unlocked.
bool DraggableMealPart::InputLocked() const { return _host && _host->Input().IsLock(); }

void DraggableMealPart::CancelReturn() {
    // A waiting return compares its own number with this one. If a release waits as run 3 and a
    // new drag raises the counter to 4, the wait ends without doing anything.
    ++_returnRun;
    _pending = false;
}

void DraggableMealPart::OnBeginDrag(engine::PointerEventData&) {
    if (!_drag.Begin(InputLocked())) return;
    if (_host) _host->Vibrate();
    _dragStarted.Raise();
    _spriteRenderer->SetSortingOrder(DraggingSortingOrder);
    CancelReturn();
}

void DraggableMealPart::OnDrag(engine::PointerEventData& data) {
    if (!_drag.Move(InputLocked())) return;
    CancelReturn();
    if (!_camera) return;
    const glm::vec3 world = _camera->ScreenToWorld(data.position, engine::EventSystem::Current().ScreenSize());
    // The shift keeps the thing visible above the finger: a touch at world y 1.0 with the default
    // shift of 0.5 puts it at y 1.5. The depth is set to 0 whatever the camera returns.
    GetTransform().SetPosition({world.x, world.y + _shiftY, 0});
}

void DraggableMealPart::OnContactEntered(engine::Collider& other) {
    if (!_drag.Contact(IsTargetArea(other))) return;
    // The order is restored before the event, so handlers that start a bite find the sprite at its
    // resting order.
    _spriteRenderer->SetSortingOrder(_initialSortingOrder);
    _dragCompleted.Raise();
}

void DraggableMealPart::OnEndDrag(engine::PointerEventData&) {
    if (!_drag.End(InputLocked())) return;
    // Cancelling first gives this release a fresh number, which is then passed to the wait.
    // Reading the number before the cancel would make the wait stale from the start.
    CancelReturn();
    _pending = true;
    foundation::FrameTaskExtensions::Run(ReturnAfterTimeOutAsync(_returnRun));
}

engine::Task<> DraggableMealPart::ReturnAfterTimeOutAsync(int run) {
    engine::Handle<DraggableMealPart> self(this);
    co_await engine::Delay(DragTimeOut);
    // The object may be destroyed during the delay, so the handle is tested before the counter is
    // read through it. A different number means that a new drag or release has taken over.
    if (!self || run != self->_returnRun) co_return;
    // Cleared before the event, so handlers already see that no return is pending.
    self->_pending = false;
    self->_spriteRenderer->SetSortingOrder(self->_initialSortingOrder);
    self->_dragEnded.Raise(self.TryGet());
}

// --- Condiments.

void InteractiveCondiment::Fields(engine::FieldTable<InteractiveCondiment>& t) {
    t.Inherit<DraggableMealPart>();
    t.Add("condimentType", &InteractiveCondiment::_condimentType).Required();
    t.Add("target", &InteractiveCondiment::_target).Required();
    t.Add("condimentParticles", &InteractiveCondiment::_condimentParticles).Required();
    t.Add("particleFallShiftY", &InteractiveCondiment::_particleFallShiftY);
    t.Add("particleStartPositionShiftY", &InteractiveCondiment::_particleStartPositionShiftY);
    t.Add("particleFallSpeed", &InteractiveCondiment::_particleFallSpeed);
}

// A condiment never completes a drag: it acts while it stays over the meal.
void InteractiveCondiment::OnContactEntered(engine::Collider& other) {
    if (!IsTargetArea(other) || !IsInteractable()) return;
    _acting = true;
    // Raising the counter as it is passed gives this stay its own number and retires a loop left
    // from an earlier one.
    foundation::FrameTaskExtensions::Run(StartAnimationAsync(++_animationRun));
    _condimentApplied.Raise(_condimentType);
}

void InteractiveCondiment::OnContactExited(engine::Collider& other) {
    if (IsTargetArea(other)) Stop();
}

void InteractiveCondiment::Stop() {
    // The loop tests its number between rounds, so a shake or squeeze already under way plays to
    // its end; no new round follows.
    ++_animationRun;
    _acting = false;
    auto& target = _target->GetTransform();
    engine::DoRotate(target, glm::vec3(0), TurnSeconds);
    // The stop can fall in the middle of a squeeze, with x near 0.9, so the scale is brought back
    // to 1 along with the rotation.
    engine::DoScale(target, glm::vec3(1), TurnSeconds)->SetEase(engine::Ease::OutBounce);
}

engine::Task<> InteractiveCondiment::ResetViewAsync() {
    Stop();
    // OnContactEntered ignores a condiment that is not interactable, so brushing the meal on the
    // way back does not start it again.
    SetInteractable(false);
    engine::Handle<InteractiveCondiment> self(this);
    co_await *engine::DoLocalMove(GetTransform(), OriginalPosition(), BackSeconds);
    if (self) self->SetInteractable(true);
}

engine::Task<> InteractiveCondiment::StartAnimationAsync(int run) {
    engine::Handle<InteractiveCondiment> self(this);
    // Not awaited: the half turn plays while the first round is already running.
    engine::DoRotate(_target->GetTransform(), glm::vec3(0, 0, 180), TurnSeconds);
    // One round is one sound and one full animation. The handle is tested first, because the
    // condiment may have been destroyed during the round's waits.
    while (self && self->_animationRun == run) {
        auto* host = Host();
        switch (_condimentType) {
            case CondimentType::Pepper:
            case CondimentType::Salt:
                if (host) host->PlayEffect(CookingAudioEnum::Salt_pepper);
                co_await PlayShakingAnimationAsync();
                break;
            case CondimentType::Ketchup:
                if (host) host->PlayEffect(CookingAudioEnum::Ketchup);
                co_await PlayKetchupSqueezingAnimationAsync();
                break;
            case CondimentType::Lemon:
                if (host) host->PlayEffect(CookingAudioEnum::Lemon_squeeze);
                co_await PlayLemonSqueezingAnimationAsync();
                break;
        }
    }
}

engine::SpriteRenderer* InteractiveCondiment::NextParticle(float x, float scale) {
    if (_condimentParticles.empty()) return nullptr;
    auto& particle = _condimentParticles[_currentParticleIndex];
    // The particles are used in a ring: with four of them the index goes 0, 1, 2, 3 and back to 0.
    // It advances before the null check, so an empty slot costs one grain and does not block the
    // ring.
    _currentParticleIndex = (_currentParticleIndex + 1) % _condimentParticles.size();
    if (!particle) return nullptr;
    auto& transform = particle->GetTransform();
    // A grain taken again while it still falls starts afresh.
    engine::TweenSystem::Current().KillTarget(particle->Owner());
    // Under the condiment for a moment, so that the start position can be given relative to it.
    // Once placed, the grain is detached and no longer follows the condiment while it falls.
    particle->Owner().SetParent(&Owner(), false);
    transform.SetLocalPosition({x, _particleStartPositionShiftY, 0});
    transform.SetLocalScale(glm::vec3(scale));
    glm::vec4 colour = particle->Color();
    // Starts invisible; Fall fades it in after its delay, so grains waiting for their turn do not
    // show.
    colour.a = 0;
    particle->SetColor(colour);
    particle->Owner().SetActive(true);
    particle->Owner().SetParent(nullptr, true);
    return particle.TryGet();
}

engine::Ref<engine::Tween> InteractiveCondiment::Fall(engine::SpriteRenderer& particle, float delay,
                                                      float fadeSeconds) {
    auto& transform = particle.GetTransform();
    auto fall = engine::New<engine::Sequence>();
    // NextParticle has detached the grain, so its local position is its world position. With the
    // default shift of 2, a grain at y 3 falls to y 1.
    const glm::vec3 to = transform.LocalPosition() - glm::vec3(0, _particleFallShiftY, 0);
    // After the delay the fade, the fall and the shrinking run together. The shrinking lasts 0.1
    // seconds longer than the fall, 0.6 against 0.5 by default, so the grain lands before it has
    // quite vanished.
    fall->AppendInterval(delay)
        .Append(engine::DoFade(particle, 1, fadeSeconds))
        .Join(engine::DoLocalMove(transform, to, _particleFallSpeed))
        .Join(engine::DoScale(transform, glm::vec3(0), _particleFallSpeed + 0.1f));
    engine::Handle<engine::SpriteRenderer> grain(&particle);
    engine::Handle<InteractiveCondiment> self(this);
    fall->OnComplete([grain, self] {
        if (grain && self) grain->Owner().SetParent(&self->Owner(), true);
    });
    // This ties the sequence to the grain, which is how KillTarget in NextParticle finds it when
    // the grain is reused.
    fall->SetTarget(particle.Owner());
    return fall;
}

engine::Task<> InteractiveCondiment::PlayShakingAnimationAsync() {
    auto& target = _target->GetTransform();
    auto shake = engine::New<engine::Sequence>();
    // Up to 0.5 and back to 0 in 0.15 seconds each way, with x kept as it is, so one shake takes
    // 0.3 seconds.
    shake->Append(engine::DoLocalMove(target, {target.LocalPosition().x, ShakeHeight, 0}, ShakeSeconds))
        .Append(engine::DoLocalMove(target, {target.LocalPosition().x, 0, 0}, ShakeSeconds));
    shake->SetTarget(*_target);
    co_await *shake;
    // The falls are not awaited. The five grains start 0, 0.2, 0.4, 0.6 and 0.8 seconds after the
    // shake, while the next shakes are already running, so a small set of particles is reused in
    // mid-fall.
    for (int grain = 0; grain < GrainsPerShake; ++grain)
        if (auto* particle = NextParticle(foundation::PelloRandom::Range(-SpreadX, SpreadX), 0.2f))
            Fall(*particle, GrainInterval * static_cast<float>(grain), ParticleFadeSeconds);
}

engine::Task<> InteractiveCondiment::PlayKetchupSqueezingAnimationAsync() {
    auto& target = _target->GetTransform();
    glm::vec3 squeezed = target.LocalScale();
    squeezed.x = SqueezeScale;
    auto squeeze = engine::DoScale(target, squeezed, KetchupSqueezeSeconds);
    squeeze->SetEase(engine::Ease::OutBack);
    co_await *squeeze;
    // Awaited, unlike the salt's grains: the bottle stays squeezed until the drop is gone. By
    // default a round takes 0.2 + 0.6 + 0.2 = 1 second.
    if (auto* drop = NextParticle(0, 0.7f)) co_await *Fall(*drop, 0, ParticleFadeSeconds);
    glm::vec3 released = target.LocalScale();
    released.x = 1;
    co_await *engine::DoScale(target, released, KetchupSqueezeSeconds);
}

engine::Task<> InteractiveCondiment::PlayLemonSqueezingAnimationAsync() {
    auto& target = _target->GetTransform();
    glm::vec3 squeezed = target.LocalScale();
    squeezed.x = SqueezeScale;
    auto squeeze = engine::DoScale(target, squeezed, LemonSqueezeSeconds);
    squeeze->SetEase(engine::Ease::OutBack);
    co_await *squeeze;
    // Two drops, the second 0.35 seconds after the first. Neither is awaited, so the lemon is
    // released at once and the second drop can still be falling in the next round.
    for (int drop = 0; drop < 2; ++drop)
        if (auto* particle = NextParticle(foundation::PelloRandom::Range(-SpreadX, SpreadX), 0.6f))
            Fall(*particle, LemonDropInterval * static_cast<float>(drop), _particleFallSpeed);
    glm::vec3 released = target.LocalScale();
    released.x = 1;
    co_await *engine::DoScale(target, released, LemonSqueezeSeconds);
}

// --- The meal.

void PartOfMealView::Fields(engine::FieldTable<PartOfMealView>& t) {
    t.Add("spriteRenderer", &PartOfMealView::_spriteRenderer).Required();
    t.Add("mealPartOffset", &PartOfMealView::_mealPartOffset);
    t.Add("mealPartRotation", &PartOfMealView::_mealPartRotation);
}

void PartOfMealView::Record() {
    // Has to run before SetDraggingView overwrites both values, since ResetView returns to what is
    // stored here.
    _originalPosition = GetTransform().LocalPosition();
    _originalSortingOrder = _spriteRenderer->SortingOrder();
}

void PartOfMealView::SetDraggingView() {
    // The offset is local, so the part must already be a child of the carrier.
    GetTransform().SetLocalPosition(_mealPartOffset);
    GetTransform().SetEulerAngles({0, 0, _mealPartRotation});
    // 100 lies above the carrier's 90, so the part is drawn over what carries it.
    _spriteRenderer->SetSortingOrder(CarriedSortingOrder);
}

void PartOfMealView::ResetView() {
    _spriteRenderer->SetSortingOrder(_originalSortingOrder);
    // Also local: the part has to be back under its default parent before this call.
    GetTransform().SetLocalPosition(_originalPosition);
    GetTransform().SetEulerAngles(glm::vec3(0));
}

void MealController::Fields(engine::FieldTable<MealController>& t) {
    t.Add("defaultParent", &MealController::_defaultParent).Required();
    t.Add("drag", &MealController::_drag).Required();
    t.Add("mealParts", &MealController::_mealParts).Required();
}

void MealController::Initialize(engine::Handle<GamePartHost> host, engine::Collider& eatingArea,
                                engine::SceneCamera& camera, glm::vec3 mouthPosition) {
    // Copied here because the handle is moved into the carrier two lines below.
    _host = host;
    _mouthPosition = mouthPosition;
    _drag->Initialize(camera, std::move(host), eatingArea);
    // The local position is where the carrier slides back to after a miss or a bite; the world
    // position serves DragStartPosition.
    _originalLocalDragPosition = _drag->GetTransform().LocalPosition();
    _originalDragStartPosition = _drag->GetTransform().Position();
    for (const auto& part : _mealParts)
        if (part) part->Record();
    _drag->DragStarted().Add(this, &MealController::OnDragStarted);
    _drag->DragEnded().Add(this, &MealController::OnDragEnded);
    _drag->DragCompleted().Add(this, [this] { foundation::FrameTaskExtensions::Run(BiteAsync()); });
}

void MealController::OnDestroyed() {
    if (!_drag) return;
    _drag->DragStarted().RemoveAll(this);
    _drag->DragEnded().RemoveAll(this);
    _drag->DragCompleted().RemoveAll(this);
}

PartOfMealView* MealController::Current() const {
    // With three parts the indices 0 to 2 give a part and 3 gives null, which means that the meal
    // is finished.
    if (_currentPartIndex >= static_cast<int>(_mealParts.size())) return nullptr;
    return _mealParts[static_cast<size_t>(_currentPartIndex)].TryGet();
}

engine::Transform* MealController::TutorialMealPart() const {
    auto* part = Current();
    return part ? &part->GetTransform() : nullptr;
}

void MealController::OnDragStarted() {
    if (auto* part = Current()) {
        // Parent first, then the view, whose offset is measured from the carrier.
        part->Owner().SetParent(&_drag->Owner(), false);
        part->SetDraggingView();
    }
    if (_host) _host->Vibrate();
    _foodRaised.Raise();
}

// Let go beside Tibo's mouth: the carrier slides back with its part.
void MealController::OnDragEnded(DraggableMealPart*) {
    if (_host) _host->VibrateError();
    // The carrier is not interactable during the slide of 0.25 seconds; the completion callback
    // makes it so again.
    _drag->SetInteractable(false);
    engine::Handle<MealController> self(this);
    engine::DoLocalMove(_drag->GetTransform(), _originalLocalDragPosition, ReturnSeconds)
        ->SetEase(engine::Ease::Unset)
        .OnComplete([self] {
            if (!self) return;
            self->_drag->SetInteractable(true);
            // The part rides back on the carrier and changes parent when the slide is over.
            // FoodDropped comes last, when everything is in place again.
            if (auto* part = self->Current()) {
                part->Owner().SetParent(self->_defaultParent.TryGet(), false);
                part->ResetView();
            }
            self->_foodDropped.Raise();
        });
}

// The part flies into Tibo's mouth and vanishes; the carrier slides back for the next one.
engine::Task<> MealController::BiteAsync() {
    _drag->SetInteractable(false);
    auto* part = Current();
    if (!part) co_return;
    // The part and the meal can both be destroyed during the bite, so what follows the wait goes
    // through handles.
    engine::Handle<PartOfMealView> eaten(part);
    engine::Handle<MealController> self(this);
    const int parts = static_cast<int>(_mealParts.size());
    // Raised before the animation and before the index moves on, so listeners react while the part
    // is still flying and PartsLeft still counts it.
    _eaten.Raise(MealProgress(_currentPartIndex, parts));
    auto& transform = part->GetTransform();
    auto bite = engine::New<engine::Sequence>();
    // A bite lasts 0.25 + 0.1 + 0.25 = 0.6 seconds.
    bite->Append(engine::DoMove(transform, _mouthPosition, BiteMoveSeconds))
        .AppendInterval(BitePause)
        .Append(engine::DoScale(transform, glm::vec3(0), BiteShrinkSeconds));
    bite->SetTarget(part->Owner());
    co_await *bite;
    if (!self) co_return;
    if (eaten) {
        // Hidden first, so that the jump back to its resting place is not seen.
        eaten->Owner().SetActive(false);
        eaten->Owner().SetParent(_defaultParent.TryGet(), false);
        eaten->ResetView();
    }
    // Must come before the comparison below: with three parts the second bite gives 2 < 3, so
    // another drag is allowed, and the third gives 3 < 3, which ends the meal.
    ++_currentPartIndex;
    _drag->BiteEnded(_currentPartIndex < parts);
    engine::DoLocalMove(_drag->GetTransform(), _originalLocalDragPosition, ReturnSeconds);
}

}  // namespace games::cooking
