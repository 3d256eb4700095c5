/*
 * Runs three scene effects, each as a static coroutine holding a shared pointer to its effect, so
 * that the effect outlives its waits. The two animated ones build a sequence, keep it in a member
 * for Stop to kill, and await it. The snow man needs Initialize before a play: the poses recorded
 * there are the targets of its rebuilding half, and without them that half is empty. The swimming
 * switch builds no sequence; it finds an interface among the parent's components and calls it
 * once.
 */
#include "games/elements/fun/game_fun_effects.hpp"

#include "engine/container/container.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "games/framework/game/held_sound.hpp"

#include <cmath>
#include <stdexcept>

namespace games::fun {

namespace {

using services::audio::AudioGroupType;

// Turns a tween into a task, the form BoundToBoth takes. The tween is passed by value, so the
// coroutine holds its own reference while it waits.
engine::Task<> AwaitTween(engine::Ref<engine::Tween> tween) { co_await tween; }

// An unset key and a key named "None" both mean silence.
bool IsSoundKey(const engine::EnumKey& key) { return key.IsSet() && key.Name() != "None"; }

}  // namespace

void SnowManElements::Fields(engine::FieldTable<SnowManElements>& t) {
    t.Add("transform", &SnowManElements::Transform).Required();
    t.Add("scalar", &SnowManElements::Scalar);
    t.Add("rotationAngle", &SnowManElements::RotationAngle);
    t.Add("dropPositions", &SnowManElements::DropPositions);
}

void SnowManFunEffect::Fields(engine::FieldTable<SnowManFunEffect>& t) {
    t.Add("duration", &SnowManFunEffect::Duration);
    t.Add("elements", &SnowManFunEffect::Elements);
    t.Add("useAudio", &SnowManFunEffect::UseAudio);
    t.Add("dropElementAudioKey", &SnowManFunEffect::DropElementAudioKey);
    t.Add("shakeDuration", &SnowManFunEffect::ShakeDuration);
    t.Add("strength", &SnowManFunEffect::Strength);
    t.Add("vibrato", &SnowManFunEffect::Vibrato);
    t.Add("randomness", &SnowManFunEffect::Randomness);
    t.Add("assembleDuration", &SnowManFunEffect::AssembleDuration);
    t.Add("assembleElementAudioKey", &SnowManFunEffect::AssembleElementAudioKey);
    t.Add("delayToAssembleElement", &SnowManFunEffect::DelayToAssembleElement);
    t.Add("delayToAssembleSnowMan", &SnowManFunEffect::DelayToAssembleSnowMan);
}

void SnowManFunEffect::Construct(std::shared_ptr<services::audio::IAudioController> audioController) {
    _audioController = std::move(audioController);
}

void SnowManFunEffect::InjectFrom(engine::Container& container) { container.Inject(*this); }

void SnowManFunEffect::PlayKey(const engine::EnumKey& key) const {
    if (_audioController && IsSoundKey(key)) _audioController->PlaySound(key, AudioGroupType::Effects, false);
}

// Starts afresh on each call and records the pose the parts have at that moment, so call it while
// the snow man stands whole.
void SnowManFunEffect::Initialize() {
    _transformData.clear();
    for (const auto& element : Elements) {
        auto& part = *element.Transform;
        // A part listed twice would get two sets of tweens pulling at one transform.
        for (const auto& [recorded, _] : _transformData)
            if (recorded.TryGet() == &part)
                throw std::invalid_argument("the snow man lists its part " + part.Name() + " twice");
        auto& transform = part.GetTransform();
        _transformData.emplace_back(
            element.Transform,
            ElementsTransformData{transform.EulerAngles(), transform.Position(), transform.LocalScale()});
    }
}

engine::Ref<engine::Sequence> SnowManFunEffect::DisassembleSnowMan() {
    auto sequence = engine::New<engine::Sequence>();
    // The key is copied and UseAudio is read now, so changing either field later does not alter a
    // sequence already built.
    if (UseAudio) sequence->AppendCallback([this, key = DropElementAudioKey] { PlayKey(key); });
    for (const auto& element : Elements) {
        if (element.DropPositions.empty())
            throw std::invalid_argument("the snow man's part " + element.Transform->Name() + " has no place to land");
        auto& transform = element.Transform->GetTransform();
        const glm::vec3 landing = foundation::ListExtensions::Random(element.DropPositions)->GetTransform().Position();
        // Spreads the tilt to both sides: with a RotationAngle of 30, a draw of 0.25 gives (0.5 -
        // 1) * 30 = -15 degrees and a draw of 0.75 gives 15.
        const float tilt = (2 * foundation::PelloRandom::Range01() - 1) * element.RotationAngle;
        auto part = engine::New<engine::Sequence>();
        part->Append(engine::DoMove(transform, landing, Duration));
        part->Join(engine::DoScale(transform, transform.LocalScale() * element.Scalar, Duration));
        part->Join(engine::DoRotate(transform, {0, 0, tilt}, Duration, engine::RotateMode::Shortest));
        sequence->Join(part);
    }
    return sequence;
}

// The targets come from the recorded poses, not the live transforms, so this half can be built
// before the parts have fallen.
engine::Ref<engine::Sequence> SnowManFunEffect::AssembleSnowMan() {
    auto sequence = engine::New<engine::Sequence>();
    for (const auto& [handle, rest] : _transformData) {
        auto* part = handle.TryGet();
        // A part destroyed since Initialize is passed over together with its delay; the others
        // still go home.
        if (part == nullptr) continue;
        auto& transform = part->GetTransform();
        auto steps = engine::New<engine::Sequence>();
        // The shake comes first and the three tweens home run together after it: 0.3 + 0.5 = 0.8 s
        // a part with the default durations.
        steps->Append(engine::DoShakePosition(transform, glm::vec3(Strength), ShakeDuration, Vibrato, Randomness));
        steps->Append(engine::DoMove(transform, rest.Position, AssembleDuration));
        steps->Join(engine::DoRotate(transform, rest.Rotation, AssembleDuration, engine::RotateMode::Shortest));
        steps->Join(engine::DoScale(transform, rest.Scale, AssembleDuration));
        if (UseAudio) steps->AppendCallback([this, key = AssembleElementAudioKey] { PlayKey(key); });
        sequence->Join(steps);
        sequence->AppendInterval(DelayToAssembleElement);
    }
    return sequence;
}

engine::Task<> SnowManFunEffect::PlayAsync() { return Play(Self<SnowManFunEffect>()); }

engine::Task<> SnowManFunEffect::Play(std::shared_ptr<SnowManFunEffect> self) {
    // Awaited before the sequence is built, so the fall is worked out from the pose the parts have
    // afterwards.
    co_await self->BaseFunEffect::PlayAsync();
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(self->DisassembleSnowMan());
    sequence->AppendInterval(self->DelayToAssembleSnowMan);
    sequence->Append(self->AssembleSnowMan());
    // Stored before the wait, because Stop reaches the sequence only through this member.
    self->_sequence = sequence;
    co_await self->BoundToBoth(AwaitTween(sequence));
}

void SnowManFunEffect::Stop() {
    BaseFunEffect::Stop();
    if (_sequence) foundation::TweenExtensions::KillIfPlaying(engine::Ref<engine::Tween>(_sequence), false);
}

void PufferFishFlyingEffect::Fields(engine::FieldTable<PufferFishFlyingEffect>& t) {
    t.Add("pufferFish", &PufferFishFlyingEffect::PufferFish).Required();
    t.Add("pointsToMove", &PufferFishFlyingEffect::PointsToMove);
    t.Add("pufferFishFlySound", &PufferFishFlyingEffect::PufferFishFlySound);
}

void PufferFishFlyingEffect::Construct(std::shared_ptr<services::audio::IAudioController> audioController) {
    _audioController = std::move(audioController);
}

void PufferFishFlyingEffect::InjectFrom(engine::Container& container) { container.Inject(*this); }

engine::Task<> PufferFishFlyingEffect::PlayAsync() { return Play(Self<PufferFishFlyingEffect>()); }

engine::Task<> PufferFishFlyingEffect::Play(std::shared_ptr<PufferFishFlyingEffect> self) {
    if (self->PointsToMove.empty()) throw std::invalid_argument("the puffer fish has no points to fly through");
    engine::Ref<services::audio::IAudioStream> sound;
    if (self->_audioController && IsSoundKey(self->PufferFishFlySound)) {
        sound = self->_audioController->PlaySound(self->PufferFishFlySound, AudioGroupType::Effects, false);
        // A sound the scene lacks gives an empty stream: nothing to loop or stop.
        if (sound && !sound->IsValid()) sound = {};
        if (sound) sound->SetLoop(true);
    }
    auto& fish = self->PufferFish->GetTransform();
    // The callbacks and the code after the wait use this handle, since the fish may be destroyed
    // in flight; the reference above serves only for building.
    engine::Handle<engine::SceneObject> handle = self->PufferFish;
    // Only the two ends of the list count. With a single point they coincide and the second leg
    // lasts 0 s.
    const glm::vec3 first(self->PointsToMove.front(), 0);
    const glm::vec3 last(self->PointsToMove.back(), 0);
    const glm::vec3 origin(0);
    // Makes a callback that reads the fish's position when the leg starts, not when the sequence
    // is built. For a level step to the right atan2 gives 0, so the fish turns to 180 degrees
    // about y; to the left it gives 180, so 360, the same as no turn.
    auto face = [handle](glm::vec3 target) {
        return [handle, target] {
            auto* live = handle.TryGet();
            if (live == nullptr) return;
            const glm::vec3 step = target - live->GetTransform().Position();
            const float angle = glm::degrees(std::atan2(step.y, step.x));
            live->GetTransform().SetEulerAngles({0, angle + 180, 0});
        };
    };
    // Each leg turns the fish as it starts: a callback at the leg's start time.
    auto sequence = engine::New<engine::Sequence>();
    // This leg starts wherever the fish is, so it is given a speed. The later legs join known
    // points and get a duration: from (-6, 0) to (6, 0) it is 12 / 12 = 1 s.
    auto toFirst = foundation::TweenExtensions::DoMoveWithSpeed(fish, first, Speed);
    toFirst->SetEase(engine::Ease::OutSine);
    sequence->AppendCallback(face(first));
    sequence->Append(toFirst);
    auto toLast = engine::DoMove(fish, last, glm::distance(first, last) / Speed);
    toLast->SetEase(engine::Ease::OutSine);
    sequence->AppendCallback(face(last));
    sequence->Append(toLast);
    // The parent goes to the origin under the fish, which stays where it is in the world and then
    // flies home to it: no jump by the parent's offset.
    sequence->AppendCallback([handle, origin] {
        auto* live = handle.TryGet();
        auto* parent = live != nullptr ? live->Parent() : nullptr;
        if (parent == nullptr) return;
        // Must be read before the parent moves. With the parent at (5, 0) and the fish at (8, 2),
        // the parent's move carries the fish to (3, 2), and the saved position puts it back at (8,
        // 2).
        const glm::vec3 keep = live->GetTransform().Position();
        parent->GetTransform().SetPosition(origin);
        live->GetTransform().SetPosition(keep);
    });
    auto home = engine::DoMove(fish, origin, glm::distance(last, origin) / Speed);
    home->SetEase(engine::Ease::OutSine);
    sequence->AppendCallback(face(origin));
    sequence->Append(home);
    self->_animationSequence = sequence;
    co_await AwaitTween(sequence);
    // The sound was set to loop, so it has to be ended here; a flight killed by Stop passes here
    // too.
    StopSound(sound);
    // The quaternion takes w first, so this is the identity and undoes the last leg's turn.
    if (auto* live = handle.TryGet()) live->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
}

void PufferFishFlyingEffect::Stop() {
    BaseFunEffect::Stop();
    if (_animationSequence)
        foundation::TweenExtensions::KillIfPlaying(engine::Ref<engine::Tween>(_animationSequence), false);
}

void SetFunUnitMovementEffect::Fields(engine::FieldTable<SetFunUnitMovementEffect>& t) {
    t.Add("sceneObject", &SetFunUnitMovementEffect::SceneObject).Required();
    t.Add("isMovementEnabled", &SetFunUnitMovementEffect::IsMovementEnabled);
}

engine::Task<> SetFunUnitMovementEffect::PlayAsync() { return Play(Self<SetFunUnitMovementEffect>()); }

engine::Task<> SetFunUnitMovementEffect::Play(std::shared_ptr<SetFunUnitMovementEffect> self) {
    // Comes before the base effect is awaited, so swimming changes without waiting for it; if
    // Switch throws, the base effect is not played.
    self->Switch();
    co_await self->BaseFunEffect::PlayAsync();
}

void SetFunUnitMovementEffect::Switch() {
    IFunUnitMovement* unit = nullptr;
    // The interface is not a Component, so a run-time cast looks for it and the first match wins.
    // The cast gives null for the others, so a missing parent and a parent without the interface
    // end in the same exception.
    if (auto* parent = SceneObject->Parent())
        for (auto* component : parent->GetComponents<engine::Component>())
            if ((unit = dynamic_cast<IFunUnitMovement*>(component)) != nullptr) break;
    if (unit == nullptr)
        throw std::invalid_argument("the parent of " + SceneObject->Name() + " has no swimming fish to switch");
    if (IsMovementEnabled)
        unit->TurnOnUnitMovement();
    else
        unit->TurnOffUnitMovement();
}

}  // namespace games::fun
