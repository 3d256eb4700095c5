/*
 * Runs a visit to the printables area: chooses the tabs on offer from the remote settings, builds
 * the parts when first needed and passes picked packs and tests to their screens. Initialize makes
 * the screens and the bar, Update then chooses a layout, and NavigateTo swaps the active tab, the
 * only one whose picks are listened to. Complete ends the visit but keeps what was built for the
 * next Initialize; Dispose is final. Requests from the pack and test screens, the back button and
 * the popup check all leave through RequestScreen.
 */
#include "screens/printables/printables_screens.hpp"

#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "core/printables/printables_progress.hpp"
#include "foundation/log/dev_log.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"

#include <algorithm>
#include <stdexcept>

namespace screens::printables {

using ui::core::ScreenType;

PrintablesScreensFactory::PrintablesScreensFactory(std::shared_ptr<ui::core::IViewFactory> views, Builders builders)
    : _views(std::move(views)), _builders(std::move(builders)) {
    if (!_views) throw std::invalid_argument("views");
}

std::string PrintablesScreensFactory::TabViewId(TabType tabType) {
    switch (tabType) {
        case TabType::Progress:
            return std::string(PrintablesConstants::TabProgressScreenViewId);
        case TabType::Sheets:
            return std::string(PrintablesConstants::TabSheetsScreenViewId);
        case TabType::Tests:
            return std::string(PrintablesConstants::TabTestsScreenViewId);
        default:
            throw std::invalid_argument("Unsupported tab type: " + std::string(engine::EnumName(tabType)));
    }
}

engine::Ref<ITabController> PrintablesScreensFactory::CreateTab(TabType tabType) {
    auto builder = _builders.tabs.find(tabType);
    // A tab without an entry and one whose function is empty are refused alike, so the call below
    // never meets an empty std::function.
    if (builder == _builders.tabs.end() || !builder->second)
        throw std::invalid_argument("Unsupported tab type: " + std::string(engine::EnumName(tabType)));
    return builder->second(*_views, TabViewId(tabType));
}

engine::Ref<IPrintablesPackScreenController> PrintablesScreensFactory::CreatePackScreen() {
    if (!_builders.packScreen) throw std::logic_error("The printables area has no pack screen");
    return _builders.packScreen(*_views, std::string(PrintablesConstants::PackScreenViewId));
}

engine::Ref<IPrintablesTestScreenController> PrintablesScreensFactory::CreateTestScreen() {
    // Unlike the pack screen's error, this one passes through Initialize uncaught, so the area
    // cannot open without a test screen.
    if (!_builders.testScreen) throw std::logic_error("The printables area has no test screen");
    return _builders.testScreen(*_views, std::string(PrintablesConstants::TestScreenViewId));
}

PrintablesScreenCoordinator::PrintablesScreenCoordinator(
    std::shared_ptr<ui::core::IViewFactory> viewFactory, engine::Ref<IPrintablesScreensFactory> screensFactory,
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
    std::shared_ptr<core::condition_checker::IConditionChecker> conditions)
    : _viewFactory(std::move(viewFactory)),
      _screensFactory(std::move(screensFactory)),
      _configs(std::move(configs)),
      _conditions(std::move(conditions)) {
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
    if (!_screensFactory) throw std::invalid_argument("screensFactory");
    if (!_configs) throw std::invalid_argument("configs");
    if (!_conditions) throw std::invalid_argument("conditions");
}

const PrintablesViewSettings& PrintablesScreenCoordinator::ViewSettings() {
    // Fetched once and kept, so later visits see the same settings. Update keeps a pointer to one
    // of the layouts inside, which would dangle if this object were replaced.
    if (!_viewSettings) _viewSettings = _configs->GetConfig<PrintablesViewSettings>(PrintablesViewSettings::Key);
    return *_viewSettings;
}

void PrintablesScreenCoordinator::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // Called for its side effect: _viewSettings has to be loaded before it is copied into the list
    // below, which would otherwise hold null on the first visit.
    ViewSettings();
    std::vector<std::shared_ptr<const services::remote_configs::ISplitTest>> tests{_viewSettings};
    integrations::SplitTestsAnalytics::SendSplitTestEvent(&tests);

    _screenData = screenData;
    // Null when the data is of another type or absent; the visit then has no requested tab, and
    // PackSelected finds no redirect.
    _printablesScreenData = std::dynamic_pointer_cast<const PrintablesScreenData>(screenData);
    _initialTab = _printablesScreenData ? _printablesScreenData->Tab() : TabType::None;

    // Both screens are made before Subscribe, which listens only to those that exist, and are kept
    // for later visits. A pack screen that failed stays null, so the next visit tries again.
    if (!_testScreenController) _testScreenController = _screensFactory->CreateTestScreen();
    if (!_packScreenController) {
        // The pack screen is the one part a visit can do without: the tabs stay usable, and a pack
        // picked without it is reported.
        try {
            _packScreenController = _screensFactory->CreatePackScreen();
        } catch (const std::logic_error& error) {
            foundation::DevLog::LogWarning("UI", error.what());
        }
    }
    if (!_navigationView.TryGet()) {
        auto* view = _viewFactory->Create<PrintablesNavigationView>(ViewSettings().NavigationViewId);
        if (!view) throw std::logic_error("View '" + ViewSettings().NavigationViewId + "' was not made");
        _navigationView = engine::Handle<PrintablesNavigationView>(view);
    }

    // The bar has to exist by now, since Update and NavigateTo use it without a check.
    Subscribe();
    _navigationView->Show();
    Update();

    if (!_speechRedirectSettings)
        _speechRedirectSettings =
            _configs->GetConfig<PrintablesPopupSpeechRedirectSettings>(PrintablesPopupSpeechRedirectSettings::Key);
    // Asked last, once Update has made a tab active. Settings without a condition never open the
    // popup, whereas a tab layout without one always fits.
    if (_speechRedirectSettings->IsEnabled && _speechRedirectSettings->Condition &&
        _conditions->IsFit(*_speechRedirectSettings->Condition, true))
        RequestScreen(ScreenType::PrintablesPopupSpeechRedirect, std::string("Printables"));
}

void PrintablesScreenCoordinator::Update() {
    const auto& layouts = ViewSettings().Tabs;
    const TabsSettings* chosen = nullptr;
    // The first fit wins, so the order of the layouts matters. With A (condition not met), B (no
    // condition) and C (condition met), B is chosen and C is never tested.
    for (const auto& layout : layouts) {
        if (!layout.Condition) {
            chosen = &layout;
            break;
        }
        if (_conditions->IsFit(*layout.Condition, true)) {
            // Only the layout chosen by its condition is recorded and counted; a layout without a
            // condition has no id to count.
            core::conditions::ConditionsBuffer::SetCurrentProcessedConditionId(layout.Condition->Id);
            core::conditions::ConditionsCounterRegister::IncreaseCounter(layout.Condition->Id);
            chosen = &layout;
            break;
        }
    }
    // Reached when no condition is met or the list is empty; a last layout without a condition
    // rules it out.
    if (!chosen) throw std::runtime_error("No valid tabs settings found");
    _currentTabsSettings = chosen;
    _navigationView->SetAvailableTab(chosen->AvailableTabs);

    auto available = [chosen](TabType tab) {
        return std::find(chosen->AvailableTabs.begin(), chosen->AvailableTabs.end(), tab) !=
               chosen->AvailableTabs.end();
    };
    const std::string from = _screenData ? _screenData->From() : std::string();
    // A requested tab goes first and is used up, so a later Update returns to the current tab
    // instead. If the data asks for Tests but the layout offers only Progress and Sheets, a first
    // visit opens MainTab, and the request stays until a layout offers it or the next Initialize
    // replaces it.
    if (_initialTab != TabType::None && available(_initialTab)) {
        NavigateTo(_initialTab, from);
        _initialTab = TabType::None;
    } else if (_currentTab != TabType::None && available(_currentTab)) {
        NavigateTo(_currentTab, std::string());
    } else {
        NavigateTo(chosen->MainTab, from);
    }
}

void PrintablesScreenCoordinator::Select(TabEntry& entry) {
    // The cast gives null for a tab that does not offer packs, and a listener id already set means
    // it is being followed. Without that second test a repeated Select would open each picked pack
    // twice.
    if (auto* packs = dynamic_cast<IPackSelector*>(entry.controller.Raw()); packs && !entry.packListener)
        entry.packListener =
            packs->PackSelected().Add([this](const core::printables::PackSettings& pack) { PackSelected(pack); });
    if (auto* tests = dynamic_cast<ITestSelector*>(entry.controller.Raw()); tests && !entry.testListener)
        entry.testListener = tests->TestSelected().Add(
            [this](const TestSettings& test, const std::string& topic) { TestSelected(test, topic); });
}

void PrintablesScreenCoordinator::Unselect(TabEntry& entry) {
    if (auto* packs = dynamic_cast<IPackSelector*>(entry.controller.Raw()); packs && entry.packListener)
        packs->PackSelected().Remove(entry.packListener);
    if (auto* tests = dynamic_cast<ITestSelector*>(entry.controller.Raw()); tests && entry.testListener)
        tests->TestSelected().Remove(entry.testListener);
    // Zero marks the tab as not followed: Select can add the listeners again, and another
    // Unselect, as Unsubscribe makes for each entry, does nothing.
    entry.packListener = entry.testListener = 0;
}

void PrintablesScreenCoordinator::NavigateTo(TabType tabType, const std::string& from) {
    // The current tab is left even when it is also the one asked for, so a click on the selected
    // tab restarts it. At the start of a visit _currentTab is None, which has no entry, and
    // nothing is left.
    if (auto current = _tabControllers.find(_currentTab); current != _tabControllers.end()) {
        current->second.controller->Deactivate();
        Unselect(current->second);
    }
    auto found = _tabControllers.find(tabType);
    if (found == _tabControllers.end())
        found = _tabControllers.emplace(tabType, TabEntry{_screensFactory->CreateTab(tabType)}).first;
    Select(found->second);

    _navigationView->SetTabActive(tabType);
    auto settings = _tabSettings.find(tabType);
    if (settings == _tabSettings.end()) {
        TabSettingsRef record;
        // Each tab gets its own type of settings, fetched on its first showing and reused after
        // that. A tab type added to the factory needs a case here too, or it ends in the exception
        // below.
        switch (tabType) {
            case TabType::Progress:
                record = TabSettingsRef(std::shared_ptr<const core::printables::PrintablesProgressTabSettings>(
                    _configs->GetConfig<core::printables::PrintablesProgressTabSettings>(
                        std::string(core::printables::PrintablesProgressTabSettings::Key))));
                break;
            case TabType::Sheets:
                record = TabSettingsRef(std::shared_ptr<const PrintablesSheetsTabSettings>(
                    _configs->GetConfig<PrintablesSheetsTabSettings>(PrintablesSheetsTabSettings::Key)));
                break;
            case TabType::Tests:
                record = TabSettingsRef(std::shared_ptr<const PrintablesTestsTabSettings>(
                    _configs->GetConfig<PrintablesTestsTabSettings>(PrintablesTestsTabSettings::Key)));
                break;
            default:
                throw std::out_of_range("tabType: " + std::to_string(static_cast<int32_t>(tabType)));
        }
        settings = _tabSettings.emplace(tabType, std::move(record)).first;
    }
    found->second.controller->Activate(from, settings->second);
    // Set only after Activate returns, so until then FromName still gives the previous tab.
    _currentTab = tabType;
}

std::string PrintablesScreenCoordinator::FromName() const { return std::string(engine::EnumName(_currentTab)); }

void PrintablesScreenCoordinator::PackSelected(const core::printables::PackSettings& pack) {
    if (!_packScreenController) {
        foundation::DevLog::LogError("UI", "A pack was picked, but the printables area has no pack screen");
        return;
    }
    std::optional<ScreenType> redirect;
    // Only progress redirect data carries a screen to go to after closing; for other data the
    // redirect stays empty.
    if (auto progress = std::dynamic_pointer_cast<const PrintablesProgressRedirectScreenData>(_printablesScreenData))
        redirect = progress->ClosePackRedirectKey();
    _packScreenController->Initialize(FromName(), pack, redirect);
}

void PrintablesScreenCoordinator::TestSelected(const TestSettings& test, const std::string& topicId) {
    _testScreenController->Initialize(test, topicId);
}

void PrintablesScreenCoordinator::Subscribe() {
    // Keeps a second Initialize without a Complete in between from adding each listener twice.
    if (_subscribed) return;
    _subscribed = true;
    if (auto* view = _navigationView.TryGet()) {
        // FromName is evaluated before NavigateTo changes _currentTab, so the new tab is told
        // which one was left.
        _tabClicked = view->TabClicked.Add([this](TabType tab) { NavigateTo(tab, FromName()); });
        _backClicked =
            view->BackClicked.Add([this] { RequestScreen(ScreenType::GameSelection, std::string("Printables")); });
    }
    auto forward = [this](engine::EnumKey key, ui::core::ScreenDataPtr data) { RequestScreen(key, data); };
    if (_packScreenController) _packRequest = _packScreenController->RequestScreen().Add(forward);
    if (_testScreenController) _testRequest = _testScreenController->RequestScreen().Add(forward);
}

void PrintablesScreenCoordinator::Unsubscribe() {
    for (auto& [type, entry] : _tabControllers) Unselect(entry);
    if (_packScreenController && _packRequest) _packScreenController->RequestScreen().Remove(_packRequest);
    if (_testScreenController && _testRequest) _testScreenController->RequestScreen().Remove(_testRequest);
    if (auto* view = _navigationView.TryGet()) {
        view->TabClicked.Remove(_tabClicked);
        view->BackClicked.Remove(_backClicked);
    }
    _tabClicked = _backClicked = _packRequest = _testRequest = 0;
    _subscribed = false;
}

void PrintablesScreenCoordinator::Complete() {
    // Comes first, so that nothing the tabs or screens raise while closing is forwarded or starts
    // a navigation.
    Unsubscribe();
    for (auto& [type, entry] : _tabControllers) entry.controller->Deactivate();
    // With None the next visit opens its requested tab or MainTab instead of resuming here, and
    // NavigateTo does not deactivate this tab a second time.
    _currentTab = TabType::None;
    if (_packScreenController) _packScreenController->Complete();
    if (_testScreenController) _testScreenController->Complete();
    if (auto* view = _navigationView.TryGet()) view->Hide();
}

void PrintablesScreenCoordinator::Dispose() {
    // Keeps a repeated call from disposing the screens, the factory and the views again.
    if (IsDisposed()) return;
    ScreenController::Dispose();
    if (_packScreenController) _packScreenController->Dispose();
    if (_testScreenController) _testScreenController->Dispose();
    _screensFactory->Dispose();
    _viewFactory->Dispose();
    for (auto& [type, entry] : _tabControllers) entry.controller->Dispose();
}

}  // namespace screens::printables
