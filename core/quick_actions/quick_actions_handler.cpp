/*
 * Reads the configured quick actions, publishes those an action behaviour accepts, and performs
 * the one picked while running or used to launch the app. from_json fills the settings; Initialize
 * loads them, publishes, then subscribes to picks and to the update behaviours, whose events
 * rebuild the published list from the same settings. Picks and launches both look the action up by
 * id and end in PerformActionAsync, which reports the outcome to analytics. The stored listener
 * ids tell Dispose what to detach.
 */
#include "core/quick_actions/quick_actions_handler.hpp"

#include "core/conditions/conditions_counter_register.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/json/json_converters.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/analytics/statistic.hpp"

#include <stdexcept>

namespace core::quick_actions {
namespace {

using foundation::DevLog;
using integrations::QuickActions;

const std::string& Tag() { return foundation::LogTags::QuickActions(); }

constexpr std::string_view EventName = "quick_action";

// A member that is absent or null reads as none; any other member must be a string.
std::optional<std::string> OptionalString(const nlohmann::json& item, const char* name) {
    auto found = item.find(name);
    if (found == item.end() || found->is_null()) return std::nullopt;
    // The message completes the warning logged by from_json: an Id of 7 gives "The quick action 2
    // (7) of QuickActionsSettings is left out: its Id is not a text".
    if (!found->is_string()) throw std::invalid_argument(fmt::format("its {} is not a text", name));
    return found->get<std::string>();
}

// Numbers and names both go through TryParseEnum as text, so 3 is looked up as "3". A fraction,
// boolean, list or object leaves the icon unset and throws like an unknown name does.
integrations::IconType Icon(const nlohmann::json& item) {
    auto found = item.find("IconType");
    if (found == item.end() || found->is_null()) return integrations::IconType::None;
    std::optional<integrations::IconType> icon;
    if (found->is_number_integer())
        icon = engine::TryParseEnum<integrations::IconType>(std::to_string(found->get<int64_t>()));
    else if (found->is_string())
        icon = engine::TryParseEnum<integrations::IconType>(found->get<std::string>());
    if (!icon) throw std::invalid_argument("its IconType " + found->dump() + " names no icon");
    return *icon;
}

// One configured action. Its data, when it has any, is a text holding a JSON object.
QuickActionItem ReadItem(const nlohmann::json& item) {
    if (!item.is_object()) throw std::invalid_argument("it is not a JSON object");
    auto userInfo = OptionalString(item, "UserInfo");
    // The parse is only a check; the text itself is kept and parsed again by GetActionData. An
    // empty text passes here, so such an action stays in the settings and the behaviours decide
    // about it.
    if (userInfo && !userInfo->empty() &&
        !foundation::ParseOutsideJsonOrDiscarded<nlohmann::json>(*userInfo).is_object())
        throw std::invalid_argument("its UserInfo is not a text holding a JSON object");
    // A missing Id or Title becomes an empty text, which the item refuses with "id can`t be empty"
    // or "title can`t be empty"; from_json catches that for the one action.
    return {OptionalString(item, "Id").value_or(""), OptionalString(item, "Title").value_or(""),
            OptionalString(item, "SubTitle"), Icon(item), std::move(userInfo)};
}

struct SettingsConverter final : foundation::EnsureValidPropertiesConverter<QuickActionSettings> {};

}  // namespace

void from_json(const services::remote_configs::ConfigJson& json, QuickActionSettings& settings) {
    // Validation below needs the accepted member registered first; the check keeps repeated reads
    // from registering it again.
    if (foundation::JsonReflectionUtils::GetAllMembersWithJsonPropertyInType(typeid(QuickActionSettings)).empty())
        foundation::JsonReflectionUtils::Register<QuickActionSettings>("QuickActionSettings", {"QuickActions"});
    auto plain = nlohmann::json::parse(json.dump());
    SettingsConverter().ValidateTypeMembersWithJsonProperty(plain);
    // Clearing keeps a second read into the same settings from appending. An undeclared member
    // throws before this and leaves the old list; a "QuickActions" that is no list throws after it
    // and leaves an empty one.
    settings.QuickActions.clear();
    auto list = plain.value("QuickActions", nlohmann::json::array());
    if (!list.is_array()) throw std::invalid_argument("QuickActions is not a list");
    // An action that does not read is left out, so that one mistake does not take the others with it.
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            settings.QuickActions.push_back(ReadItem(list[i]));
        } catch (const std::exception& error) {
            // The id is taken as raw JSON because it may be of the wrong kind itself: 7 is logged
            // as 7, "a" with its quotes. Positions are logged from 1.
            auto id = list[i].is_object() ? list[i].value("Id", nlohmann::json()) : nlohmann::json();
            DevLog::LogWarning(Tag(),
                               fmt::format("The quick action {} ({}) of {} is left out: {}", i + 1,
                                           id.is_null() ? "no id" : id.dump(), QuickActionSettings::Key, error.what()));
        }
    }
}

std::map<std::string, std::string> ActionBehaviour::GetActionData(const QuickActionItem& item) {
    std::map<std::string, std::string> data;
    auto document = foundation::ParseOutsideJsonOrDiscarded<nlohmann::json>(item.UserInfo.value_or(""));
    if (!document.is_object()) {
        DevLog::LogException(Tag(), std::make_exception_ptr(std::invalid_argument("The quick action " + item.Id +
                                                                                  " has no JSON object as its data")));
        return data;
    }
    // Members that are not strings are skipped without a log line: {"ScreenType": "Settings",
    // "Level": 3} gives only ScreenType.
    for (const auto& [key, value] : document.items())
        if (value.is_string()) data.emplace(key, value.get<std::string>());
    return data;
}

void ActionBehaviour::CompleteOnBoarding() {
    if (!_onBoardingStorage.IsOnBoardingCompleted()) _onBoardingStorage.SetIsOnBoardingCompleted(true);
}

LocalizationUpdateBehaviour::LocalizationUpdateBehaviour(
    std::shared_ptr<services::localization::ILocalizationSystem> localization)
    : _localization(std::move(localization)) {
    // The listener captures this, so it must be removed before the object goes; the destructor
    // does so through Dispose.
    _listener = _localization->LanguageChanged().Add([this] { Updated.Raise(); });
}

void LocalizationUpdateBehaviour::Dispose() {
    // Zero means not subscribed, which lets an explicit Dispose be followed by the destructor's.
    if (_listener == 0) return;
    _localization->LanguageChanged().Remove(_listener);
    _listener = 0;
}

QuickActionsHandler::QuickActionsHandler(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                                         std::shared_ptr<services::localization::ILocalizationSystem> localization)
    : _configs(std::move(configs)), _localization(std::move(localization)) {}

void QuickActionsHandler::Initialize(const ActionBehaviours* actionBehaviours,
                                     const UpdateBehaviours* updateBehaviours) {
    if (!_configs->TryGetConfig(std::string(QuickActionSettings::Key), _settings) || _settings->QuickActions.empty()) {
        DevLog::LogMessage(Tag(), "Initialization settings is empty, will be removed all quick actions.");
        QuickActions::RemoveAll();
        return;
    }
    if (!actionBehaviours) throw std::invalid_argument("actionBehaviours");
    if (!updateBehaviours) throw std::invalid_argument("updateBehaviours");
    // Must run before the lists are replaced: Dispose matches each listener id to the update
    // behaviour at the same index.
    Dispose();
    // The lists are copied, so the caller's vectors may be locals.
    _actionBehaviours = *actionBehaviours;
    _updateBehaviours = *updateBehaviours;
    UpdateQuickActions();
    _performedListener = QuickActions::Performed().Add(this, &QuickActionsHandler::OnPerformed);
    for (const auto& behaviour : _updateBehaviours)
        _updateListeners.push_back(behaviour->Updated.Add(this, [this] { UpdateQuickActions(); }));
}

// Rebuilds from nothing instead of patching, so an action left out for want of a title in one
// language can return in the next.
void QuickActionsHandler::UpdateQuickActions() {
    QuickActions::RemoveAll();
    for (const auto& item : _settings->QuickActions) {
        bool accepted = false;
        for (const auto& behaviour : _actionBehaviours)
            if (behaviour->IsPerformAvailable(&item)) {
                accepted = true;
                break;
            }
        if (!accepted) continue;
        std::string subTitle = item.SubTitle && !item.SubTitle->empty() ? _localization->GetText(*item.SubTitle) : "";
        std::string title = _localization->GetText(item.Title);
        // A title whose text is empty in this language cannot be shown: the action is left out.
        if (foundation::StringExtensions::IsNullOrWhiteSpace(title)) {
            DevLog::LogWarning(Tag(), fmt::format("The quick action {} is left out: its title {} has no text in {}",
                                                  item.Id, item.Title, engine::EnumName(_localization->GetLanguage())));
            continue;
        }
        // The translated texts go into a new item. The settings keep the text keys, which the next
        // language change needs to translate again.
        QuickActions::Add(QuickActionItem(item.Id, title, subTitle, item.IconType, item.UserInfo));
        DevLog::LogMessage(Tag(), "Updated: " + item.Id);
    }
}

engine::Task<bool> QuickActionsHandler::PerformActionAsync(std::optional<QuickActionItem> item) {
    if (item)
        for (auto behaviour : _actionBehaviours) {
            if (!behaviour->IsPerformAvailable(&*item)) continue;
            co_await behaviour->PerformActionAsync(item);
            DevLog::LogMessage(Tag(), "Performed: " + item->Id);
            // Reporting and counting follow the await, so an action that throws is not counted as
            // a success.
            integrations::Statistic::Send(std::string(EventName), {{"type", item->Id}, {"result", "success"}});
            core::conditions::ConditionsCounterRegister::IncreaseCounter(item->Id);
            co_return true;
        }
    DevLog::LogMessage(Tag(), "Perform failed: " + (item ? item->Id : std::string()));
    integrations::EventData data{{"type", item ? nlohmann::json(item->Id) : nlohmann::json()}, {"result", "fail"}};
    integrations::Statistic::Send(std::string(EventName), data);
    co_return false;
}

void QuickActionsHandler::OnPerformed(const std::string& id) {
    DevLog::LogMessage(Tag(), "Click perform detected: " + id);
    // An id that finds no action still goes through, so that it is reported as a failure with a
    // null type.
    foundation::FrameTaskExtensions::Run(PerformActionAsync(QuickActions::Get(id)));
}

engine::Task<bool> QuickActionsHandler::PerformLaunchActionAsync() {
    auto id = QuickActions::LastPerformedId();
    // An ordinary start has no launch id and returns false without reporting anything.
    if (!id || id->empty()) co_return false;
    DevLog::LogMessage(Tag(), "Launched perform detected: " + *id);
    co_return co_await PerformActionAsync(QuickActions::Get(*id));
}

void QuickActionsHandler::Dispose() {
    if (_performedListener != 0) QuickActions::RemovePerformedListener(_performedListener);
    _performedListener = 0;
    // Ids were added in the order of _updateBehaviours, so equal indexes belong together. The
    // published actions stay; only the listening ends.
    for (size_t i = 0; i < _updateListeners.size() && i < _updateBehaviours.size(); ++i)
        _updateBehaviours[i]->Updated.Remove(_updateListeners[i]);
    _updateListeners.clear();
}

}  // namespace core::quick_actions
