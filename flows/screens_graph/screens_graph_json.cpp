/*
 * Reads graph data from a parsed JSON value and converts triggers in both directions. A trigger is
 * a map whose TypeKey string picks the class, with one further property for a branch or an
 * arrival. The graph reader hands triggers to the converter and entry conditions to the caller's
 * callback. Ids of the wrong type are tolerated and read as empty, whereas a bad trigger throws
 * and ends the whole read.
 */
#include "flows/screens_graph/screens_graph_json.hpp"

#include "engine/data/data_error.hpp"
#include "engine/data/json_data.hpp"
#include "engine/data/value_type.hpp"

namespace flows::graph {

namespace {
[[noreturn]] void Fail(const engine::DataValue& at, const std::string& problem) {
    throw engine::DataError(at.Place(), "", problem);
}

std::string StringOr(const engine::DataValue& map, std::string_view key) {
    const engine::DataValue* found = map.IsMap() ? map.Find(key) : nullptr;
    return found && found->IsString() ? found->AsString() : std::string();
}
}  // namespace

// A missing or non-string type reads as "" and so ends in the unknown type error at the bottom.
std::shared_ptr<ITransitionTrigger> TransitionTriggerConverter::Read(const engine::DataValue& value) {
    std::string type = StringOr(value, TypeKey);
    if (type == "completed") return std::make_shared<OnCompletedTrigger>();
    if (type == "branch") {
        const engine::DataValue* key = value.Find("key");
        if (!key || key->IsNull()) Fail(value, "Missing 'key' for branch trigger");
        // A key that is not a string is kept as its JSON text, so the number 3 becomes the branch
        // key "3".
        return std::make_shared<OnBranchTrigger>(key->IsString() ? key->AsString() : engine::JsonData::Write(*key));
    }
    if (type == "arrival") {
        const engine::DataValue* delay = value.Find("delay");
        auto kind = delay ? delay->GetType() : engine::DataValue::Type::Null;
        if (kind != engine::DataValue::Type::Int && kind != engine::DataValue::Type::Float)
            Fail(value, "Missing 'delay' for arrival trigger");
        // Whole numbers are accepted too: a delay of 2 becomes 2.0 seconds.
        double seconds = kind == engine::DataValue::Type::Int ? static_cast<double>(delay->AsInt()) : delay->AsFloat();
        return std::make_shared<OnArrivalTrigger>(static_cast<float>(seconds));
    }
    Fail(value, "Unknown trigger type: '" + type + "'");
}

engine::DataValue TransitionTriggerConverter::Write(const ITransitionTrigger& trigger) {
    engine::DataMap map;
    if (dynamic_cast<const OnCompletedTrigger*>(&trigger)) {
        map.InsertOrAssign(TypeKey, "completed");
    } else if (auto* branch = dynamic_cast<const OnBranchTrigger*>(&trigger)) {
        map.InsertOrAssign(TypeKey, "branch");
        map.InsertOrAssign("key", branch->BranchKey);
    } else if (auto* arrival = dynamic_cast<const OnArrivalTrigger*>(&trigger)) {
        map.InsertOrAssign(TypeKey, "arrival");
        // Widening keeps the float's own rounding: 0.5 stays 0.5, but 0.1 becomes about
        // 0.10000000149.
        map.InsertOrAssign("delay", static_cast<double>(arrival->DelaySeconds));
    } else {
        throw engine::DataError({}, "", "Unknown trigger type: " + engine::ReadableTypeName(typeid(trigger)));
    }
    return map;
}

ScreensGraphData ReadScreensGraphData(const engine::DataValue& value, const EntryConditionsJson& conditions) {
    ScreensGraphData data;
    if (!value.IsMap()) Fail(value, "expected a map of graph data");
    if (const auto* transitions = value.Find("transitions"); transitions && transitions->IsList())
        for (const auto& item : transitions->AsList()) {
            TransitionData transition;
            transition.From = StringOr(item, "from");
            // A missing target cannot be told from an empty one here; both complete the flow.
            transition.To = StringOr(item, "to");
            // Without a trigger the transition is still added, with a null one, which
            // ScreensGraph::FromData logs and skips.
            if (const auto* trigger = item.Find("trigger"); trigger && !trigger->IsNull())
                transition.Trigger = TransitionTriggerConverter::Read(*trigger);
            data.Transitions.push_back(std::move(transition));
        }
    if (const auto* entries = value.Find("entry_conditions"); entries && entries->IsList())
        for (const auto& item : entries->AsList()) {
            ConditionalEntryData entry;
            entry.ScreenId = StringOr(item, "screen_id");
            if (const auto* list = item.Find("conditions"); list && list->IsList()) {
                // The callback is required only when there is something to read, so an empty list
                // passes without one.
                if (!conditions.read && !list->AsList().empty()) Fail(*list, "entry conditions cannot be read here");
                for (const auto& condition : list->AsList()) entry.Conditions.push_back(conditions.read(condition));
            }
            data.EntryConditions.push_back(std::move(entry));
        }
    return data;
}

}  // namespace flows::graph
