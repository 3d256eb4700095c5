#pragma once
// The child's home screen: a vertical list that starts with the header and holds one horizontally
// scrolled row per category, each with the selectors of its games and videos. The scroll position
// is kept across a game and a turn of the screen, the selected content is stored for the next menu
// entry, the no-internet banner shows once a run (and again on a tap on content still loading), and
// the header's buttons open the parents' screens behind the parental gate. A button whose screen no
// module registered is not shown.

#include "core/play_counters/games_storage.hpp"
#include "core/profiles/children_data_provider.hpp"
#include "flows/bridge_screens/bridge_screen_host.hpp"
#include "menu/game_selection/game_selection_views.hpp"
#include "menu/game_selection/game_selectors.hpp"
#include "menu/game_selection/menu_storage.hpp"
#include "services/web/connection_checker.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/invokers/screen_invokers.hpp"

#include <glm/vec2.hpp>

namespace menu::game_selection {

class CategoryGameSelectionScreenModel final : public engine::Object {
public:
    CategoryGameSelectionScreenModel(services::remote_configs::IConfigsProvider& configs,
                                     core::profiles::IProfilesManager& profiles, IGameSelectionProvider& provider);
    // Its listener goes with it; the provider may be gone by then.
    ~CategoryGameSelectionScreenModel() override = default;
    void Dispose();

    // Read on first use and kept; throws "There is no config for key GameSelectionFlowSettings".
    std::shared_ptr<const GameSelectionFlowSettings> FlowSettings();
    // Throws std::logic_error "No category settings found in _gameSelectionProvider".
    const std::vector<CategorySettingsPtr>& CategorySettings() const;
    const std::string& ViewId() const;
    const std::string& SelectorsId() const;
    const menu::game_selection::HeaderViewSettings& HeaderViewSettings() const;
    std::shared_ptr<const GameSelectionFlow> ActiveFlow() const { return _provider.ActiveFlow(); }
    engine::Ref<core::profiles::Profile> ActiveChild() const { return _profiles.CurrentProfile(); }
    engine::Event<> Updated;

private:
    const GameSelectionViewSettings& View() const;

    services::remote_configs::IConfigsProvider& _configs;
    core::profiles::IProfilesManager& _profiles;
    IGameSelectionProvider& _provider;
    std::shared_ptr<const GameSelectionFlowSettings> _flowSettings;
    engine::ListenerId _listener = 0;
};

struct GameSelectionScreenServices {
    std::shared_ptr<ui::core::IViewFactory> viewFactory;
    engine::Ref<CategoryGameSelectionScreenModel> model;
    MenuStorage* menuStorage = nullptr;
    std::shared_ptr<GameSelectorsFactory> selectors;
    std::shared_ptr<GamesCategoryViewFactory> rows;
    services::remote_configs::IConfigsProvider* configs = nullptr;
    services::localization::ILocalizationSystem* localization = nullptr;
    // Optional parts.
    core::initiators::IGameDownloadingStatusProvider* downloads = nullptr;  // none: nothing to download
    core::play_counters::GamesStorage* gamesStorage = nullptr;
    core::profiles::IChildrenDataProvider* childrenData = nullptr;
    services::web::IConnectionChecker* connection = nullptr;  // none: always reachable
    ui::invokers::ITriggerScreenInvoker* triggers = nullptr;
    engine::Ref<flows::bridge_screens::BridgeScreenAdapter> bridge;
    // Whether a screen can be opened in the screen's context; none: every screen can.
    std::function<bool(ui::core::ScreenType)> isScreenAvailable;
    TextResolver texts;
};

class CategoryGameSelectionScreenAdapter final : public ui::core::ScreenController<GameSelectionScreenView> {
public:
    static constexpr std::string_view GamesOrderKey = "games_order";
    static constexpr std::string_view FromGameTrigger = "game_selection_from_game";
    static constexpr std::string_view RateMeSettingsKey = "GameRateMeSettings";
    // How the game rate-me's settings are read.
    static const services::remote_configs::ConfigType& GameRateMeSettingsType();
    static constexpr std::string_view InEntryLanguageKey = "in_entry_language_enabled";
    static constexpr float OrientationResetDelay = 0.1f;

    // Throws std::invalid_argument naming a required service that is missing.
    explicit CategoryGameSelectionScreenAdapter(GameSelectionScreenServices services);
    ~CategoryGameSelectionScreenAdapter() override;

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::GameSelection; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    void Dispose() override;

    // For tests and tools: the rows by category key and the selectors in creation order.
    const std::vector<engine::Ref<GameSelectorAdapter>>& Selectors() const noexcept { return _gameSelectors; }
    GamesCategoryView* Row(const std::string& categoryKey) const;
    GameSelectionHeaderView* Header() const { return _header.TryGet(); }
    GameSelectionScreenView* ScreenView() { return View(); }

    // Forgets what is kept process-wide: the scroll position carried across a game, and whether
    // the automatic no-internet banner was shown in this run.
    static void ResetSession();

protected:
    GameSelectionScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void UpdateView();
    void SetActiveChild();
    void CreateSelectors();
    void ClearSelectors();
    void UpdateHeader();
    void SaveSelection(const std::string& contentId, const std::string& categoryKey);
    void ResetScroll();
    void InitializeScrollPosition();
    void ScrollResetOnOrientation();
    void ResetAfterOrientation();
    engine::Task<> DelayedResetAsync();
    void SendShowEvent(const ui::core::ScreenData* screenData);
    void TryShowGameRateMe(const ui::core::ScreenDataPtr& screenData);
    void TryShowNoInternet();
    void OnLoadingClicked(const std::string& contentId);
    void ShowNoInternetBanner();
    bool Available(ui::core::ScreenType screen) const;
    void WithGate(std::function<void()> passed);
    // The parents' zone screen the lock opens, when the menu has one.
    std::optional<ui::core::ScreenType> ParentZoneEntry() const;
    void OnParentZone();
    void OnChildIcon();
    void OnWorksheets();
    void OnLanguage();
    void OnAdjustGames();
    void OnBack();
    void OnCategoryClicked(const std::string& clickedViewId);

    GameSelectionScreenServices _services;
    std::vector<engine::Ref<GameSelectorAdapter>> _gameSelectors;
    std::map<std::string, engine::Handle<GamesCategoryView>> _gamesCategories;
    std::map<std::string, std::vector<engine::Ref<GameSelectorAdapter>>> _categoryGameSelectors;
    std::vector<std::pair<engine::Handle<GamesCategoryView>, engine::ListenerId>> _categoryClickHandlers;
    engine::Handle<GameSelectionHeaderView> _header;
    std::optional<ui::core::ScreenType> _screenKeyToReturn;
    std::string _noInternetFrom;
    engine::ListenerId _orientationListener = 0;
    bool _subscribed = false;
};

}  // namespace menu::game_selection
