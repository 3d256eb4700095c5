#pragma once
// The looks a decor bar offers: one record per item type of a game (its picture, and where a game
// needs them whether it is mirrored and drawn under the body), the choice of the next look for a
// bar item (a random record whose type no listed item has, so that the bar never shows one type
// twice), and a new item for the bar made from them.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "games/elements/decor/decor_bar.hpp"
#include "games/elements/decor/decor_item.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <vector>

namespace games::decor {

template <class Type>
struct DecorItemConfig {
    Type ItemType{};
    engine::AssetRef<engine::Sprite> Sprite;
    // Shown mirrored.
    bool FlipX = false;
    // Drawn in the layer under the decorated body rather than over it.
    bool UnderLayer = false;

    static void Fields(engine::FieldTable<DecorItemConfig>& t) {
        t.Add("type", &DecorItemConfig::ItemType).Required();
        t.Add("sprite", &DecorItemConfig::Sprite).Required();
        t.Add("flipX", &DecorItemConfig::FlipX);
        t.Add("underLayer", &DecorItemConfig::UnderLayer);
    }
};

// A random record, all equally likely, whose type differs from each excluded item's (a recycled
// item still has the type of its last use, so the caller lists it too). None, with an error line,
// when every record's type is excluded: a config needs a record more than the items it excludes.
template <class Type>
const DecorItemConfig<Type>* PickItemConfig(std::span<const DecorItemConfig<Type>> configs,
                                            std::span<DecorItem* const> excluded) {
    std::vector<const DecorItemConfig<Type>*> candidates;
    for (const auto& config : configs)
        if (std::ranges::none_of(excluded, [&](const DecorItem* item) {
                return item && item->Type() == static_cast<int>(config.ItemType);
            }))
            candidates.push_back(&config);
    if (candidates.empty()) {
        foundation::DevLog::LogError(
            fmt::format("The decor config's {} looks leave none for a new item beside {} excluded", configs.size(),
                        excluded.size()));
        return nullptr;
    }
    return candidates[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(candidates.size())))];
}

// Gives the item the record's type, picture and mirroring, and fits its collider to the picture.
template <class Type>
void ApplyItemConfig(DecorItem& item, const DecorItemConfig<Type>& config) {
    item.SetType(static_cast<int>(config.ItemType));
    item.SetSprite(engine::ObjectOf(config.Sprite));
    item.SetFlipX(config.FlipX);
    item.UpdateCollider();
}

// A new item for the bar from its pool: a look that none of the bar's items has, nor the taken item
// in its last use; in the bar's first free cell, shown with its shadow and ready to drag. None when
// the bar has no free cell, and none, the item back in its pool, when no look is left (each logged).
template <class Type>
DecorItem* AddNewBarItem(DecorBar<DecorItem>& bar, DecorItemPool& pool,
                         std::span<const DecorItemConfig<Type>> configs) {
    if (!bar.HasFreeCell()) {
        foundation::DevLog::LogWarning(NoPlaceInBarWarning);
        return nullptr;
    }
    auto& item = pool.Take();
    auto excluded = bar.Items();
    excluded.push_back(&item);
    const auto* config = PickItemConfig<Type>(configs, excluded);
    if (!config) {
        item.ReturnToPool();
        return nullptr;
    }
    ApplyItemConfig(item, *config);
    item.Owner().SetActive(true);
    bar.SetItem(item);
    item.SetActiveShadow(true);
    return &item;
}

}  // namespace games::decor
