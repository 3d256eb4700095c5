#pragma once
// The hidden objects level's smaller rules: where each category is played and which location a
// level takes, the level id and task type it reports, the size of a panel entry, the hint hand's
// pulse count, and how high a found item arcs on its way to the panel.

#include "engine/data/field_table.hpp"
#include "games/hidden_objects/hidden_objects_items.hpp"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace games::hidden_objects {

// For an item category, the locations it is played in, in turn.
struct CategoryLocations {
    ItemCategory Category = ItemCategory::None;
    std::vector<LocationId> Locations;
    static void Fields(engine::FieldTable<CategoryLocations>& t);
};

struct LevelLocation {
    LocationId Location = LocationId::None;
    // True when the location is the category's turn and becomes the stored last location.
    bool Store = false;
    // The level id reported: "{level}_{location}" for a turn, else the bare level id.
    std::string CompiledId;
};

// The location of a level of the item data's category, given the stored last location: letters,
// numbers and figures take turns through their list (NextLocation); any other category plays the
// first of its list and leaves the stored one alone. Throws std::invalid_argument for a category
// without an entry or with an empty list.
LevelLocation ChooseLocation(const std::vector<CategoryLocations>& categories, ItemCategory category,
                             std::string_view levelId, LocationId lastPlayed);

// The "task_type" reported: "Figures" for a figure task, else the targets' texts joined with "_".
std::string TaskType(ItemCategory category, const GameItems& targets);

// A panel entry's size: 120 by 80 for a picture, a text's preferred size plus 20 in width otherwise.
glm::vec2 PanelEntrySize(const BaseGameItemData& item, glm::vec2 preferredTextSize);

// The hand hint pulses once a second for the voice's length rounded up, at least twice.
int PulseCycles(float voiceSeconds);

// The value of the flight's vertical curve at its middle key: -0.5 for a target at the item's
// height, rising to 0 for one a full screen height away.
float ArcKeyValue(float verticalScreenDistance, float screenHeight);

}  // namespace games::hidden_objects
