/*
 * Takes one egg from the top of its chute to its ending. EggsFactory places a pooled egg and calls
 * SetArguments, which undoes the last use and starts the delayed push; FixedStep then holds the
 * speed down while physics moves the body. The first contact with the floor or a bucket decides:
 * it sets _inOutcome, stops the body and starts a task that plays the ending and finishes in
 * ReturnToPool. InitializeItem has to record the authored poses before SetArguments first restores
 * them.
 */
#include "games/farm_adventures/barn_eggs.hpp"

#include "games/framework/game/held_sound.hpp"

#include "engine/core/random.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/held_sound.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace games::farm_adventures {

void Bucket::Fields(engine::FieldTable<Bucket>& t) {
    t.Add("bucketMainPart", &Bucket::_bucketMainPart).Required();
    t.Add("bucketGripPart", &Bucket::_bucketGripPart).Required();
    t.Add("bucketDarkerParts", &Bucket::_bucketDarkerParts);
    t.Add("eggsInBucket", &Bucket::_eggsInBucket);
}

void Bucket::SetColor(const FarmColorHolder& color) {
    for (auto& egg : _eggsInBucket) egg->SetColor(color.EggsColor);
    _bucketGripPart->SetColor(color.EggsColor);
    for (auto& part : _bucketDarkerParts) part->SetColor(color.BucketDarkColor);
    _bucketMainPart->SetColor(color.BucketLightColor);
}

// StartPosition and StartRotation are left out because DynamicEgg::InitializeItem fills them from
// the piece's body.
void EggPartsDataHolder::Fields(engine::FieldTable<EggPartsDataHolder>& t) {
    t.Add("sprite", &EggPartsDataHolder::Sprite).Required();
    t.Add("collider", &EggPartsDataHolder::Collider).Required();
    t.Add("body", &EggPartsDataHolder::Body).Required();
    t.Add("decoupleDirection", &EggPartsDataHolder::DecoupleDirection).Required();
}

void DynamicEgg::Fields(engine::FieldTable<DynamicEgg>& t) {
    t.Add("floorYPosition", &DynamicEgg::_floorYPosition);
    t.Add("floorLayer", &DynamicEgg::_floorLayer);
    t.Add("eggParts", &DynamicEgg::_eggParts);
    t.Add("eggShellParticles", &DynamicEgg::_eggShellParticles).Required();
    t.Add("smashedEgg", &DynamicEgg::_smashedEgg).Required();
    t.Add("smallChicken", &DynamicEgg::_smallChicken).Required();
    t.Add("polygonCollider2D", &DynamicEgg::_polygonCollider2D).Required();
    t.Add("rigidbody2D", &DynamicEgg::_rigidbody2D).Required();
}

void DynamicEgg::OnEnabled() {
    _polygonCollider2D->CollisionEntered.Add(this, &DynamicEgg::OnCollisionEntered);
    _polygonCollider2D->TriggerEntered.Add(this, &DynamicEgg::OnTriggerEntered);
}

void DynamicEgg::OnDisabled() {
    // The collider may be gone before the egg, hence TryGet. Removing both handlers keeps an egg
    // that is enabled again and again from handling one contact several times.
    if (auto* collider = _polygonCollider2D.TryGet()) {
        collider->CollisionEntered.RemoveAll(this);
        collider->TriggerEntered.RemoveAll(this);
    }
}

void DynamicEgg::InitializeItem() {
    for (auto& part : _eggParts) {
        const auto& pose = part.Body->GetTransform();
        part.StartPosition = glm::vec2(pose.LocalPosition());
        part.StartRotation = pose.LocalRotation();
    }
    // Only the size is kept, which frees the sign of x for the running direction: an authored
    // (-0.5, 0.5, 1) is stored as (0.5, 0.5, 1), and x becomes -0.5 for a run to the left.
    _chickScale = glm::abs(_smallChicken->GetTransform().LocalScale());
}

void DynamicEgg::SetArguments(const FarmColorHolder* color, bool isRight, float secondsToMove, float distance,
                              int direction, engine::Handle<core::audio::AudioController> audio) {
    if (!audio) throw std::invalid_argument("DynamicEgg: an egg needs the scene's audio controller");
    if (!color) throw std::invalid_argument("DynamicEgg: an egg needs a colour");
    _audioController = audio;
    _currentColor = color;
    _isColorRight = isRight;
    // A chute of 6 units in 3 seconds gives a cap of 2 units per second.
    _averageSpeed = distance / secondsToMove;
    for (auto& part : _eggParts) part.Sprite->SetColor(color->EggsColor);

    // What an earlier use left behind is undone from here on: the chick may have run off, the
    // shell pieces may be scattered or hidden, and a flight into the bucket shrinks the egg to
    // scale 0.
    _smallChicken->GetTransform().SetLocalPosition(glm::vec3(0));
    _smallChicken->SetActive(false);
    SetActiveEggParts(false);
    GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    GetTransform().SetLocalScale(glm::vec3(1));
    Owner().SetActive(true);
    _rigidbody2D->SetSimulated(true);
    _isCollided = false;
    _inOutcome = false;

    foundation::FrameTaskExtensions::Run(PushAsync(direction));
}

// Pushes at the left edge of the collider's bounding box, at a random height between its centre
// and top; a box from y = 1 to y = 3 gives heights from 2 to 3. Off the centre of mass, the push
// turns the egg as well as moving it. The torque of a horizontal force depends on the height
// alone, so the left edge serves both directions.
engine::Task<> DynamicEgg::PushAsync(int direction) {
    co_await engine::Delay(PushDelay);
    _rigidbody2D->SetSimulated(true);
    const engine::WorldShape shape = _polygonCollider2D->ComputeWorldShape();
    float minX = std::numeric_limits<float>::max(), minY = minX, maxY = std::numeric_limits<float>::lowest();
    for (const auto& part : shape.convexParts)
        for (const glm::vec2& point : part) {
            minX = std::min(minX, point.x);
            minY = std::min(minY, point.y);
            maxY = std::max(maxY, point.y);
        }
    // With no points the bounds still hold their starting extremes, so there is no place to push
    // at.
    if (shape.convexParts.empty()) co_return;
    const float centreY = (minY + maxY) / 2, extentY = (maxY - minY) / 2;
    const glm::vec2 point{minX, engine::Random::Shared().Range(centreY, std::nextafter(centreY + extentY, 1e9f))};
    _rigidbody2D->AddForceAtPosition({PushForce * static_cast<float>(direction), 0}, point);
}

void DynamicEgg::FixedStep(const engine::FrameTime&) {
    const glm::vec2 velocity = _rigidbody2D->Velocity();
    const float speed = glm::length(velocity);
    // Scaling keeps the direction: with a cap of 2, a velocity of (3, 4) has speed 5 and becomes
    // (1.2, 1.6). The fall is held down too, since the whole vector is scaled.
    if (speed > _averageSpeed && speed > 0) _rigidbody2D->SetVelocity(velocity * (_averageSpeed / speed));
}

// Switching off also restores each piece's pose and shows its sprite again, which the wrong-colour
// branch of BucketOutcomeAsync hides. Switching on leaves the poses alone, so the pieces part from
// where they lie.
void DynamicEgg::SetActiveEggParts(bool active) {
    for (auto& part : _eggParts) {
        part.Body->SetSimulated(active);
        part.Collider->SetEnabled(active);
        if (!active) {
            part.Sprite->Owner().SetActive(true);
            auto& pose = part.Body->GetTransform();
            pose.SetLocalPosition(glm::vec3(part.StartPosition, 0));
            pose.SetLocalRotation(part.StartRotation);
        }
    }
}

// The velocities are cleared so that the body starts from rest when SetArguments simulates it
// again.
void DynamicEgg::TurnOffRigidBody() {
    _rigidbody2D->SetVelocity(glm::vec2(0));
    _rigidbody2D->SetAngularVelocity(0);
    _rigidbody2D->SetSimulated(false);
}

engine::Ref<services::audio::IAudioStream> DynamicEgg::PlayEffect(FarmAdventuresAudioEnum key) const {
    return _audioController->PlaySound(engine::EnumKey(key), services::audio::AudioGroupType::Effects, false);
}

void DynamicEgg::OnCollisionEntered(engine::Collider& other) {
    if (_isCollided || _inOutcome || other.Owner().Layer() != _floorLayer) return;
    _isCollided = true;
    _inOutcome = true;
    TurnOffRigidBody();
    SetActiveEggParts(true);
    for (auto& part : _eggParts)
        part.Body->AddForce(glm::vec2(part.DecoupleDirection->GetTransform().Up()) * ShellPieceForce);
    foundation::FrameTaskExtensions::Run(FloorOutcomeAsync());
}

engine::Task<> DynamicEgg::FloorOutcomeAsync() {
    if (_isColorRight) {
        EggBroke.Raise();
        PlayEffect(FarmAdventuresAudioEnum::Raw_egg);
        auto& smashed = _smashedEgg->GetTransform();
        const glm::vec3 at = GetTransform().Position();
        smashed.SetPosition({at.x, _floorYPosition, at.z});
        smashed.SetRotation(glm::quat(1, 0, 0, 0));
        _smashedEgg->SetActive(true);
        co_await engine::Delay(SmashedEggSeconds);
        _smashedEgg->SetActive(false);
    } else {
        // A hatching egg raises no scoring event: letting a wrong colour fall is neither counted
        // nor a mistake.
        PlayEffect(FarmAdventuresAudioEnum::Chicken_Egg);
        auto& chick = _smallChicken->GetTransform();
        chick.SetRotation(glm::quat(1, 0, 0, 0));
        _smallChicken->SetActive(true);
        const float direction = engine::Random::Shared().Value() < 0.5f ? -1.0f : 1.0f;
        // Turned the way it runs, at the size its rig is drawn at.
        chick.SetLocalScale({_chickScale.x * direction, _chickScale.y, _chickScale.z});
        co_await engine::Delay(ChickStartDelay);
        _littleChickenSound = PlayEffect(FarmAdventuresAudioEnum::Chicken_Run);
        glm::vec3 end = chick.Position();
        // The run ends at world x = 15 or -15 wherever the chick starts, so with a fixed duration
        // its speed depends on where it hatched.
        end.x = ChickRunX * direction;
        co_await *engine::DoMove(chick, end, ChickRunSeconds);
    }
    ReturnToPool();
}

void DynamicEgg::OnTriggerEntered(engine::Collider& other) {
    if (_inOutcome) return;
    auto* bucket = other.Owner().GetComponent<Bucket>();
    if (!bucket) return;
    _inOutcome = true;
    TurnOffRigidBody();
    // The bucket's position is taken once, at the touch; the flight does not follow a bucket that
    // moves on.
    foundation::FrameTaskExtensions::Run(BucketOutcomeAsync(bucket->GetTransform().Position()));
}

engine::Task<> DynamicEgg::BucketOutcomeAsync(glm::vec3 bucketPosition) {
    if (_isColorRight) {
        PlayEffect(FarmAdventuresAudioEnum::Point_9);
        auto flight = engine::New<engine::Sequence>();
        flight->Append(engine::DoMove(GetTransform(), bucketPosition, FlightToBucketSeconds));
        flight->Join(engine::DoScale(GetTransform(), 0.0f, FlightToBucketSeconds));
        co_await *flight;
        // Raised after the flight, so the count rises when the egg has arrived; a wrong egg is
        // reported at the touch.
        EggCollected.Raise();
    } else {
        PlayEffect(FarmAdventuresAudioEnum::Mistake_3);
        WrongEggCollected.Raise();
        for (auto& part : _eggParts) part.Sprite->Owner().SetActive(false);
        _eggShellParticles->startColor = _currentColor->EggsColor;
        _eggShellParticles->Play();
        co_await engine::Delay(WrongEggInBucketSeconds);
    }
    ReturnToPool();
}

void DynamicEgg::ReturnToPool() {
    // BarnGamePart drops its handlers on EggReset, which therefore comes before the pool can hand
    // the egg out again.
    EggReset.Raise(this);
    _returnToPool.Raise(this);
}

void DynamicEgg::ResetPoolItem() {
    StopSound(_littleChickenSound, true);
    _littleChickenSound = {};
    _isCollided = false;
    _inOutcome = false;
    Owner().SetActive(false);
    TurnOffRigidBody();
    GetTransform().SetPosition(PoolPlace);
}

EggsFactory::EggsFactory(engine::SceneObject& eggTemplate, engine::SceneObject& parent,
                         engine::Handle<core::audio::AudioController> audio)
    : _itemsFactory(std::make_unique<foundation::PoolFactory>(eggTemplate, 0, parent)),
      _audioController(std::move(audio)) {}

DynamicEgg& EggsFactory::Create(float x, float y, const FarmColorHolder* color, bool isRight, float secondsToMove,
                                float distance, int direction) {
    auto& egg = dynamic_cast<DynamicEgg&>(_itemsFactory->GetFreeObject());
    // The place is set before SetArguments turns the object and its body on, so the egg does not
    // start from its former place.
    egg.GetTransform().SetPosition({x, y, 0});
    egg.SetArguments(color, isRight, secondsToMove, distance, direction, _audioController);
    return egg;
}

std::vector<DynamicEgg*> EggsFactory::GetAllEggs() const {
    std::vector<DynamicEgg*> eggs;
    for (auto* item : _itemsFactory->AllObjects()) eggs.push_back(dynamic_cast<DynamicEgg*>(item));
    return eggs;
}

}  // namespace games::farm_adventures
