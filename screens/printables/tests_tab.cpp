/*
 * Runs the tests tab, the screen of one chosen test and the web form in which that test is taken.
 * The tab's controller has its view build one button per step and passes a tapped step on as test
 * settings and a topic id. The test screen's controller is initialised with such a pair, shows its
 * view, and on start either opens the form or asks for the no-internet screen. Both controllers
 * keep their listener ids, with zero meaning not subscribed, so that one click is handled once
 * however often a screen is opened.
 */
#include "screens/printables/tests_tab.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/log/dev_log.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/printables/instanced_views.hpp"
#include "services/assets/assets_system.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/tools/localized_text.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace screens::printables {

using services::localization::Language;

void TestView::Fields(engine::FieldTable<TestView>& t) {
    t.Add("image", &TestView::_image);
    t.Add("title", &TestView::_title);
    t.Add("timeDescription", &TestView::_timeDescription);
    t.Add("button", &TestView::_button).Required();
}

void TestView::SetTexture(const std::string& pictureKey) {
    if (auto* image = _image.TryGet()) image->SetPicture(pictureKey);
}

void TestView::SetLocalization(const std::string& titleKey, const std::string& timeDescriptionKey) {
    if (auto* title = _title.TryGet()) title->SetKey(titleKey);
    if (auto* time = _timeDescription.TryGet()) time->SetKey(timeDescriptionKey);
}

// Initialize uses the prefab and the parent without asking whether they are there, so both are
// required; the other three may be left out and are tested before each use.
void PrintablesTestsTabScreenView::Fields(engine::FieldTable<PrintablesTestsTabScreenView>& t) {
    t.Add("testViewPrefab", &PrintablesTestsTabScreenView::_testViewPrefab).Required();
    t.Add("testOptionsParent", &PrintablesTestsTabScreenView::_testOptionsParent).Required();
    t.Add("scrollRect", &PrintablesTestsTabScreenView::_scrollRect);
    t.Add("bird", &PrintablesTestsTabScreenView::_bird);
    t.Add("rocket", &PrintablesTestsTabScreenView::_rocket);
}

// Switches between two looks: with true the options, the bird and the scrollbar's handle are on
// and the rocket is off, with false the reverse. On the first Initialize the option list is still
// empty, so only the rest is switched.
void PrintablesTestsTabScreenView::SetButtonsShown(bool shown) {
    for (auto& option : _testOptionViews)
        if (auto* view = option.view.TryGet()) view->Owner().SetActive(shown);
    if (auto* bird = _bird.TryGet()) bird->SetActive(shown);
    if (auto* rocket = _rocket.TryGet()) rocket->SetActive(!shown);
    if (auto* scroll = _scrollRect.TryGet())
        if (auto* bar = scroll->verticalScrollbar.TryGet())
            if (auto* handle = bar->handleRect.TryGet()) handle->Owner().SetActive(shown);
}

void PrintablesTestsTabScreenView::Initialize(
    const std::vector<TestStepSettings>& steps, bool showFakeDoor,
    const std::shared_ptr<services::localization::ILocalizationSystem>& localization) {
    SetButtonsShown(!showFakeDoor);
    // The options are built once, and the steps of later calls are not read. A first call in the
    // rocket state returns before the flag is set, so a later one can still build them.
    if (showFakeDoor || _isInitialized) return;
    for (const auto& step : steps) {
        auto option = InstantiateView<TestView>(_testViewPrefab, _testOptionsParent.TryGet(), step, localization);
        auto* view = option.view.TryGet();
        view->SetTexture(step.IconId);
        view->SetLocalization(step.TitleLocalizationKey, step.DescriptionLocalizationKey);
        // The listener keeps the position the option is about to take, 0 for the first, because a
        // pointer into the vector would dangle when push_back moves its elements. The check in the
        // listener covers an index the list no longer has.
        size_t index = _testOptionViews.size();
        option.listener = view->Clicked.Add([this, index](TestView&) {
            if (index < _testOptionViews.size())
                TestSelected.Raise(_testOptionViews[index].item);
            else
                foundation::DevLog::LogError("UI", "Clicked test view not found in the map");
        });
        _testOptionViews.push_back(std::move(option));
    }
    if (auto* bird = _bird.TryGet()) bird->SetAsLastSibling();
    _isInitialized = true;
}

void PrintablesTestsTabScreenView::OnDestroyed() {
    for (auto& option : _testOptionViews)
        if (auto* view = option.view.TryGet()) view->Clicked.Remove(option.listener);
    _testOptionViews.clear();
    BaseScreenView::OnDestroyed();
}

PrintablesTestsTabController::PrintablesTestsTabController(
    engine::Ref<PrintablesTestsTabScreenView> view,
    std::shared_ptr<services::localization::ILocalizationSystem> localization)
    : _localization(std::move(localization)) {
    if (!view) throw std::invalid_argument("view");
    if (!_localization) throw std::invalid_argument("localization");
    _view = engine::Handle<PrintablesTestsTabScreenView>(view.Raw());
    _view->Hide();
}

void PrintablesTestsTabController::Activate(const std::string& from, const TabSettingsRef& settings) {
    // Cleared first, so that settings of another type, on which As throws, don't leave the
    // previous ones behind.
    _settings = nullptr;
    _settings = settings.As<PrintablesTestsTabSettings>("screens::printables::PrintablesTestsTabSettings");
    auto* view = _view.TryGet();
    if (!view) throw std::logic_error("The tests tab's view is gone");
    // The options are offered only when the language is English; any other language puts the view
    // into its rocket state.
    view->Initialize(_settings->StepsSettings, _localization->GetLanguage() != Language::English, _localization);
    view->Show();
    // Subscribes only when no listener is held, so a second Activate with no Deactivate between
    // them doesn't make one tap count twice.
    if (!_listener) _listener = view->TestSelected.Add([this](const TestStepSettings& step) { Picked(step); });
    integrations::Statistic::Send("printables_screen", {{"from", from}, {"type", "Tests"}});
}

void PrintablesTestsTabController::Picked(const TestStepSettings& step) {
    std::string topicId = step.TopicId;
    integrations::Statistic::Send("test_start_click",
                                  {{"type", "choose_topic"}, {"from", "tests"}, {"selected_topic", topicId}});
    _testSelected.Raise(step.Test, topicId);
}

void PrintablesTestsTabController::Deactivate() {
    Dispose();
    if (auto* view = _view.TryGet()) view->Hide();
}

// Removes the listener and nothing else, so the controller can be activated again afterwards. The
// zero makes a second call do nothing and tells Activate to subscribe anew.
void PrintablesTestsTabController::Dispose() {
    if (auto* view = _view.TryGet(); view && _listener) view->TestSelected.Remove(_listener);
    _listener = 0;
}

void PrintablesTestScreenView::Fields(engine::FieldTable<PrintablesTestScreenView>& t) {
    t.Add("titleText", &PrintablesTestScreenView::_titleText);
    t.Add("descriptionText", &PrintablesTestScreenView::_descriptionText);
    t.Add("timeToPassText", &PrintablesTestScreenView::_timeToPassText);
    t.Add("firstPointText", &PrintablesTestScreenView::_firstPointText);
    t.Add("secondPointText", &PrintablesTestScreenView::_secondPointText);
    t.Add("additionalDescriptionText", &PrintablesTestScreenView::_additionalDescriptionText);
    t.Add("pointsContainer", &PrintablesTestScreenView::_pointsContainer);
    t.Add("iconImage", &PrintablesTestScreenView::_iconImage);
    t.Add("startTestButton", &PrintablesTestScreenView::_startTestButton).Required();
    t.Add("closeButton", &PrintablesTestScreenView::_closeButton).Required();
}

void PrintablesTestScreenView::Initialize(const TestSettings& settings) {
    auto set = [](engine::Handle<ui::tools::LocalizedText>& text, const std::string& key) {
        if (auto* each = text.TryGet()) each->SetKey(key);
    };
    set(_titleText, settings.TitleLocalizationKey);
    set(_descriptionText, settings.DescriptionLocalizationKey);
    set(_timeToPassText, settings.TimeToPassLocalizationKey);
    set(_firstPointText, settings.FirstPointLocalizationKey);
    set(_secondPointText, settings.SecondPointLocalizationKey);
    if (auto* additional = _additionalDescriptionText.TryGet()) {
        // Set in both directions, because the same view serves one test after another: a test
        // without this text hides the object, and the next one that has it must bring it back.
        additional->Owner().SetActive(settings.AdditionalDescriptionLocalizationKey.has_value());
        if (settings.AdditionalDescriptionLocalizationKey)
            additional->SetKey(*settings.AdditionalDescriptionLocalizationKey);
    }
    if (auto* icon = _iconImage.TryGet()) icon->SetPicture(settings.IconId);
    // Comes after the texts, whose length can change the size of the points; the layout is rebuilt
    // at once and not left to a later pass.
    if (auto* points = _pointsContainer.TryGet())
        if (auto* rect = points->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void PrintablesTestScreenView::Show() {
    BaseScreenView::Show();
    // Made before the bar and the tabs, it opens over them.
    BringToFront();
    // Show can follow Show with no Hide between, as when another test is opened over this one.
    // Dropping the old listeners first keeps one click from being raised twice.
    Disconnect();
    if (auto* start = _startTestButton.TryGet())
        _startListener = start->Clicked.Add([this] { StartTestClicked.Raise(); });
    if (auto* close = _closeButton.TryGet()) _closeListener = close->Clicked.Add([this] { CloseClicked.Raise(); });
}

void PrintablesTestScreenView::Hide() {
    BaseScreenView::Hide();
    Disconnect();
}

void PrintablesTestScreenView::Disconnect() {
    if (auto* start = _startTestButton.TryGet(); start && _startListener) start->Clicked.Remove(_startListener);
    if (auto* close = _closeButton.TryGet(); close && _closeListener) close->Clicked.Remove(_closeListener);
    _startListener = _closeListener = 0;
}

void PrintablesTestScreenView::OnDestroyed() {
    Disconnect();
    BaseScreenView::OnDestroyed();
}

// Works byte by byte, turning each byte outside the kept set into a percent sign and two
// upper-case hex digits. The text {"a b"} becomes %7B%22a%20b%22%7D, and a letter of two UTF-8
// bytes becomes two such groups. A group already in the text, such as %20, passes unchanged,
// because the percent sign is kept.
std::string EscapeUriString(const std::string& text) {
    static constexpr std::string_view Kept = "-_.~:/?#[]@!$&'()*+,;=%";
    std::string escaped;
    // Read as unsigned, because std::isalnum is undefined for negative values other than EOF. The
    // limit of 0x80 then holds the test to ASCII in every C locale.
    for (unsigned char c : text) {
        if ((c < 0x80 && std::isalnum(c)) || Kept.find(static_cast<char>(c)) != std::string_view::npos)
            escaped += static_cast<char>(c);
        else
            escaped += fmt::format("%{:02X}", c);
    }
    return escaped;
}

PrintablesTestWebViewController::PrintablesTestWebViewController(
    std::string defaultFormId, std::string url, engine::Ref<ui::core::IScreenController> fallbackController,
    std::shared_ptr<services::localization::ILocalizationSystem> localization,
    std::shared_ptr<services::device_data::IDeviceData> deviceData)
    : WebViewController(url, std::move(fallbackController)),
      _baseUrl(std::move(url)),
      _defaultFormId(std::move(defaultFormId)),
      _localization(std::move(localization)),
      _deviceData(std::move(deviceData)) {
    if (!_localization) throw std::invalid_argument("localization");
    if (!_deviceData) throw std::invalid_argument("deviceData");
    // Parsed once and reused for every address, while the timestamp and the language are read anew
    // each time.
    _defaultHiddenFields = nlohmann::ordered_json::parse(services::device_data::DeviceDataJson(*_deviceData));
}

// Screen data that is null, of another type or without an id falls back to the default form id.
// The JSON is appended directly, so the base must end where the data belongs, as with "?data=";
// the id "speech_check" then follows as %7B%22form_ids%22:[%22speech_check%22].
std::string PrintablesTestWebViewController::FormAddress(const ui::core::ScreenDataPtr& screenData) {
    auto web = std::dynamic_pointer_cast<const PrintablesTestWebScreenData>(screenData);
    std::string formId = web && web->FromId() ? *web->FromId() : _defaultFormId;
    nlohmann::ordered_json form;
    form["form_ids"] = nlohmann::ordered_json::array({formId});
    form["hidden"] = _defaultHiddenFields;
    return fmt::format("{0}{1}&timestamp={2}&locale={3}", _baseUrl, EscapeUriString(form.dump()),
                       _deviceData->TimeStamp(), engine::EnumName(_localization->GetLanguage()));
}

void PrintablesTestWebViewController::ConfigureUrl() { SetUrl(FormAddress(CurrentScreenData())); }

PrintablesTestScreenController::PrintablesTestScreenController(
    engine::Ref<PrintablesTestScreenView> view, engine::Ref<services::web::IConnectionChecker> connection,
    std::shared_ptr<services::localization::ILocalizationSystem> localization,
    std::shared_ptr<services::device_data::IDeviceData> deviceData,
    std::shared_ptr<ui::invokers::ITriggerScreenInvoker> triggers,
    std::shared_ptr<foundation::IScreenOrientationProvider> orientation, WebViewMaker makeWebView)
    : _connection(std::move(connection)),
      _localization(std::move(localization)),
      _deviceData(std::move(deviceData)),
      _triggers(std::move(triggers)),
      _orientation(std::move(orientation)),
      _makeWebView(std::move(makeWebView)) {
    if (!view) throw std::invalid_argument("view");
    if (!_connection) throw std::invalid_argument("connection");
    if (!_localization) throw std::invalid_argument("localization");
    if (!_deviceData) throw std::invalid_argument("deviceData");
    if (!_triggers) throw std::invalid_argument("triggers");
    if (!_orientation) throw std::invalid_argument("orientation");
    // The maker used when none is given leaves the default form id empty, because StartTest sends
    // the id with the screen data. It captures the shared pointers and not this, so it doesn't
    // depend on the controller's lifetime.
    if (!_makeWebView)
        _makeWebView = [localization = _localization, device = _deviceData](const std::string& url) {
            return engine::New<PrintablesTestWebViewController>(std::string(), url, nullptr, localization, device);
        };
    _view = engine::Handle<PrintablesTestScreenView>(view.Raw());
    _view->Hide();
}

void PrintablesTestScreenController::Initialize(const TestSettings& testSettings, const std::string& topicId) {
    // Runs first, while _webView is still the object that _webClose belongs to; after a swap the
    // id would not match the new one.
    RemoveHandlers();
    _testSettings = testSettings;
    _topicId = topicId;
    if (auto* view = _view.TryGet()) {
        view->Initialize(testSettings);
        view->Show();
    }
    // Each test's form lives at its own address: a form of another address is made anew.
    if (_webView && _webViewBase != testSettings.FormUrl) {
        _webView->Dispose();
        _webView = nullptr;
    }
    // A form for the same address is kept: opening tests at addresses A, A and B runs the maker
    // twice.
    if (!_webView) {
        _webView = _makeWebView(testSettings.FormUrl);
        _webViewBase = testSettings.FormUrl;
    }
    _webClose = _webView->OnCloseClicked.Add([this] { FormClosed(); });
    if (auto* view = _view.TryGet()) {
        _start = view->StartTestClicked.Add([this] { StartTest(); });
        _close = view->CloseClicked.Add([this] { Complete(); });
    }
}

void PrintablesTestScreenController::StartTest() {
    // Sent before the connection is checked, so a tap without internet is counted too.
    integrations::Statistic::Send("test_start_click",
                                  {{"type", "start_test"}, {"from", "tests"}, {"selected_topic", _topicId}});
    if (_connection->IsConnectionReachable()) {
        // Noted before the form opens, because the form may turn the screen and FormClosed has to
        // turn it back.
        _previousOrientation = foundation::ScreenUtils::Orientation();
        _webView->Initialize(std::make_shared<PrintablesTestWebScreenData>(std::string(), _testSettings.FormId));
    } else {
        _requestScreen.Raise(
            ui::core::ScreenType::Information,
            ui::information::InformationScreenDataFactory::CreateNoInternetScreenData(_topicId, nullptr));
    }
}

// Runs inside the raise of OnCloseClicked, and Complete removes that very handler. The screen is
// turned back while the test view is still shown, and only then is the view hidden. On this path
// the web view's Complete is called twice, here and in Complete.
void PrintablesTestScreenController::FormClosed() {
    _webView->Complete();
    if (_triggers->CanInvoke(std::string(ReviewTrigger))) _triggers->Invoke(std::string(ReviewTrigger), nullptr);
    if (_previousOrientation != foundation::ScreenOrientation::Unknown)
        _orientation->SetOrientation(_previousOrientation);
    Complete();
}

void PrintablesTestScreenController::RemoveHandlers() {
    if (_webView && _webClose) _webView->OnCloseClicked.Remove(_webClose);
    if (auto* view = _view.TryGet()) {
        if (_start) view->StartTestClicked.Remove(_start);
        if (_close) view->CloseClicked.Remove(_close);
    }
    _webClose = _start = _close = 0;
}

// The handlers go first, so nothing raised while closing comes back here. The web view is kept,
// and an Initialize for the same address uses it again.
void PrintablesTestScreenController::Complete() {
    RemoveHandlers();
    if (_webView) _webView->Complete();
    if (auto* view = _view.TryGet()) view->Hide();
}

// Clearing the pointer makes a later Initialize build a new form and lets Dispose run twice.
void PrintablesTestScreenController::Dispose() {
    RemoveHandlers();
    if (_webView) _webView->Dispose();
    _webView = nullptr;
}

// The names are plain strings, so renaming a class does not change the name it is registered
// under.
void RegisterTestsTabTypes(engine::TypeRegistry& registry) {
    registry.Add<TestView>("TestView");
    registry.Add<PrintablesTestsTabScreenView>("PrintablesTestsTabScreenView");
    registry.Add<PrintablesTestScreenView>("PrintablesTestScreenView");
}

}  // namespace screens::printables
