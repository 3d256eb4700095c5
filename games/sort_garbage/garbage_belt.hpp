#pragma once
// The conveyor belt and what rides on it: the belt's moving places and stripes, the garbage pieces,
// the pool that makes and takes them back, and the touches that pick a piece up and drop it.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/sort_garbage/sort_garbage_enums.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace games::sort_garbage {

class PresentBoxBehaviour;

// A place of the belt: free, or holding its piece (riding on it, or held and closing elsewhere).
struct HolderPointData {
    bool IsOccupied = false;
    bool IsAttached = false;
    engine::Handle<engine::SceneObject> Transform;
    engine::Handle<engine::SceneObject> AttachedItem;
    void Reset() {
        IsOccupied = false;
        IsAttached = false;
        AttachedItem = {};
    }
};

class ConveyorBehaviour final : public engine::Component {
public:
    static constexpr int MaxSpeedLevel = 3;
    static constexpr float SpeedStep = 1.5f;
    static constexpr int StartSpeedLevel = 2;
    static constexpr float TutorialShift = 25;

    static void Fields(engine::FieldTable<ConveyorBehaviour>& t);

    void SetEnabledMovement(bool enabled) noexcept { _movementEnabled = enabled; }
    bool IsMovementEnabled() const noexcept { return _movementEnabled; }
    void IncreaseSpeed();
    void DecreaseSpeed();
    int SpeedLevel() const noexcept { return _currentSpeedLevel; }
    float Speed() const noexcept { return _currentSpeed; }

    // Makes n places, the first at the belt's entry and the others one spacing apart upstream.
    void GenerateHolderPoints(int count);
    // Onto the first place that is free or whose piece has left it.
    void AttachItemToPoint(engine::SceneObject& item);
    // The piece leaves its place, which stays its own.
    void DetachItemFromHolder(engine::SceneObject& item);
    // The piece leaves its place, which is free again.
    void DetachItemFromPoint(engine::SceneObject& item);
    // Every place moves 25 units on, so the first-launch tutorial starts on a still belt with its first
    // pieces in view.
    void MoveHolderPointForTutorial();
    void Reset();
    // Moves the belt by one frame of the given length.
    void Step(float seconds);

    const std::vector<HolderPointData>& Points() const noexcept { return _holderPointsData; }
    engine::Event<>& FreePointMovedOnStart() noexcept { return _freePointMovedOnStart; }
    engine::Event<engine::SceneObject*>& OccupiedPointMovedOnStart() noexcept { return _occupiedPointMovedOnStart; }

protected:
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;

private:
    HolderPointData* PointOf(const engine::SceneObject& item);

    std::vector<HolderPointData> _holderPointsData;
    std::vector<engine::Handle<engine::SceneObject>> _lines;
    engine::Handle<engine::SceneObject> _startPoint;
    engine::Handle<engine::SceneObject> _endPoint;
    engine::Handle<engine::SceneObject> _perspectivePoint;
    engine::Handle<engine::SceneObject> _conveyorMiddlePoint;
    float _defaultSpeed = 5;
    float _currentSpeed = 5;
    int _currentSpeedLevel = StartSpeedLevel;
    bool _movementEnabled = false;
    int _currentHoldersAmount = 0;
    engine::Event<> _freePointMovedOnStart;
    engine::Event<engine::SceneObject*> _occupiedPointMovedOnStart;
};

class GarbageItem final : public engine::Component, public foundation::IPoolable {
public:
    static constexpr int HigherSortingOrder = 150;
    static constexpr float ShakeSeconds = 0.5f;
    static constexpr float ShrinkSeconds = 0.5f;
    static constexpr float AfterShrinkSeconds = 0.5f;

    static void Fields(engine::FieldTable<GarbageItem>& t);

    // The piece's picture is read ahead on the decoder threads and shown once decoded: a piece
    // comes onto the belt upstream, out of sight, and shows its picture before it comes into view.
    // It is let go when the piece goes back to the pool.
    void Initialize(engine::LazyAssetRef<engine::Sprite> picture, MaterialType type, engine::Handle<GamePartHost> game);
    // Shows the picture now, waiting for its decoding if it is not done (a piece made in view).
    void ShowPicture();
    // The key of the picture the piece shows, or will once decoded; empty in the pool.
    const std::string& Picture() const noexcept { return _picture.Name(); }
    bool ShowsPicture() const { return _spriteRenderer->sprite.Raw() != nullptr; }
    MaterialType Material() const noexcept { return _materialType; }
    void SetHigherSortingLayer();
    void SetDefaultSortingLayer();
    void SetActiveCollider(bool active);
    bool IsColliderActive() const;
    // The burst of a wrongly dropped piece; `done` runs once it has shrunk away.
    void PlayHideAnimation(std::function<void()> done);
    // Out of play: in the pool, hidden.
    bool IsFree() const noexcept { return _free; }

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    void ResetPoolItem() override;
    void MarkTaken() noexcept { _free = false; }

protected:
    void OnCreated() override;

private:
    void PlayEffect(SortGarbageAudioEnum key);
    engine::Task<> ShowPictureOnceDecodedAsync(uint64_t picture);
    // The shown picture goes with the renderer's hold on it; one only read ahead, with its read.
    void LetPictureGo();

    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    engine::Handle<engine::ParticleSystem> _explosionParticles;
    engine::Handle<engine::BoxCollider2D> _boxCollider;
    engine::Handle<GamePartHost> _game;
    glm::vec3 _startExplosionParticlesScale{1};
    int _defaultSortingOrder = 0;
    MaterialType _materialType = MaterialType::None;
    engine::Ref<engine::Tween> _hideSequence;
    engine::LazyAssetRef<engine::Sprite> _picture;
    // Grows with each picture given and let go: a wait for an older one shows nothing.
    uint64_t _pictureTurn = 0;
    bool _free = true;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// Makes pieces from one template and takes them back; a piece taken back is hidden and out of
// every search until it is made again.
class GarbageFactory final {
public:
    GarbageFactory(engine::SceneObject& prefab, engine::SceneObject& container, engine::Handle<GamePartHost> game);
    // Throws std::logic_error when the template is not a garbage piece.
    GarbageItem& Create(engine::LazyAssetRef<engine::Sprite> picture, MaterialType type);
    void Return(GarbageItem& item);
    void ReturnAll();
    // The piece in play showing the picture nearest to the world's origin (the first made on a
    // tie); null when no piece in play shows it.
    GarbageItem* GetItemFromPoolWithSameSpriteClosestToCenter(const std::string& picture) const;
    // Tweens every piece ever made to the scale (at once for 0 seconds).
    void SetSizeForAllItems(glm::vec3 scale, float seconds);
    std::vector<GarbageItem*> Items() const;

private:
    foundation::PoolFactory _factory;
    engine::Handle<GamePartHost> _game;
};

// Finger down on a gift box opens it; on a piece it picks the piece up, which then follows the
// finger until it is let go.
class SortGarbageInputController final {
public:
    explicit SortGarbageInputController(std::shared_ptr<IGamePlayInput> input);
    ~SortGarbageInputController();
    SortGarbageInputController(const SortGarbageInputController&) = delete;
    SortGarbageInputController& operator=(const SortGarbageInputController&) = delete;
    void Dispose();
    // While the object is active no piece is picked up; gift boxes still open.
    void SetBlocker(engine::Handle<engine::SceneObject> blocker) { _blocker = std::move(blocker); }

    engine::Event<GarbageItem*>& GarbageItemStartDrag() noexcept { return _startDrag; }
    engine::Event<GarbageItem*>& GarbageItemDropped() noexcept { return _dropped; }

private:
    void OnFingerDown(GameRaycastHit2D hit2D);
    void OnDrag(engine::Ray3 ray);
    void OnFingerUp();

    std::shared_ptr<IGamePlayInput> _gamePlayInput;
    engine::Handle<GarbageItem> _draggedGarbageItem;
    engine::Handle<engine::SceneObject> _blocker;
    engine::ListenerId _down = 0;
    engine::ListenerId _drag = 0;
    engine::ListenerId _up = 0;
    engine::Event<GarbageItem*> _startDrag;
    engine::Event<GarbageItem*> _dropped;
};

}  // namespace games::sort_garbage
