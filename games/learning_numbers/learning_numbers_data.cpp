/*
 * Binds the authored field names of the level data to the structs and finds the UFO group of a
 * level, refusing one whose count and places disagree.
 */
#include "games/learning_numbers/learning_numbers_data.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::learning_numbers {

void UfoConfig::Fields(engine::FieldTable<UfoConfig>& t) {
    t.Add("number", &UfoConfig::Number);
    t.Add("position", &UfoConfig::Position).Required();
}

void UfosGroupConfig::Fields(engine::FieldTable<UfosGroupConfig>& t) {
    t.Add("difficultyType", &UfosGroupConfig::Difficulty).Required();
    t.Add("count", &UfosGroupConfig::Count).Required();
    t.Add("ufosPositions", &UfosGroupConfig::UfosPositions).Required();
    t.Add("levelId", &UfosGroupConfig::LevelId).Required();
}

void UfosGroupsConfigsStorage::Fields(engine::FieldTable<UfosGroupsConfigsStorage>& t) {
    t.Add("ufosPositionsConfigs", &UfosGroupsConfigsStorage::UfosPositionsConfigs).Required();
}

const UfosGroupConfig& UfosGroupsConfigsStorage::GetGroup(const std::string& levelId) const {
    for (const auto& group : UfosPositionsConfigs) {
        if (group.LevelId != levelId) continue;
        // The test against 1 comes first, so the cast to size_t never sees a negative count. A bad
        // group elsewhere in the list throws when its own level is looked up.
        if (group.Count < 1 || group.Count > UfosGroupConfig::MaxCount ||
            static_cast<size_t>(group.Count) != group.UfosPositions.size())
            throw std::invalid_argument(fmt::format("the UFO group of level {} has {} UFOs and {} places", levelId,
                                                    group.Count, group.UfosPositions.size()));
        // The reference points into the vector, so it holds while the storage lives and its list
        // stays unchanged.
        return group;
    }
    throw std::invalid_argument(fmt::format("there is no UFO group for level {}", levelId));
}

}  // namespace games::learning_numbers
