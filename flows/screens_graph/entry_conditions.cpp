/*
 * Tests facts about the app against authored data and converts those tests to and from JSON. An
 * evaluation resolves the service it needs from the container and turns an authored count state
 * into a core::conditions one on the spot, so no verdict is cached between calls. Reading picks a
 * concrete class by property names and lets its Fields table fill it, while writing finds the
 * class by trying casts. A new kind of condition has to be added to the reader, the writer and the
 * type registration.
 */
#include "flows/screens_graph/entry_conditions.hpp"

#include "core/activity_report/activity_report.hpp"
#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/progress/progress_system.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/field_walker.hpp"
#include "engine/data/json_data.hpp"
#include "engine/data/type_registry.hpp"
#include "services/localization/localization_system.hpp"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace flows::graph {

namespace cond = core::conditions;

void SerializableCountState::Fields(engine::FieldTable<SerializableCountState>& t) {
    t.Add("hasIncludeCounts", &SerializableCountState::_hasIncludeCounts);
    t.Add("includeCounts", &SerializableCountState::_includeCounts);
    t.Add("hasExcludeCounts", &SerializableCountState::_hasExcludeCounts);
    t.Add("excludeCounts", &SerializableCountState::_excludeCounts);
    t.Add("hasIncludeRange", &SerializableCountState::_hasIncludeRange);
    t.Add("includeRangeMin", &SerializableCountState::_includeRangeMin);
    t.Add("includeRangeMax", &SerializableCountState::_includeRangeMax);
    t.Add("hasExcludeRange", &SerializableCountState::_hasExcludeRange);
    t.Add("excludeRangeMin", &SerializableCountState::_excludeRangeMin);
    t.Add("excludeRangeMax", &SerializableCountState::_excludeRangeMax);
    t.Add("hasCount", &SerializableCountState::_hasCount);
    t.Add("count", &SerializableCountState::_count);
    t.Add("historically", &SerializableCountState::_historically);
}

// The flags are separate from the values so that zero stays usable: _hasCount with _count 0 sets
// Count to 0, while the same 0 without the flag leaves Count at its default. Range bounds of 5 to
// 3 likewise throw only when their flag is set.
cond::CountState SerializableCountState::ToCountState() const {
    cond::CountState state;
    if (_hasIncludeCounts) state.IncludeCounts = _includeCounts;
    if (_hasExcludeCounts) state.ExcludeCounts = _excludeCounts;
    if (_hasIncludeRange) state.IncludeRange = cond::RangeInt(_includeRangeMin, _includeRangeMax);
    if (_hasExcludeRange) state.ExcludeRange = cond::RangeInt(_excludeRangeMin, _excludeRangeMax);
    if (_hasCount) state.Count = _count;
    state.Historically = _historically;
    return state;
}

void ProgressStateEntry::Fields(engine::FieldTable<ProgressStateEntry>& t) {
    t.Add("progressType", &ProgressStateEntry::_progressType);
    t.Add("key", &ProgressStateEntry::_key);
    t.Add("source", &ProgressStateEntry::_source);
    t.Add("countState", &ProgressStateEntry::_countState);
}

cond::ProgressKeyCountState ProgressStateEntry::ToState() const {
    cond::ProgressKeyCountState state;
    // Only the CountState base part is assigned here, so the fields of the derived type are filled
    // one by one below. An entry without a count state gets a default one.
    static_cast<cond::CountState&>(state) = _countState ? _countState->ToCountState() : cond::CountState();
    state.ProgressType = _progressType;
    state.Key = _key;
    state.Source = _source;
    return state;
}

void ActivitiesEntryCondition::Fields(engine::FieldTable<ActivitiesEntryCondition>& t) {
    t.Add("CountState", &ActivitiesEntryCondition::_countState);
}

// The total is fetched before the count state is looked at, so the container is asked for the
// provider even when the condition holds regardless. A backwards authored range surfaces here as
// the exception of ToCountState.
bool ActivitiesEntryCondition::Evaluate(engine::Container& container) const {
    auto provider = container.Resolve<std::shared_ptr<core::activity_report::IActivityReportProvider>>();
    int32_t total = provider->GetTotalActivitiesCompleted();
    if (!_countState) return true;
    return _countState->ToCountState().IsCountStateFit(total);
}

void LanguageEntryCondition::Fields(engine::FieldTable<LanguageEntryCondition>& t) {
    t.Add("Languages", &LanguageEntryCondition::Languages);
}

bool LanguageEntryCondition::Evaluate(engine::Container& container) const {
    auto localization = container.Resolve<std::shared_ptr<services::localization::ILocalizationSystem>>();
    return std::ranges::find(Languages, localization->GetLanguage()) != Languages.end();
}

void ProfileAgeEntryCondition::Fields(engine::FieldTable<ProfileAgeEntryCondition>& t) {
    t.Add("age", &ProfileAgeEntryCondition::_age);
}

// The checks for a missing child come before the one for a missing count state, so a condition
// without an age test still fails when there is no current profile or it yields no user data.
bool ProfileAgeEntryCondition::Evaluate(engine::Container& container) const {
    auto profiles = container.Resolve<std::shared_ptr<core::profiles::IProfilesManager>>();
    auto profile = profiles->CurrentProfile();
    if (!profile) return false;
    engine::Ref<core::profiles::UserData> user;
    if (!profile->TryToGetData(user) || !user) return false;
    if (!_age) return true;
    return _age->ToCountState().IsCountStateFit(user->Age());
}

void ProgressEntryCondition::Fields(engine::FieldTable<ProgressEntryCondition>& t) {
    t.Add("ProgressStates", &ProgressEntryCondition::ProgressStates);
    t.Add("states", &ProgressEntryCondition::_states);
}

// The two lists are not merged: a single item in ProgressStates hides whatever _states holds.
std::vector<cond::ProgressKeyCountState> ProgressEntryCondition::GetStates() const {
    if (!ProgressStates.empty()) return ProgressStates;
    std::vector<cond::ProgressKeyCountState> states;
    for (const auto& entry : _states) states.push_back(entry.ToState());
    return states;
}

// For each state, the counters that match it are added up and the sum is tested; the first state
// that does not fit ends the loop with false. Counters of 2 for game A and 3 for game B, with the
// same type and source, give 5 for an empty key and 2 for key A.
bool ProgressEntryCondition::Evaluate(engine::Container& container) const {
    auto states = GetStates();
    // Returning here also avoids resolving the progress system when there is nothing to test.
    if (states.empty()) return true;
    auto progress = container.Resolve<std::shared_ptr<core::progress::IProgressSystem>>();
    auto counters = progress->GetProgresses();
    for (const auto& state : states) {
        int32_t sum = 0;
        for (const auto& [key, count] : counters) {
            // The type has no wildcard, unlike the key and the source: None matches only counters
            // of type None.
            if (key.Type() != state.ProgressType) continue;
            if (!state.Key.empty() && key.Key() != state.Key) continue;
            if (!state.Source.empty() && key.Source() != state.Source) continue;
            sum += count;
        }
        // A state that no counter matches is still tested, with a sum of 0.
        if (!state.IsCountStateFit(sum)) return false;
    }
    return true;
}

namespace {

template <class T>
std::shared_ptr<IEntryCondition> ReadAs(const engine::DataValue& data, engine::UnknownNames unknown) {
    auto condition = std::make_shared<T>();
    engine::RecordReader reader({.unknownNames = unknown});
    reader.Read(*condition, data);
    return condition;
}

// A false result leaves `out` untouched, so calls can be chained with || until one class matches.
template <class T>
bool WriteIf(const IEntryCondition* condition, engine::DataValue& out) {
    const auto* typed = dynamic_cast<const T*>(condition);
    if (typed == nullptr) return false;
    out = engine::WriteRecord(engine::TableOf<T>(), typed);
    return true;
}

}  // namespace

// The tests run in this order and the first hit decides: an object with both Languages and Key
// becomes a language condition, and Key is ignored as an unknown name. Only the presence of a
// property is tested here, not its value.
std::shared_ptr<IEntryCondition> EntryConditionConverter::ReadJson(const engine::DataValue& data) {
    if (data.IsNull()) return nullptr;
    if (!data.IsMap()) throw engine::DataError(data.Place(), "", "expected an object of an entry condition");
    auto has = [&](const char* name) { return data.Find(name) != nullptr; };
    // An age condition read from JSON has no count state: its bounds only name the kind.
    if (has("MinAge") || has("MaxAge")) return std::make_shared<ProfileAgeEntryCondition>();
    if (has("Languages")) return ReadAs<LanguageEntryCondition>(data, engine::UnknownNames::Ignore);
    if (has("ProgressStates")) return ReadAs<ProgressEntryCondition>(data, engine::UnknownNames::Ignore);
    if (has("Key") || has("Value")) return ReadAs<PlayerPrefsStringEntryCondition>(data, engine::UnknownNames::Ignore);
    if (has("CountState")) return ReadAs<ActivitiesEntryCondition>(data, engine::UnknownNames::Ignore);
    throw engine::DataError(data.Place(), "",
                            "Unknown condition type for properties: " + engine::JsonData::Write(data));
}

engine::DataValue EntryConditionConverter::WriteJson(const IEntryCondition* condition) {
    if (condition == nullptr) return nullptr;
    engine::DataValue out;
    // The classes are final, so at most one cast succeeds and the order of the tests does not
    // affect the result.
    if (WriteIf<ActivitiesEntryCondition>(condition, out) || WriteIf<LanguageEntryCondition>(condition, out) ||
        WriteIf<PlayerPrefsStringEntryCondition>(condition, out) || WriteIf<ProfileAgeEntryCondition>(condition, out) ||
        WriteIf<ProgressEntryCondition>(condition, out))
        return out;
    throw engine::DataError({}, "", std::string("Unknown condition type: ") + typeid(*condition).name());
}

std::vector<std::shared_ptr<IEntryCondition>> EntryConditionsConverter::ReadJson(const engine::DataValue& data) {
    std::vector<std::shared_ptr<IEntryCondition>> conditions;
    if (data.IsNull()) return conditions;
    if (!data.IsList()) throw engine::DataError(data.Place(), "", "expected a list of entry conditions");
    // A null item becomes a null pointer in the list, so code that walks the result must expect
    // nulls. An item of no known kind throws and ends the whole read.
    for (const auto& item : data.AsList()) conditions.push_back(EntryConditionConverter::ReadJson(item));
    return conditions;
}

engine::DataValue EntryConditionsConverter::WriteJson(const std::vector<std::shared_ptr<IEntryCondition>>& conditions) {
    engine::DataList list;
    for (const auto& condition : conditions) list.push_back(EntryConditionConverter::WriteJson(condition.get()));
    return list;
}

// The names are literals, so renaming a class does not change the name it is registered under.
void RegisterEntryConditionTypes(engine::TypeRegistry& registry) {
    registry.Add<ActivitiesEntryCondition, IEntryCondition>("ActivitiesEntryCondition");
    registry.Add<LanguageEntryCondition, IEntryCondition>("LanguageEntryCondition");
    registry.Add<PlayerPrefsStringEntryCondition, IEntryCondition>("PlayerPrefsStringEntryCondition");
    registry.Add<ProfileAgeEntryCondition, IEntryCondition>("ProfileAgeEntryCondition");
    registry.Add<ProgressEntryCondition, IEntryCondition>("ProgressEntryCondition");
}

}  // namespace flows::graph
