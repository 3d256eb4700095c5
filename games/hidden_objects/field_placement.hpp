#pragma once
// Where a location's items go: each hiding spot declares the item categories and object kinds it
// accepts and, for each, how an item sits in it (position, scale, rotation, colour). The planner
// hands the level's items to free spots that accept them, the targets first, one spot picked at
// random among those where the item fits: within the field and clear of every item placed before.
// An item that fits no accepting spot is left out (and logged), never squeezed over another.

#include "engine/data/field_table.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/hidden_objects/hidden_objects_items.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace games::hidden_objects {

struct PlacementData {
    glm::vec2 _scale{1, 1};
    glm::vec2 _localPosition{0, 0};
    float _rotation = 0;  // degrees about the viewing axis
    glm::vec4 _color{1, 1, 1, 1};
    static void Fields(engine::FieldTable<PlacementData>& t);
    glm::vec2 Scale() const noexcept { return _scale; }
    glm::vec2 LocalPosition() const noexcept { return _localPosition; }
    float Rotation() const noexcept { return _rotation; }
    glm::vec4 Color() const noexcept { return _color; }
    void SetColor(glm::vec4 color) noexcept { _color = color; }
};

struct PlaceholderCategoryData {
    ItemCategory _category = ItemCategory::None;
    PlacementData _placementData;
    static void Fields(engine::FieldTable<PlaceholderCategoryData>& t);
    ItemCategory Category() const noexcept { return _category; }
    const PlacementData& Placement() const noexcept { return _placementData; }
};

struct PlaceholderItemData {
    HiddenObjectType _type = HiddenObjectType::None;
    PlacementData _placementData;
    static void Fields(engine::FieldTable<PlaceholderItemData>& t);
    HiddenObjectType Type() const noexcept { return _type; }
    const PlacementData& Placement() const noexcept { return _placementData; }
};

struct ColorData {
    glm::vec4 _mainColor{1, 1, 1, 1};
    glm::vec4 _highlightColor{1, 1, 1, 1};
    static void Fields(engine::FieldTable<ColorData>& t);
    glm::vec4 MainColor() const noexcept { return _mainColor; }
    glm::vec4 HighlightColor() const noexcept { return _highlightColor; }
    bool operator==(const ColorData&) const = default;
};

// Colour pairs for items; the field takes its colours from the placements instead.
struct ItemsColorData {
    std::vector<ColorData> _data;
    static void Fields(engine::FieldTable<ItemsColorData>& t);
    // The pairs in a shuffled order, none again before all were dealt; white without pairs.
    ColorData GetRandomColorData() const;

private:
    mutable std::optional<foundation::RandomList<ColorData>> _randomData;
};

// What a hiding spot accepts, and how each accepted item sits in it.
struct SpotAcceptance {
    std::vector<PlaceholderCategoryData> ItemCategoriesData;
    std::vector<PlaceholderItemData> ItemsData;

    // True for the task's category, or for a picture of a kind the spot names.
    bool CanPlaceItem(const BaseGameItemData& item, ItemCategory category) const;
    // A picture sits as its kind's entry says, any other item as its category's; null when the
    // spot has no such entry (a picture accepted by its category still needs its kind's entry).
    const PlacementData* GetPlacementConfig(const BaseGameItemData& item, ItemCategory category) const;
};

// An axis-aligned box in the field's plane.
struct FieldBox {
    glm::vec2 Min{0, 0};
    glm::vec2 Max{0, 0};
    bool Contains(const FieldBox& other) const noexcept;
    // True when the insides meet; boxes that only touch do not overlap.
    bool Overlaps(const FieldBox& other) const noexcept;
};

// The box an item of that size takes in a spot at `spotPosition` with the placement (its scale,
// rotation and offset applied).
FieldBox ItemBoxAt(glm::vec2 spotPosition, glm::vec2 itemSize, const PlacementData& placement);

struct PlannedSpot {
    std::shared_ptr<BaseGameItemData> Item;
    size_t Spot = 0;  // index into the planner's spots
    FieldBox Box;
};

class FieldPlanner final {
public:
    struct Spot {
        std::string Name;
        glm::vec2 Position{0, 0};  // in the field's plane
        const SpotAcceptance* Acceptance = nullptr;
    };
    // The item's size before the placement's scale.
    using SizeOf = std::function<glm::vec2(const BaseGameItemData&)>;
    // A uniform index below the count.
    using Draw = std::function<int(int count)>;

    // Every spot is free. Throws std::invalid_argument for a spot without acceptance.
    FieldPlanner(std::vector<Spot> spots, FieldBox field, ItemCategory category, SizeOf sizeOf, Draw draw);

    // Gives each item in order a free accepting spot where it fits, chosen at random among them;
    // an item with none is skipped (with a log line when accepting spots were free but it fits
    // none of them). Returns what was placed, in item order.
    std::vector<PlannedSpot> Place(const GameItems& items);
    // Frees a spot (its item found or the field cleared).
    void Free(size_t spot);
    bool IsFree(size_t spot) const { return !_taken.at(spot).has_value(); }

private:
    std::vector<Spot> _spots;
    FieldBox _field;
    ItemCategory _category;
    SizeOf _sizeOf;
    Draw _draw;
    std::vector<std::optional<FieldBox>> _taken;
};

// The noise items of a level: the candidates in a shuffled order, the first `count` of them (all
// when fewer; none when the count is 0 or negative).
GameItems PickNoise(GameItems candidates, int count);

// The name a view of the item carries: a picture's object kind, a letter's character, a number in
// decimal. Throws std::invalid_argument ("Unknown game item data type") for anything else.
std::string ItemNameOf(const BaseGameItemData* item);

}  // namespace games::hidden_objects
