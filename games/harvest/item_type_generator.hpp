#pragma once
// Draws the type of every crop: one single crop of a set, never the one drawn just before, and the
// crop the level asks for twice as often wherever it may grow.

#include "games/harvest/harvest_enums.hpp"

#include <functional>

namespace games::harvest {

class ItemTypeGenerator final {
public:
    // Draws an index in [0, count); the app's random generator unless a test gives its own.
    using Pick = std::function<int(int count)>;
    ItemTypeGenerator();
    explicit ItemTypeGenerator(Pick pick) : _pick(std::move(pick)) {}

    // One single crop of `availableTypes` other than the last one drawn. Throws std::out_of_range
    // naming "availableTypes" when there is none; nothing changes then.
    ItemType GetRandomItemType(ItemType availableTypes);
    // The crop the child is asked to collect, None between levels.
    ItemType CollectableType() const noexcept { return _collectableType; }
    void SetCollectableType(ItemType type) noexcept { _collectableType = type; }
    ItemType PreviousType() const noexcept { return _previousType; }
    void Reset() noexcept { _previousType = _collectableType = ItemType::None; }

private:
    Pick _pick;
    ItemType _previousType = ItemType::None;
    ItemType _collectableType = ItemType::None;
};

}  // namespace games::harvest
