#pragma once
// The block puzzle's pieces on screen: an animal tile (a coloured back with an animal picture kept
// in proportion, a whole number of cells in size), an empty cell of the grid, and the factory that
// hands out pooled tiles by their size in cells.

#include "engine/scene/component.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/tetris_party/task_controller.hpp"

#include <functional>
#include <vector>

namespace games::tetris_party {

// The size a picture of `picture` proportions is drawn at inside `box`, keeping its proportions:
// as wide as the box when it is the wider of the two, else as high.
glm::vec2 FitInBox(glm::vec2 picture, glm::vec2 box);

class AnimalTileBehaviour final : public engine::Component, public foundation::IPoolable, public ITileObject {
public:
    static constexpr float AppearSeconds = 0.5f;
    static constexpr float DisappearSeconds = 0.5f;
    // How near the picture's scale is to whole when the pop-up counts as arrived.
    static constexpr float AppearedWithin = 0.01f;

    static void Fields(engine::FieldTable<AnimalTileBehaviour>& t);
    void SetParts(engine::SortingGroup& sortingGroup, engine::SpriteRenderer& animal, engine::SpriteRenderer& back,
                  engine::SceneObject& animationObject);

    // Size in cells, set by the factory.
    glm::vec2 TileSize{1};

    // Shows the picture, fitted in proportion to the template's box, on a back of `color`.
    void SetTile(engine::Ref<engine::Sprite> sprite, glm::vec4 color, int sortingOrder);
    // Scales the template's size by the task's cell size.
    void SetSize(glm::vec2 cellSize);
    // Its size in world units.
    glm::vec3 Size() const;
    engine::Transform& AnimationTransform() const;
    // Pops the picture up from nothing; `appeared` runs once, when it first reaches its whole size
    // (before the ease's overshoot settles).
    engine::Ref<engine::Tween> Appear(std::function<void()> appeared);
    // Shrinks the picture away.
    engine::Ref<engine::Tween> Disappear();
    const engine::SpriteRenderer* AnimalRenderer() const { return _animalSpriteRenderer.TryGet(); }

    // ITileObject
    glm::vec2 Position() const override;
    void SetPosition(glm::vec2 position) override;
    glm::vec2 Extent() const override;
    glm::vec2 AnimationPosition() const override;
    void SetSortingOrder(int order) override;
    void CachePreMovedPosition() override;
    bool IsPositionChanged() const override;

    // IPoolable
    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;

private:
    void FitSprite();

    engine::Handle<engine::SortingGroup> _sortingGroup;
    engine::Handle<engine::SpriteRenderer> _animalSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> _backSpriteRenderer;
    engine::Handle<engine::SceneObject> _animationObject;
    glm::vec3 _cachedObjectSize{1};
    glm::vec3 _cachedSpriteSize{1};
    glm::vec3 _cachedPosition{0};
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// An empty cell of the grid's background.
class GridTileBehaviour final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<GridTileBehaviour>&) {}
    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    void ResetPoolItem() override;

private:
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// The pool group of the tiles of one size.
struct AnimalTilePoolTask final : public foundation::IPoolTask {
    glm::ivec2 TileSize{1};
    engine::Handle<AnimalTileBehaviour> AnimalTile;
    int PoolCapacity = 0;
    static void Fields(engine::FieldTable<AnimalTilePoolTask>& t);

    foundation::PoolKey ItemKey() const override { return ItemPrefab(); }
    engine::SceneObject* ItemPrefab() const override;
    int DefaultPoolCapacity() const override { return PoolCapacity; }
};

class AnimalTilesFactory final : public engine::Component {
public:
    static void Fields(engine::FieldTable<AnimalTilesFactory>& t);
    void SetParts(foundation::PoolController& pool, std::vector<AnimalTilePoolTask> tasks);

    // A free tile of `size` cells; its size's group is made on the first request. Throws
    // std::invalid_argument "There is no matching pool task for tile with shape (x, y)" when no
    // template serves the size.
    AnimalTileBehaviour& GetAnimalTile(glm::ivec2 size);

private:
    engine::Handle<foundation::PoolController> _poolController;
    std::vector<AnimalTilePoolTask> _tilesPoolTasks;
};

}  // namespace games::tetris_party
