#pragma once
// A panel of things to drag from, for any game that offers its things in a row: a side panel of
// puzzle pieces, a bar of decor or stickers. It slides in and out between two points and holds a
// column (or a row) of items, first at the top (or the left). `MaxItemsOnPanel` cells lie in the
// panel's content area and can be played; the items before and after them wait under the panel's
// sprite mask and cannot be touched. The child scrolls the row by whole cells (ScrollBy), and takes
// an item off it (TakeItem), after which the others close up; a bar that `KeepCells` (a decor bar)
// leaves the cell free instead, and the next item added takes the first free cell. A game initialises the panel with
// the level's number of items, adds them, shows it, and takes off each item the child drags away.
// Games with their own panel derive from it and override the virtual operations.
//
// An item is a scene component that the panel can size, order, mask and make ready (PanelItem).

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween.hpp"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <concepts>
#include <functional>
#include <stdexcept>
#include <vector>

namespace games::drag {

template <class T>
concept PanelItem = std::derived_from<T, engine::Component> && requires(T& item, glm::vec2 size, int order) {
    item.SetSize(size);                                      // fits the item to a cell
    item.SetSortingLayer(order);                             // drawn with the panel ...
    item.SetSortingOrder(order);                             // ... above its picture
    item.SetMaskInteraction(engine::MaskInteraction::None);  // shown only inside the mask, or anywhere
    item.PrepareToGame();                                    // ready to be dragged from a playable cell
    item.SetInteractive(false);                              // untouchable outside them
};

// A rectangle of the world: its lower left corner and its size.
struct PanelContentRect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    glm::vec2 Min() const noexcept { return {X, Y}; }
    glm::vec2 Max() const noexcept { return {X + Width, Y + Height}; }
    glm::vec2 Center() const noexcept { return {X + Width / 2, Y + Height / 2}; }
    friend bool operator==(const PanelContentRect&, const PanelContentRect&) = default;
};

// The world rectangle a sprite covers: its size (or its picture's) by its transform's scale, placed
// by its pivot.
PanelContentRect SpriteRect(const engine::SpriteRenderer& renderer);

template <PanelItem Item>
class ItemsPanel : public engine::Component {
public:
    // A column from the top down, or a row from the left.
    enum class Direction { Down, Right };

    static void Fields(engine::FieldTable<ItemsPanel>& t) {
        t.Add("panelRenderer", &ItemsPanel::PanelRenderer).Required();
        t.Add("itemsContainer", &ItemsPanel::ItemsContainer).Required();
        t.Add("maxItemsOnPanel", &ItemsPanel::MaxItemsOnPanel);
        t.Add("itemsGap", &ItemsPanel::ItemsGap);
        t.Add("horizontal", &ItemsPanel::Horizontal);
        t.Add("keepCells", &ItemsPanel::KeepCells);
        t.Add("topContentOffset", &ItemsPanel::TopContentOffset);
        t.Add("bottomContentOffset", &ItemsPanel::BottomContentOffset);
        t.Add("leftContentOffset", &ItemsPanel::LeftContentOffset);
        t.Add("rightContentOffset", &ItemsPanel::RightContentOffset);
        t.Add("panelSpeed", &ItemsPanel::PanelSpeed);
        t.Add("panelHiddenPoint", &ItemsPanel::PanelHiddenPoint).Required();
        t.Add("panelShownPoint", &ItemsPanel::PanelShownPoint).Required();
    }

    // Items on the panel are drawn this many orders above the panel's picture.
    static constexpr int ItemOrderAbovePanel = 5;

    // A new empty row with room for `defaultPanelCapacity` items, scrolled to its start, the
    // content area inside the panel's picture, the cell size that fits `MaxItemsOnPanel` cells in
    // it, and one anchor per item ("Cell_0", ...), first to last; the anchors from
    // `MaxItemsOnPanel` on lie past the content area. The anchors of an earlier initialisation are
    // destroyed.
    virtual void InitializePanelItems(int defaultPanelCapacity) {
        if (MaxItemsOnPanel < 1)
            throw std::invalid_argument(fmt::format("{}: the items panel plays {} items at once; it needs one at least",
                                                    Owner().Path(), MaxItemsOnPanel));
        ItemsOnPanel.clear();
        ItemsOnPanel.reserve(static_cast<size_t>(std::max(defaultPanelCapacity, 0)));
        _first = 0;

        const auto bounds = SpriteRect(Panel());
        const glm::vec2 low(bounds.Min().x + LeftContentOffset, bounds.Min().y + BottomContentOffset);
        const glm::vec2 high(bounds.Max().x - RightContentOffset, bounds.Max().y - TopContentOffset);
        ContentRect = {low.x, low.y, high.x - low.x, high.y - low.y};
        const float cells = static_cast<float>(MaxItemsOnPanel);
        CellSize = Horizontal ? glm::vec2((ContentRect.Width - ItemsGap * (cells - 1)) / cells, ContentRect.Height)
                              : glm::vec2(ContentRect.Width, (ContentRect.Height - ItemsGap * (cells - 1)) / cells);

        for (auto& anchor : ItemsAnchors)
            if (anchor) anchor->Destroy();
        ItemsAnchors.clear();
        const glm::vec2 first = Horizontal ? glm::vec2(ContentRect.Min().x + CellSize.x / 2, ContentRect.Center().y)
                                           : glm::vec2(ContentRect.Center().x, ContentRect.Max().y - CellSize.y / 2);
        for (int i = 0; i < defaultPanelCapacity; ++i) {
            auto& anchor = Owner().GetScene().CreateObject(fmt::format("Cell_{}", i), &Owner());
            const glm::vec2 at = first + Step() * static_cast<float>(i);
            anchor.GetTransform().SetPosition({at, 0});
            ItemsAnchors.emplace_back(&anchor);
        }
    }

    // Slides the panel from its hidden point to its shown point (or back) at `PanelSpeed`, with a
    // slight overshoot; once shown, its playable items are made ready. A slide still running is
    // completed first.
    virtual void SetPanelVisible(bool visibilityState, std::function<void()> onComplete = {}) {
        if (auto running = std::move(_slide)) running->Kill(true);
        if (!PanelHiddenPoint || !PanelShownPoint)
            throw std::logic_error(Owner().Path() + ": the items panel needs its hidden and shown points");
        const glm::vec3 from = (visibilityState ? PanelHiddenPoint : PanelShownPoint)->GetTransform().Position();
        const glm::vec3 to = (visibilityState ? PanelShownPoint : PanelHiddenPoint)->GetTransform().Position();
        auto& transform = GetTransform();
        transform.SetPosition(from);
        engine::Handle<ItemsPanel> self(this);
        auto arrived = [self, visibilityState, onComplete = std::move(onComplete)] {
            if (!self) return;
            if (visibilityState) self->PrepareContentToUse();
            if (onComplete) onComplete();
        };
        const float duration = PanelSpeed > 0 ? glm::distance(from, to) / PanelSpeed : 0;
        if (duration <= 0) {
            transform.SetPosition(to);
            arrived();
            return;
        }
        auto slide = engine::DoMove(transform, to, duration);
        slide->SetEase(engine::Ease::OutBack);
        slide->OnComplete(std::move(arrived));
        _slide = slide;
    }

    // Puts the item at the end of the row (a row that keeps its cells: in its first free cell),
    // sized to a cell and drawn over the panel; outside the playable cells it shows only inside the
    // panel's mask. With `updateOnAdd` the row then moves to its cells over `duration` seconds.
    virtual void AddItemToPanel(Item& itemToAdd, bool updateOnAdd, float duration) {
        auto free =
            KeepCells ? std::ranges::find_if(ItemsOnPanel, [](const auto& item) { return !item; }) : ItemsOnPanel.end();
        const size_t index = static_cast<size_t>(free - ItemsOnPanel.begin());
        if (free == ItemsOnPanel.end())
            ItemsOnPanel.emplace_back(&itemToAdd);
        else
            *free = engine::Handle<Item>(&itemToAdd);
        if (ItemsContainer) itemToAdd.Owner().SetParent(ItemsContainer.TryGet(), true);
        _isEmpty = false;
        itemToAdd.SetSize(CellSize);
        itemToAdd.SetSortingLayer(Panel().SortingLayer());
        itemToAdd.SetSortingOrder(Panel().SortingOrder() + ItemOrderAbovePanel);
        if (!IsPlayable(index)) itemToAdd.SetMaskInteraction(engine::MaskInteraction::VisibleInside);
        if (updateOnAdd) UpdateItemsOnPanel(duration);
    }

    // Moves each item to its cell (the row scrolled by FirstShown; past the anchors: to the last
    // one). At once when `duration` is 0 or less, followed by PrepareContentToUse; otherwise over
    // `duration` seconds, each item that arrives in a playable cell leaving the mask, and
    // PrepareContentToUse at the end. With a duration, a row at its start and fewer items than
    // `MaxItemsOnPanel` nothing moves: the items already lie in playable cells. `onComplete` is
    // called in every case.
    void UpdateItemsOnPanel(float duration, std::function<void()> onComplete = {}) {
        if (duration <= 0) {
            for (size_t i = 0; i < ItemsOnPanel.size(); ++i) {
                auto& item = ItemsOnPanel[i];
                if (!item) continue;
                item->GetTransform().SetPosition(CellOf(i));
                item->SetMaskInteraction(IsPlayable(i) ? engine::MaskInteraction::None
                                                       : engine::MaskInteraction::VisibleInside);
            }
            PrepareContentToUse();
            if (onComplete) onComplete();
            return;
        }
        if (_first == 0 && ItemsOnPanel.size() < Playable()) {
            if (onComplete) onComplete();
            return;
        }
        auto moves = engine::New<engine::Sequence>();
        moves->SetTarget(Owner());
        for (size_t i = 0; i < ItemsOnPanel.size(); ++i) {
            auto item = ItemsOnPanel[i];
            if (!item) continue;
            auto move = engine::DoMove(item->GetTransform(), CellOf(i), duration);
            move->SetEase(engine::Ease::OutBack);
            const bool playable = IsPlayable(i);
            if (!playable) item->SetMaskInteraction(engine::MaskInteraction::VisibleInside);
            move->OnComplete([item, playable] {
                if (item && playable) item->SetMaskInteraction(engine::MaskInteraction::None);
            });
            moves->Join(move);
        }
        engine::Handle<ItemsPanel> self(this);
        moves->OnComplete([self, onComplete = std::move(onComplete)] {
            if (!self) return;
            self->PrepareContentToUse();
            if (onComplete) onComplete();
        });
    }

    // Takes the item off the row (and out of its parent with `resetParent`); the others keep their
    // places until the next update. A row that keeps its cells leaves the item's cell free.
    void RemoveItemFromPanel(Item& itemToRemove, bool resetParent) {
        if (resetParent) itemToRemove.Owner().SetParent(nullptr, true);
        if (KeepCells) {
            for (auto& item : ItemsOnPanel)
                if (item.TryGet() == &itemToRemove) item = {};
        } else {
            std::erase_if(ItemsOnPanel, [&](const auto& item) { return item.TryGet() == &itemToRemove; });
        }
        _isEmpty = std::ranges::none_of(ItemsOnPanel, [](const auto& item) { return bool(item); });
        _first = std::min(_first, LastFirst());
    }

    // The child took the item away: it leaves the row and its parent, shows whole wherever it goes,
    // and the others close up over `duration` seconds (at once for 0), unless the row keeps its
    // cells.
    void TakeItem(Item& item, float duration) {
        RemoveItemFromPanel(item, true);
        item.SetMaskInteraction(engine::MaskInteraction::None);
        UpdateItemsOnPanel(duration);
    }

    // Scrolls the row by `cells` (forwards for more, back for fewer) within its items: the first
    // playable cell shows item FirstShown. The items move over `duration` seconds. Returns whether
    // the row moved.
    bool ScrollBy(int cells, float duration) {
        const size_t first =
            static_cast<size_t>(std::clamp(static_cast<long>(_first) + cells, 0L, static_cast<long>(LastFirst())));
        if (first == _first) return false;
        _first = first;
        UpdateItemsOnPanel(duration);
        return true;
    }
    size_t FirstShown() const noexcept { return _first; }
    bool CanScrollBack() const noexcept { return _first > 0; }
    bool CanScrollOn() const noexcept { return _first < LastFirst(); }

    // The items in playable cells are made ready to play, the others untouchable.
    void PrepareContentToUse() {
        for (size_t i = 0; i < ItemsOnPanel.size(); ++i) {
            auto& item = ItemsOnPanel[i];
            if (!item) continue;
            if (IsPlayable(i))
                item->PrepareToGame();
            else
                item->SetInteractive(false);
        }
    }

    bool IsEmpty() const noexcept { return _isEmpty; }
    // The items on the row in cell order, free cells left out.
    std::vector<Item*> Items() const {
        std::vector<Item*> items;
        for (const auto& item : ItemsOnPanel)
            if (auto* live = item.TryGet()) items.push_back(live);
        return items;
    }

    // Authored.
    engine::Handle<engine::SpriteRenderer> PanelRenderer;
    engine::Handle<engine::SceneObject> ItemsContainer;
    int MaxItemsOnPanel = 3;
    float ItemsGap = 0;
    // A row from the left, where a column from the top is the default.
    bool Horizontal = false;
    // A taken item's cell stays free for the next item added, where the others would close up.
    bool KeepCells = false;
    float TopContentOffset = 0;
    float BottomContentOffset = 0;
    float LeftContentOffset = 0;
    float RightContentOffset = 0;
    // World units a second.
    float PanelSpeed = 5;
    engine::Handle<engine::SceneObject> PanelHiddenPoint;
    engine::Handle<engine::SceneObject> PanelShownPoint;

    // Made by InitializePanelItems and the operations: the row's cells in order (a free cell of a
    // row that keeps its cells holds no item).
    std::vector<engine::Handle<Item>> ItemsOnPanel;
    PanelContentRect ContentRect;
    glm::vec2 CellSize{0};
    std::vector<engine::Handle<engine::SceneObject>> ItemsAnchors;

protected:
    void OnCreated() override { ItemsOnPanel.reserve(3); }

private:
    engine::SpriteRenderer& Panel() const {
        if (!PanelRenderer) throw std::logic_error(Owner().Path() + ": the items panel needs its picture");
        return *PanelRenderer;
    }
    size_t Playable() const noexcept { return static_cast<size_t>(std::max(MaxItemsOnPanel, 0)); }
    size_t LastFirst() const noexcept {
        return ItemsOnPanel.size() > Playable() ? ItemsOnPanel.size() - Playable() : 0;
    }
    bool IsPlayable(size_t index) const noexcept { return index >= _first && index < _first + Playable(); }
    // From one cell to the next.
    glm::vec2 Step() const {
        return Horizontal ? glm::vec2(CellSize.x + ItemsGap, 0) : glm::vec2(0, -(CellSize.y + ItemsGap));
    }
    // The cell of the item at `index`, the row scrolled: before the first playable cell, one step
    // back from it a cell; past the anchors, the last anchor.
    glm::vec3 CellOf(size_t index) const {
        if (ItemsAnchors.empty()) throw std::logic_error(Owner().Path() + ": the items panel has no cells yet");
        const auto& start = ItemsAnchors.front();
        if (!start) throw std::logic_error(Owner().Path() + ": a cell of the items panel is gone");
        if (index < _first)
            return start->GetTransform().Position() - glm::vec3(Step() * static_cast<float>(_first - index), 0);
        const auto& anchor = ItemsAnchors[std::min(index - _first, ItemsAnchors.size() - 1)];
        if (!anchor) throw std::logic_error(Owner().Path() + ": a cell of the items panel is gone");
        return anchor->GetTransform().Position();
    }

    size_t _first = 0;
    bool _isEmpty = false;
    engine::Ref<engine::Tween> _slide;
};

}  // namespace games::drag
