#pragma once
// The tappable shapes of the underwater pairs game. A selectable item draws an outline (tinted
// while selected) over a filling and is tapped through its polygon collider; a figure is such an
// item that sinks through the water as a body, breathes bubbles until it lands on the sea floor
// or another figure, and lives in a pool.

#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "foundation/pools/pools.hpp"

#include <glm/glm.hpp>

namespace games::underwater_treasures {

class BaseSelectableItem : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseSelectableItem>& t);

    // Takes the kind, the pictures and their colour; the collider follows the outline's shape, one
    // path for each of its solid regions. Shows the item at full size.
    virtual void Initialize(engine::EnumKey selectableType, engine::Ref<engine::Sprite> outsideSprite,
                            engine::Ref<engine::Sprite> insideSprite, glm::vec4 color);
    // Both pictures back to the colour given at set-up.
    void ResetToStartColor();
    // Tints the outline; the flag is not used.
    void SetSelected(bool selected, glm::vec4 color);

    // Two items are of one kind when their kinds are the same member of the same enumeration.
    engine::EnumKey SelectableType() const noexcept { return _selectableType; }
    glm::vec4 StartColor() const noexcept { return _startColor; }
    engine::SpriteRenderer& OutsideSprite() const { return *_outsideSprite; }
    engine::SpriteRenderer& InsideSprite() const { return *_insideSprite; }
    engine::PolygonCollider2D& Collider() const { return *_polygonCollider2D; }

protected:
    engine::Handle<engine::SpriteRenderer> _outsideSprite;
    engine::Handle<engine::SpriteRenderer> _insideSprite;
    engine::Handle<engine::PolygonCollider2D> _polygonCollider2D;

private:
    glm::vec4 _startColor{1};
    engine::EnumKey _selectableType;
};

class SelectableFigure final : public BaseSelectableItem, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<SelectableFigure>& t);

    void Initialize(engine::EnumKey selectableType, engine::Ref<engine::Sprite> outsideSprite,
                    engine::Ref<engine::Sprite> insideSprite, glm::vec4 color) override;

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    // Deactivates the figure.
    void ResetPoolItem() override;

    // Sinks fast (a level's first drop) or gently (the figures added during play).
    void SetGravityScale(bool highGravityScale);
    void PlayParticles();
    void ReturnToPool() { _onReturnToPool.Raise(this); }

    engine::Rigidbody2D& Body() const { return *_rigidbody2D; }

protected:
    void OnCreated() override;

private:
    void OnCollision(engine::Collider& other);

    engine::Handle<engine::Rigidbody2D> _rigidbody2D;
    float _normalGravityScale = 0.25f;
    float _highGravityScale = 0.6f;
    engine::Handle<engine::ParticleSystem> _bubblesParticles;
    // Layers (bit masks of scene layers) that stop the bubbles on touching them.
    uint32_t _layersToInteract = 0;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

}  // namespace games::underwater_treasures
