#pragma once
// Whether a screen of a flow is entered: by the child's completed activities, the app language, a
// stored string, the child's age or per-game progress counters. Each condition reads its facts from
// services it resolves from the container it is given. The converters read and write conditions as
// JSON, choosing the kind by the property names present.

#include "core/conditions/condition_parts.hpp"
#include "core/conditions/count_state.hpp"
#include "engine/data/data_value.hpp"
#include "flows/screens_graph/player_prefs_string_entry_condition.hpp"
#include "flows/screens_graph/screens_graph_json.hpp"
#include "services/localization/language.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace flows::graph {

// The authored form of a count test: each part counts only when its flag is set.
struct SerializableCountState {
    bool _hasIncludeCounts = false;
    std::vector<int32_t> _includeCounts;
    bool _hasExcludeCounts = false;
    std::vector<int32_t> _excludeCounts;
    bool _hasIncludeRange = false;
    int32_t _includeRangeMin = 0;
    int32_t _includeRangeMax = 0;
    bool _hasExcludeRange = false;
    int32_t _excludeRangeMin = 0;
    int32_t _excludeRangeMax = 0;
    bool _hasCount = false;
    int32_t _count = 0;
    bool _historically = false;

    static void Fields(engine::FieldTable<SerializableCountState>& t);
    // Throws std::invalid_argument "max can`t be less then min" for a range set backwards.
    core::conditions::CountState ToCountState() const;
};

// The authored form of a progress state.
struct ProgressStateEntry {
    core::progress::ProgressType _progressType = core::progress::ProgressType::None;
    std::string _key;     // a game id; empty matches every game
    std::string _source;  // a launch source; empty matches every source
    std::optional<SerializableCountState> _countState;

    static void Fields(engine::FieldTable<ProgressStateEntry>& t);
    core::conditions::ProgressKeyCountState ToState() const;
};

// The child's total of completed activities fits the count state; without one it holds.
class ActivitiesEntryCondition final : public IEntryCondition {
public:
    static void Fields(engine::FieldTable<ActivitiesEntryCondition>& t);
    std::optional<SerializableCountState> _countState;
    bool Evaluate(engine::Container& container) const override;
};

// The current language is one of the list; an empty list never holds.
class LanguageEntryCondition final : public IEntryCondition {
public:
    static void Fields(engine::FieldTable<LanguageEntryCondition>& t);
    std::vector<::services::localization::Language> Languages;
    bool Evaluate(engine::Container& container) const override;
};

// A current child whose age fits; without a count state any age holds, without a child nothing.
class ProfileAgeEntryCondition final : public IEntryCondition {
public:
    static void Fields(engine::FieldTable<ProfileAgeEntryCondition>& t);
    std::optional<SerializableCountState> _age;
    bool Evaluate(engine::Container& container) const override;
};

// Every progress state's summed counters fit its count; no states at all holds.
class ProgressEntryCondition final : public IEntryCondition {
public:
    static void Fields(engine::FieldTable<ProgressEntryCondition>& t);
    std::vector<core::conditions::ProgressKeyCountState> ProgressStates;
    std::vector<ProgressStateEntry> _states;

    // ProgressStates when it has any, else the authored states.
    std::vector<core::conditions::ProgressKeyCountState> GetStates() const;
    bool Evaluate(engine::Container& container) const override;
};

// One condition as JSON: null is no condition. Faults are engine::DataError with the place.
class EntryConditionConverter final {
public:
    static std::shared_ptr<IEntryCondition> ReadJson(const engine::DataValue& data);
    static engine::DataValue WriteJson(const IEntryCondition* condition);
};

// A list of conditions as a JSON array; null reads as an empty list.
class EntryConditionsConverter final {
public:
    static std::vector<std::shared_ptr<IEntryCondition>> ReadJson(const engine::DataValue& data);
    static engine::DataValue WriteJson(const std::vector<std::shared_ptr<IEntryCondition>>& conditions);
};

// The conditions as authored polymorphic records (`IEntryCondition` fields of templates).
void RegisterEntryConditionTypes(engine::TypeRegistry& registry);

}  // namespace flows::graph
