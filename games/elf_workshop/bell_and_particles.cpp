/*
 * Drives a bell button that rises, swings and sinks by tweens, and plays pooled particles with
 * callbacks along their life. The bell takes taps only between the end of its rise and the start
 * of its hiding, and each show or hide first stops the movement before it. Particles are drawn
 * from groups that Initialize hands to the pool, so it has to run before the first PlayParticle.
 * Tween and delay callbacks hold handles and test them, since the component may be gone when they
 * run.
 */
#include "games/elf_workshop/bell_and_particles.hpp"

#include "engine/data/enum_key.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <memory>

namespace games::elf_workshop {

void ChristmasBellButton::Fields(engine::FieldTable<ChristmasBellButton>& t) {
    t.Add("collider2D", &ChristmasBellButton::_collider2D).Required();
    t.Add("swinging", &ChristmasBellButton::_swinging).Required();
    t.Add("hidePosition", &ChristmasBellButton::_hidePosition);
    t.Add("shownPosition", &ChristmasBellButton::_shownPosition);
    t.Add("shownDuration", &ChristmasBellButton::_shownDuration);
    t.Add("hideDuration", &ChristmasBellButton::_hideDuration);
    t.Add("swingDegrees", &ChristmasBellButton::_swingDegrees);
    t.Add("swingSeconds", &ChristmasBellButton::_swingSeconds);
}

// The tween system may already be gone, so its existence is tested first. The swing is ended
// separately, through the reference that Swing keeps.
void ChristmasBellButton::StopTweens() {
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(Owner());
}

void ChristmasBellButton::Swing(bool on) {
    if (_swing) _swing->Kill();
    _swing.Reset();
    auto& bell = _swinging->GetTransform();
    // The bell starts at one extreme so that the tween covers the full arc: with the defaults it
    // goes from -12 to 12 degrees in 0.6 seconds and back in another 0.6, until killed. Switching
    // off sets it upright.
    bell.SetLocalEulerAngles({0, 0, on ? -_swingDegrees : 0});
    if (!on) return;
    _swing = engine::DoLocalRotate(bell, {0, 0, _swingDegrees}, _swingSeconds);
    _swing->SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

void ChristmasBellButton::SetClickable(bool clickable) {
    _isClickable = clickable;
    if (auto* collider = _collider2D.TryGet()) collider->SetEnabled(clickable);
}

void ChristmasBellButton::Show(std::function<void()> completion) {
    if (_isShown) return;
    _isShown = true;
    Owner().SetActive(true);
    // A bell caught while sinking also starts again from the hidden place, not from where it was.
    GetTransform().SetLocalPosition(_hidePosition);
    StopTweens();
    engine::Handle<ChristmasBellButton> self(this);
    auto rise = engine::DoMove(GetTransform(), _shownPosition, _shownDuration);
    rise->SetEase(engine::Ease::InOutSine);
    rise->OnComplete([self, completion = std::move(completion)] {
        // What the completion starts may end this tween, and its closure with it.
        auto bell = self;
        auto done = completion;
        // If the bell is gone the completion is dropped, unlike in Hide, where it runs regardless.
        if (!bell) return;
        bell->Swing(true);
        bell->SetClickable(true);
        if (done) done();
    });
}

void ChristmasBellButton::Hide(std::function<void()> completion) {
    _isShown = false;
    // An inactive bell has no way to sink, so the completion runs within this call.
    if (!Owner().ActiveSelf()) {
        if (completion) completion();
        return;
    }
    Swing(false);
    // Taps stop as the sinking starts, not when it ends.
    SetClickable(false);
    StopTweens();
    engine::Handle<ChristmasBellButton> self(this);
    auto sink = engine::DoMove(GetTransform(), _hidePosition, _hideDuration);
    sink->SetEase(engine::Ease::InOutSine);
    sink->OnComplete([self, completion = std::move(completion)] {
        // What the completion starts may end this tween, and its closure with it.
        auto bell = self;
        auto done = completion;
        if (bell) bell->Owner().SetActive(false);
        if (done) done();
    });
}

void ChristmasBellButton::Hide() {
    Swing(false);
    _isShown = false;
    SetClickable(false);
    StopTweens();
    Owner().SetActive(false);
    GetTransform().SetLocalPosition(_hidePosition);
}

void ChristmasParticleTask::Fields(engine::FieldTable<ChristmasParticleTask>& t) {
    t.Add("particleType", &ChristmasParticleTask::ParticleType).Required();
    t.Add("particleTemplate", &ChristmasParticleTask::ParticleTemplate).Required();
    t.Add("poolCapacity", &ChristmasParticleTask::PoolCapacity);
}

void ChristmasParticleSystem::Fields(engine::FieldTable<ChristmasParticleSystem>& t) {
    t.Add("particlesPool", &ChristmasParticleSystem::_particlesPool).Required();
    t.Add("particlePoolTasks", &ChristmasParticleSystem::_particlePoolTasks).Required();
}

void ChristmasParticleSystem::Initialize() {
    // The loop variable must stay a reference: the pool gets the address of the vector's own
    // element, and a copy would be gone after each turn.
    for (const auto& task : _particlePoolTasks) _particlesPool->AddGroupToPool(&task);
}

void ChristmasParticleSystem::PlayParticle(ChristmasParticleType type, glm::vec3 position, float delay,
                                           bool returnToPool, Reparent reparent, ParticleAction created,
                                           std::function<void()> started, std::function<void()> ended) {
    // With no delay the particle starts within this call. Otherwise the arguments travel in the
    // closure, and if the system is gone when the delay ends, none of the callbacks run.
    if (delay <= 0) return Play(type, position, returnToPool, reparent, created, started, std::move(ended));
    engine::Handle<ChristmasParticleSystem> self(this);
    foundation::FrameTaskExtensions::Run(foundation::CoroutineRunner::Invoke(
        delay, [self, type, position, returnToPool, reparent = std::move(reparent), created = std::move(created),
                started = std::move(started), ended = std::move(ended)]() mutable {
            if (self) self->Play(type, position, returnToPool, reparent, created, started, std::move(ended));
        }));
}

void ChristmasParticleSystem::Play(ChristmasParticleType type, glm::vec3 position, bool returnToPool,
                                   const Reparent& reparent, const ParticleAction& created,
                                   const std::function<void()>& started, std::function<void()> ended) {
    auto* particle = dynamic_cast<effects::PoolableParticle*>(_particlesPool->GetObjectFromPool(engine::EnumKey(type)));
    // With no particle to be had, created, started and ended are all skipped, so a caller can't
    // count on ended for every request.
    if (!particle) return;
    particle->Owner().SetActive(true);
    engine::Handle<effects::PoolableParticle> handle(particle);
    // The listener has to know its own id to remove itself, but Add returns the id only after the
    // closure is made. The shared cell bridges this: it is captured with 0 and filled in
    // afterwards.
    auto listener = std::make_shared<engine::ListenerId>(0);
    *listener = particle->OnReturnToPool().Add([handle, listener, ended = std::move(ended)](foundation::IPoolable*) {
        if (auto* back = handle.TryGet()) {
            // Pooled particles are used again, so a listener left behind would run this request's
            // ended at the next return too.
            back->OnReturnToPool().Remove(*listener);
            back->Owner().SetActive(false);
            back->GetTransform().SetPosition(glm::vec3(0));
        }
        if (ended) ended();
    });
    // The parent is asked for now, after any delay, so the particle appears where it currently is.
    // A null answer falls back to the given position.
    if (auto* parent = reparent ? reparent() : nullptr) {
        particle->Owner().SetParent(&parent->Owner(), false);
        particle->GetTransform().SetPosition(parent->Position());
    } else {
        particle->GetTransform().SetPosition(position);
    }
    // Runs when the particle is placed but not yet playing, so the caller can still adjust it;
    // started follows once it plays.
    if (created) created(*particle);
    particle->Play(returnToPool);
    if (started) started();
}

}  // namespace games::elf_workshop
