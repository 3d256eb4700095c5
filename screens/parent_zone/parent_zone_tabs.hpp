#pragma once
// The tab bar over the parents' zone screens: each tab screen shows the bar with its own tab marked
// when it opens and hides it when it completes; a tap on another tab opens that tab's screen; and
// the bar remembers which menu screen the whole zone returns to when the parent closes it.

#include "engine/data/field_table.hpp"
#include "integrations/cross_promo/cross_promo.hpp"
#include "menu/game_selection/menu_screen_data.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/core/view_factory.hpp"
#include "ui/tools/state_button.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class TypeRegistry;
}  // namespace engine

namespace screens::parent_zone {

PELLO_ENUM(TabType, int32_t, None = 0, Profiles = 1, MoreActivities = 3, Feedback = 4, Settings = 5, TimeLimit = 6,
           ReviewCollection = 7, Progress = 8)

// The data a tab screen is opened with inside the zone: the screen the zone returns to. The one
// record game selection and the zone's screens agree on.
using ParentZoneScreenData = menu::ParentZoneScreenData;

struct ParentZoneSettings {
    static constexpr std::string_view Key = "ParentZoneSettings";
    bool IsReviewCollectionEnabled = false;
};
void from_json(const nlohmann::ordered_json& json, ParentZoneSettings& settings);

class IParentZoneTabsProvider {
public:
    virtual ~IParentZoneTabsProvider() = default;
    virtual const std::map<TabType, ui::core::ScreenType>& GetAvailableTabs() const = 0;
};

// The tabs that exist in this menu scene, decided once. A tab whose screen the menu cannot show is
// left out: `isOffered`, when given, is asked the first time the tabs are read (once the menu's
// screens are all registered).
class ParentZoneTabsProvider final : public IParentZoneTabsProvider {
public:
    // Throws as the configs provider does when "ParentZoneSettings" is missing.
    ParentZoneTabsProvider(const integrations::ICrossPromoController* crossPromo,
                           services::remote_configs::IConfigsProvider& configs,
                           std::function<bool(ui::core::ScreenType)> isOffered = {});
    const std::map<TabType, ui::core::ScreenType>& GetAvailableTabs() const override;

private:
    mutable std::map<TabType, ui::core::ScreenType> _tabs;
    mutable std::function<bool(ui::core::ScreenType)> _isOffered;
};

struct ButtonViewPair {
    static void Fields(engine::FieldTable<ButtonViewPair>& t);
    TabType ViewType = TabType::None;
    engine::Handle<ui::tools::StateButton> StateButton;
};

class ParentZoneTabView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<ParentZoneTabView>& t);
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    std::vector<ButtonViewPair> _tabs;

    engine::Event<TabType> TabClicked;

    // Shown, taking touches, each tab button raising TabClicked with its tab.
    void Show() override;
    // Hidden, passing touches through, the tab buttons' handlers removed.
    void Hide() override;
    // Each tab's button is on exactly when its tab is available.
    void EnableTabs(const std::map<TabType, ui::core::ScreenType>& available);
    // The tab drawn as selected, the one before drawn off.
    void SelectTab(TabType tab);
    void RefreshTexts() { UpdateLocalization(); }

private:
    void SetBlocking(bool blocking);
    std::vector<std::pair<engine::Handle<ui::tools::StateButton>, engine::ListenerId>> _tabsHandlers;
    std::optional<size_t> _activeTab;
};

class ParentZoneTabController final : public virtual engine::Object {
public:
    ParentZoneTabController(std::shared_ptr<ui::core::IViewFactory> viewFactory,
                            std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem,
                            std::string viewId, std::shared_ptr<IParentZoneTabsProvider> parentZoneTabsProvider);
    ~ParentZoneTabController() override { Dispose(); }

    // The context in which tab taps open screens.
    void Initialize(std::shared_ptr<ui::core::IUIContext> uiContext) { _uiContext = std::move(uiContext); }
    void Show(TabType tabType, const ui::core::ScreenDataPtr& screenData);
    void Hide();
    // Game selection until a zone's data names another target.
    ui::core::ScreenType ScreenTypeWhenClose();
    // Made through the view factory when there is none or it was destroyed.
    ParentZoneTabView& View();
    bool IsShown() const noexcept { return _isShown; }
    void Dispose();

private:
    void OnTabClicked(TabType tab);
    void Unsubscribe();

    std::shared_ptr<ui::core::IViewFactory> _viewFactory;
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    std::string _viewId;
    std::shared_ptr<IParentZoneTabsProvider> _tabsProvider;
    std::shared_ptr<ui::core::IUIContext> _uiContext;
    engine::Handle<ParentZoneTabView> _view;
    TabType _activeTabType = TabType::None;
    ui::core::ScreenType _screenTypeWhenClose = ui::core::ScreenType::None;
    bool _isShown = false;
    bool _isSubscribeEvents = false;
    engine::ListenerId _tabListener = 0;
    engine::ListenerId _languageListener = 0;
};

// Makes the zone's views authorable in templates.
void RegisterParentZoneTypes(engine::TypeRegistry& registry);

}  // namespace screens::parent_zone
