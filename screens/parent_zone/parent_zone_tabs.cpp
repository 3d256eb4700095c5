/*
 * Builds the list of tabs on offer, draws them as a bar and opens the tapped tab's screen. The
 * provider collects the tabs from the config, the platform and the promoted apps, then drops on
 * the first read those whose screen the menu lacks. The controller makes the view when it is first
 * needed, and each tab screen calls its Show and Hide. A tap comes up from a button through the
 * view's event to the controller, which opens the screen in the context given to Initialize, so
 * that call must come before the first tap on another tab.
 */
#include "screens/parent_zone/parent_zone_tabs.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/ui/canvas_group.hpp"
#include "foundation/platform/platform_values.hpp"
#include "screens/parent_zone/children_overlay.hpp"
#include "screens/parent_zone/more_activities.hpp"
#include "screens/parent_zone/profiles_manager_screen.hpp"
#include "screens/parent_zone/report_tabs.hpp"
#include "screens/parent_zone/review_collection.hpp"
#include "screens/parent_zone/settings_screen.hpp"

#include <stdexcept>

namespace screens::parent_zone {

using ui::core::ScreenType;

// A missing key means the tab stays off; a value of another type makes the json library throw.
void from_json(const nlohmann::ordered_json& json, ParentZoneSettings& settings) {
    settings.IsReviewCollectionEnabled = json.value("IsReviewCollectionEnabled", false);
}

// Gathers candidates only: isOffered is kept for the first read, because the menu's screens may
// not be registered yet.
ParentZoneTabsProvider::ParentZoneTabsProvider(const integrations::ICrossPromoController* crossPromo,
                                               services::remote_configs::IConfigsProvider& configs,
                                               std::function<bool(ScreenType)> isOffered)
    : _isOffered(std::move(isOffered)) {
    auto settings = configs.GetConfig<ParentZoneSettings>(std::string(ParentZoneSettings::Key));
    _tabs = {{TabType::Profiles, ScreenType::ProfilesManager},
             {TabType::Settings, ScreenType::Settings},
             {TabType::Feedback, ScreenType::Feedback}};
    if (settings->IsReviewCollectionEnabled) _tabs.emplace(TabType::ReviewCollection, ScreenType::ReviewCollection);
    using foundation::RuntimePlatform;
    // Time limit and progress are added on iOS and in the editors. On other platforms, with review
    // collection off and nothing promoted, just the three tabs above remain.
    auto platform = foundation::PlatformMappingUtils::Current();
    if (platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::OSXEditor ||
        platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::LinuxEditor) {
        _tabs.emplace(TabType::TimeLimit, ScreenType::TimeLimit);
        _tabs.emplace(TabType::Progress, ScreenType::ProgressReport);
    }
    if (crossPromo && !crossPromo->CrossPromoItems().empty())
        _tabs.emplace(TabType::MoreActivities, ScreenType::MoreActivities);
}

// The filter changes the stored map although the method is const, hence the mutable members.
// Callers get a reference to that same map.
const std::map<TabType, ScreenType>& ParentZoneTabsProvider::GetAvailableTabs() const {
    if (_isOffered) {
        std::erase_if(_tabs, [this](const auto& tab) { return !_isOffered(tab.second); });
        // Clearing the function marks the filtering as done, so later reads return the same tabs,
        // and lets go of whatever it captured.
        _isOffered = nullptr;
    }
    return _tabs;
}

// A pair authored without viewType keeps TabType::None, which the provider never lists, so
// EnableTabs turns its button off.
void ButtonViewPair::Fields(engine::FieldTable<ButtonViewPair>& t) {
    t.Add("viewType", &ButtonViewPair::ViewType);
    t.Add("stateButton", &ButtonViewPair::StateButton).Required();
}

void ParentZoneTabView::Fields(engine::FieldTable<ParentZoneTabView>& t) {
    t.Add("canvasGroup", &ParentZoneTabView::_canvasGroup);
    t.Add("tabs", &ParentZoneTabView::_tabs);
}

// Both flags move together, so a hidden bar neither reacts nor catches touches meant for what lies
// under it. Without a canvas group this does nothing.
void ParentZoneTabView::SetBlocking(bool blocking) {
    if (auto* group = _canvasGroup.TryGet()) {
        group->interactable = blocking;
        group->blocksRaycasts = blocking;
    }
}

void ParentZoneTabView::Show() {
    BaseScreenView::Show();
    SetBlocking(true);
    for (const auto& pair : _tabs) {
        auto* button = pair.StateButton.TryGet();
        if (!button) continue;
        // Copied so that the handler keeps its own tab after the loop has moved on.
        TabType tab = pair.ViewType;
        _tabsHandlers.emplace_back(pair.StateButton,
                                   button->OnClicked.Add(this, [this, tab] { TabClicked.Raise(tab); }));
    }
}

void ParentZoneTabView::Hide() {
    BaseScreenView::Hide();
    SetBlocking(false);
    // A button destroyed since Show is skipped; its stored handler goes with the clear below.
    for (auto& [button, listener] : _tabsHandlers)
        if (auto* found = button.TryGet()) found->OnClicked.Remove(listener);
    _tabsHandlers.clear();
}

void ParentZoneTabView::EnableTabs(const std::map<TabType, ScreenType>& available) {
    for (const auto& pair : _tabs)
        if (auto* button = pair.StateButton.TryGet()) button->Owner().SetActive(available.contains(pair.ViewType));
}

// Remembers the selected button by its index in _tabs, so the next call can draw just that one
// off. If no button has the tab, nothing stays selected; if two have it, the first one wins.
void ParentZoneTabView::SelectTab(TabType tab) {
    if (_activeTab)
        if (auto* previous = _tabs[*_activeTab].StateButton.TryGet()) previous->SetState(false, 0, true);
    _activeTab.reset();
    for (size_t index = 0; index < _tabs.size(); ++index) {
        if (_tabs[index].ViewType != tab) continue;
        _activeTab = index;
        if (auto* button = _tabs[index].StateButton.TryGet()) button->SetState(true, 0, true);
        break;
    }
}

ParentZoneTabController::ParentZoneTabController(
    std::shared_ptr<ui::core::IViewFactory> viewFactory,
    std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem, std::string viewId,
    std::shared_ptr<IParentZoneTabsProvider> parentZoneTabsProvider)
    : _viewFactory(std::move(viewFactory)),
      _localizationSystem(std::move(localizationSystem)),
      _viewId(std::move(viewId)),
      _tabsProvider(std::move(parentZoneTabsProvider)) {
    // The localization system is not checked: without it the bar works but does not follow
    // language changes.
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
    if (!_tabsProvider) throw std::invalid_argument("parentZoneTabsProvider");
}

ParentZoneTabView& ParentZoneTabController::View() {
    if (ui::core::IsNullView(_view.TryGet())) {
        auto* view = _viewFactory->Create<ParentZoneTabView>(_viewId);
        if (!view) throw std::logic_error("No tab bar view under " + _viewId);
        _view = engine::Handle<ParentZoneTabView>(view);
    }
    return *_view;
}

// Called by each tab screen as it opens, often while the bar is already up. Data of another kind,
// or none, sets the return target to game selection.
void ParentZoneTabController::Show(TabType tabType, const ui::core::ScreenDataPtr& screenData) {
    const auto* zone = dynamic_cast<const ParentZoneScreenData*>(screenData.get());
    _screenTypeWhenClose = zone ? zone->ScreenTypeWhenClose() : ScreenType::GameSelection;
    _isShown = true;
    _activeTabType = tabType;
    auto& view = View();
    // Over the tab screen, which may have been made after the bar.
    view.Owner().SetAsLastSibling();
    view.Show();
    view.EnableTabs(_tabsProvider->GetAvailableTabs());
    view.SelectTab(tabType);
    // Later calls stop here, so moving between tabs does not add a second pair of listeners.
    if (_isSubscribeEvents) return;
    _isSubscribeEvents = true;
    _tabListener = view.TabClicked.Add(this, [this](TabType tab) { OnTabClicked(tab); });
    if (_localizationSystem)
        _languageListener = _localizationSystem->LanguageChanged().Add(this, [this] {
            if (_isShown && !ui::core::IsNullView(_view.TryGet())) _view->RefreshTexts();
        });
}

// Leaves the return target untouched, so a screen can still ask for it after the bar is hidden.
void ParentZoneTabController::Hide() {
    if (!_isShown) return;
    Unsubscribe();
    if (!ui::core::IsNullView(_view.TryGet())) _view->Hide();
    _isShown = false;
}

// None, the value before the first Show, is replaced by game selection and stored.
ScreenType ParentZoneTabController::ScreenTypeWhenClose() {
    if (_screenTypeWhenClose == ScreenType::None) _screenTypeWhenClose = ScreenType::GameSelection;
    return _screenTypeWhenClose;
}

// The active tab is not changed here; the opened screen does that through its own Show.
void ParentZoneTabController::OnTabClicked(TabType tab) {
    if (tab == _activeTabType) return;
    const auto& tabs = _tabsProvider->GetAvailableTabs();
    auto found = tabs.find(tab);
    if (found == tabs.end())
        throw std::logic_error("Not find what screen request for tab: " +
                               EnumTableOf(TabType{}).NameOf(static_cast<int64_t>(tab)));
    if (!_uiContext) throw std::logic_error("The parents' zone tabs have no context to open screens in");
    auto current = _uiContext->CurrentWindowKey();
    // The return target travels in the new screen's data and is read back by Show. If the zone was
    // opened from Profiles with target X, then Settings, opened by a tap, still closes to X.
    _uiContext->ShowScreen(
        found->second, std::make_shared<ParentZoneScreenData>(current ? current->Name() : "", ScreenTypeWhenClose()));
}

// The flag makes repeated calls harmless, which matters as Hide, Dispose and the destructor can
// all come here. The view may already be destroyed, so it is looked up again.
void ParentZoneTabController::Unsubscribe() {
    if (!_isSubscribeEvents) return;
    if (_localizationSystem) _localizationSystem->LanguageChanged().Remove(_languageListener);
    if (auto* view = _view.TryGet()) view->TabClicked.Remove(_tabListener);
    _isSubscribeEvents = false;
}

void ParentZoneTabController::Dispose() { Unsubscribe(); }

// TabType is registered with the views because the bar's button pairs have a field of that type.
void RegisterParentZoneTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<TabType>();
    registry.Add<ParentZoneTabView>();
    registry.Add<MoreActivitiesScreenView>();
    registry.Add<SettingsScreenView>();
    registry.Add<TimeLimitScreenView>();
    registry.Add<ProgressReportScreenView>();
    registry.Add<ReviewCollectionScreenView>();
    RegisterChildProfileTypes(registry);
    RegisterChildrenOverlayTypes(registry);
    RegisterProfilesManagerTypes(registry);
}

}  // namespace screens::parent_zone
