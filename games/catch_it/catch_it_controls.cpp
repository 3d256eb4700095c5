/*
 * Runs a cancellable time-out, plays pooled particle effects and gives basket and character
 * skeletons the skin that belongs to a colour. A time-out and a delayed effect both wait in a
 * coroutine: the first then checks a shared flag to learn whether it still counts, while the
 * second takes its particle from the pool only after the wait. The pool groups have to be added
 * through Initialize before an effect is asked for. Both skeletons use one lookup from colour to
 * skin and differ in how they treat a colour without one.
 */
#include "games/catch_it/catch_it_controls.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <stdexcept>

namespace games::catch_it {

// Each start makes its own flag, shared by the timer and the waiting coroutine, so an older wait
// cannot pass for the newer one. After Start(a, 5) and, two seconds later, Start(b, 4), the first
// wait wakes at 5, finds its flag true and ends; b runs at 6.
void Timer::Start(std::function<void()> action, float seconds) {
    Dispose();
    _pending = std::make_shared<bool>(false);
    foundation::FrameTaskExtensions::Run(WaitAsync(_pending, std::move(action), seconds));
}

void Timer::Dispose() {
    // The wait is not interrupted: it sleeps on and reads the flag when it wakes, so the flag must
    // be set before the timer lets go of it.
    if (_pending) *_pending = true;
    _pending.reset();
}

engine::Task<> Timer::WaitAsync(std::shared_ptr<bool> cancelled, std::function<void()> action, float seconds) {
    co_await engine::Delay(seconds);
    if (*cancelled || _pending != cancelled) co_return;
    // Cleared before the call so that the action may start the timer again; clearing afterwards
    // would drop the new flag, and the new wait would then fail the comparison above.
    _pending.reset();
    action();
}

void CatchItParticleTask::Fields(engine::FieldTable<CatchItParticleTask>& t) {
    t.Add("particleType", &CatchItParticleTask::_particleType).Required();
    t.Add("particlePrefab", &CatchItParticleTask::_particlePrefab).Required();
    t.Add("poolCapacity", &CatchItParticleTask::_poolCapacity);
}

engine::SceneObject* CatchItParticleTask::ItemPrefab() const {
    auto* prefab = _particlePrefab.TryGet();
    return prefab ? &prefab->Owner() : nullptr;
}

void CatchItParticleSystem::Fields(engine::FieldTable<CatchItParticleSystem>& t) {
    t.Add("particlesPool", &CatchItParticleSystem::_particlesPool).Required();
    t.Add("particlePoolTasks", &CatchItParticleSystem::_particlePoolTasks);
}

void CatchItParticleSystem::Initialize() {
    // The loop variable must stay a reference: the pool is given the address of the vector's own
    // element, where a copy would be gone after its round.
    for (const auto& task : _particlePoolTasks) _particlesPool->AddGroupToPool(&task);
}

engine::Task<> CatchItParticleSystem::PlayParticleAsync(CatchItParticleType particleType, glm::vec3 particlePosition,
                                                        ParticlePlay play) {
    if (play.Delay > 0) co_await engine::Delay(play.Delay);
    auto* item = _particlesPool->GetObjectFromPool(engine::EnumKey(particleType));
    auto* particle = dynamic_cast<effects::PoolableParticle*>(item);
    // Ends before any callback is attached, so neither OnParticleStart nor OnParticleEnd runs for
    // an effect that found no particle.
    if (!particle) co_return;
    engine::Handle<effects::PoolableParticle> handle(particle);
    // Back under its group when it returns, so that nothing it was attached to takes it along.
    engine::Handle<engine::SceneObject> home(particle->Owner().Parent());
    particle->Owner().SetActive(true);
    auto onEnd = play.OnParticleEnd;
    // The id is known only once Add returns, yet the callback needs it to remove itself, so it is
    // shared through a pointer. Without that removal a reused particle would also run the
    // callbacks of its earlier plays.
    auto listener = std::make_shared<engine::ListenerId>(0);
    *listener = particle->OnReturnToPool().Add(particle, [handle, home, onEnd, listener](foundation::IPoolable*) {
        if (handle) {
            handle->Owner().SetActive(false);
            handle->Owner().SetParent(home.TryGet(), true);
            handle->GetTransform().SetPosition(glm::vec3(0));
            handle->OnReturnToPool().Remove(*listener);
        }
        // Outside the check above, so the caller hears of the end even when the particle itself is
        // gone.
        if (onEnd) onEnd();
    });
    // Asked only now, after the delay, so the parent is the one current at play time. When it
    // gives null, the particle stays under its group and particlePosition is not used.
    if (play.ReParentAct) {
        if (auto* parent = play.ReParentAct()) {
            particle->Owner().SetParent(&parent->Owner(), true);
            particle->GetTransform().SetPosition(parent->Position());
        }
    } else {
        particle->GetTransform().SetPosition(particlePosition);
    }
    if (play.OnCreate) play.OnCreate(*particle);
    particle->Play(play.OnReturnToPool);
    if (play.OnParticleStart) play.OnParticleStart();
}

namespace {

// Serves both skeleton classes, which name their skin fields alike. The pointer leads into the
// control itself, and null leaves the choice to the caller: the basket falls back to blue, the
// character throws.
template <class Control>
const std::string* SkinOf(const Control& control, ColorType color) {
    switch (color) {
        case ColorType::Blue:
            return &control._blueSkinName;
        case ColorType::Green:
            return &control._greenSkinName;
        case ColorType::Orange:
            return &control._orangeSkinName;
        case ColorType::Pink:
            return &control._pinkSkinName;
        case ColorType::Purple:
            return &control._purpleSkinName;
        case ColorType::Red:
            return &control._redSkinName;
        case ColorType::Yellow:
            return &control._yellowSkinName;
        default:
            return nullptr;
    }
}

template <class Control>
void AddSkins(engine::FieldTable<Control>& t) {
    t.Add("blueSkinName", &Control::_blueSkinName).Required();
    t.Add("greenSkinName", &Control::_greenSkinName).Required();
    t.Add("orangeSkinName", &Control::_orangeSkinName).Required();
    t.Add("pinkSkinName", &Control::_pinkSkinName).Required();
    t.Add("purpleSkinName", &Control::_purpleSkinName).Required();
    t.Add("redSkinName", &Control::_redSkinName).Required();
    t.Add("yellowSkinName", &Control::_yellowSkinName).Required();
}

}  // namespace

void SpineBasketControl::Fields(engine::FieldTable<SpineBasketControl>& t) {
    t.Inherit<mascot::BaseSpineObjectControl>();
    t.Add("OpenName", &SpineBasketControl::OpenName).Required();
    t.Add("CloseName", &SpineBasketControl::CloseName).Required();
    t.Add("TapName", &SpineBasketControl::TapName).Required();
    t.Add("ActionName", &SpineBasketControl::ActionName).Required();
    AddSkins(t);
}

const std::string& SpineBasketControl::SkinName(ColorType color) const {
    const std::string* skin = SkinOf(*this, color);
    return skin ? *skin : _blueSkinName;
}

void SpineBasketControl::SetSkin(ColorType color) { BaseSpineObjectControl::SetSkin(SkinName(color)); }

void SpinePlayableCharacterControl::Fields(engine::FieldTable<SpinePlayableCharacterControl>& t) {
    t.Inherit<mascot::BaseSpineObjectControl>();
    t.Add("CorrectAnimationName", &SpinePlayableCharacterControl::CorrectAnimationName).Required();
    t.Add("InCorrectAnimationName", &SpinePlayableCharacterControl::InCorrectAnimationName).Required();
    t.Add("HoldingAnimationName", &SpinePlayableCharacterControl::HoldingAnimationName).Required();
    t.Add("RunAnimationName", &SpinePlayableCharacterControl::RunAnimationName).Required();
    t.Add("JumpAnimationName", &SpinePlayableCharacterControl::JumpAnimationName);
    t.Add("TapAnimationName", &SpinePlayableCharacterControl::TapAnimationName);
    AddSkins(t);
    t.Add("StartJumpEventName", &SpinePlayableCharacterControl::StartJumpEventName);
    t.Add("EndJumpEventName", &SpinePlayableCharacterControl::EndJumpEventName);
}

// The parameter type needs its namespace because the class has a method called ColorType, which
// hides the enum's name here.
void SpinePlayableCharacterControl::SetSkin(catch_it::ColorType colorType) {
    _colorType = colorType;
    const std::string* skin = SkinOf(*this, colorType);
    if (!skin) throw std::out_of_range("colorType");
    BaseSpineObjectControl::SetSkin(*skin);
}

}  // namespace games::catch_it
