#pragma once
// The pieces a child decorates with: a decor item dragged from a decor bar onto what it decorates
// (a character, a toy, a board), the touchable bases of the game world's objects and its buttons.
//
// A decor item is the drag family's Draggable: it trails the finger through its move controller
// (a drag step is the finger's world movement, as DragTouchController gives it), and let go it
// lands on the drop target its picture overlaps (HasContact), or, when it `flyBack`s, flies back to
// where its drag began; otherwise it stays where it was let go for its game to deal with (a stray
// item, StrayItem). It is pooled (DecorItemPool), fits its picture to a bar's cell, and its
// collider takes the shape of its picture.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/decor/move_controller.hpp"
#include "games/elements/drag/draggable.hpp"
#include "games/framework/input/touch_listeners.hpp"

#include <glm/glm.hpp>

#include <memory>

namespace games::decor {

// A touchable object of the game world: its 2D collider, switched on and off, decides whether it
// takes touches, which DragTouchController brings to the handlers (each does nothing here).
class ClickableUnit : public engine::Component, public IClickListener {
public:
    static void Fields(engine::FieldTable<ClickableUnit>& t);

    engine::Collider* Collider() const { return _collider.TryGet(); }
    void SetCollider(engine::Collider& collider) { _collider = &collider; }
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

    void OnFingerDownHandler() override {}
    void OnFingerUpHandler() override {}
    void OnSingleTapHandler() override {}

private:
    engine::Handle<engine::Collider> _collider;
};

// A button of the game world rather than of the screen's canvas (a complete button hanging on a
// thread): a single tap while it is interactable raises OnClick.
class WorldSpaceButton final : public ClickableUnit {
public:
    static void Fields(engine::FieldTable<WorldSpaceButton>& t) { t.Inherit<ClickableUnit>(); }

    engine::Event<> OnClick;

    void OnSingleTapHandler() override;
};

class DecorItem : public drag::Draggable, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<DecorItem>& t);

    // A drag step shorter than this (squared) is no movement.
    static constexpr float ZeroDeltaSquared = 1e-10f;

    // Each drag step that moved it.
    engine::Event<> Dragged;

    // The game's item type (its enumeration's value), which the item configs pick by.
    int Type() const noexcept { return _type; }
    void SetType(int type) noexcept { _type = type; }

    // The picture, shown with its shadow; mirrored or not.
    void SetSprite(engine::Ref<engine::Sprite> sprite);
    void SetFlipX(bool flip);
    // The picture's size at scale 1 (none without a picture).
    glm::vec2 SpriteSize() const;
    // Refits the collider to the picture: a polygon collider takes its outline, a box its size.
    void UpdateCollider();
    void SetActiveShadow(bool active);
    void SetActiveCollider(bool active);
    // The picture's order; the shadow draws just under it.
    void SetSortingOrder(int order);
    int SortingOrder() const;

    // Over a drop target: its picture overlaps a target's area. A single answer, not a count of
    // what it entered.
    bool HasContact() const { return TargetUnder() != nullptr; }
    engine::SceneObject* TargetUnder() const override;
    // Whether a drop on no target flies back to where the drag began.
    bool FliesBack() const noexcept { return _flyBack; }
    void SetFliesBack(bool flyBack) noexcept { _flyBack = flyBack; }

    // What a bar asks of its items (drag::PanelItem): fitted whole into a cell without distortion,
    // drawn with the bar, shown inside its mask, made ready or untouchable.
    void SetSize(glm::vec2 cell);
    void SetSortingLayer(int layer);
    void SetMaskInteraction(engine::MaskInteraction interaction);
    void PrepareToGame();
    void SetInteractive(bool interactive);

    // Hands the item back to its pool, once however often it is asked until the pool hands it out.
    void ReturnToPool();
    bool IsOutOfPool() const noexcept { return _outOfPool; }
    // Told by the pool that hands it out (DecorItemPool), which keeps its items under `container`.
    void TakenFromPool(engine::SceneObject& container) {
        _outOfPool = true;
        _poolContainer = &container;
    }

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    // Put away: inactive, not draggable, back under its pool's container at its origin, scale 1.
    void ResetPoolItem() override;

    engine::SpriteRenderer* View() const { return _view.TryGet(); }
    void SetView(engine::SpriteRenderer& view) { _view = &view; }
    void SetShadow(engine::SpriteRenderer& shadow) { _shadow = &shadow; }
    void SetMover(MoveController& mover) { _moveController = &mover; }
    MoveController* Mover() const { return _moveController.TryGet(); }

protected:
    // Trails the finger by `delta`, the finger's movement since the last step.
    void Drag(glm::vec3 delta) override;
    void StartDrag() override;
    // Stops where it is, then lands, flies back or stays.
    void EndDrag() override;

private:
    engine::Handle<engine::SpriteRenderer> _view;
    engine::Handle<engine::SpriteRenderer> _shadow;
    engine::Handle<MoveController> _moveController;
    bool _flyBack = false;
    int _type = 0;
    bool _outOfPool = false;
    engine::Handle<engine::SceneObject> _poolContainer;
    glm::vec3 _targetDragPosition{0};
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// The pool of one kind of decor item: the template's copies under a container, made up front and
// more when none is free.
class DecorItemPool final {
public:
    // Throws std::invalid_argument naming the template when it is no decor item.
    DecorItemPool(engine::SceneObject& itemTemplate, int capacity, engine::SceneObject& container);

    // A free item, its collider on, not yet active.
    DecorItem& Take();
    const foundation::PoolFactory& Factory() const noexcept { return *_factory; }

private:
    std::unique_ptr<foundation::PoolFactory> _factory;
};

}  // namespace games::decor
