/*
 * Draws a crop by listing the candidates and picking one index from the list. The result is
 * remembered, so the next call leaves it out.
 */
#include "games/harvest/item_type_generator.hpp"

#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

namespace games::harvest {

ItemTypeGenerator::ItemTypeGenerator() : _pick([](int count) { return foundation::PelloRandom::Range(0, count); }) {}

ItemType ItemTypeGenerator::GetRandomItemType(ItemType availableTypes) {
    std::vector<ItemType> candidates;
    for (const auto& member : engine::TableOfEnum<ItemType>().Members()) {
        const auto type = static_cast<ItemType>(member.value);
        // Keeps only values with a single bit set: 4 & 3 is 0, so 4 passes, while 6 & 5 is 4, so
        // the combined 6 is dropped.
        const bool single = member.value > 0 && (member.value & (member.value - 1)) == 0;
        if (single && Contains(availableTypes, type) && type != _previousType) candidates.push_back(type);
    }
    if (candidates.empty())
        throw std::out_of_range(
            fmt::format("availableTypes: No valid item types found in the provided flag: {}. "
                        "Ensure that at least one item type is available and valid.",
                        static_cast<int32_t>(availableTypes)));
    // A second entry doubles the chance: with A, B and C available, B asked for and A drawn last,
    // the list holds B, C and B again, so two of three indexes give B.
    if (_collectableType != ItemType::None && Contains(availableTypes, _collectableType) &&
        _collectableType != _previousType)
        candidates.push_back(_collectableType);
    _previousType = candidates[static_cast<size_t>(_pick(static_cast<int>(candidates.size())))];
    return _previousType;
}

}  // namespace games::harvest
