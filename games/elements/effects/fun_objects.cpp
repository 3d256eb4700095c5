/*
 * Moves pooled objects towards a target, lets them react to a tap and hands them back by raising
 * their return event. FixedStep drives Move until the target is reached; arrival and tap both end
 * in ReturnToPool, which acts once per launch. Skeleton objects put off that return until their
 * tap animation completes, balloons and bubbles sway instead of flying straight, and fireworks add
 * a wick. Position, target and speed are expected before OnLaunched, and ResetPoolItem restores
 * the idle, inactive state for the next use.
 */
#include "games/elements/effects/fun_objects.hpp"

#include "engine/core/random.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/draw_context.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sprite_mask.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/sound/audio_source.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace games::effects {

namespace {

engine::Random& ObjectRandom() { return engine::Random::Shared(); }

// Amplitudes in [-noise, noise] and phases in [0, pi], drawn at each launch.
void DrawNoise(glm::vec2 noise, glm::vec2& amplitudes, glm::vec2& phases) {
    amplitudes = {ObjectRandom().Range(-noise.x, noise.x), ObjectRandom().Range(-noise.y, noise.y)};
    phases = {ObjectRandom().Range(0.0f, std::numbers::pi_v<float>),
              ObjectRandom().Range(0.0f, std::numbers::pi_v<float>)};
}

// One step of a swaying climb at `speed` units a second.
glm::vec2 Sway(glm::vec2 position, float speed, glm::vec2 amplitudes, glm::vec2 phases, float deltaTime) {
    // The scheduler's clock is shared by all objects, so the phases drawn at launch are what keep
    // a wave from swaying in unison.
    auto t = static_cast<float>(engine::Scheduler::Current().Time().time);
    // The waves change velocity, not position. At speed 2 with a y amplitude of 0.5, the climb
    // varies between 1.5 and 2.5 units a second, while x only swings and has no steady drift.
    return {position.x + amplitudes.x * std::cos(t + phases.x) * deltaTime,
            position.y + (speed + amplitudes.y * std::sin(t + phases.y)) * deltaTime};
}

}  // namespace

// --- base ---

void BaseInteractiveFunObject::Fields(engine::FieldTable<BaseInteractiveFunObject>& t) {
    t.Add("destroyParticlesPoint", &BaseInteractiveFunObject::destroyParticlesPoint);
    t.Add("collider", &BaseInteractiveFunObject::collider);
    t.Add("renderers", &BaseInteractiveFunObject::renderers);
    t.Add("spriteMasks", &BaseInteractiveFunObject::spriteMasks);
}

engine::Transform& BaseInteractiveFunObject::PoolTransform() { return GetTransform(); }

void BaseInteractiveFunObject::InitializeItem() {
    ResetPoolItem();
    _hasMasks = !spriteMasks.empty();
}

// Undoes what OnTapped did; without the cleared flag and the enabled collider a reused object
// would not react to taps. The movement and return flags are left for OnLaunched.
void BaseInteractiveFunObject::ResetPoolItem() {
    _isTapped = false;
    if (auto* live = collider.TryGet()) live->SetEnabled(true);
    GetTransform().SetLocalPosition({0, 0, 0});
    Owner().SetActive(false);
}

// Clears the flags before activating, so that the object can move and can be returned once more.
void BaseInteractiveFunObject::OnLaunched() {
    _isTargetReached = false;
    _returned = false;
    Owner().SetActive(true);
}

// Only the first tap counts until the next ResetPoolItem. The collider goes off before the
// reaction, which for skeleton objects can last a whole animation.
void BaseInteractiveFunObject::OnTapped() {
    if (_isTapped) return;
    _isTapped = true;
    if (auto* live = collider.TryGet()) live->SetEnabled(false);
    TapReaction();
}

void BaseInteractiveFunObject::TapReaction() {
    Owner().SetActive(false);
    // The burst must come before the return: on return the emitter removes its burst listener, and
    // a later request would go unheard.
    RequestBurst();
    ReturnToPool();
}

void BaseInteractiveFunObject::RequestBurst() {
    auto* point = destroyParticlesPoint.TryGet();
    _onDestroyParticleRequired.Raise(point ? point->GetTransform().Position() : GetTransform().Position());
}

void BaseInteractiveFunObject::ReturnToPool() {
    if (_returned) return;
    // Set before raising, so a handler that leads back here cannot return the object twice.
    _returned = true;
    _onReturnToPool.Raise(this);
}

void BaseInteractiveFunObject::FixedStep(const engine::FrameTime& time) {
    if (!_isTargetReached) Move(time.fixedDeltaTime);
}

void BaseInteractiveFunObject::Move(float deltaTime) {
    if (MoveToTarget(deltaTime)) return;
    _isTargetReached = true;
    ReturnToPool();
}

// Returns true while there is still way to go. From (0, 0) to (3, 4) the distance is 5; at speed 4
// and a step of 0.02 s it covers 0.08 and lands on (0.048, 0.064). Once the distance is no more
// than the step, it lands exactly on the target.
bool BaseInteractiveFunObject::MoveToTarget(float deltaTime) {
    glm::vec3 position = GetTransform().Position();
    glm::vec2 current(position);
    glm::vec2 target(_targetPosition);
    glm::vec2 offset = target - current;
    float distance = glm::length(offset);
    float step = _speed * deltaTime;
    // The zero test matters when the step is negative: the first test then fails at distance 0,
    // and the division would have no direction to work with.
    glm::vec2 next = distance <= step || distance == 0 ? target : current + offset / distance * step;
    MoveBodyTo(next);
    // Exact comparison works because the last step assigns the target itself. Depth counts too, so
    // object and target must share the same z, as they do when the emitters set both to 0.
    return glm::vec3(next, position.z) != _targetPosition;
}

void BaseInteractiveFunObject::MoveBodyTo(glm::vec2 position) {
    // A kinematic body follows its transform in the physics step.
    float z = GetTransform().Position().z;
    GetTransform().SetPosition({position, z});
}

// The first renderer lands on `order` and the rest keep their distance from it: orders 5, 6, 8
// with 20 asked become 20, 21, 23. If the first renderer is missing, nothing changes.
void BaseInteractiveFunObject::SetSortingOrder(int order) {
    auto* first = renderers.empty() ? nullptr : renderers.front().TryGet();
    if (first != nullptr) ChangeOrder(order - first->SortingOrder());
}

void BaseInteractiveFunObject::ChangeOrder(int delta) {
    for (auto& renderer : renderers)
        if (auto* live = renderer.TryGet()) live->SetSortingOrder(live->SortingOrder() + delta);
    // Our masks write stencil channels rather than sorting ranges: they need no shift.
}

void BaseInteractiveFunObject::SetSortingLayer(int layerId) {
    auto* first = renderers.empty() ? nullptr : renderers.front().TryGet();
    if (first == nullptr || first->SortingLayer() == layerId) return;
    // Worked out before the loop, which changes the first renderer's layer. Layers 2, 2, 3 with 4
    // asked become 4, 4, 5.
    int difference = layerId - first->SortingLayer();
    for (auto& renderer : renderers)
        if (auto* live = renderer.TryGet()) live->SetSortingLayer(live->SortingLayer() + difference);
}

// --- skeleton objects ---

void SpineInteractiveFunObject::Fields(engine::FieldTable<SpineInteractiveFunObject>& t) {
    t.Inherit<BaseInteractiveFunObject>();
    t.Add("animator", &SpineInteractiveFunObject::animator);
    t.Add("exceptedSkins", &SpineInteractiveFunObject::exceptedSkins);
    t.Add("idleAnimationName", &SpineInteractiveFunObject::idleAnimationName);
    t.Add("tapAnimationName", &SpineInteractiveFunObject::tapAnimationName);
    t.Add("particlesRequiredEventName", &SpineInteractiveFunObject::particlesRequiredEventName);
    t.Add("tapSpeedDumpCoefficient", &SpineInteractiveFunObject::tapSpeedDumpCoefficient);
}

void SpineInteractiveFunObject::InitializeItem() {
    BaseInteractiveFunObject::InitializeItem();
    // Starts from empty, so a repeated call does not pile up names. Without skeleton data the list
    // stays empty and launches keep the current skin.
    _availableSkins.clear();
    auto* skeleton = animator.TryGet();
    if (skeleton == nullptr || !skeleton->HasData()) return;
    for (const auto& skin : skeleton->GetSkeleton().Data().skins) {
        if (std::ranges::find(exceptedSkins, skin.name) != exceptedSkins.end()) continue;
        // A name is kept once, so every allowed skin is equally likely at launch.
        if (std::ranges::find(_availableSkins, skin.name) == _availableSkins.end())
            _availableSkins.push_back(skin.name);
    }
}

void SpineInteractiveFunObject::OnLaunched() {
    BaseInteractiveFunObject::OnLaunched();
    auto* skeleton = animator.TryGet();
    if (skeleton == nullptr || !skeleton->HasData()) return;
    // The index relies on the integer Range leaving out its upper end: three skins give 0, 1 or 2.
    if (!_availableSkins.empty())
        skeleton->GetSkeleton().SetSkin(
            _availableSkins[static_cast<size_t>(ObjectRandom().Range(0, static_cast<int>(_availableSkins.size())))]);
    // No mixing time, so a reused object does not blend out of the tap animation of its last
    // flight.
    if (!idleAnimationName.empty()) skeleton->State().SetAnimation(0, idleAnimationName, true)->mixDuration = 0;
    // After the skin change, so that slots take the new skin's attachments and nothing of the last
    // animation's pose remains.
    skeleton->GetSkeleton().SetToSetupPose();
    // Keeps a single event listener across launches; otherwise each animation event would ask for
    // one burst per past launch.
    StopListening();
    _eventListener =
        skeleton->State().EventFired.Add(this, [this](engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
            ParticlesRequiredHandler(entry, event);
        });
}

// The object stays out while the tap animation plays, and any burst comes from an event within it.
// With no skeleton data or no animation name, it returns at once without a burst. A speed of 2
// with a coefficient of 0.5 goes on at 1.
void SpineInteractiveFunObject::TapReaction() {
    _speed *= tapSpeedDumpCoefficient;
    auto* skeleton = animator.TryGet();
    if (skeleton == nullptr || !skeleton->HasData() || tapAnimationName.empty()) {
        ReturnToPool();
        return;
    }
    auto entry = skeleton->State().SetAnimation(0, tapAnimationName, false);
    // An earlier flight can end before its tap animation completes, for example through
    // StopEmission, and leave its listener behind.
    if (_completionListener) skeleton->State().Completed.Remove(std::exchange(_completionListener, 0));
    _completionListener = skeleton->State().Completed.Add(this, [this, played = entry.Raw()](engine::TrackEntry& done) {
        // Completed is raised for other entries too, such as the looping idle animation, so only
        // the entry started by this tap may return the object.
        if (&done != played) return;
        if (auto* live = animator.TryGet()) live->State().Completed.Remove(std::exchange(_completionListener, 0));
        ReturnToPool();
    });
}

void SpineInteractiveFunObject::ParticlesRequiredHandler(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    if (event.data != nullptr && event.data->name == particlesRequiredEventName) RequestBurst();
}

void SpineInteractiveFunObject::StopListening() {
    auto* skeleton = animator.TryGet();
    if (skeleton == nullptr || !skeleton->HasData()) return;
    if (_eventListener) skeleton->State().EventFired.Remove(std::exchange(_eventListener, 0));
}

// Both listeners capture `this`, so neither may stay on a skeleton that outlives this component.
void SpineInteractiveFunObject::OnDestroyed() {
    StopListening();
    if (auto* skeleton = animator.TryGet(); skeleton && skeleton->HasData() && _completionListener)
        skeleton->State().Completed.Remove(std::exchange(_completionListener, 0));
}

// --- balloon ---

void Balloon::Fields(engine::FieldTable<Balloon>& t) {
    t.Inherit<SpineInteractiveFunObject>();
    t.Add("noise", &Balloon::noise);
}

void Balloon::OnLaunched() {
    DrawNoise(noise, _noiseAmplitudes, _noisePhases);
    SpineInteractiveFunObject::OnLaunched();
}

// Replaces the base Move entirely, so a tapped balloon hangs still while its tap animation plays.
void Balloon::Move(float deltaTime) {
    if (_isTapped) return;
    glm::vec2 current(GetTransform().Position());
    glm::vec2 next = Sway(current, _speed, _noiseAmplitudes, _noisePhases, deltaTime);
    MoveBodyTo(next);
    glm::vec2 target(_targetPosition);
    // Swaying does not steer towards the target, so the flight ends at the first step that brings
    // the balloon no nearer. With the target at (0, 10), a step from (3, 9.98) to (3, 10.04) ends
    // it, although x is still 3 away.
    if (glm::distance(current, target) <= glm::distance(next, target)) {
        _isTargetReached = true;
        ReturnToPool();
    }
}

// --- firework ---

void Firework::Fields(engine::FieldTable<Firework>& t) {
    t.Inherit<SpineInteractiveFunObject>();
    t.Add("wickParticle", &Firework::wickParticle);
    t.Add("wickSoundSource", &Firework::wickSoundSource);
}

void Firework::ResetPoolItem() {
    SpineInteractiveFunObject::ResetPoolItem();
    // StopWick runs only on the burst event, so a firework that reached its target or was recalled
    // can arrive here with its wick still sounding.
    if (auto* sound = wickSoundSource.TryGet(); sound && sound->IsPlaying()) sound->Stop();
}

void Firework::OnLaunched() {
    SpineInteractiveFunObject::OnLaunched();
    // The wick starts after the base launch, which is what activates the object.
    if (auto* particles = wickParticle.TryGet()) particles->Play();
    if (auto* sound = wickSoundSource.TryGet(); sound && sound->Clip()) sound->Play();
}

void Firework::ParticlesRequiredHandler(engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
    // Leaves early on other events, so that the wick burns on until the burst itself.
    if (event.data == nullptr || event.data->name != particlesRequiredEventName) return;
    RequestBurst();
    StopWick();
}

void Firework::StopWick() {
    if (auto* particles = wickParticle.TryGet()) particles->Stop();
    if (auto* sound = wickSoundSource.TryGet(); sound && sound->IsPlaying()) sound->Stop();
}

// --- bubble ---

void BubbleColor::Fields(engine::FieldTable<BubbleColor>& t) {
    t.Add("backColor", &BubbleColor::BackColor).AsColor();
    t.Add("outlineColor", &BubbleColor::OutlineColor).AsColor();
    t.Add("leftShineColor", &BubbleColor::LeftShineColor).AsColor();
    t.Add("rightShineColor", &BubbleColor::RightShineColor).AsColor();
    t.Add("bottomShineColor", &BubbleColor::BottomShineColor).AsColor();
}

void Bubble::Fields(engine::FieldTable<Bubble>& t) {
    t.Inherit<BaseInteractiveFunObject>();
    t.Add("availableColors", &Bubble::availableColors);
    t.Add("backgroundRenderer", &Bubble::backgroundRenderer);
    t.Add("outlineRenderer", &Bubble::outlineRenderer);
    t.Add("bottomShineRenderer", &Bubble::bottomShineRenderer);
    t.Add("leftShineRenderers", &Bubble::leftShineRenderers);
    t.Add("rightShineRenderers", &Bubble::rightShineRenderers);
    t.Add("minScale", &Bubble::minScale);
    t.Add("maxScale", &Bubble::maxScale);
    t.Add("noise", &Bubble::noise);
}

void Bubble::OnLaunched() {
    DrawNoise(noise, _noiseAmplitudes, _noisePhases);
    // One draw serves all three axes, so the bubble changes size but not shape.
    GetTransform().SetLocalScale(glm::vec3(ObjectRandom().Range(minScale, maxScale)));
    BaseInteractiveFunObject::OnLaunched();
    if (!availableColors.empty())
        SetColor(
            availableColors[static_cast<size_t>(ObjectRandom().Range(0, static_cast<int>(availableColors.size())))]);
}

void Bubble::SetColor(const BubbleColor& color) {
    auto tint = [](const engine::Handle<engine::SpriteRenderer>& renderer, glm::vec4 value) {
        if (auto* live = renderer.TryGet()) live->style.tint = value;
    };
    tint(backgroundRenderer, color.BackColor);
    tint(outlineRenderer, color.OutlineColor);
    tint(bottomShineRenderer, color.BottomShineColor);
    for (auto& renderer : leftShineRenderers) tint(renderer, color.LeftShineColor);
    for (auto& renderer : rightShineRenderers) tint(renderer, color.RightShineColor);
}

// Overrides only the step: the base Move still returns the bubble once this gives false. Height
// alone decides; for a target y of 8, reaching 7.99 goes on and 8 ends the flight, wherever the
// sway has taken x.
bool Bubble::MoveToTarget(float deltaTime) {
    glm::vec2 next = Sway(glm::vec2(GetTransform().Position()), _speed, _noiseAmplitudes, _noisePhases, deltaTime);
    MoveBodyTo(next);
    return next.y < _targetPosition.y;
}

}  // namespace games::effects
