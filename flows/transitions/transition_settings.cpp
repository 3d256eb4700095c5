/*
 * Turns the JSON of the remote settings into typed records and refuses malformed input by throwing
 * DataError. Each object is wrapped in Fields, which checks names and presence before the Read
 * methods copy values out. ReadViewSettings also consults a process-wide list of registered kinds,
 * so a kind has to be registered before settings that use its names are read. The ConfigType
 * functions at the end hand these readers to the configs provider, and InitializeNestedValues then
 * swaps single flows for their overrides.
 */
#include "flows/transitions/transition_settings.hpp"

#include "core/conditions/condition_converter.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/json_data.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>

namespace flows::transitions {

namespace {

using engine::DataError;
using engine::DataValue;

// A function-local static is built on first use, so a registration made during static
// initialization finds a live list. Access takes no lock.
std::vector<TransitionSettingsReader::ViewSettingsKind>& ViewKinds() {
    static std::vector<TransitionSettingsReader::ViewSettingsKind> kinds;
    return kinds;
}

// One JSON object of a record family: the names it may hold, and typed reads with presence rules.
class Fields {
public:
    // Keeps a reference to the data, not a copy, so the DataValue must outlive this object.
    // Checking for a map here lets the other methods look up keys without repeating the test.
    Fields(const DataValue& data, const char* record) : _data(data), _record(record) {
        if (!data.IsMap()) throw DataError(data.Place(), "", std::string("expected an object of ") + record);
    }
    // Makes a misspelled name an error instead of a silently missing value: 'Settingid' in a flow
    // throws here and is never taken for an absent 'SettingId'.
    void Allow(const std::vector<std::string>& names) {
        for (const auto& [key, value] : _data.AsMap())
            if (std::find(names.begin(), names.end(), key) == names.end())
                throw DataError(value.Place(), "", "'" + key + "' is not a property of " + _record);
    }
    bool Has(const char* key) const { return _data.Find(key) != nullptr; }
    const DataValue* Find(const char* key) const { return _data.Find(key); }
    // Present and not null.
    std::string Required(const char* key) const {
        const DataValue* value = _data.Find(key);
        // A missing key and a null are refused alike, but an empty string passes. Code that cannot
        // work with an empty id has to test for it itself.
        if (!value || value->IsNull())
            throw DataError(_data.Place(), "", std::string(_record) + " needs '" + key + "'");
        return String(*value, key);
    }
    // Present, possibly null.
    std::optional<std::string> Present(const char* key) const {
        // Leaving the key out is an error, while writing null is a valid way to say there is no
        // value and gives nullopt.
        if (!_data.Find(key)) throw DataError(_data.Place(), "", std::string(_record) + " needs '" + key + "'");
        return Optional(key);
    }
    std::optional<std::string> Optional(const char* key) const {
        const DataValue* value = _data.Find(key);
        if (!value || value->IsNull()) return std::nullopt;
        return String(*value, key);
    }

private:
    static std::string String(const DataValue& value, const char* key) {
        // Nothing is converted: a number or a boolean under the key is refused, not turned into
        // text.
        if (!value.IsString()) throw DataError(value.Place(), "", std::string("'") + key + "' must be a string");
        return value.AsString();
    }
    const DataValue& _data;
    const char* _record;
};

const engine::DataList& ListOf(const DataValue& value, const char* key) {
    if (!value.IsList()) throw DataError(value.Place(), "", std::string("'") + key + "' must be a list");
    return value.AsList();
}

}  // namespace

void TransitionSettingsReader::RegisterViewSettings(ViewSettingsKind kind) {
    auto& kinds = ViewKinds();
    // Registered again (each app started in one process), a kind replaces itself.
    auto same = std::find_if(kinds.begin(), kinds.end(),
                             [&](const ViewSettingsKind& known) { return known.markerKey == kind.markerKey; });
    // Replacing in place keeps the kind's position, and with it its priority in ReadViewSettings.
    // Adding it a second time would leave the older reader in front.
    if (same != kinds.end())
        *same = std::move(kind);
    else
        kinds.push_back(std::move(kind));
}

void TransitionSettingsReader::Reset() { ViewKinds().clear(); }

std::shared_ptr<Flow> TransitionSettingsReader::ReadFlow(const DataValue& data) {
    Fields fields(data, "Flow");
    fields.Allow({"Id", "SettingId", "Condition", "SplitGroup", "SplitName", "FallbackSettingId"});
    std::shared_ptr<Flow> flow;
    // The presence of the key alone picks the subtype. A null value still makes the flow
    // downloadable, and Required then throws.
    if (fields.Has("FallbackSettingId")) {
        auto downloadable = std::make_shared<DownloadableFlow>();
        downloadable->FallbackSettingId = fields.Required("FallbackSettingId");
        flow = downloadable;
    } else {
        flow = std::make_shared<Flow>();
    }
    flow->Id = fields.Required("Id");
    flow->SettingId = fields.Required("SettingId");
    flow->SplitGroup = fields.Optional("SplitGroup");
    flow->SplitName = fields.Optional("SplitName");
    // Without a condition the pointer stays null, which TransitionSystem::Choose takes as a flow
    // that may be used at any time.
    if (const DataValue* condition = fields.Find("Condition"); condition && !condition->IsNull())
        flow->Condition = core::conditions::ConditionConverter::Read(*condition);
    return flow;
}

std::shared_ptr<TransitionsFlow> TransitionSettingsReader::ReadTransitionsFlow(const DataValue& data) {
    if (data.IsNull()) return nullptr;
    Fields fields(data, "TransitionsFlow");
    fields.Allow({"Flows", "SplitGroup", "SplitName"});
    auto record = std::make_shared<TransitionsFlow>();
    const DataValue* flows = fields.Find("Flows");
    if (!flows || flows->IsNull()) throw DataError(data.Place(), "", "TransitionsFlow needs 'Flows'");
    // Null entries are kept as null pointers and do not fail the read, so whoever walks Flows has
    // to skip them.
    for (const auto& flow : ListOf(*flows, "Flows")) record->Flows.push_back(flow.IsNull() ? nullptr : ReadFlow(flow));
    record->SplitGroup = fields.Present("SplitGroup");
    record->SplitName = fields.Present("SplitName");
    return record;
}

std::shared_ptr<TransitionViewSettings> TransitionSettingsReader::ReadViewSettings(const DataValue& data) {
    if (data.IsNull()) return nullptr;
    Fields fields(data, "TransitionViewSettings");
    std::vector<std::string> allowed{"LocalizationKeys", "GameSettings"};
    // The names of every registered kind are allowed, whichever kind is chosen later. A kind's
    // markerKey has to be among these names too, or Allow refuses the object before the marker is
    // looked at.
    for (const auto& kind : ViewKinds()) allowed.insert(allowed.end(), kind.keys.begin(), kind.keys.end());
    fields.Allow(allowed);

    std::shared_ptr<TransitionViewSettings> settings;
    // The key's presence selects the games type even when its value is null. Null leaves the
    // optional list unset, whereas [] gives a list that is set and empty.
    if (const DataValue* games = fields.Find("GameSettings")) {
        auto made = std::make_shared<GamesTransitionViewSettings>();
        if (!games->IsNull()) {
            made->GameSettings.emplace();
            for (const auto& item : ListOf(*games, "GameSettings")) {
                Fields game(item, "GameSetting");
                game.Allow({"GameId", "LocalizationKey"});
                made->GameSettings->emplace_back();
                made->GameSettings->back().GameId = game.Optional("GameId");
                made->GameSettings->back().LocalizationKey = game.Optional("LocalizationKey");
            }
        }
        settings = made;
    } else {
        // The first registered kind whose marker is present wins, so registration order decides
        // when an object carries two markers. The kind gets the whole object, not just the
        // marker's value.
        for (const auto& kind : ViewKinds())
            if (fields.Has(kind.markerKey.c_str())) {
                settings = kind.read(data);
                break;
            }
        // Reached with no matching marker, or when a kind's reader returned null. The base record
        // makes sure there is an object to hold the localization keys below.
        if (!settings) settings = std::make_shared<TransitionViewSettings>();
    }
    if (const DataValue* keys = fields.Find("LocalizationKeys")) {
        // An absent key means no keys, but an explicit null is refused.
        if (keys->IsNull()) throw DataError(keys->Place(), "", "'LocalizationKeys' may not be null");
        for (const auto& key : ListOf(*keys, "LocalizationKeys"))
            settings->LocalizationKeys.push_back(localization::LocalizationKeyConverter::Read(key));
    }
    return settings;
}

std::vector<TransitionSettings> TransitionSettingsReader::ReadTransitionSettings(const DataValue& data) {
    std::vector<TransitionSettings> list;
    // Unlike the flows, a null entry is refused here, because Fields accepts nothing but an
    // object. One bad entry fails the whole list.
    for (const auto& item : ListOf(data, "TransitionSettings")) {
        Fields fields(item, "TransitionSettings");
        fields.Allow({"Id", "TransitionId", "PrefabId", "ViewSettings"});
        TransitionSettings settings;
        settings.Id = fields.Required("Id");
        settings.TransitionId = fields.Required("TransitionId");
        settings.PrefabId = fields.Required("PrefabId");
        // ViewSettings stays null both when the key is absent and when its value is null, so users
        // of the setting have to test the pointer.
        if (const DataValue* view = fields.Find("ViewSettings")) settings.ViewSettings = ReadViewSettings(*view);
        list.push_back(std::move(settings));
    }
    return list;
}

namespace {
// The provider's JSON type differs from the DataValue the readers take, so the value is written
// out as text and parsed again.
DataValue FromConfig(const services::remote_configs::ConfigJson& json) { return engine::JsonData::Parse(json.dump()); }
}  // namespace

const services::remote_configs::ConfigType& TransitionSettingsReader::TransitionsFlowType() {
    static const services::remote_configs::ConfigType type{
        typeid(std::shared_ptr<TransitionsFlow>), "TransitionsFlow",
        [](const services::remote_configs::ConfigJson& json) -> std::shared_ptr<void> {
            // The record is a shared_ptr held inside another shared_ptr. A JSON null thus gives a
            // set outer pointer with a null inner one, which callers can tell from a missing key,
            // where the outer pointer itself is null.
            return std::make_shared<std::shared_ptr<TransitionsFlow>>(ReadTransitionsFlow(FromConfig(json)));
        },
        [](void* record, services::remote_configs::IConfigSource& source) {
            // The inner pointer is null for a JSON null, and then there are no flows to override.
            if (auto& flow = *static_cast<std::shared_ptr<TransitionsFlow>*>(record))
                flow->InitializeNestedValues(source);
        }};
    return type;
}

const services::remote_configs::ConfigType& TransitionSettingsReader::TransitionSettingsType() {
    static const services::remote_configs::ConfigType type{
        typeid(std::vector<TransitionSettings>),
        "TransitionSettings",
        [](const services::remote_configs::ConfigJson& json) -> std::shared_ptr<void> {
            return std::make_shared<std::vector<TransitionSettings>>(ReadTransitionSettings(FromConfig(json)));
        },
        {}};
    return type;
}

const services::remote_configs::ConfigType& TransitionSettingsReader::FlowType() {
    static const services::remote_configs::ConfigType type{
        typeid(Flow),
        "Flow",
        [](const services::remote_configs::ConfigJson& json) -> std::shared_ptr<void> {
            // The pointer is stored as Flow* even for a DownloadableFlow, so it has to be cast
            // back to Flow and nothing else. The virtual destructor makes a later dynamic_cast to
            // the subtype possible.
            return ReadFlow(FromConfig(json));
        },
        {}};
    return type;
}

// Builds the new list beside the old one and installs it after the loop, so Flows is not changed
// while it is walked. With flows A, null, B and an override for B, the result is A and the new B.
// Without any override the list stays as it was, null included.
void TransitionsFlow::InitializeNestedValues(services::remote_configs::IConfigSource& source) {
    std::vector<std::shared_ptr<Flow>> flows;
    bool overridden = false;
    for (const auto& flow : Flows) {
        if (!flow) continue;
        // An empty id cannot be looked up as a config key, so the flow is reported and kept
        // unchanged.
        if (flow->Id.empty()) {
            foundation::DevLog::LogError("TransitionsFlow.InitializeNestedValues: detected flow with empty id");
            flows.push_back(flow);
            continue;
        }
        // An override takes the whole place of the flow, condition and setting id included; no
        // field of the old one is merged in.
        if (auto replacement = std::static_pointer_cast<Flow>(
                source.TryGetConfigValue(flow->Id, TransitionSettingsReader::FlowType()))) {
            foundation::DevLog::LogMessage("TransitionsFlow", "Override flow: " + flow->Id);
            flows.push_back(replacement);
            overridden = true;
        } else {
            flows.push_back(flow);
        }
    }
    if (overridden) Flows = std::move(flows);
}

}  // namespace flows::transitions
