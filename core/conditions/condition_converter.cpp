/*
 * Turns a parsed JSON value into a condition record: the keys present settle the kind, that kind's
 * field table or registered reader fills the record, and Validate runs on the result before it is
 * handed out. The game kind sits in one process-wide slot, so it has to be registered before any
 * condition carrying its keys is read.
 */
#include "core/conditions/condition_converter.hpp"

#include "engine/data/field_walker.hpp"
#include "engine/data/json_data.hpp"

#include <array>
#include <optional>

namespace core::conditions {

namespace {

constexpr std::array WindowKeys{"PreviousWindows", "NextWindows", "WindowsShowCounters", "AllowEmptyPreviousWindow"};
constexpr std::array DefaultGameKeys{"AvailableDifficulties", "ActionStates"};

// Empty until RegisterGameCondition fills it; a second registration replaces the first.
std::optional<ConditionConverter::GameConditionKind>& GameKind() {
    static std::optional<ConditionConverter::GameConditionKind> kind;
    return kind;
}

template <class T>
std::shared_ptr<Condition> ReadAs(const engine::DataValue& data) {
    auto record = std::make_shared<T>();
    engine::RecordReader reader;
    reader.Read(engine::TableOf<T>(), record.get(), data);
    return record;
}

}  // namespace

void ConditionConverter::RegisterGameCondition(GameConditionKind kind) { GameKind() = std::move(kind); }
void ConditionConverter::Reset() { GameKind().reset(); }

std::shared_ptr<Condition> ConditionConverter::Read(const engine::DataValue& data) {
    if (data.IsNull()) return nullptr;
    // Presence alone counts, so a key holding null or an empty list still selects its kind. Data
    // that is not a map has none of the keys.
    auto has = [&](std::string_view key) { return data.IsMap() && data.Find(key) != nullptr; };
    bool trigger = has("Triggers");
    bool window = std::any_of(WindowKeys.begin(), WindowKeys.end(), has);
    bool game = false;
    // The default keys let a game condition be recognised before registration, so it ends in the
    // invalid_argument below instead of being read as another kind.
    if (GameKind())
        game = std::any_of(GameKind()->markerKeys.begin(), GameKind()->markerKeys.end(),
                           [&](const std::string& key) { return has(key); });
    else
        game = std::any_of(DefaultGameKeys.begin(), DefaultGameKeys.end(), has);

    if (trigger && window)
        throw ConditionUncertaintyException(
            "Condition can't contain TriggerCondition and WindowCondition at the same time");
    if (game && window)
        throw ConditionUncertaintyException(
            "Condition can't contain _containHelperConditionValues and WindowCondition at the same time");

    std::shared_ptr<Condition> condition;
    // Tested before trigger because a game condition may also hold "Triggers"; with both
    // "Triggers" and "ActionStates" present, the registered reader gets the data.
    if (game) {
        if (!GameKind()) throw std::invalid_argument("a game hint condition was read before its kind was registered");
        condition = GameKind()->read(data);
    } else if (trigger) {
        condition = ReadAs<TriggerCondition>(data);
    } else if (window) {
        condition = ReadAs<WindowCondition>(data);
    } else {
        condition = ReadAs<Condition>(data);
    }
    // Ranges filled field by field bypass the checking RangeInt constructor, so {"Min":5,"Max":2}
    // is only refused here.
    condition->Validate();
    return condition;
}

std::shared_ptr<Condition> ConditionConverter::ReadJson(std::string_view json, const std::string& file) {
    return Read(engine::JsonData::Parse(json, file));
}

}  // namespace core::conditions
