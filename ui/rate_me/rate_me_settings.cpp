/*
 * Reads the rate-me settings from remote JSON strictly and opens the rate-me screen when a screen
 * change fits its conditions. RateMeSettings::Read walks the entries and pairs each window
 * condition with the view that ReadView makes. Small helpers check for unknown names, missing
 * values and wrong types, and throw with the name of the property. One bad entry therefore fails
 * the whole read and no partial settings come out.
 */
#include "ui/rate_me/rate_me_settings.hpp"

#include "core/conditions/condition_converter.hpp"

#include <algorithm>
#include <stdexcept>

namespace ui::rate_me {

namespace {
using Json = nlohmann::ordered_json;

// Refuses unknown names, so a misspelled optional property such as "ShowDelaySecond" is reported
// and not silently replaced by its default.
void Allow(const Json& json, const std::string& name, std::initializer_list<std::string_view> allowed) {
    if (!json.is_object()) throw std::runtime_error("expected an object of " + name);
    for (const auto& [key, value] : json.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            throw std::runtime_error("'" + key + "' is not a property of " + name);
}

// Null counts as missing. The result refers into the given JSON, so it is valid only as long as
// that JSON lives.
const Json& Required(const Json& json, const std::string& name, const char* key) {
    auto found = json.find(key);
    if (found == json.end() || found->is_null()) throw std::runtime_error(name + " needs '" + key + "'");
    return *found;
}

std::string Text(const Json& value, const char* key) {
    if (!value.is_string()) throw std::runtime_error(std::string("'") + key + "' is not a text");
    return value.get<std::string>();
}

std::shared_ptr<const RateMeViewSettings> ReadView(const Json& json) {
    Allow(json, "RateMeViewSettings",
          {"ViewType", "ShowDelaySeconds", "PrefabId", "ReviewUrl", "TextLocalizationKeys"});
    const Json& type = Required(json, "RateMeViewSettings", "ViewType");
    RateMeViewType viewType = RateMeViewType::None;
    // The type may come as an integer or as a name. Anything else, such as 1.5 or true, fails in
    // Text, and a text that names no value throws below.
    if (type.is_number_integer())
        viewType = static_cast<RateMeViewType>(type.get<int32_t>());
    else if (auto parsed = engine::TryParseEnum<RateMeViewType>(Text(type, "ViewType")))
        viewType = *parsed;
    else
        throw std::runtime_error("'" + type.dump() + "' is not a RateMeViewType");
    // Typed as the base so that the fields shared by both kinds are filled in one place after the
    // branches.
    std::shared_ptr<RateMeViewSettings> settings;
    if (viewType == RateMeViewType::CustomReview) {
        auto custom = std::make_shared<CustomReviewViewSettings>();
        custom->PrefabId = Text(Required(json, "CustomReviewViewSettings", "PrefabId"), "PrefabId");
        custom->ReviewUrl = Text(Required(json, "CustomReviewViewSettings", "ReviewUrl"), "ReviewUrl");
        // May be left out, which leaves the map empty, but null is not a map and throws.
        if (auto texts = json.find("TextLocalizationKeys"); texts != json.end()) {
            if (!texts->is_object()) throw std::runtime_error("'TextLocalizationKeys' is not a map of texts");
            for (const auto& [id, key] : texts->items())
                custom->TextLocalizationKeys[id] = Text(key, "TextLocalizationKeys");
        }
        settings = custom;
    } else {
        // Checks presence alone, so these names are refused for other view types even when their
        // value is null.
        if (json.contains("PrefabId") || json.contains("ReviewUrl") || json.contains("TextLocalizationKeys"))
            throw std::runtime_error("Only a custom review has a view, a review page and texts");
        settings = std::make_shared<RateMeViewSettings>();
    }
    settings->ViewType = viewType;
    // When absent the default delay stays. Whole numbers and fractions are both accepted, but null
    // throws.
    if (auto delay = json.find("ShowDelaySeconds"); delay != json.end()) {
        if (!delay->is_number()) throw std::runtime_error("'ShowDelaySeconds' is not a number");
        settings->ShowDelaySeconds = delay->get<float>();
    }
    return settings;
}
}  // namespace

// The split names must be present yet may be null, which leaves them unset; "Settings" must be
// present and not null, though an empty list is accepted. The entries keep their order.
RateMeSettings RateMeSettings::Read(const Json& json) {
    Allow(json, "RateMeSettings", {"Settings", "SplitGroup", "SplitName"});
    // Checked before at() below, so a missing name gives a message that tells which property of
    // RateMeSettings is needed.
    for (const char* key : {"SplitGroup", "SplitName"})
        if (!json.contains(key)) throw std::runtime_error(std::string("RateMeSettings needs '") + key + "'");
    RateMeSettings settings;
    if (const auto& group = json.at("SplitGroup"); !group.is_null()) settings.SplitGroup = Text(group, "SplitGroup");
    if (const auto& name = json.at("SplitName"); !name.is_null()) settings.SplitName = Text(name, "SplitName");
    const Json& entries = Required(json, "RateMeSettings", "Settings");
    if (!entries.is_array()) throw std::runtime_error("'Settings' of RateMeSettings is not a list");
    for (const auto& entry : entries) {
        Allow(entry, "RateMeSettings.Setting", {"Condition", "ViewSettings"});
        // The condition converter takes text, so the part is written back to JSON text first.
        auto condition = ::core::conditions::ConditionConverter::ReadJson(
            Required(entry, "RateMeSettings.Setting", "Condition").dump());
        // The converter returns a general condition. The cast gives null for any other kind, and
        // for a null result too, and both are refused.
        auto window = std::dynamic_pointer_cast<const ::core::conditions::WindowCondition>(condition);
        if (!window) throw std::runtime_error("The condition of a rate-me setting is a window condition");
        settings.Settings.push_back({window, ReadView(Required(entry, "RateMeSettings.Setting", "ViewSettings"))});
    }
    return settings;
}

// The description is made on the first call and kept, so all callers get a reference to the same
// object.
const services::remote_configs::ConfigType& RateMeSettings::Type() {
    static const services::remote_configs::ConfigType type{typeid(RateMeSettings),
                                                           "RateMeSettings",
                                                           [](const Json& json) -> std::shared_ptr<void> {
                                                               // Null means that there are no settings, not an
                                                               // error; handed to Read it would throw as not being
                                                               // an object.
                                                               if (json.is_null()) return nullptr;
                                                               // The pointer to void still destroys a
                                                               // RateMeSettings, because shared_ptr keeps the
                                                               // deleter of the type it was made with.
                                                               return std::make_shared<RateMeSettings>(Read(json));
                                                           },
                                                           {}};
    return type;
}

RateMeScreenInvoker::RateMeScreenInvoker(
    engine::EnumKey invokeScreenKey, std::shared_ptr<core::IUIContext> uiContext,
    std::shared_ptr<::core::condition_checker::IWindowConditionChecker> windowConditionChecker,
    WindowConditions windowConditions, std::shared_ptr<const RateMeViewSettings> viewSettings)
    : BaseScreenInvoker(invokeScreenKey, std::move(uiContext), std::move(windowConditionChecker),
                        std::move(windowConditions)),
      _viewSettings(std::move(viewSettings)) {
    // Tests the member because the parameter has been moved from by now and would be null in every
    // case.
    if (!_viewSettings) throw std::invalid_argument("viewSettings");
}

// The condition that fits is filled in by IsTransitionFit and is used only after it returns true.
// The next screen's key serves twice in the data: its name as the origin and the key itself. A
// false result means that nothing was shown.
bool RateMeScreenInvoker::TryToInvoke(const core::OptionalScreenKey& previousScreenKey,
                                      const engine::EnumKey& nextScreenKey) {
    const ::core::conditions::WindowCondition* fit = nullptr;
    if (!IsTransitionFit(previousScreenKey, nextScreenKey, fit)) return false;
    ShowScreen(*fit, std::make_shared<RateMeScreenData>(nextScreenKey.Name(), _viewSettings, nextScreenKey));
    return true;
}

}  // namespace ui::rate_me
