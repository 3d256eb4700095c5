#pragma once
// Reads display conditions from JSON, choosing the kind from the keys present: "Triggers" makes a
// trigger condition, any window key a window condition, and the game-hint keys the game condition
// that the game framework registers. Mixed kinds are refused.

#include "core/conditions/condition.hpp"
#include "engine/data/data_value.hpp"

#include <functional>
#include <memory>

namespace core::conditions {

class ConditionConverter final {
public:
    // The game framework's hint condition: its marker keys and how to read it (a trigger condition
    // with more fields).
    struct GameConditionKind {
        std::vector<std::string> markerKeys;
        std::function<std::shared_ptr<Condition>(const engine::DataValue&)> read;
    };
    static void RegisterGameCondition(GameConditionKind kind);
    static void Reset();

    // Null for a JSON null. Throws engine::DataError for unknown keys, missing or mistyped members,
    // ConditionUncertaintyException for mixed kinds and std::invalid_argument for a backward range.
    static std::shared_ptr<Condition> Read(const engine::DataValue& data);
    static std::shared_ptr<Condition> ReadJson(std::string_view json, const std::string& file = {});
};

}  // namespace core::conditions
