/*
 * Drives two tab screens of the parents' zone, each as a view that turns button clicks into events
 * and a controller that answers them. Initialize obtains the view, shows the tab bar, subscribes
 * to the view and sends an opening event to analytics; Complete hides the bar and the view and
 * drops the subscriptions. A click on close travels from the button through the view's event to
 * the controller, which requests the screen named by the shared tab controller. The progress
 * report also picks its header at each opening, from the current profile's name.
 */
#include "screens/parent_zone/report_tabs.hpp"

#include "engine/ui/button.hpp"
#include "foundation/log/dev_log.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace screens::parent_zone {

using ui::core::ScreenType;

namespace {
void SendOpened(std::string_view event, const ui::core::ScreenDataPtr& data) {
    integrations::EventData params = integrations::EventData::object();
    // Without screen data "from" is sent as a JSON null, so the key is present in each event and
    // an unknown origin differs from an empty one.
    params["from"] = data ? nlohmann::ordered_json(data->From()) : nlohmann::ordered_json();
    integrations::Statistic::Send(std::string(event), params);
}
}  // namespace

std::vector<foundation::FormatArgument> FormatArguments(core::formatting::IFormatParametersProvider& provider) {
    std::vector<foundation::FormatArgument> arguments;
    // An empty slot still takes its place in the list, since leaving it out would shift the later
    // arguments: the slots "Mia", none, "3" give "Mia", "", "3".
    for (auto& slot : provider.GetParameters()) arguments.emplace_back(slot.value_or(""));
    return arguments;
}

void TimeLimitScreenView::Fields(engine::FieldTable<TimeLimitScreenView>& t) {
    t.Add("closeButton", &TimeLimitScreenView::_closeButton).Required();
    t.Add("goToSettingsButton", &TimeLimitScreenView::_goToSettingsButton).Required();
}

void TimeLimitScreenView::Show() {
    BaseScreenView::Show();
    // An id of 0 means not connected. Dropping an earlier listener first keeps one per button when
    // Show runs twice without Hide; otherwise a single click would raise CloseClicked twice.
    if (_close) _closeButton.Get().Clicked.Remove(_close);
    if (_settings) _goToSettingsButton.Get().Clicked.Remove(_settings);
    _close = _closeButton.Get().Clicked.Add(this, [this] { CloseClicked.Raise(); });
    _settings = _goToSettingsButton.Get().Clicked.Add(this, [this] { GoToSettingsClicked.Raise(); });
}

void TimeLimitScreenView::Hide() {
    // TryGet, unlike the Get used in Show, lets Hide run when a button no longer exists.
    if (auto* close = _closeButton.TryGet()) close->Clicked.Remove(_close);
    if (auto* settings = _goToSettingsButton.TryGet()) settings->Clicked.Remove(_settings);
    // Cleared so that the next Show does not try to remove listeners that are already gone.
    _close = _settings = 0;
    BaseScreenView::Hide();
}

TimeLimitScreenController::TimeLimitScreenController(engine::Ref<ParentZoneTabController> parentZoneTabController,
                                                     std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory)
    : _parentZoneTabController(std::move(parentZoneTabController)), _screenViewFactory(std::move(screenViewFactory)) {
    // The checks read the members because the parameters have been moved from by now and would be
    // empty even for valid arguments.
    if (!_parentZoneTabController) throw std::invalid_argument("parentZoneTabController");
    if (!_screenViewFactory) throw std::invalid_argument("screenViewFactory");
}

TimeLimitScreenView* TimeLimitScreenController::CreateView() {
    return _screenViewFactory->Create<TimeLimitScreenView>(ScreenType::TimeLimit);
}

void TimeLimitScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // The view first, so that the bar, made after it, lies over it.
    View();
    // The bar receives the screen data unchanged, null included, whereas the progress report hands
    // over a fresh object that carries only the origin.
    _parentZoneTabController->Show(TabType::TimeLimit, screenData);
    Subscribe();
    View()->Show();
    SendOpened("time_manager_screen", screenData);
}

void TimeLimitScreenController::Complete() {
    // The bar is hidden before the check, so it goes away even when this controller holds no view.
    _parentZoneTabController->Hide();
    if (IsNullView()) return;
    View()->Hide();
    Unsubscribe();
}

void TimeLimitScreenController::Subscribe() {
    // Clearing first makes a repeated Initialize harmless: each event keeps one handler, and one
    // click on close requests one screen.
    Unsubscribe();
    View()->CloseClicked.Add(this, &TimeLimitScreenController::OnClose);
    View()->GoToSettingsClicked.Add(this, &TimeLimitScreenController::OnGoToSettings);
}

void TimeLimitScreenController::Unsubscribe() {
    // Subscribe and Complete both come through here, so a missing view has to be accepted.
    if (IsNullView()) return;
    View()->CloseClicked.RemoveAll(this);
    View()->GoToSettingsClicked.RemoveAll(this);
}

void TimeLimitScreenController::OnClose() {
    // The target is asked for at the moment of the click, so it follows the state the tab
    // controller has then, not the one it had when the screen opened.
    RequestScreen(_parentZoneTabController->ScreenTypeWhenClose(), std::string("TimeLimit"));
}

void ProgressReportScreenView::Fields(engine::FieldTable<ProgressReportScreenView>& t) {
    t.Add("headerLocalizationSetter", &ProgressReportScreenView::_headerLocalizationSetter).Required();
    t.Add("closeButton", &ProgressReportScreenView::_closeButton).Required();
}

void ProgressReportScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    // Connected here and not in Show, so hiding the view leaves the button wired; clicks have no
    // effect on the controller outside its own Subscribe and Unsubscribe.
    if (auto* close = _closeButton.TryGet()) _close = close->OnClicked.Add(this, [this] { CloseClicked.Raise(); });
}

void ProgressReportScreenView::OnDestroyed() {
    // The listener captures this view, so it is taken off before the view is torn down.
    if (auto* close = _closeButton.TryGet()) close->OnClicked.Remove(_close);
    BaseScreenView::OnDestroyed();
}

void ProgressReportScreenView::SetHeaderText(const std::string& key, std::vector<foundation::FormatArgument> values) {
    _headerLocalizationSetter.Get().SetKey(key, std::move(values));
}

ProgressReportScreenController::ProgressReportScreenController(
    engine::Ref<ParentZoneTabController> parentZoneTabController,
    std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
    std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider,
    std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters)
    : _parentZoneTabController(std::move(parentZoneTabController)),
      _screenViewFactory(std::move(screenViewFactory)),
      _profilesManager(std::move(profilesManager)),
      _childrenDataProvider(std::move(childrenDataProvider)),
      _formatParameters(std::move(formatParameters)) {
    if (!_parentZoneTabController) throw std::invalid_argument("parentZoneTabController");
    if (!_screenViewFactory) throw std::invalid_argument("screenViewFactory");
    if (!_profilesManager) throw std::invalid_argument("profilesManager");
    if (!_childrenDataProvider) throw std::invalid_argument("childrenDataProvider");
    if (!_formatParameters) throw std::invalid_argument("formatParameters");
}

ProgressReportScreenView* ProgressReportScreenController::CreateView() {
    return _screenViewFactory->Create<ProgressReportScreenView>(ScreenType::ProgressReport);
}

// Compares the current profile's name with the default one, ignoring case: with the default
// "Child", the name "child" gives the key without a name and "Mia" the key with one.
std::string ProgressReportScreenController::HeaderKey() const {
    try {
        auto name = _profilesManager->CurrentProfile()->GetData<core::profiles::UserData>()->Name();
        auto fallback = _childrenDataProvider->GetDefaultName();
        // The sizes are compared first because std::equal reads as many characters from the second
        // text as the first one has, and would run past the end of a shorter default. The
        // characters are taken as unsigned because std::tolower is undefined for negative values.
        bool isDefault = name.size() == fallback.size() &&
                         std::equal(name.begin(), name.end(), fallback.begin(), [](unsigned char a, unsigned char b) {
                             return std::tolower(a) == std::tolower(b);
                         });
        return std::string(isDefault ? WithoutNameKey : WithNameKey);
    } catch (const std::exception&) {
        // A name that cannot be read must not stop the screen from opening: the exception is
        // logged and the header that needs no name is used.
        foundation::DevLog::LogException("ParentZone", std::current_exception());
        return std::string(WithoutNameKey);
    }
}

void ProgressReportScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    _screenData = screenData;
    View();
    // Plain data: the zone closes to game selection whenever the report opens.
    _parentZoneTabController->Show(TabType::Progress,
                                   std::make_shared<ui::core::ScreenData>(screenData ? screenData->From() : ""));
    // With no screen data the event carries a null origin, while the bar above was given an empty
    // text.
    SendOpened("progress_manager_screen", screenData);
    View()->Show();
    // Set at each opening, so a child renamed in the meantime appears under the new name. The
    // arguments are passed for both keys, whichever HeaderKey returns.
    View()->SetHeaderText(HeaderKey(), FormatArguments(*_formatParameters));
    Subscribe();
}

void ProgressReportScreenController::Complete() {
    // Works without a view too, as the bar belongs to the tab controller and not to this screen.
    _parentZoneTabController->Hide();
    if (IsNullView()) return;
    View()->Hide();
    Unsubscribe();
}

void ProgressReportScreenController::Subscribe() {
    // Keeps a single close handler if Initialize runs again without Complete in between.
    Unsubscribe();
    View()->CloseClicked.Add(this, &ProgressReportScreenController::OnClose);
}

void ProgressReportScreenController::Unsubscribe() {
    if (!IsNullView()) View()->CloseClicked.RemoveAll(this);
}

void ProgressReportScreenController::OnClose() {
    RequestScreen(_parentZoneTabController->ScreenTypeWhenClose(), std::string("ProgressReport"));
}

}  // namespace screens::parent_zone
