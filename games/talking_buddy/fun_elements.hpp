#pragma once
// The talking buddy's fun elements: the butterfly that spirals in, on and out at taps, and the
// bubbles that float down and pop, handed out by their factory from a pool that grows on demand.

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/cancellation.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/framework/scene/game_services.hpp"
#include "ui/tools/motion_views.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games::talking_buddy {

class ButterflyFunItem final : public fun::BaseFunItem {
public:
    static constexpr float SpiralRadius = 1.5f;
    static constexpr float FirstStepSeconds = 0.2f;
    static constexpr int FlightsOnScene = 3;
    static constexpr const char* FlyAnimation = "animation";
    static constexpr const char* IdleAnimation = "idle";

    static void Fields(engine::FieldTable<ButterflyFunItem>& t);

    void Initialize(std::shared_ptr<IVibration> vibration) { _vibration = std::move(vibration); }
    // The butterfly button: flies in when it is off the scene; on it, the count starts again.
    void Activate() override;
    // A tap, or the button bringing it in: the next flight.
    void Act() override;
    void Reset() override {}

    bool OnScene() const noexcept { return _onScene; }
    bool IsFlying() const noexcept { return _flying; }
    int FlyCount() const noexcept { return _flyCount; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Task<> SpiralMovementAsync(engine::CancellationToken token);
    engine::SceneObject* NextPoint(std::optional<foundation::RandomList<engine::SceneObject*>>& list,
                                   const std::vector<engine::Handle<engine::SceneObject>>& points);
    void PlayLooping(const char* animation);

    engine::Handle<engine::SkeletonAnimation> _spine;
    std::vector<engine::Handle<engine::SceneObject>> _pointsToMove;
    std::vector<engine::Handle<engine::SceneObject>> _startPoints;
    float _speedToMove = 4;
    int _minLoops = 3;
    int _maxLoops = 6;

    std::optional<foundation::RandomList<engine::SceneObject*>> _randomPointsToMove;
    std::optional<foundation::RandomList<engine::SceneObject*>> _randomStartPoints;
    bool _onScene = false;
    bool _flying = false;
    int _flyCount = 0;
    std::optional<engine::CancellationSource> _flight;
    std::shared_ptr<IVibration> _vibration;
};

class BubbleFunItem final : public fun::BaseFunItem, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<BubbleFunItem>& t);

    void Initialize(services::audio::IAudioController* audio, std::shared_ptr<IVibration> vibration);
    // Draws its wobble and speed, and shows it at a random size, falling.
    void Activate() override;
    // A tap, or falling below the release height: it pops with its sound (a tap also vibrates).
    void Act() override;
    // Hidden, its first picture back, and back in the pool.
    void Reset() override;

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override { Owner().SetActive(true); }
    void ResetPoolItem() override;

    bool IsFalling() const;
    bool SelfDestroyed() const noexcept { return _selfDestroyed; }
    float YPositionToRelease = -4.5f;

protected:
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;

private:
    void Hide();
    engine::Task<> PopAsync();

    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    engine::Handle<ui::tools::SpriteRendererFrameAnimation> _spriteRendererFrameAnimation;
    float _minSize = 0.6f, _maxSize = 1.1f;
    float _minMovementSpeed = 0.8f, _maxMovementSpeed = 1.6f;
    float _frequencyMin = 1, _frequencyMax = 3;
    float _amplitudeMin = 0.002f, _amplitudeMax = 0.01f;

    std::string _startPicture;
    engine::Ref<engine::Sprite> _startSprite;
    services::audio::IAudioController* _audio = nullptr;
    std::shared_ptr<IVibration> _vibration;
    float _currentFrequency = 1, _currentAmplitude = 0, _currentMovementSpeed = 1;
    bool _selfDestroyed = false;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// Bubbles from a pool of copies of the scene's bubble; the pool starts empty.
class BubblesFactory final {
public:
    BubblesFactory(engine::SceneObject& bubbleTemplate, engine::SceneObject& parent,
                   services::audio::IAudioController* audio, std::shared_ptr<IVibration> vibration);

    // A bubble at (x, y, 0), given the factory's services; null when the pool gave something else.
    BubbleFunItem* Create(glm::vec2 position);
    // Every bubble made so far hides at once, without its pop.
    void ReturnAllBubblesToPool();
    std::vector<BubbleFunItem*> Bubbles() const;

private:
    foundation::PoolFactory _itemsFactory;
    services::audio::IAudioController* _audio;
    std::shared_ptr<IVibration> _vibration;
};

}  // namespace games::talking_buddy
