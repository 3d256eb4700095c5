#pragma once
// What the patterns game shows: every pattern element, holder and choice is an element with an
// answer key, placeable in a world-space grid and tappable while clickable. The sea's elements are
// pooled animated creatures with a skin for each colour; the Christmas elements are fixed toy
// slots that show one toy variant at a time, with its picture and glow.

#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "games/patterns/pattern_tasks.hpp"

#include <string>
#include <vector>

namespace games::patterns {

struct ElementSizeDescriptor {
    ElementSize Size = ElementSize::Medium;
    float WorldSize = 1;
    static void Fields(engine::FieldTable<ElementSizeDescriptor>& t);
};

class ElementBehaviour : public engine::Component, public layout::IGridable, public IClickable {
public:
    static void Fields(engine::FieldTable<ElementBehaviour>& t);

    // IGridable: the root's local scale fits the sprite's longer side to the cell.
    glm::vec2 Size() const override;
    void SetSize(glm::vec2 size) override;
    glm::vec2 Position() const override;
    void SetPosition(glm::vec2 position) override;
    void SetParent(engine::SceneObject* parent) override;
    // IClickable: a tap raises OnClicked while clickable.
    bool IsClickable() const override { return _isClickable; }
    void OnTapDown() override;
    void OnTapUp() override {}

    void SetClickable(bool clickable) noexcept { _isClickable = clickable; }
    // The part that moves and scales in the animations: the root, unless the element has a body.
    virtual engine::Transform& PatternElementTransform() { return GetTransform(); }
    virtual int SortingOrder() const { return _sortingOrder; }
    virtual void SetSortingOrder(int order) { _sortingOrder = order; }
    virtual void PlayMove() { _isClickable = false; }
    virtual void PlayIdle() { _isClickable = true; }
    virtual void PlayTap() { _isClickable = false; }
    // Shows or hides the element's content (an empty holder shows only its own sprite).
    virtual void ActivateElement(bool active) = 0;
    virtual void Reset() = 0;

    const std::string& Key() const noexcept { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }
    engine::SpriteRenderer* HolderSprite() const { return _spriteRenderer.TryGet(); }
    void ShowHolderSprite(bool shown);
    // The world factor of a size; 1 for a size without a descriptor.
    float WorldSizeOf(ElementSize size) const;

    engine::Event<ElementBehaviour*> OnClicked;

protected:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    std::vector<ElementSizeDescriptor> SizeDescriptors;

private:
    std::string _key;
    bool _isClickable = false;
    int _sortingOrder = 0;
    float _deltaSize = 1;
};

struct SkinColorPair {
    ElementColor Color = ElementColor::None;
    std::string SkinName;
    static void Fields(engine::FieldTable<SkinColorPair>& t);
};

// A pooled animated creature of the sea.
class SeaCreatureBehaviour final : public ElementBehaviour, public foundation::IPoolable {
public:
    static constexpr float SlowestPace = 0.9f;
    static constexpr float FastestPace = 1.5f;
    static void Fields(engine::FieldTable<SeaCreatureBehaviour>& t);

    engine::Transform& PatternElementTransform() override { return _elementTransform->GetTransform(); }
    int SortingOrder() const override;
    void SetSortingOrder(int order) override;
    void PlayMove() override;
    void PlayIdle() override;
    void PlayTap() override;
    // Shows or hides the body; clickability stays.
    void ActivateElement(bool active) override;
    // Back to the pool.
    void Reset() override { _onReturnToPool.Raise(this); }

    // IPoolable
    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;

    // The colour's skin; the creature shows and takes taps.
    void SetSkin(ElementColor color);
    // Multiplies the body's scale by the size's factor.
    void SetSize(ElementSize size);
    using ElementBehaviour::SetSize;
    const std::string& CurrentSkin() const noexcept { return _skin; }
    const std::string& CurrentAnimation() const noexcept { return _animation; }

private:
    void Play(const std::string& animation, bool loop);
    engine::Task<> TapThenIdleAsync();

    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
    engine::Handle<engine::SkeletonRenderer> _skeletonMesh;
    std::vector<SkinColorPair> _skinColorPairs;
    engine::Handle<engine::SceneObject> _elementTransform;
    std::string _idleAnimationKey = "idle";
    std::string _tapAnimationKey = "tap";
    std::string _moveAnimationKey = "swim";

    engine::Handle<engine::SceneObject> _baseParent;
    glm::vec3 _elementOriginalSize{1};
    glm::vec3 _elementOriginalPosition{0};
    std::string _skin;
    std::string _animation;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// A toy picture of the Christmas storage: read for a slot that shows it, held while the toy shows.
struct ToyDescriptor {
    ChristmasElementShape ToyType = ChristmasElementShape::None;
    ElementColor ElementColor = ElementColor::None;
    engine::LazyAssetRef<engine::Sprite> Sprite;
    glm::vec4 ShadowColor{1};
    static void Fields(engine::FieldTable<ToyDescriptor>& t);
};

struct ToysStorage {
    std::vector<ToyDescriptor> ToySprites;
    static void Fields(engine::FieldTable<ToysStorage>& t);
    // The first toy of the shape and colour; throws std::out_of_range naming both when none.
    const ToyDescriptor& Find(ChristmasElementShape shape, ElementColor color) const;
};

// One toy variant of a slot.
struct Toy {
    ChristmasElementShape ToyType = ChristmasElementShape::None;
    engine::Handle<engine::SpriteRenderer> ToySprite;
    engine::Handle<engine::SpriteRenderer> Glow;
    engine::Handle<engine::SceneObject> ToyObject;
    static void Fields(engine::FieldTable<Toy>& t);
};

// A fixed toy slot of the Christmas rows or choices.
class ToyBehaviour final : public ElementBehaviour {
public:
    static void Fields(engine::FieldTable<ToyBehaviour>& t);

    engine::Transform& PatternElementTransform() override;
    int SortingOrder() const override;
    void SetSortingOrder(int order) override;
    void PlayTap() override;
    // Clickable exactly while the toy shows.
    void ActivateElement(bool active) override;
    void Reset() override;

    // The slot's variant of the toy's shape, with its picture, size and glow colour. Throws
    // std::invalid_argument "Wrong _activeToy type {0}" for a shape the slot has no variant of.
    void SetToy(const ToyDescriptor& toy, ElementSize size);
    // Shows the glow and fades it in over `duration`.
    engine::Ref<engine::Tween> EnableGlow(float duration);
    // The picture of the toy shown, without its glow; null before SetToy.
    engine::SceneObject* Picture() const;

private:
    engine::Task<> TapThenIdleAsync(engine::Ref<engine::Tween> punch);

    std::vector<Toy> _toys;
    float _tapForce = 20;
    float _tapTime = 0.5f;
    Toy* _activeToy = nullptr;
};

}  // namespace games::patterns
