/*
 * Turns the JSON of the game selection configs into settings objects and refuses malformed input
 * by throwing DataError. Objects are read through Record, which rejects unknown property names
 * before a reader picks out the values and goes on to the nested objects. The ConfigType
 * descriptors at the end connect these readers to the remote configs. The one for the flow
 * settings has a second step, in which flows are replaced by config records stored under their
 * ids. Milestone keys are kept as text while reading and become numbers on the first call of
 * MilestoneMap(), so a bad key surfaces there and not at load.
 */
#include "menu/game_selection/game_selection_settings.hpp"

#include "core/conditions/condition_converter.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/json_data.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>
#include <charconv>
#include <set>

namespace menu::game_selection {
namespace {

using engine::DataError;
using engine::DataValue;

// The string is static because the SplitGroup() and SplitName() getters return a reference, which
// must stay valid after the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// One JSON object of a settings record: the names it may hold, and reads under the presence rules
// (required: present and not null; present: null allowed; not null: may be missing; optional).
class Record {
public:
    // The property check runs here, so a misspelt optional property stops the read instead of
    // passing for an absent one. Names must match exactly, and an unknown name is refused even
    // when its value is null.
    Record(const DataValue& data, std::string name, const std::vector<std::string>& allowed)
        : _data(data), _name(std::move(name)) {
        if (!data.IsMap()) throw DataError(data.Place(), "", "expected an object of " + _name);
        for (const auto& [key, value] : data.AsMap())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                throw DataError(value.Place(), "", "'" + key + "' is not a property of " + _name);
    }

    // True for an explicit null too. The readers rely on this where the mere presence of a key
    // selects the type to create.
    bool Has(const char* key) const { return _data.Find(key) != nullptr; }

    const DataValue& Required(const char* key) const {
        const DataValue* value = _data.Find(key);
        // The error carries the place of the enclosing object, since an absent value has no place
        // of its own.
        if (!value || value->IsNull()) throw DataError(_data.Place(), "", _name + " needs '" + key + "'");
        return *value;
    }
    // Null when absent or null.
    const DataValue* Optional(const char* key) const {
        const DataValue* value = _data.Find(key);
        return value && !value->IsNull() ? value : nullptr;
    }
    // Null when absent; refuses an explicit null.
    const DataValue* NotNull(const char* key) const {
        const DataValue* value = _data.Find(key);
        if (value && value->IsNull()) throw DataError(value->Place(), "", "'" + std::string(key) + "' may not be null");
        return value;
    }
    // Must be there, possibly null.
    const DataValue* Present(const char* key) const {
        const DataValue* value = _data.Find(key);
        if (!value) throw DataError(_data.Place(), "", _name + " needs '" + key + "'");
        return value->IsNull() ? nullptr : value;
    }

    std::string RequiredText(const char* key) const { return Text(Required(key), key); }
    std::optional<std::string> OptionalText(const char* key) const {
        const DataValue* value = Optional(key);
        return value ? std::optional(Text(*value, key)) : std::nullopt;
    }
    std::optional<std::string> PresentText(const char* key) const {
        const DataValue* value = Present(key);
        return value ? std::optional(Text(*value, key)) : std::nullopt;
    }
    bool RequiredBool(const char* key) const { return Bool(Required(key), key); }
    bool NotNullBool(const char* key, bool otherwise) const {
        const DataValue* value = NotNull(key);
        return value ? Bool(*value, key) : otherwise;
    }
    std::shared_ptr<core::conditions::Condition> OptionalCondition(const char* key) const {
        const DataValue* value = Optional(key);
        return value ? core::conditions::ConditionConverter::Read(*value) : nullptr;
    }

    // Besides strings, a value for which IsPlain() holds is let through, and AsString() does the
    // conversion. The key serves the error message and is not looked up.
    static std::string Text(const DataValue& value, const char* key) {
        if (!value.IsString() && !value.IsPlain())
            throw DataError(value.Place(), "", std::string("'") + key + "' must be a string");
        return value.AsString();
    }
    static bool Bool(const DataValue& value, const char* key) {
        if (value.GetType() != DataValue::Type::Bool && !value.IsPlain())
            throw DataError(value.Place(), "", std::string("'") + key + "' must be true or false");
        return value.AsBool();
    }
    // Reads an enumerator given either as its number or as its name; other types and unknown names
    // throw.
    template <class E>
    static E Enum(const DataValue& value, const char* key) {
        // A number is cast directly, without a lookup among the member names.
        if (value.GetType() == DataValue::Type::Int) return static_cast<E>(value.AsInt());
        // The parsed member is turned back into its name and compared with the text, so the exact
        // spelling is required whatever else TryParseEnum might accept.
        if (value.IsString())
            if (auto parsed = engine::TryParseEnum<E>(value.AsString()))
                if (engine::EnumName(*parsed) == value.AsString()) return *parsed;
        throw DataError(value.Place(), "", std::string("'") + key + "' is no member of its enumeration");
    }
    static const engine::DataList& List(const DataValue& value, const char* key) {
        if (!value.IsList()) throw DataError(value.Place(), "", std::string("'") + key + "' must be a list");
        return value.AsList();
    }

private:
    // A reference, not a copy: the DataValue has to outlive the Record. The readers keep to this
    // by using a Record as a local while their argument is alive.
    const DataValue& _data;
    std::string _name;
};

// Covers the plain and the daily game view together, because the names are checked before
// ReadGameView decides which of the two to create.
const std::vector<std::string>& GameViewNames() {
    static const std::vector<std::string> names{"GameId", "GameLocalizationKey", "SelectorsId", "ContentType",
                                                "DailyIconIds"};
    return names;
}

// The union of what sequenced and milestone categories may hold. A milestone category may
// therefore carry GameViewSettings without an error, but ReadCategory does not read it in that
// case.
const std::vector<std::string>& CategoryNames() {
    static const std::vector<std::string> names{"CategoryViewSettings", "Condition", "GameViewSettings",
                                                "MilestoneSettings", "MilestoneSortingType"};
    return names;
}

// Null entries stay in the list as null pointers, so positions match the JSON and whoever walks
// the list must expect nulls. The key just names the list in errors.
std::vector<GameViewSettingsPtr> ReadGameViews(const DataValue& value, const char* key) {
    std::vector<GameViewSettingsPtr> list;
    for (const auto& item : Record::List(value, key)) list.push_back(GameSelectionSettingsReader::ReadGameView(item));
    return list;
}

// Reads both badge kinds. With withContent the result is a ContentBadgeViewSettings behind the
// base pointer, and ContentId is required; without it, ContentId is an unknown property and is
// refused.
std::shared_ptr<BadgeViewSettings> ReadBadge(const DataValue& data, bool withContent) {
    std::vector<std::string> names{"BadgeLocalizationKey", "BadgeType"};
    if (withContent) names.emplace_back("ContentId");
    Record record(data, withContent ? "ContentBadgeViewSettings" : "BadgeViewSettings", names);
    std::shared_ptr<BadgeViewSettings> badge;
    if (withContent) {
        auto content = std::make_shared<ContentBadgeViewSettings>();
        // Set through the derived pointer, before the object is held as its base type, which the
        // shared code below works with.
        content->ContentId = record.RequiredText("ContentId");
        badge = content;
    } else {
        badge = std::make_shared<BadgeViewSettings>();
    }
    badge->BadgeLocalizationKey = record.RequiredText("BadgeLocalizationKey");
    badge->BadgeType = Record::Enum<BadgeType>(record.Required("BadgeType"), "BadgeType");
    return badge;
}

std::shared_ptr<CategoryViewSettings> ReadCategoryView(const DataValue& data) {
    Record record(data, "CategoryViewSettings",
                  {"CategoryType", "CategoryLocalizationKey", "CategoryViewKey", "BadgeViewSettings", "ClickedViewId"});
    auto view = std::make_shared<CategoryViewSettings>();
    view->CategoryType = record.RequiredText("CategoryType");
    view->CategoryLocalizationKey = record.RequiredText("CategoryLocalizationKey");
    view->CategoryViewKey = record.RequiredText("CategoryViewKey");
    // A badge may be null or missing and then stays unset, while ClickedViewId below may be
    // missing but not null.
    if (const DataValue* badge = record.Optional("BadgeViewSettings"))
        view->BadgeViewSettings = ReadBadge(*badge, false);
    if (const DataValue* clicked = record.NotNull("ClickedViewId"))
        view->ClickedViewId = Record::Text(*clicked, "ClickedViewId");
    return view;
}

// Both properties are required, and MilestoneMap has to be an object whose values are lists of
// game views.
std::shared_ptr<MilestoneSettings> ReadMilestone(const DataValue& data) {
    Record record(data, "MilestoneSettings", {"MilestoneType", "MilestoneMap"});
    auto milestone = std::make_shared<MilestoneSettings>();
    milestone->MilestoneType = Record::Enum<MilestoneType>(record.Required("MilestoneType"), "MilestoneType");
    const DataValue& map = record.Required("MilestoneMap");
    if (!map.IsMap()) throw DataError(map.Place(), "", "'MilestoneMap' must be an object");
    // Keys are stored as they are written, as pairs in a sequence, so {"7": [...]} becomes the
    // pair of "7" and its views. Number format and duplicates are checked later by MilestoneMap().
    for (const auto& [key, entries] : map.AsMap())
        milestone->RawMilestoneMap.emplace_back(key, ReadGameViews(entries, "MilestoneMap"));
    return milestone;
}

std::shared_ptr<HeaderViewSettings> ReadHeader(const DataValue& data) {
    Record record(data, "HeaderViewSettings",
                  {"ViewId", "IsWorksheetsEnabled", "IsParentZoneEnabled", "IsProfileEnabled", "IsLanguageEnabled",
                   "IsAdjustGamesEnabled", "AdjustGamesViewId", "IsLanguageEnableLinkedToFirstEntry"});
    auto header = std::make_shared<HeaderViewSettings>();
    header->ViewId = record.RequiredText("ViewId");
    header->IsWorksheetsEnabled = record.RequiredBool("IsWorksheetsEnabled");
    header->IsParentZoneEnabled = record.RequiredBool("IsParentZoneEnabled");
    header->IsProfileEnabled = record.RequiredBool("IsProfileEnabled");
    header->IsLanguageEnabled = record.RequiredBool("IsLanguageEnabled");
    // The four switches above must be given, whereas this one counts as false when missing. An
    // explicit null is still an error, unlike for IsLanguageEnableLinkedToFirstEntry below, where
    // null means the same as absent and leaves the member's initial value.
    header->IsAdjustGamesEnabled = record.NotNullBool("IsAdjustGamesEnabled", false);
    if (const DataValue* id = record.NotNull("AdjustGamesViewId"))
        header->AdjustGamesViewId = Record::Text(*id, "AdjustGamesViewId");
    if (const DataValue* linked = record.Optional("IsLanguageEnableLinkedToFirstEntry"))
        header->IsLanguageEnableLinkedToFirstEntry = Record::Bool(*linked, "IsLanguageEnableLinkedToFirstEntry");
    return header;
}

// Must not be given a null: Record would refuse it as not being an object. ReadView filters nulls
// out before the call.
std::shared_ptr<CategoriesSettings> ReadCategories(const DataValue& data) {
    Record record(data, "CategoriesSettings", {"CategorySettings", "Condition"});
    auto group = std::make_shared<CategoriesSettings>();
    // ReadCategory returns a null pointer for a null item, and that pointer is kept in the group.
    for (const auto& item : Record::List(record.Required("CategorySettings"), "CategorySettings"))
        group->CategorySettings.push_back(GameSelectionSettingsReader::ReadCategory(item));
    group->Condition = record.OptionalCondition("Condition");
    return group;
}

std::shared_ptr<GameSelectionViewSettings> ReadView(const DataValue& data) {
    Record record(data, "GameSelectionViewSettings",
                  {"Id", "CategoriesSettings", "GamesBadgesSettings", "GamesSortingType", "ViewId", "SelectorsId",
                   "HeaderViewSettings"});
    auto view = std::make_shared<GameSelectionViewSettings>();
    view->Id = record.RequiredText("Id");
    // A null group keeps its place in the list as a null pointer.
    for (const auto& item : Record::List(record.Required("CategoriesSettings"), "CategoriesSettings"))
        view->CategoriesSettings.push_back(item.IsNull() ? nullptr : ReadCategories(item));
    // Null badges are dropped, unlike the null groups above. The downcast holds because ReadBadge
    // creates a ContentBadgeViewSettings when its second argument is true.
    for (const auto& item : Record::List(record.Required("GamesBadgesSettings"), "GamesBadgesSettings"))
        if (!item.IsNull())
            view->GamesBadgesSettings.push_back(
                std::static_pointer_cast<ContentBadgeViewSettings>(ReadBadge(item, true)));
    // When the property is missing, the sorting type keeps the value the settings object was
    // created with.
    if (const DataValue* sorting = record.NotNull("GamesSortingType"))
        view->GamesSortingType = Record::Enum<GamesSortingType>(*sorting, "GamesSortingType");
    view->ViewId = record.RequiredText("ViewId");
    view->SelectorsId = record.RequiredText("SelectorsId");
    view->HeaderViewSettings = ReadHeader(record.Required("HeaderViewSettings"));
    return view;
}

// Goes through text because the readers work on DataValue, while the remote configs hand over
// ConfigJson.
DataValue FromConfig(const services::remote_configs::ConfigJson& json) { return engine::JsonData::Parse(json.dump()); }

}  // namespace

// An absent group and an empty one look the same through this getter; SplitGroupValue tells them
// apart. The reference may point into the flow, so it must not be kept beyond the flow's life or a
// change of the value.
const std::string& GameSelectionFlow::SplitGroup() const { return SplitGroupValue ? *SplitGroupValue : EmptyText(); }
const std::string& GameSelectionFlow::SplitName() const { return SplitNameValue ? *SplitNameValue : EmptyText(); }
const std::string& GameSelectionFlowSettings::SplitGroup() const {
    return SplitGroupValue ? *SplitGroupValue : EmptyText();
}
const std::string& GameSelectionFlowSettings::SplitName() const {
    return SplitNameValue ? *SplitNameValue : EmptyText();
}

// Looks up each flow that has an id in the source and puts the record found there in its place,
// keeping the order. The replacement is complete: no field of the listed flow is merged into it.
// With flows A, null, B and a record for B alone, the result is A and the copy of B. With no
// record found, Flows stays untouched, its null included.
void GameSelectionFlowSettings::InitializeNestedValues(services::remote_configs::IConfigSource& source) {
    std::vector<std::shared_ptr<GameSelectionFlow>> flows;
    bool replaced = false;
    for (const auto& flow : Flows) {
        if (!flow) continue;
        // Without an id there is no key to look up, so the flow is logged and kept as it is.
        if (flow->Id.empty()) {
            foundation::DevLog::LogError("Detected game selection flow with empty id");
            flows.push_back(flow);
            continue;
        }
        // FlowType() must be the descriptor passed here: its reader stores a GameSelectionFlow,
        // which is what the cast from the untyped pointer below depends on.
        auto found = source.TryGetConfigValue(flow->Id, GameSelectionSettingsReader::FlowType());
        if (found) {
            // A copy gives these settings a flow object of their own, apart from the one the
            // source returned. Members held by shared pointer, such as the condition, are still
            // shared with it.
            flows.push_back(std::make_shared<GameSelectionFlow>(*std::static_pointer_cast<GameSelectionFlow>(found)));
            foundation::DevLog::LogMessage("GameSelectionFlowSettings", "Override flow: " + flow->Id);
            replaced = true;
        } else {
            flows.push_back(flow);
        }
    }
    // Assigned after the loop, because the loop iterates over Flows itself.
    if (replaced) Flows = std::move(flows);
}

// Days count from 1 and wrap around the icon list. Without daily icons the game's own id serves as
// the icon id. HasDailyIcons() must be false for a missing or empty list, since the code below
// dereferences it and divides by its size.
const std::string& DailyGameViewSettings::GetDailyIconId(int activeDay) const {
    if (!HasDailyIcons()) return GameId;
    auto count = static_cast<int>(DailyIconIds->size());
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again to land in 0..count-1. With 3 icons, day 1 gives 0, day 4 gives 0
    // again, and day 0 gives (-1 + 3) % 3 = 2.
    int index = ((activeDay - 1) % count + count) % count;
    return (*DailyIconIds)[static_cast<size_t>(index)];
}

// Fills the converted map directly, so MilestoneMap() returns it without looking at
// RawMilestoneMap.
MilestoneSettings::MilestoneSettings(core::milestones::MilestoneType type,
                                     std::map<int32_t, std::vector<GameViewSettingsPtr>> map)
    : MilestoneType(type), _milestoneMap(std::move(map)) {}

// Converts RawMilestoneMap on the first call and keeps the result, so later changes to the raw
// entries are not seen. The map is built in a local and stored when complete: after a throw
// nothing is kept, and the next call converts, and fails, again.
const std::map<int32_t, std::vector<GameViewSettingsPtr>>& MilestoneSettings::MilestoneMap() const {
    if (_milestoneMap) return *_milestoneMap;
    std::map<int32_t, std::vector<GameViewSettingsPtr>> map;
    for (const auto& [key, entries] : RawMilestoneMap) {
        int32_t value = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
        // The whole key must be consumed: "7a" stops early and is refused, as are "+7", " 7" and a
        // number too large for int32_t. A leading minus is accepted.
        if (error != std::errc() || end != key.data() + key.size() || key.empty())
            throw std::invalid_argument("MilestoneMap key '" + key + "' is not a decimal integer");
        // Different texts can mean the same number: "7" and "07" both give 7, and the second one
        // throws instead of silently losing its games.
        if (!map.emplace(value, entries).second)
            throw std::invalid_argument("MilestoneMap holds the key " + std::to_string(value) + " twice");
    }
    _milestoneMap = std::move(map);
    return *_milestoneMap;
}

// A null item gives a null pointer. The presence of DailyIconIds, even as null, makes the result a
// DailyGameViewSettings.
std::shared_ptr<GameViewSettings> GameSelectionSettingsReader::ReadGameView(const DataValue& data) {
    if (data.IsNull()) return nullptr;
    Record record(data, "GameViewSettings", GameViewNames());
    std::shared_ptr<GameViewSettings> view;
    if (record.Has("DailyIconIds")) {
        auto daily = std::make_shared<DailyGameViewSettings>();
        if (const DataValue* ids = record.Optional("DailyIconIds")) {
            // Created before the loop so that an empty list stays distinct from null: [] gives an
            // empty vector, null leaves the optional unset.
            daily->DailyIconIds.emplace();
            for (const auto& id : Record::List(*ids, "DailyIconIds"))
                daily->DailyIconIds->push_back(Record::Text(id, "DailyIconIds"));
        }
        view = daily;
    } else {
        view = std::make_shared<GameViewSettings>();
    }
    view->GameId = record.RequiredText("GameId");
    view->GameLocalizationKey = record.RequiredText("GameLocalizationKey");
    view->SelectorsId = record.OptionalText("SelectorsId");
    // Assigned only when the key is there, so a missing ContentType leaves the member as
    // constructed, while an explicit null overwrites it with an empty value.
    if (record.Has("ContentType")) view->ContentType = record.OptionalText("ContentType");
    return view;
}

std::shared_ptr<CategorySettings> GameSelectionSettingsReader::ReadCategory(const DataValue& data) {
    if (data.IsNull()) return nullptr;
    Record record(data, "CategorySettings", CategoryNames());
    std::shared_ptr<CategorySettings> category;
    // Either milestone property selects the milestone kind, and both are then required. A category
    // with MilestoneSortingType alone fails on the missing MilestoneSettings rather than being
    // read as a sequenced one.
    if (record.Has("MilestoneSettings") || record.Has("MilestoneSortingType")) {
        auto milestone = std::make_shared<MilestoneCategorySettings>();
        for (const auto& item : Record::List(record.Required("MilestoneSettings"), "MilestoneSettings"))
            milestone->MilestoneSettings.push_back(item.IsNull() ? nullptr : ReadMilestone(item));
        milestone->MilestoneSortingType =
            Record::Enum<MilestoneSortingType>(record.Required("MilestoneSortingType"), "MilestoneSortingType");
        category = milestone;
    } else {
        auto sequenced = std::make_shared<SequencedCategorySettings>();
        sequenced->GameViewSettings = ReadGameViews(record.Required("GameViewSettings"), "GameViewSettings");
        category = sequenced;
    }
    // The view settings and the condition are common to both kinds, so they are read once through
    // the base pointer.
    category->CategoryViewSettings = ReadCategoryView(record.Required("CategoryViewSettings"));
    category->Condition = record.OptionalCondition("Condition");
    return category;
}

std::shared_ptr<GameSelectionFlow> GameSelectionSettingsReader::ReadFlow(const DataValue& data) {
    if (data.IsNull()) return nullptr;
    Record record(data, "GameSelectionFlow", {"Id", "ViewId", "Condition", "SplitGroup", "SplitName"});
    auto flow = std::make_shared<GameSelectionFlow>();
    // The property must be present, but an empty text passes here; InitializeNestedValues() deals
    // with empty ids.
    flow->Id = record.RequiredText("Id");
    flow->ViewId = record.RequiredText("ViewId");
    flow->Condition = record.OptionalCondition("Condition");
    // The split properties may be left out of a flow, whereas ReadFlowSettings demands that they
    // be written, if only as null.
    flow->SplitGroupValue = record.OptionalText("SplitGroup");
    flow->SplitNameValue = record.OptionalText("SplitName");
    return flow;
}

std::shared_ptr<GameSelectionFlowSettings> GameSelectionSettingsReader::ReadFlowSettings(const DataValue& data) {
    if (data.IsNull()) return nullptr;
    Record record(data, "GameSelectionFlowSettings", {"Flows", "SplitGroup", "SplitName"});
    auto settings = std::make_shared<GameSelectionFlowSettings>();
    // Null flows are kept as null pointers, which InitializeNestedValues() skips.
    for (const auto& item : Record::List(record.Required("Flows"), "Flows")) settings->Flows.push_back(ReadFlow(item));
    settings->SplitGroupValue = record.PresentText("SplitGroup");
    settings->SplitNameValue = record.PresentText("SplitName");
    return settings;
}

// The document itself must be a list. A null document throws here, whereas ReadFlowSettings turns
// one into a null pointer; null items inside the list are kept as null pointers.
GameSelectionViewSettingsList GameSelectionSettingsReader::ReadViewSettings(const DataValue& data) {
    GameSelectionViewSettingsList views;
    for (const auto& item : Record::List(data, "GameSelectionViewSettings"))
        views.push_back(item.IsNull() ? nullptr : ReadView(item));
    return views;
}

// The record type is the shared pointer, not the settings object, so the stored value is a pointer
// to a shared pointer. The type id, the reader and the nested step have to agree on this, because
// the value travels as void.
const services::remote_configs::ConfigType& GameSelectionSettingsReader::FlowSettingsType() {
    static const services::remote_configs::ConfigType type{
        typeid(std::shared_ptr<GameSelectionFlowSettings>), "GameSelectionFlowSettings",
        [](const services::remote_configs::ConfigJson& json) -> std::shared_ptr<void> {
            // The outer pointer is set even when the document is null; the null is then found in
            // the inner one.
            return std::make_shared<std::shared_ptr<GameSelectionFlowSettings>>(ReadFlowSettings(FromConfig(json)));
        },
        [](void* record, services::remote_configs::IConfigSource& source) {
            // Casts back to exactly what the reader above stored, and skips the flow lookup when
            // the settings are null.
            if (auto& settings = *static_cast<std::shared_ptr<GameSelectionFlowSettings>*>(record))
                settings->InitializeNestedValues(source);
        }};
    return type;
}

// Here the record is the flow itself, without the extra pointer level of FlowSettingsType().
// InitializeNestedValues() casts the found value straight to GameSelectionFlow, so changing what
// is stored here breaks that cast.
const services::remote_configs::ConfigType& GameSelectionSettingsReader::FlowType() {
    static const services::remote_configs::ConfigType type{
        typeid(GameSelectionFlow),
        "GameSelectionFlow",
        [](const services::remote_configs::ConfigJson& json) -> std::shared_ptr<void> {
            auto flow = ReadFlow(FromConfig(json));
            // A null document gives an empty pointer, which InitializeNestedValues() would treat
            // as no record found.
            return flow ? std::shared_ptr<void>(flow) : nullptr;
        },
        {}};
    return type;
}

// Stores the list of views by value and has no nested step: the empty last member means nothing is
// looked up in the source after reading.
const services::remote_configs::ConfigType& GameSelectionSettingsReader::ViewSettingsType() {
    static const services::remote_configs::ConfigType type{
        typeid(GameSelectionViewSettingsList),
        "GameSelectionViewSettings",
        [](const services::remote_configs::ConfigJson& json) -> std::shared_ptr<void> {
            return std::make_shared<GameSelectionViewSettingsList>(ReadViewSettings(FromConfig(json)));
        },
        {}};
    return type;
}

}  // namespace menu::game_selection
