/*
 * Takes a decor item through its round: handed out by the pool, fitted to a bar's cell, dragged,
 * let go and put away again. Changes to the picture go to the view and its shadow together, so
 * that the two stay alike. The collider does not follow by itself: UpdateCollider reads the
 * sprite, its size and its mirroring, so it has to run after those are set. The view, shadow and
 * mover are checked before use, and an item lacking one skips that part.
 */
#include "games/elements/decor/decor_item.hpp"

#include "engine/scene/scene_object.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/drag/drop_targets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::decor {

void ClickableUnit::Fields(engine::FieldTable<ClickableUnit>& t) { t.Add("collider", &ClickableUnit::_collider); }

bool ClickableUnit::IsInteractable() const {
    auto* collider = _collider.TryGet();
    return collider && collider->Enabled();
}

void ClickableUnit::SetInteractable(bool interactable) {
    if (auto* collider = _collider.TryGet()) collider->SetEnabled(interactable);
}

void WorldSpaceButton::OnSingleTapHandler() {
    if (IsInteractable()) OnClick.Raise();
}

void DecorItem::Fields(engine::FieldTable<DecorItem>& t) {
    t.Inherit<drag::Draggable>();
    // Only the view must be given; the methods below do without a shadow or a mover.
    t.Add("view", &DecorItem::_view).Required();
    t.Add("shadow", &DecorItem::_shadow);
    t.Add("moveController", &DecorItem::_moveController);
    t.Add("flyBack", &DecorItem::_flyBack);
}

void DecorItem::SetSprite(engine::Ref<engine::Sprite> sprite) {
    // The shadow takes its copy first, because the next line moves the sprite away.
    if (auto* shadow = _shadow.TryGet()) shadow->sprite = sprite;
    if (auto* view = _view.TryGet()) view->sprite = std::move(sprite);
}

void DecorItem::SetFlipX(bool flip) {
    if (auto* view = _view.TryGet()) view->style.flipX = flip;
    if (auto* shadow = _shadow.TryGet()) shadow->style.flipX = flip;
}

glm::vec2 DecorItem::SpriteSize() const {
    auto* view = _view.TryGet();
    if (!view) return glm::vec2(0);
    // A size set in the style wins over the sprite's own. The transform's scale is not included.
    if (view->style.size) return *view->style.size;
    return view->sprite ? view->sprite->Size() : glm::vec2(0);
}

void DecorItem::UpdateCollider() {
    auto* view = _view.TryGet();
    // Without a picture the collider keeps the shape it had.
    if (!view || !view->sprite) return;
    const bool flip = view->style.flipX;
    if (auto* polygon = dynamic_cast<engine::PolygonCollider2D*>(&Collider())) {
        std::vector<engine::Polygon2> paths;
        for (const auto& outline : view->sprite->Shape()) {
            auto& path = paths.emplace_back(outline);
            if (flip)
                for (auto& point : path) point.x = -point.x;
        }
        // A picture without opaque pixels still takes touches over its rectangle.
        if (paths.empty()) {
            // A picture of 2 x 1 gives corners from (-1, -0.5) to (1, 0.5).
            const glm::vec2 half = SpriteSize() / 2.0f;
            paths.push_back({{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
        }
        polygon->SetPaths(std::move(paths));
        // The paths already lie around the item's origin, so an offset left from earlier would
        // shift them off the picture.
        polygon->SetOffset(glm::vec2(0));
    } else if (auto* box = dynamic_cast<engine::BoxCollider2D*>(&Collider())) {
        box->SetSize(SpriteSize());
        const glm::vec2 pivot = view->sprite->Pivot();
        // Moves the box from the pivot to the picture's middle. For size (2, 1) and pivot (0, 0.5)
        // the offset is (1, 0), and mirrored it is (-1, 0).
        box->SetOffset((glm::vec2(0.5f) - pivot) * SpriteSize() * glm::vec2(flip ? -1 : 1, 1));
    }
}

void DecorItem::SetActiveShadow(bool active) {
    if (auto* shadow = _shadow.TryGet()) shadow->Owner().SetActive(active);
}

void DecorItem::SetActiveCollider(bool active) { Collider().SetEnabled(active); }

void DecorItem::SetSortingOrder(int order) {
    if (auto* view = _view.TryGet()) view->SetSortingOrder(order);
    // An item at order 5 has its shadow at 4, so items that overlap need orders two apart to keep
    // a shadow from sharing its neighbour's order.
    if (auto* shadow = _shadow.TryGet()) shadow->SetSortingOrder(order - 1);
}

int DecorItem::SortingOrder() const {
    auto* view = _view.TryGet();
    return view ? view->SortingOrder() : 0;
}

engine::SceneObject* DecorItem::TargetUnder() const {
    const auto* targets = Targets();
    if (!targets) return nullptr;
    // The scale includes the parents', and a mirrored, negative one must still give a positive
    // size: (2, 1) at (-0.5, 0.5) covers (1, 0.5).
    const glm::vec2 scale = glm::abs(glm::vec2(GetTransform().LossyScale()));
    return targets->Under(GetTransform().Position(), SpriteSize() * scale);
}

void DecorItem::SetSize(glm::vec2 cell) {
    const glm::vec2 size = SpriteSize();
    // An item without a picture has size 0, which would divide by zero below; its scale stays as
    // it was.
    if (size.x <= 0 || size.y <= 0) return;
    // The smaller ratio fits both sides: 4 x 2 in a 1 x 1 cell gives min(0.25, 0.5), so the item
    // shows as 1 x 0.5.
    const float scale = std::min(cell.x / size.x, cell.y / size.y);
    GetTransform().SetLocalScale({scale, scale, 1});
}

void DecorItem::SetSortingLayer(int layer) {
    if (auto* view = _view.TryGet()) view->SetSortingLayer(layer);
    if (auto* shadow = _shadow.TryGet()) shadow->SetSortingLayer(layer);
}

void DecorItem::SetMaskInteraction(engine::MaskInteraction interaction) {
    if (auto* view = _view.TryGet()) view->SetMaskInteraction(interaction);
    if (auto* shadow = _shadow.TryGet()) shadow->SetMaskInteraction(interaction);
}

void DecorItem::PrepareToGame() {
    SetInteractable(true);
    SetDraggable(true);
}

void DecorItem::SetInteractive(bool interactive) { SetInteractable(interactive); }

void DecorItem::ReturnToPool() {
    if (!_outOfPool) return;
    // Cleared before the event, so a listener that asks for the return again finds nothing to do.
    _outOfPool = false;
    _onReturnToPool.Raise(this);
}

void DecorItem::ResetPoolItem() {
    _outOfPool = false;
    // A move still running could carry the item away from the origin set below.
    if (auto* mover = _moveController.TryGet()) mover->StopMove();
    SetDraggable(false);
    Owner().SetActive(false);
    // The parent changes first, so that the local values below are measured from the container.
    if (auto* container = _poolContainer.TryGet()) Owner().SetParent(container, false);
    auto& transform = GetTransform();
    transform.SetLocalScale(glm::vec3(1));
    transform.SetLocalPosition(glm::vec3(0));
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void DecorItem::StartDrag() {
    Draggable::StartDrag();
    _targetDragPosition = GetTransform().Position();
}

void DecorItem::Drag(glm::vec3 delta) {
    // Too short a step neither shifts the target nor raises Dragged.
    if (glm::dot(delta, delta) < ZeroDeltaSquared) return;
    // Steps add up on the target and not on the item's position, which may lag behind its mover:
    // two steps of 1 aim 2 away, however far the item has come.
    _targetDragPosition += delta;
    if (auto* mover = _moveController.TryGet())
        foundation::FrameTaskExtensions::Run(mover->MoveToPointAsync(_targetDragPosition));
    else
        GetTransform().SetPosition(_targetDragPosition);
    Dragged.Raise();
}

void DecorItem::EndDrag() {
    // The mover stops first, since TargetUnder judges by where the item is now.
    if (auto* mover = _moveController.TryGet()) mover->StopMove();
    if (_flyBack || TargetUnder()) {
        Draggable::EndDrag();
        return;
    }
    // Over no target and not flying back, the item skips the base's EndDrag and only tells its
    // listeners that the drag is over.
    DragFinished.Raise();
}

DecorItemPool::DecorItemPool(engine::SceneObject& itemTemplate, int capacity, engine::SceneObject& container) {
    // Checked before any copy is made; Take relies on it when it casts the pool's objects to
    // DecorItem.
    if (!itemTemplate.GetComponent<DecorItem>())
        throw std::invalid_argument(
            fmt::format("{}: the decor item pool's template is no decor item", itemTemplate.Path()));
    _factory = std::make_unique<foundation::PoolFactory>(itemTemplate, capacity, container);
}

DecorItem& DecorItemPool::Take() {
    auto& item = dynamic_cast<DecorItem&>(_factory->GetFreeObject());
    // Marks the item as out; until then ReturnToPool does nothing.
    if (auto* container = _factory->GroupContainer()) item.TakenFromPool(*container);
    // ResetPoolItem leaves the collider as it was, so an item put away with it off needs it
    // switched on again.
    item.SetActiveCollider(true);
    return item;
}

}  // namespace games::decor
