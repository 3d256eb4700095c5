/*
 * Decides which hiding spot takes which item and what box the item fills there.
 * FieldPlanner::Place asks a spot's SpotAcceptance whether it takes the item and with what
 * placement, ItemBoxAt turns that placement into a box, and the box is tested against the field
 * and the boxes held in _taken. Those boxes outlive the call, so a later Place plans around them
 * until Free clears a spot. PickNoise and ItemNameOf stand apart and use no planner state.
 */
#include "games/hidden_objects/field_placement.hpp"

#include "foundation/collections/collection_extensions.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace games::hidden_objects {

void PlacementData::Fields(engine::FieldTable<PlacementData>& t) {
    t.Add("scale", &PlacementData::_scale);
    t.Add("localPosition", &PlacementData::_localPosition);
    t.Add("rotation", &PlacementData::_rotation);
    t.Add("color", &PlacementData::_color);
}

void PlaceholderCategoryData::Fields(engine::FieldTable<PlaceholderCategoryData>& t) {
    t.Add("category", &PlaceholderCategoryData::_category).Required();
    t.Add("placementData", &PlaceholderCategoryData::_placementData);
}

void PlaceholderItemData::Fields(engine::FieldTable<PlaceholderItemData>& t) {
    t.Add("type", &PlaceholderItemData::_type).Required();
    t.Add("placementData", &PlaceholderItemData::_placementData);
}

void ColorData::Fields(engine::FieldTable<ColorData>& t) {
    t.Add("mainColor", &ColorData::_mainColor);
    t.Add("highlightColor", &ColorData::_highlightColor);
}

void ItemsColorData::Fields(engine::FieldTable<ItemsColorData>& t) { t.Add("data", &ItemsColorData::_data); }

ColorData ItemsColorData::GetRandomColorData() const {
    // Built at the first call and then kept, since a new list on each call would start the dealing
    // over; the member is mutable because this method is const.
    if (!_randomData) _randomData.emplace(_data);
    return _data.empty() ? ColorData{} : _randomData->Get();
}

bool SpotAcceptance::CanPlaceItem(const BaseGameItemData& item, ItemCategory category) const {
    if (std::ranges::any_of(ItemCategoriesData, [&](const auto& entry) { return entry.Category() == category; }))
        return true;
    const auto* picture = dynamic_cast<const SpriteGameItemData*>(&item);
    return picture &&
           std::ranges::any_of(ItemsData, [&](const auto& entry) { return entry.Type() == picture->HiddenObjectType; });
}

// The pointer leads into this object's own vectors, so it holds only while they are left
// unchanged. If two entries name the same kind or category, the first wins.
const PlacementData* SpotAcceptance::GetPlacementConfig(const BaseGameItemData& item, ItemCategory category) const {
    if (const auto* picture = dynamic_cast<const SpriteGameItemData*>(&item)) {
        auto found = std::ranges::find_if(ItemsData,
                                          [&](const auto& entry) { return entry.Type() == picture->HiddenObjectType; });
        return found == ItemsData.end() ? nullptr : &found->Placement();
    }
    auto found =
        std::ranges::find_if(ItemCategoriesData, [&](const auto& entry) { return entry.Category() == category; });
    return found == ItemCategoriesData.end() ? nullptr : &found->Placement();
}

bool FieldBox::Contains(const FieldBox& other) const noexcept {
    return other.Min.x >= Min.x && other.Min.y >= Min.y && other.Max.x <= Max.x && other.Max.y <= Max.y;
}

bool FieldBox::Overlaps(const FieldBox& other) const noexcept {
    // Strict comparisons let neighbours share an edge: x ranges 0 to 2 and 2 to 4 come down to 2 <
    // 2, which is false.
    return Min.x < other.Max.x && other.Min.x < Max.x && Min.y < other.Max.y && other.Min.y < Max.y;
}

FieldBox ItemBoxAt(glm::vec2 spotPosition, glm::vec2 itemSize, const PlacementData& placement) {
    // A negative scale mirrors the item; the absolute value keeps the size positive and so Min
    // below Max.
    const glm::vec2 scaled{std::abs(itemSize.x * placement.Scale().x), std::abs(itemSize.y * placement.Scale().y)};
    const float radians = placement.Rotation() * std::numbers::pi_v<float> / 180.0f;
    const float cos = std::abs(std::cos(radians)), sin = std::abs(std::sin(radians));
    // Half the extent of the box around the turned rectangle. A 4 by 2 item at 90 degrees has cos
    // 0 and sin 1, so half is (1, 2); around a centre of (10, 6) the box runs from (9, 4) to (11,
    // 8).
    const glm::vec2 half = glm::vec2{scaled.x * cos + scaled.y * sin, scaled.x * sin + scaled.y * cos} * 0.5f;
    const glm::vec2 center = spotPosition + placement.LocalPosition();
    return {center - half, center + half};
}

// _taken is sized from the member _spots, as the parameter is already moved from; this relies on
// _spots being declared before _taken. Acceptance is a plain pointer the planner does not own, so
// its target must outlive the planner.
FieldPlanner::FieldPlanner(std::vector<Spot> spots, FieldBox field, ItemCategory category, SizeOf sizeOf, Draw draw)
    : _spots(std::move(spots)),
      _field(field),
      _category(category),
      _sizeOf(std::move(sizeOf)),
      _draw(std::move(draw)),
      _taken(_spots.size()) {
    for (const auto& spot : _spots)
        if (!spot.Acceptance) throw std::invalid_argument("The hiding spot " + spot.Name + " accepts nothing");
}

std::vector<PlannedSpot> FieldPlanner::Place(const GameItems& items) {
    std::vector<PlannedSpot> placed;
    // An item's spot is fixed before the next item is looked at and is not revisited, so the order
    // of the items is their priority.
    for (const auto& item : items) {
        if (!item) continue;
        bool accepted = false;
        std::vector<std::pair<size_t, FieldBox>> fitting;
        for (size_t i = 0; i < _spots.size(); ++i) {
            if (_taken[i] || !_spots[i].Acceptance->CanPlaceItem(*item, _category)) continue;
            accepted = true;
            const auto* placement = _spots[i].Acceptance->GetPlacementConfig(*item, _category);
            // An accepting free spot without a config stops the whole plan, even if another spot
            // would fit. This is the case of a picture let in by its category where the spot has
            // no entry for its kind.
            if (!placement)
                throw std::runtime_error("Placeholder (" + _spots[i].Name + ") has no config for item (" +
                                         ItemNameOf(item.get()) + ")");
            const auto box = ItemBoxAt(_spots[i].Position, _sizeOf(*item), *placement);
            const bool clear =
                std::ranges::none_of(_taken, [&](const auto& taken) { return taken && taken->Overlaps(box); });
            if (_field.Contains(box) && clear) fitting.emplace_back(i, box);
        }
        if (fitting.empty()) {
            if (accepted)
                foundation::DevLog::LogWarning("HiddenObjects", "The item " + ItemNameOf(item.get()) +
                                                                    " fits no free spot of the field and is left out");
            continue;
        }
        // If only spots 2 and 3 fit, fitting holds two pairs and a draw of 1 gives spot 3. The
        // draw must return 0 up to the count less one, as it indexes fitting directly.
        const auto& [spot, box] = fitting[static_cast<size_t>(_draw(static_cast<int>(fitting.size())))];
        _taken[spot] = box;
        placed.push_back({item, spot, box});
    }
    return placed;
}

// An index past the last spot throws std::out_of_range; freeing a spot that is already free
// changes nothing.
void FieldPlanner::Free(size_t spot) { _taken.at(spot).reset(); }

GameItems PickNoise(GameItems candidates, int count) {
    // Leaving here also keeps a negative count from the casts below, where it would turn into a
    // huge unsigned number.
    if (count <= 0) return {};
    foundation::ListExtensions::Shuffle(candidates);
    if (static_cast<size_t>(count) < candidates.size()) candidates.resize(static_cast<size_t>(count));
    return candidates;
}

// A null item matches none of the casts, so it ends in the exception too.
std::string ItemNameOf(const BaseGameItemData* item) {
    if (const auto* picture = dynamic_cast<const SpriteGameItemData*>(item))
        return engine::EnumName(picture->HiddenObjectType);
    if (const auto* text = dynamic_cast<const TextGameItemData*>(item)) return text->Character;
    if (const auto* number = dynamic_cast<const NumberGameItemData*>(item)) return std::to_string(number->Number());
    throw std::invalid_argument("Unknown game item data type");
}

}  // namespace games::hidden_objects
