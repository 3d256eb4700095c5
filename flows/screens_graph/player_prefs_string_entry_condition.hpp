#pragma once
// Holds when the string stored under Key equals Value exactly; a missing or empty key never holds,
// and a key never stored reads as "".

#include "flows/screens_graph/screens_graph_data.hpp"

#include <string>

namespace flows::graph {

class PlayerPrefsStringEntryCondition final : public IEntryCondition {
public:
    PlayerPrefsStringEntryCondition() = default;
    PlayerPrefsStringEntryCondition(std::string key, std::string value)
        : _key(std::move(key)), _value(std::move(value)) {}
    static void Fields(engine::FieldTable<PlayerPrefsStringEntryCondition>& t) {
        t.Add("Key", &PlayerPrefsStringEntryCondition::_key);
        t.Add("Value", &PlayerPrefsStringEntryCondition::_value);
    }
    bool Evaluate(engine::Container& container) const override;
    bool IsKeyValid() const { return !_key.empty(); }

private:
    std::string _key;
    std::string _value;
};

}  // namespace flows::graph
