/*
 * Works out a level's location, its reported names and a few display values from the arguments
 * alone. Nothing is kept between calls: ChooseLocation only reports through Store that the
 * location should be remembered, and saving it is left to the caller.
 */
#include "games/hidden_objects/hidden_objects_rules.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace games::hidden_objects {

void CategoryLocations::Fields(engine::FieldTable<CategoryLocations>& t) {
    t.Add("category", &CategoryLocations::Category).Required();
    t.Add("locations", &CategoryLocations::Locations);
}

LevelLocation ChooseLocation(const std::vector<CategoryLocations>& categories, ItemCategory category,
                             std::string_view levelId, LocationId lastPlayed) {
    // The first entry of a category wins if it is listed twice.
    auto found = std::ranges::find(categories, category, &CategoryLocations::Category);
    if (found == categories.end() || found->Locations.empty())
        throw std::invalid_argument("The category " + engine::EnumName(category) + " has no location to be played in");
    if (category == ItemCategory::None) return {found->Locations.front(), false, std::string(levelId)};
    const auto location = NextLocation(found->Locations, lastPlayed);
    return {location, true, fmt::format("{0}_{1}", levelId, engine::EnumName(location))};
}

std::string TaskType(ItemCategory category, const GameItems& targets) {
    if (category == ItemCategory::Figures) return "Figures";
    std::string joined;
    // The separator depends on the text so far, not on the position: "A" and "B" give "A_B", while
    // empty texts at the start add no underscore.
    for (const auto& target : targets) joined += (joined.empty() ? "" : "_") + target->ObjectDataToString();
    return joined;
}

glm::vec2 PanelEntrySize(const BaseGameItemData& item, glm::vec2 preferredTextSize) {
    if (dynamic_cast<const SpriteGameItemData*>(&item)) return {120, 80};
    return {preferredTextSize.x + 20, preferredTextSize.y};
}

// A voice of 2.1 seconds gives 3 pulses; one of 0 or 1.5 seconds gives 2.
int PulseCycles(float voiceSeconds) { return std::max(2, static_cast<int>(std::ceil(voiceSeconds))); }

float ArcKeyValue(float verticalScreenDistance, float screenHeight) {
    // Only the size of the distance counts, not its direction: 5 on a screen 10 high gives 0.5 and
    // so -0.25. A height of 0 or less gives -0.5 and avoids the division.
    const float ratio =
        screenHeight > 0 ? std::clamp(std::abs(verticalScreenDistance) / screenHeight, 0.0f, 1.0f) : 0.0f;
    return -0.5f + 0.5f * ratio;
}

}  // namespace games::hidden_objects
