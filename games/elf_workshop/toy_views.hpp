#pragma once
// What the child sees of toys and decorations: pooled views filled from the records. A toy view
// shows a toy and carries the decoration views placed on it; a decoration view shows a decoration
// as it sits on a toy or as its icon in the bar, made of one part view per piece. Views are taken
// from the scene's pool by the factories and handed back through Destroy; a toy's decorations go
// back only through RemoveDecoration or RemoveDecorations, which its users call first.

#include "engine/core/event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elf_workshop/toy_data.hpp"
#include "games/framework/input/touch_controllers.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace games::elf_workshop {

// A view that the tree, the holders and the elf place and hand back.
class IChristmasTreeObject {
public:
    virtual ~IChristmasTreeObject() = default;
    virtual engine::Transform& Transform() = 0;
    // Raised with the view's object when it is tapped.
    virtual engine::Event<engine::SceneObject*>& OnSelected() = 0;
    // Position and rotation zero, scale one under its parent.
    virtual void Reset() = 0;
    virtual void Destroy() = 0;
};

// A view whose colour the holders dim and light, and the workshop fades.
class IViewColor {
public:
    virtual ~IViewColor() = default;
    virtual void SetColorTransparent(float alpha) = 0;
    virtual void SetColorTransparent(float alpha, float duration, std::function<void()> completion) = 0;
    virtual void SetColor(const glm::vec4& color) = 0;
    // The colour the view had when its pool made it.
    virtual void ResetColor() = 0;
};

// What every view here shares: it is placed by the tree, the holders and the elf, taken from a
// pool and handed back through Destroy, and raises its object when tapped.
class TreeObjectView : public engine::Component,
                       public IChristmasTreeObject,
                       public IViewColor,
                       public foundation::IPoolable {
public:
    engine::Transform& Transform() override { return GetTransform(); }
    engine::Event<engine::SceneObject*>& OnSelected() override { return _onSelected; }
    void Destroy() override { _onReturnToPool.Raise(this); }
    void Enable(bool enabled) { Owner().SetActive(enabled); }

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }

protected:
    // Keeps the parent the pool made the view under, to come back to it.
    void KeepPoolParent() { _baseParent = Owner().Parent(); }
    // Hidden, back under the pool's parent.
    void ParkInPool();

    engine::Event<engine::SceneObject*> _onSelected;

private:
    engine::Handle<engine::SceneObject> _baseParent;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// A view drawn by one sprite, whose colour changes and fades are that sprite's.
class SpriteTreeObjectView : public TreeObjectView {
public:
    void SetColorTransparent(float alpha) override;
    void SetColorTransparent(float alpha, float duration, std::function<void()> completion) override;
    void SetColor(const glm::vec4& color) override;
    void ResetColor() override;

protected:
    virtual engine::SpriteRenderer& TintedRenderer() const = 0;
    // The sprite's colour now is the one ResetColor brings back.
    void KeepBaseColor() { _baseColor = TintedRenderer().Color(); }
    void StopColorTweens();

private:
    glm::vec4 _baseColor{1};
    engine::Ref<engine::Tween> _colorTween;
};

class DecorationPartView final : public SpriteTreeObjectView {
public:
    static void Fields(engine::FieldTable<DecorationPartView>& t);

    // The piece's own placement.
    void Reset() override;

    void InitializeItem() override;
    void ResetPoolItem() override;

    // Shows the piece: its picture, flips, colour and drawing order, at its placement.
    void SetDecorationPart(const DecorationPart& part);
    const std::optional<DecorationPart>& Part() const noexcept { return _decorationPart; }
    const engine::SpriteRenderer& Renderer() const { return *_spriteRenderer; }

protected:
    engine::SpriteRenderer& TintedRenderer() const override { return *_spriteRenderer; }

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    std::optional<DecorationPart> _decorationPart;
    glm::vec3 _baseScale{1};
};

class DecorationView final : public TreeObjectView, public IClickable {
public:
    static void Fields(engine::FieldTable<DecorationView>& t);

    void Reset() override;
    // Hands its parts back, then itself.
    void Destroy() override;

    // Every part; the timed change completes once, when the last part's fade has ended (never
    // without parts).
    void SetColorTransparent(float alpha) override;
    void SetColorTransparent(float alpha, float duration, std::function<void()> completion) override;
    void SetColor(const glm::vec4& color) override;
    void ResetColor() override;

    void InitializeItem() override;
    void ResetPoolItem() override;

    bool IsClickable() const override { return _isClickable; }
    void OnTapDown() override { _onSelected.Raise(&Owner()); }
    void OnTapUp() override {}
    void SetClickable(bool clickable);

    void SetDecorationData(DecorationData data) { _decorationData = std::move(data); }
    const DecorationData& Data() const noexcept { return _decorationData; }
    // Keeps the parts, each under the decoration at its piece's placement.
    void SetDecorationParts(std::vector<engine::Handle<DecorationPartView>> parts);
    const std::vector<engine::Handle<DecorationPartView>>& Parts() const noexcept { return _decorationPartsView; }
    void ClearDecorationsPartsView();

private:
    engine::Handle<engine::Collider> _collider2D;
    std::vector<engine::Handle<DecorationPartView>> _decorationPartsView;
    DecorationData _decorationData;
    bool _isClickable = false;
};

class ToyView final : public SpriteTreeObjectView, public IClickable {
public:
    static void Fields(engine::FieldTable<ToyView>& t);

    void Reset() override;

    void InitializeItem() override;
    // Forgets its decorations (which it does not hand back), and takes taps again.
    void ResetPoolItem() override;

    bool IsClickable() const override { return _isClickable; }
    void OnTapDown() override { _onSelected.Raise(&Owner()); }
    void OnTapUp() override {}
    // The toy's and its decorations'.
    void SetClickable(bool clickable);

    void SetToyData(ToyData data);
    const ToyData& Data() const noexcept { return _toyData; }
    const std::vector<engine::Handle<DecorationView>>& Decorations() const noexcept { return _decorations; }
    void AddDecorations(const std::vector<engine::Handle<DecorationView>>& decorations);
    // Once: a decoration already on the toy stays where it is.
    void AddDecoration(engine::Handle<DecorationView> decoration);
    // The first decoration on the toy of a record equal to `data` goes back to its pool.
    void RemoveDecoration(const DecorationData& data);
    void RemoveDecorations();

protected:
    engine::SpriteRenderer& TintedRenderer() const override { return *_view; }

private:
    engine::Handle<engine::Collider> _collider2D;
    engine::Handle<engine::SpriteRenderer> _view;
    ToyData _toyData;
    std::vector<engine::Handle<DecorationView>> _decorations;
    bool _isClickable = true;
};

// The pool groups of the views: decorations by view kind (Template, Part, Icon), toys by shape.
struct DecorationPoolTask final : foundation::IPoolTask {
    DecorationViewType DecorationType = DecorationViewType::None;
    engine::Handle<engine::SceneObject> DecorationTemplate;
    int PoolCapacity = 1;

    static void Fields(engine::FieldTable<DecorationPoolTask>& t);
    foundation::PoolKey ItemKey() const override { return engine::EnumKey(DecorationType); }
    engine::SceneObject* ItemPrefab() const override { return DecorationTemplate.TryGet(); }
    int DefaultPoolCapacity() const override { return PoolCapacity; }
};

struct ToyPoolTask final : foundation::IPoolTask {
    games::elf_workshop::ToyType ToyType = ToyType::None;
    engine::Handle<engine::SceneObject> ToyViewTemplate;
    int PoolCapacity = 1;

    static void Fields(engine::FieldTable<ToyPoolTask>& t);
    foundation::PoolKey ItemKey() const override { return engine::EnumKey(ToyType); }
    engine::SceneObject* ItemPrefab() const override { return ToyViewTemplate.TryGet(); }
    int DefaultPoolCapacity() const override { return PoolCapacity; }
};

}  // namespace games::elf_workshop
