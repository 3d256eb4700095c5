#pragma once
// The space numbers levels: for each level id a group of UFOs, their places in number order, and
// the difficulty whose stars-and-time table the time bar uses.

#include "engine/data/field_table.hpp"
#include "games/framework/data/game_enums.hpp"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace games::learning_numbers {

struct UfoConfig {
    int Number = 0;  // as authored; a UFO's number is its place in the list
    glm::vec3 Position{0};
    static void Fields(engine::FieldTable<UfoConfig>& t);
};

struct UfosGroupConfig {
    static constexpr int MaxCount = 10;  // the numbers have voices up to ten

    DifficultyType Difficulty = DifficultyType::Easy;
    int Count = 0;
    std::vector<UfoConfig> UfosPositions;
    std::string LevelId;
    static void Fields(engine::FieldTable<UfosGroupConfig>& t);
};

class UfosGroupsConfigsStorage {
public:
    static void Fields(engine::FieldTable<UfosGroupsConfigsStorage>& t);

    // The first group of the level id. Throws std::invalid_argument naming the id when none is,
    // and when the group's count is outside 1 to MaxCount or differs from its places.
    const UfosGroupConfig& GetGroup(const std::string& levelId) const;

    std::vector<UfosGroupConfig> UfosPositionsConfigs;
};

}  // namespace games::learning_numbers
