#pragma once
// The bamboo frame around each task's grid: a long bamboo along each edge, sticking out past both
// corners, two short cross pieces on each, and a rope tied at every corner. Every piece is pooled
// and reused from task to task.

#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "foundation/pools/pools.hpp"
#include "games/tetris_party/tetris_grid.hpp"

#include <memory>

namespace games::tetris_party {

// A pooled decoration: an object with a stretchable picture below it.
class SpriteRendererController final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<SpriteRendererController>&) {}

    engine::Transform& SpriteTransform() const;
    glm::vec2 Size() const;
    void SetSize(glm::vec2 size);

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    glm::vec3 _cashedObjectSize{1};
    bool _isSetUp = false;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

class DecorationsFactory final {
public:
    DecorationsFactory(engine::SceneObject& decoration, engine::SceneObject& container);
    // A free piece, placed where each non-zero argument says (rotation in degrees); null, with an
    // error logged, when the pool holds something else.
    SpriteRendererController* Create(glm::vec3 position = glm::vec3(0), glm::vec3 scale = glm::vec3(0),
                                     glm::vec3 rotation = glm::vec3(0));
    void ReturnAllItemsToPool() { _pool.ReturnAllItemsToPool(); }
    const foundation::PoolFactory& Pool() const noexcept { return _pool; }

private:
    foundation::PoolFactory _pool;
};

struct GridDecorations {
    static constexpr float BambooAddSizeFactor = 2.0f;
    static constexpr float SmallBambooPositionPercent = 0.35f;

    engine::Handle<SpriteRendererController> HorizontalBamboo;
    engine::Handle<SpriteRendererController> VerticalBamboo;
    engine::Handle<SpriteRendererController> Rope;
    engine::Handle<SpriteRendererController> SmallBamboo;
    engine::Handle<engine::SceneObject> Parent;
    static void Fields(engine::FieldTable<GridDecorations>& t);

    // Frames the grid; the pieces of the previous frame stay unless reset first.
    void ApplyDecorations(const TetrisGrid& grid);
    void ResetDecorations();

    const DecorationsFactory* Ropes() const noexcept { return _ropesFactory.get(); }
    const DecorationsFactory* SmallBamboos() const noexcept { return _smallBambooPoolFactory.get(); }

private:
    void LayOutVertical(SpriteRendererController& bamboo, float height) const;
    void LayOutHorizontal(SpriteRendererController& bamboo, float width) const;
    void CrossVertical(SpriteRendererController& bamboo, float height, float factor);
    void CrossHorizontal(SpriteRendererController& bamboo, float width, float factor);

    std::shared_ptr<DecorationsFactory> _horizontalBamboosFactory;
    std::shared_ptr<DecorationsFactory> _verticalBamboosFactory;
    std::shared_ptr<DecorationsFactory> _ropesFactory;
    std::shared_ptr<DecorationsFactory> _smallBambooPoolFactory;
};

}  // namespace games::tetris_party
