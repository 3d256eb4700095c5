/*
 * Fans one call out to many effects: an item's Initialize, Play and Reset go to each effect
 * collected under it. Initialize has to come first, since it fills the list the other two walk and
 * lets effects record what Reset later restores. Items and effects are held by handle and looked
 * up before use, so one destroyed in the meantime is skipped. A click or a trigger entry starts an
 * item, and the controller resets its items when it is disabled.
 */
#include "games/elements/fun/independent_fun_items.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/elements/fun/fun_wait.hpp"

namespace games::fun::items {

namespace {

constexpr std::string_view NoSound = "None";

}  // namespace

void BaseFunItem::Initialize() {
    _funEffects.clear();
    for (auto* effect : Owner().GetComponentsInChildren<BaseFunEffect>(true)) _funEffects.emplace_back(effect);
    for (auto& effect : _funEffects)
        if (auto* live = effect.TryGet()) live->Initialize();
}

void BaseFunItem::Play() {
    if (_isPlayed) return;
    for (auto& effect : _funEffects)
        if (auto* live = effect.TryGet()) live->Play();
    // Set even when the list is empty, so a Play before Initialize uses up the single play until
    // Reset.
    _isPlayed = true;
}

void BaseFunItem::Reset() {
    for (auto& effect : _funEffects)
        if (auto* live = effect.TryGet()) live->Reset();
    _isPlayed = false;
}

void ClickableFunItem::Fields(engine::FieldTable<ClickableFunItem>& t) {
    t.Add("clickCollider", &ClickableFunItem::_clickCollider).Required();
    t.Add("disableColliderOnClick", &ClickableFunItem::_disableColliderOnClick);
    t.Method("OnClick", &ClickableFunItem::OnClick);
}

void ClickableFunItem::SetClick(engine::Collider& collider, bool disableColliderOnClick) {
    _clickCollider = &collider;
    _disableColliderOnClick = disableColliderOnClick;
}

void ClickableFunItem::OnClick() {
    Play();
    // Runs on a repeated click too, when Play itself does nothing. Without the flag the collider
    // is switched on, not left as it was.
    if (auto* collider = _clickCollider.TryGet()) collider->SetEnabled(!_disableColliderOnClick);
}

void ClickableFunItem::Reset() {
    BaseFunItem::Reset();
    if (auto* collider = _clickCollider.TryGet()) collider->SetEnabled(true);
}

void TriggeredFunItem::Fields(engine::FieldTable<TriggeredFunItem>& t) {
    t.Add("triggersLayers", &TriggeredFunItem::_triggersLayers);
}

void TriggeredFunItem::OnCreated() {
    if (auto* collider = GetComponent<engine::Collider>()) {
        collider->SetIsTrigger(true);
        collider->TriggerEntered.Add(this, &TriggeredFunItem::OnTriggerEnter);
        _triggerCollider = collider;
    }
}

void TriggeredFunItem::OnTriggerEnter(engine::Collider& other) {
    int layer = other.Owner().Layer();
    // The range check comes before the shift, which is undefined for a negative count or one of 32
    // and more. Layer 3 tests the value 8, so a mask of 9 accepts layers 0 and 3 and no others.
    bool inMask = layer >= 0 && layer < 32 && (_triggersLayers & (1u << layer)) != 0;
    if (!inMask) return;
    Play();
    if (auto* collider = _triggerCollider.TryGet()) collider->SetEnabled(false);
}

void TriggeredFunItem::Reset() {
    BaseFunItem::Reset();
    if (auto* collider = _triggerCollider.TryGet()) collider->SetEnabled(true);
}

void TriggeredFunItem::OnDestroyed() {
    // The collider may outlive this component, and its event would then call a dead listener.
    if (auto* collider = _triggerCollider.TryGet()) collider->TriggerEntered.RemoveAll(this);
    BaseFunItem::OnDestroyed();
}

void IndependentFunItemsController::OnStarted() { StartRoutine(CollectAfterFirstFrame()); }

engine::Task<> IndependentFunItemsController::CollectAfterFirstFrame() {
    co_await engine::EndOfFrame();
    _funItems.clear();
    for (auto* item : Owner().GetComponentsInChildren<BaseFunItem>(true)) _funItems.emplace_back(item);
    for (auto& item : _funItems)
        if (auto* live = item.TryGet()) live->Initialize();
}

void IndependentFunItemsController::OnDisabled() {
    for (auto& item : _funItems)
        if (auto* live = item.TryGet()) live->Reset();
}

void AnimationEffect::Fields(engine::FieldTable<AnimationEffect>& t) {
    t.Add("animator", &AnimationEffect::_animator).Required();
    t.Add("idleAnimation", &AnimationEffect::_idleAnimation);
    t.Add("animation", &AnimationEffect::_animation);
}

void AnimationEffect::PlayIdle() {
    // An effect without an idle name keeps the animator in its current state, on Reset as well.
    if (!_idleAnimation.empty()) _animator->Play(_idleAnimation);
}

void MoveEffect::Fields(engine::FieldTable<MoveEffect>& t) {
    t.Add("movePoints", &MoveEffect::_movePoints);
    t.Add("moveTime", &MoveEffect::_moveTime);
    t.Add("ease", &MoveEffect::_ease);
}

void MoveEffect::SetMove(std::vector<engine::Handle<engine::SceneObject>> points, float seconds, engine::Ease ease) {
    _movePoints = std::move(points);
    _moveTime = seconds;
    _ease = ease;
}

// Reset returns the object here, so this must run while it still stands at rest.
void MoveEffect::Initialize() { _startPos = GetTransform().Position(); }

void MoveEffect::Play() {
    std::vector<glm::vec3> path;
    for (auto& point : _movePoints)
        if (auto* live = point.TryGet()) path.push_back(live->GetTransform().Position());
    // With no live point left there is nothing to travel along: the object is hidden at once and
    // no tween is made.
    if (path.empty()) {
        Owner().SetActive(false);
        return;
    }
    _moveTween = engine::DoPath(GetTransform(), std::move(path), _moveTime);
    _moveTween->SetEase(_ease);
    // The callback holds a handle rather than this, so finishing after the object is gone does
    // nothing.
    engine::Handle<engine::SceneObject> object(&Owner());
    _moveTween->OnComplete([object] {
        if (auto* live = object.TryGet()) live->SetActive(false);
    });
}

void MoveEffect::Reset() {
    Owner().SetActive(true);
    GetTransform().SetPosition(_startPos);
    if (_moveTween) _moveTween->Kill();
}

void SoundEffect::Fields(engine::FieldTable<SoundEffect>& t) {
    t.Add("audioDescriptor", &SoundEffect::_audioDescriptor);
}

void SoundEffect::Initialize() {
    auto* controller = Owner().GetScene().FindObjectOfType<services::audio::IAudioController>(true);
    // The handle needs a component while playing needs the interface, so Play casts back. A null
    // controller stays null through the cast and leaves the effect silent.
    _audioController = dynamic_cast<engine::Component*>(controller);
}

void SoundEffect::Play() {
    auto* controller = dynamic_cast<services::audio::IAudioController*>(_audioController.TryGet());
    if (controller == nullptr || !_audioDescriptor.IsSet() || _audioDescriptor.Name() == NoSound) return;
    _audioStream = controller->PlaySound(_audioDescriptor, services::audio::AudioGroupType::Effects, false);
}

void SoundEffect::Reset() { _audioStream.Stop(); }

void SpineEffect::Fields(engine::FieldTable<SpineEffect>& t) {
    t.Add("animation", &SpineEffect::_animation).Required();
    t.Add("idleAnimation", &SpineEffect::_idleAnimation);
    t.Add("animations", &SpineEffect::_animations);
    t.Add("loopLast", &SpineEffect::_loopLast);
}

void SpineEffect::SetAnimations(engine::SkeletonAnimation& animation, std::string idle,
                                std::vector<std::string> animations, bool loopLast) {
    _animation = &animation;
    _idleAnimation = std::move(idle);
    _animations = std::move(animations);
    _loopLast = loopLast;
}

void SpineEffect::Initialize() { _animation->State().SetAnimation(0, _idleAnimation, true); }

void SpineEffect::Play() {
    if (_isPlaying) return;
    _routine = StartRoutine(PlaySequence());
}

engine::Task<> SpineEffect::PlaySequence() {
    _isPlaying = true;
    auto& state = _animation->State();
    const std::string last = _animations.empty() ? std::string() : _animations.back();
    for (const auto& name : _animations) {
        auto entry = state.SetAnimation(0, name, false);
        // The comparison is by name, not position. For the list a, b, a with the flag set, the
        // first a loops as well, but the wait covers one duration and b then replaces it.
        if (_loopLast && name == last) entry->loop = true;
        co_await Wait(entry->Duration());
    }
    state.SetAnimation(0, _loopLast && !last.empty() ? last : _idleAnimation, true);
    _isPlaying = false;
}

void SpineEffect::Reset() {
    // Stopping the list mid-way also frees the next play.
    StopRoutine(_routine);
    // PlaySequence clears the flag only at its own end, which a stopped routine does not reach;
    // left set, it would make Play return at once.
    _isPlaying = false;
    _animation->State().SetAnimation(0, _idleAnimation, true);
}

}  // namespace games::fun::items
