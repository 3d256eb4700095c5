#pragma once
// The barn's eggs: pooled objects with a body of their own, pushed down their chute at a capped
// speed. An egg that falls into Tibo's bucket flies in (the bucket's colour) or bursts into shell
// pieces (another colour); one that hits the floor breaks (the bucket's colour) or hatches a chick
// that runs off. Every outcome ends with the egg reporting itself done and going back to its pool.
// What an egg waits for belongs to the game's task scope: leaving the game ends every outcome where
// it stands, and nothing of a destroyed egg is touched afterwards.

#include "core/audio/audio_controller.hpp"
#include "engine/core/event.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/pools/pools.hpp"
#include "games/farm_adventures/farm_adventures_data.hpp"
#include "games/farm_adventures/farm_adventures_enums.hpp"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace games::farm_adventures {

// The bucket Tibo carries: its grip and the eggs drawn in it take the eggs' colour.
class Bucket final : public engine::Component {
public:
    static void Fields(engine::FieldTable<Bucket>& t);
    void SetColor(const FarmColorHolder& color);

    // Authored.
    engine::Handle<engine::SpriteRenderer> _bucketMainPart;
    engine::Handle<engine::SpriteRenderer> _bucketGripPart;
    std::vector<engine::Handle<engine::SpriteRenderer>> _bucketDarkerParts;
    std::vector<engine::Handle<engine::SpriteRenderer>> _eggsInBucket;
};

// One piece of an egg's shell, lying still in the egg until it breaks.
struct EggPartsDataHolder {
    engine::Handle<engine::SpriteRenderer> Sprite;
    engine::Handle<engine::Collider> Collider;
    engine::Handle<engine::Rigidbody2D> Body;
    // Its up vector is where the piece flies off to.
    engine::Handle<engine::SceneObject> DecoupleDirection;
    glm::vec2 StartPosition{0};
    glm::quat StartRotation{1, 0, 0, 0};
    static void Fields(engine::FieldTable<EggPartsDataHolder>& t);
};

class DynamicEgg final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<DynamicEgg>& t);

    static constexpr float PushDelay = 0.2f;
    static constexpr float PushForce = 50;
    static constexpr float ShellPieceForce = 10;
    static constexpr float FlightToBucketSeconds = 0.25f;
    static constexpr float SmashedEggSeconds = 3;
    static constexpr float WrongEggInBucketSeconds = 1.5f;
    static constexpr float ChickStartDelay = 0.25f;
    static constexpr float ChickRunSeconds = 3.5f;
    static constexpr float ChickRunX = 15;
    // Where an egg back in the pool waits, out of sight.
    static constexpr glm::vec3 PoolPlace{-100, 0, 0};

    // `direction` is +1 for a chute running to the right, -1 to the left. The speed is capped at
    // `distance` / `secondsToMove`. Throws std::invalid_argument without an audio controller.
    void SetArguments(const FarmColorHolder* color, bool isRight, float secondsToMove, float distance, int direction,
                      engine::Handle<core::audio::AudioController> audio);

    bool IsColorRight() const noexcept { return _isColorRight; }
    const FarmColorHolder* Color() const noexcept { return _currentColor; }
    float SpeedCap() const noexcept { return _averageSpeed; }
    engine::Rigidbody2D& Body() const { return *_rigidbody2D; }

    // A right egg reached the bucket; a wrong egg did; a right egg hit the floor.
    engine::Event<> EggCollected;
    engine::Event<> WrongEggCollected;
    engine::Event<> EggBroke;
    // Just before the egg goes back to the pool.
    engine::Event<DynamicEgg*> EggReset;

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _returnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;

    // Authored: the floor's height and layer, the shell pieces, the burst of a wrong egg in the
    // bucket, the broken egg, the chick, and the egg's own collider and body.
    float _floorYPosition = -5.1f;
    int _floorLayer = 8;
    std::vector<EggPartsDataHolder> _eggParts;
    engine::Handle<engine::ParticleSystem> _eggShellParticles;
    engine::Handle<engine::SceneObject> _smashedEgg;
    engine::Handle<engine::SceneObject> _smallChicken;
    engine::Handle<engine::Collider> _polygonCollider2D;
    engine::Handle<engine::Rigidbody2D> _rigidbody2D;

protected:
    void OnEnabled() override;
    void FixedStep(const engine::FrameTime& time) override;
    void OnDisabled() override;

private:
    void SetActiveEggParts(bool active);
    void TurnOffRigidBody();
    void OnCollisionEntered(engine::Collider& other);
    void OnTriggerEntered(engine::Collider& other);
    engine::Ref<services::audio::IAudioStream> PlayEffect(FarmAdventuresAudioEnum key) const;
    engine::Task<> PushAsync(int direction);
    engine::Task<> FloorOutcomeAsync();
    engine::Task<> BucketOutcomeAsync(glm::vec3 bucketPosition);
    void ReturnToPool();

    engine::Handle<core::audio::AudioController> _audioController;
    float _averageSpeed = 0;
    bool _isCollided = false;
    bool _isColorRight = false;
    bool _inOutcome = false;
    const FarmColorHolder* _currentColor = nullptr;
    glm::vec3 _chickScale{1};  // the chick's authored scale
    engine::Ref<services::audio::IAudioStream> _littleChickenSound;
    engine::Event<foundation::IPoolable*> _returnToPool;
};

// The pool of the barn's eggs: made on demand under one parent, never shrinking.
class EggsFactory final {
public:
    EggsFactory(engine::SceneObject& eggTemplate, engine::SceneObject& parent,
                engine::Handle<core::audio::AudioController> audio);

    // A set-up egg at (x, y), on its way down its chute.
    DynamicEgg& Create(float x, float y, const FarmColorHolder* color, bool isRight, float secondsToMove,
                       float distance, int direction);
    // Every egg the pool has made, in use or free.
    std::vector<DynamicEgg*> GetAllEggs() const;
    foundation::PoolFactory& PoolFactory() noexcept { return *_itemsFactory; }

private:
    std::unique_ptr<foundation::PoolFactory> _itemsFactory;
    engine::Handle<core::audio::AudioController> _audioController;
};

}  // namespace games::farm_adventures
