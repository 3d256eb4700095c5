#pragma once
// Which home-screen quick actions the app publishes, in the current language, and what picking one
// does. The actions come from the settings "QuickActionsSettings" (titles and subtitles are text
// keys, the data a JSON object); the first action behaviour that accepts an action performs it.
// Update behaviours say when the published actions must be built again (a language change).

#include "core/onboarding/onboarding_storage.hpp"
#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"
#include "integrations/quick_actions/quick_actions.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/scenes/scene_system.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core::quick_actions {

using integrations::QuickActionItem;

// The configured actions. Only the member "QuickActions" is accepted; each item reads "Id",
// "Title", "SubTitle", "IconType" (a name or a number) and "UserInfo" (a text holding a JSON
// object, or empty). Throws foundation::EnsureValidPropertiesException for an undeclared member and
// std::invalid_argument when "QuickActions" is no list. An item that does not read (no id or
// title, a member of the wrong kind, an icon that names none, data that is no JSON object) is left
// out with a warning that names it; the others are kept.
struct QuickActionSettings {
    static constexpr std::string_view Key = "QuickActionsSettings";
    std::vector<QuickActionItem> QuickActions;
};
void from_json(const services::remote_configs::ConfigJson& json, QuickActionSettings& settings);

class IActionBehaviour : public engine::Object {
public:
    virtual ~IActionBehaviour() = default;
    virtual bool IsPerformAvailable(const QuickActionItem* item) = 0;
    // The item by value: the action may outlive the caller's copy.
    virtual engine::Task<> PerformActionAsync(std::optional<QuickActionItem> item) = 0;
};

class ActionBehaviour : public IActionBehaviour {
public:
    static constexpr std::string_view Source = "quick_action";
    ActionBehaviour(core::onboarding::OnBoardingStorage& onBoardingStorage, services::scenes::ISceneSystem& sceneSystem)
        : _onBoardingStorage(onBoardingStorage), SceneSystem(sceneSystem) {}

protected:
    // The item's data as string members; empty (and logged) when it is not a JSON object.
    static std::map<std::string, std::string> GetActionData(const QuickActionItem& item);
    void CompleteOnBoarding();

    core::onboarding::OnBoardingStorage& _onBoardingStorage;
    services::scenes::ISceneSystem& SceneSystem;
};

class IUpdateBehaviour {
public:
    virtual ~IUpdateBehaviour() = default;
    engine::Event<> Updated;
};

// Raises Updated on every change of the app's language.
class LocalizationUpdateBehaviour final : public IUpdateBehaviour {
public:
    explicit LocalizationUpdateBehaviour(std::shared_ptr<services::localization::ILocalizationSystem> localization);
    ~LocalizationUpdateBehaviour() override { Dispose(); }
    LocalizationUpdateBehaviour(const LocalizationUpdateBehaviour&) = delete;
    LocalizationUpdateBehaviour& operator=(const LocalizationUpdateBehaviour&) = delete;
    void Dispose();

private:
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    engine::ListenerId _listener = 0;
};

using ActionBehaviours = std::vector<engine::Ref<IActionBehaviour>>;
using UpdateBehaviours = std::vector<std::shared_ptr<IUpdateBehaviour>>;

class IQuickActionsHandler {
public:
    virtual ~IQuickActionsHandler() = default;
    // Null lists throw std::invalid_argument ("actionBehaviours", "updateBehaviours").
    virtual void Initialize(const ActionBehaviours* actionBehaviours, const UpdateBehaviours* updateBehaviours) = 0;
    // True when the action that launched the app was performed.
    virtual engine::Task<bool> PerformLaunchActionAsync() = 0;
};

class QuickActionsHandler final : public engine::Object, public IQuickActionsHandler {
public:
    QuickActionsHandler(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                        std::shared_ptr<services::localization::ILocalizationSystem> localization);
    ~QuickActionsHandler() override { Dispose(); }

    // Without settings (or with no action in them) every published action is removed and the
    // handler stays unsubscribed.
    void Initialize(const ActionBehaviours* actionBehaviours, const UpdateBehaviours* updateBehaviours) override;
    engine::Task<bool> PerformLaunchActionAsync() override;
    // Reports "quick_action" with "success" or "fail" and counts a performed id once.
    engine::Task<bool> PerformActionAsync(std::optional<QuickActionItem> item);
    void Dispose();

private:
    void UpdateQuickActions();
    void OnPerformed(const std::string& id);

    std::shared_ptr<services::remote_configs::IConfigsProvider> _configs;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<QuickActionSettings> _settings;
    ActionBehaviours _actionBehaviours;
    UpdateBehaviours _updateBehaviours;
    std::vector<engine::ListenerId> _updateListeners;
    engine::ListenerId _performedListener = 0;
};

class NullQuickActionsHandler final : public IQuickActionsHandler {
public:
    void Initialize(const ActionBehaviours*, const UpdateBehaviours*) override {}
    engine::Task<bool> PerformLaunchActionAsync() override { return engine::Task<bool>::FromResult(false); }
};

}  // namespace core::quick_actions
