#pragma once
// A bar of decor items to drag from (the Halloween creator's strip of decor): the drag family's items
// panel that keeps its cells.
// An item set into the bar takes the first free cell, fitted whole into it; an item taken off it
// leaves its cell free for the next one; a bar longer than its playable cells scrolls by whole cells
// (ScrollBy). The bar follows its items' pool: an item handed back to its pool leaves its cell.

#include "engine/core/event.hpp"
#include "foundation/log/dev_log.hpp"
#include "games/elements/drag/items_panel.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace games::decor {

inline constexpr std::string_view NoPlaceInBarWarning = "There is no place for new item in DecorBar";

template <drag::PanelItem Item>
class DecorBar : public drag::ItemsPanel<Item> {
    using Panel = drag::ItemsPanel<Item>;

public:
    static void Fields(engine::FieldTable<DecorBar>& t) { t.template Inherit<Panel>(); }

    // Puts the item into the first free cell, fitted to it, ready to drag when the cell is
    // playable. With every cell taken it logs NoPlaceInBarWarning, leaves the item where it is and
    // returns false.
    bool SetItem(Item& item) {
        if (!HasFreeCell()) {
            foundation::DevLog::LogWarning(NoPlaceInBarWarning);
            return false;
        }
        this->AddItemToPanel(item, true, 0);
        Follow(item);
        return true;
    }

    bool HasFreeCell() const {
        return std::ranges::any_of(this->ItemsOnPanel, [](const auto& held) { return !held; }) ||
               this->ItemsOnPanel.size() < this->ItemsAnchors.size();
    }

    // Frees the item's cell; the item stays where it is, shown whole, out of the bar. An item still
    // among the bar's items leaves them for the top of the scene; one already taken elsewhere (onto
    // what it decorates, as its drag began) keeps its place there.
    void RemoveItem(Item& item) {
        Unfollow(item);
        if (IsAmongItems(item)) return this->TakeItem(item, 0);
        this->RemoveItemFromPanel(item, false);
        item.SetMaskInteraction(engine::MaskInteraction::None);
        this->UpdateItemsOnPanel(0);
    }

    // Frees every cell; the items stay where they are.
    void RemoveAllItems() {
        for (auto* item : this->Items()) RemoveItem(*item);
    }

    // Hands every item in the bar back to its pool and frees its cell.
    void ReturnAllItemsToPool()
        requires requires(Item& item) { item.ReturnToPool(); }
    {
        for (auto* item : this->Items()) {
            RemoveItem(*item);
            item->ReturnToPool();
        }
    }

protected:
    void OnCreated() override {
        Panel::OnCreated();
        this->KeepCells = true;
    }
    void OnDestroyed() override {
        for (auto& [item, listener] : _poolListeners)
            if (auto* alive = item.TryGet()) alive->OnReturnToPool().Remove(listener);
        _poolListeners.clear();
    }

private:
    bool IsAmongItems(const Item& item) const {
        const auto* container = this->ItemsContainer.TryGet();
        for (const auto* at = item.Owner().Parent(); at; at = at->Parent())
            if (at == container || at == &this->Owner()) return true;
        return false;
    }
    // The pool takes the item where it keeps its own.
    void FreeCellOf(Item& item) {
        Unfollow(item);
        this->RemoveItemFromPanel(item, false);
    }
    void Follow(Item& item) {
        if constexpr (requires { item.OnReturnToPool(); }) {
            Unfollow(item);
            engine::Handle<DecorBar> self(this);
            engine::Handle<Item> handle(&item);
            _poolListeners.emplace_back(handle, item.OnReturnToPool().Add([self, handle](auto*) {
                if (auto* bar = self.TryGet())
                    if (auto* returned = handle.TryGet()) bar->FreeCellOf(*returned);
            }));
        }
    }
    void Unfollow(Item& item) {
        if constexpr (requires { item.OnReturnToPool(); }) {
            auto found =
                std::ranges::find_if(_poolListeners, [&](const auto& each) { return each.first.TryGet() == &item; });
            if (found == _poolListeners.end()) return;
            item.OnReturnToPool().Remove(found->second);
            _poolListeners.erase(found);
        }
    }

    std::vector<std::pair<engine::Handle<Item>, engine::ListenerId>> _poolListeners;
};

}  // namespace games::decor
