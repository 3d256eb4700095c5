#pragma once
// Which game selection the child sees now: the first flow whose condition fits, the view it names,
// and the categories built for it. Rebuilt, synchronously, whenever the language, a milestone
// value, the onboarding completion, the current profile or its data, the signed-in user or the
// user's metadata changes. The settings are read once, on the first need, and kept.

#include "core/startup/startup_contracts.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "menu/game_selection/categories_provider.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"

namespace menu::game_selection {

class IGameSelectionProvider {
public:
    virtual ~IGameSelectionProvider() = default;
    // A copy of the active view whose only group holds the categories built for now; null before
    // the first refresh.
    virtual std::shared_ptr<const GameSelectionViewSettings> ViewSettings() const = 0;
    virtual std::shared_ptr<const GameSelectionFlow> ActiveFlow() const = 0;
    // Raised at the end of every refresh.
    virtual engine::Event<>& GameSelectionViewSettingsChanged() = 0;
};

struct GameSelectionProviderServices {
    core::conditions::IConditionChecker* conditionChecker = nullptr;
    services::remote_configs::IConfigsProvider* configsProvider = nullptr;
    core::profiles::IProfilesManager* profilesManager = nullptr;
    core::milestones::IMilestonesSystem* milestonesSystem = nullptr;
    core::onboarding::OnBoardingStorage* onBoardingStorage = nullptr;
    services::localization::ILocalizationSystem* localizationSystem = nullptr;
    ICategoriesProvider* categoriesProvider = nullptr;
    // Either may be absent where the app has no accounts.
    integrations::IAuthenticationService* authenticationService = nullptr;
    core::web_onboarding::IUserMetaDataProvider* userMetaDataProvider = nullptr;
};

class GameSelectionProvider final : public engine::Object,
                                    public IGameSelectionProvider,
                                    public core::startup::IStartupInitializable {
public:
    // Throws std::invalid_argument naming a required service that is missing.
    explicit GameSelectionProvider(GameSelectionProviderServices services);
    ~GameSelectionProvider() override { Dispose(); }

    std::shared_ptr<const GameSelectionViewSettings> ViewSettings() const override { return _viewSettings; }
    std::shared_ptr<const GameSelectionFlow> ActiveFlow() const override { return _activeFlow; }
    engine::Event<>& GameSelectionViewSettingsChanged() override { return _gameSelectionViewSettingsChanged; }

    // The first refresh, then the subscriptions. Throws std::logic_error "No valid game selection
    // flow found." or "View settings with ID '<id>' not found.", the settings' read errors and the
    // categories provider's.
    void Initialize() override;
    void Dispose();

private:
    void Refresh();
    void RequestedRefresh();

    GameSelectionProviderServices _services;
    std::shared_ptr<GameSelectionViewSettingsList> _allViewsSettings;
    std::shared_ptr<GameSelectionFlowSettings> _flowSettings;
    std::shared_ptr<const GameSelectionViewSettings> _viewSettings;
    std::shared_ptr<const GameSelectionFlow> _activeFlow;
    engine::Event<> _gameSelectionViewSettingsChanged;
    bool _subscribed = false;
};

}  // namespace menu::game_selection
