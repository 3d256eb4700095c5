#pragma once
// What both scenes of the sorting bins game are made of: the draggable piece of litter that chases
// the finger, the mover it and Tibo go with, the pool that hands pieces out scaled by their kind,
// the screen's fade between the scenes, and the spots where pieces and bins stand.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/framework/input/touch_listeners.hpp"
#include "games/sorting_bin/sorting_bin_data.hpp"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace games::sorting_bin {

// Moves its object: over a time, or (for no time) chasing a point at a speed that ramps up, tilted
// towards where it goes.
class MoveController final : public engine::Component {
public:
    static constexpr float MinDistance = 0.1f;

    static void Fields(engine::FieldTable<MoveController>& t);

    // Ends when the move ends. A chase asked for while one runs only moves its goal, and ends at once.
    engine::Task<> MoveToPointAsync(glm::vec3 point, float duration);
    void StopMove();
    bool Moving() const noexcept { return _moving; }
    float CurrentSpeed() const noexcept { return _currentSpeed; }

protected:
    void OnDestroyed() override;

private:
    engine::Task<> FollowAsync(int run);
    void Tilt();
    void KillTweens();
    engine::Transform& Moved();

    float _normalSpeed = 12;
    float _speedIncreaseDuration = 0.3f;
    bool _rotation = false;
    float _maxRotationAngle = 15;
    float _rotationSpeed = 90;
    engine::Handle<engine::SceneObject> _transform;
    bool _moving = false;
    float _currentSpeed = 0;
    glm::vec3 _targetPoint{0};
    glm::quat _targetRotation{0, 0, 0, 0};
    // Each chase has its number; a stopped one moves nothing more.
    int _run = 0;
    engine::Ref<engine::Tween> _rotationTween;
    engine::Ref<engine::Tween> _speedValueTween;
    engine::Ref<engine::Tween> _moveTween;
};

class BaseGarbageItem final : public engine::Component, public IDragListener, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<BaseGarbageItem>& t);

    void Initialize(GarbageCategory category, ItemType type, engine::Ref<engine::Sprite> sprite);
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    void AllowDrag() noexcept { _isDraggable = true; }
    void StopMove();
    void SetOverlaySortingOrder();
    engine::Task<> MoveToPointAsync(glm::vec3 point, float duration);
    MoveController& Mover() const { return _moveController.Get(); }
    const engine::Sprite* Picture() const { return _view->sprite.Raw(); }

    GarbageCategory Category() const noexcept { return _category; }
    ItemType Type() const noexcept { return _type; }
    engine::Event<BaseGarbageItem*>& DragStarted() noexcept { return _dragStarted; }
    engine::Event<>& DragReleased() noexcept { return _dragReleased; }

    bool IsDraggable() const override { return _isDraggable; }
    void OnStartDragHandler() override;
    void OnDragHandler(glm::vec3 dragDelta) override;
    void OnEndDragHandler() override;

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    void ResetPoolItem() override;
    bool IsFree() const noexcept { return _free; }
    void MarkTaken() noexcept { _free = false; }

private:
    engine::Handle<engine::SpriteRenderer> _view;
    engine::Handle<MoveController> _moveController;
    engine::Handle<engine::BoxCollider2D> _collider;
    int _overlaySortingOrder = 150;
    GarbageCategory _category = GarbageCategory::None;
    ItemType _type = ItemType::None;
    glm::vec3 _targetDragPosition{0};
    bool _isDraggable = false;
    bool _free = true;
    engine::Event<BaseGarbageItem*> _dragStarted;
    engine::Event<> _dragReleased;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

struct ItemScaleConfig {
    ItemType Type = ItemType::None;
    glm::vec3 Scale{1};
    static void Fields(engine::FieldTable<ItemScaleConfig>& t);
};

class GarbageItemFactory final : public engine::Component {
public:
    static void Fields(engine::FieldTable<GarbageItemFactory>& t);

    void Initialize();
    // An initialised piece, still inactive; null (with an error) when the template is no piece.
    BaseGarbageItem* Create(const ItemConfig& item);
    void ReturnItem(BaseGarbageItem& item);
    std::vector<BaseGarbageItem*> Items() const;

protected:
    void OnDestroyed() override;

private:
    engine::Handle<BaseGarbageItem> _itemTemplate;
    int _capacity = 0;
    std::vector<ItemScaleConfig> _itemScaleConfigs;
    std::unique_ptr<foundation::PoolFactory> _itemsFactory;
};

// Darkens and clears the whole screen between the scenes.
class FadingController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<FadingController>& t);
    engine::Task<> FadeInAsync(float duration);
    engine::Task<> FadeOutAsync(float duration);
    void KillTween();
    float Alpha() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Task<> FadeAsync(float alpha, float duration);
    engine::Handle<engine::SpriteRenderer> _image;
    engine::Ref<engine::Tween> _tween;
};

struct PlaceholderData {
    ItemType Type = ItemType::None;
    glm::vec2 PositionOffset{0};
    float Rotation = 0;
    static void Fields(engine::FieldTable<PlaceholderData>& t);
};

// A spot where a piece is laid, with its offset and turn for some kinds of piece.
class Placeholder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<Placeholder>& t);
    const PlaceholderData* GetDataByItemType(ItemType type) const;

private:
    std::vector<PlaceholderData> _data;
};

// One layout of bin positions.
struct PlaceholdersList {
    std::vector<engine::Handle<engine::SceneObject>> Placeholders;
    static void Fields(engine::FieldTable<PlaceholdersList>& t);
};

}  // namespace games::sorting_bin
