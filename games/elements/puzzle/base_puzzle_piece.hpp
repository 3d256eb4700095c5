#pragma once
// A pooled piece of a picture puzzle: it can be picked up, dragged, scaled and dropped by the
// puzzle games, remembers its sorting orders and scale, and carries the tabs a jigsaw cutter
// attaches to it.

#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"

#include <functional>
#include <vector>

namespace games::puzzle {

class BasePuzzlePiece : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<BasePuzzlePiece>& t);

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;

    engine::SpriteRenderer& MainSprite() const;
    // The picture's size before the piece's scale, in world units. A kind of piece whose picture
    // must keep its drawn size (a piece of a scene, put back into it) fits by its scale instead.
    virtual glm::vec2 Size() const;
    virtual void SetSize(glm::vec2 size);
    bool Interactive() const;
    void SetInteractive(bool interactive);

    // Fits the collider to the picture, clears the installed mark and saves the defaults.
    virtual void PrepareToGame();
    // Every renderer back at its saved sorting order.
    virtual void ResetObject();
    // The main renderer at `orderToSet`; the others keep their distance to it.
    virtual void SetSortingOrder(int orderToSet);
    virtual void SaveDefaultData();
    void ChangeOrder(int valueToChange);
    void SetSortingLayer(int layer);
    // Shows the main picture only inside a sprite mask (a panel's), or anywhere.
    void SetMaskInteraction(engine::MaskInteraction interaction) { MainSprite().SetMaskInteraction(interaction); }
    // A tab of a neighbour's picture: drawn just behind the main sprite and moved 1% towards the
    // piece's centre, which closes the seam.
    void AddJointSprite(engine::SpriteRenderer& jointRenderer);
    void InstallPiece(bool installed);

    // Shakes the scale by `value` over `duration` seconds; ignored while scaling unless forced.
    // With `blockInteractive` the piece cannot be touched until the shake ends.
    void ShakeScale(float duration, float value, std::function<void()> onComplete = {}, bool blockInteractive = false,
                    bool forcePlay = false);
    // Ignored while scaling.
    void Scale(glm::vec3 startValue, glm::vec3 endValue, float duration, std::function<void()> onComplete = {});
    void StopScale(bool complete);
    // Back to the saved scale, at once when `duration` is 0 or less.
    void SetDefaultScale(float duration);

    bool IsPieceInstalled = false;
    bool IsScaling = false;
    glm::vec3 StartLocalScale{1};
    std::vector<int> DefaultOrderSettings;
    std::vector<engine::Handle<engine::Drawable>> Renderers;
    engine::Handle<engine::SpriteRenderer> MainRenderer;
    engine::Handle<engine::BoxCollider2D> Collider;
    engine::Ref<engine::Tween> ScaleTween;

protected:
    // Takes the collider and collects the renderers (Initialize).
    void OnCreated() override;
    void KillScaleTween(bool complete);

private:
    void FitCollider();
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// A piece that flies back to where it started.
class DraggablePuzzlePiece : public BasePuzzlePiece {
public:
    static void Fields(engine::FieldTable<DraggablePuzzlePiece>& t);

    void SaveDefaultData() override;
    void ResetObject() override;
    // At a constant `movingSpeed` (world units a second), untouchable on the way.
    virtual void ReturnToStartPosition(std::function<void()> onComplete, float movingSpeed);
    virtual void OnDragStarted() {}
    virtual void OnDragged() {}
    virtual void OnDragStopped() {}
    virtual void OnInstalled() {}

    glm::vec3 StartPosition{0};

private:
    engine::Ref<engine::Tween> _moveTween;
};

}  // namespace games::puzzle
