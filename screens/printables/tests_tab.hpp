#pragma once
// The tests of the printables area: a list of short tests, one a topic (English only: in another
// language a placeholder stands in its place), and the screen that describes the test picked and
// starts it as a web form, addressed with the form's id, the device's data as hidden fields, the
// time and the app's language.

#include "engine/data/field_table.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "screens/printables/instanced_views.hpp"
#include "screens/printables/printables_screens.hpp"
#include "services/device_data/device_data.hpp"
#include "services/localization/localization_system.hpp"
#include "services/web/connection_checker.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/invokers/screen_invokers.hpp"
#include "ui/web_view/web_view_controller.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ScrollRect;
class SceneObject;
class TypeRegistry;
class UiImage;
}  // namespace engine
namespace ui::tools {
class LocalizedText;
}

namespace screens::printables {

// One button of the list.
class TestView final : public ClickableView<TestView> {
public:
    static void Fields(engine::FieldTable<TestView>& t);

    engine::Handle<engine::UiImage> _image;
    engine::Handle<ui::tools::LocalizedText> _title;
    engine::Handle<ui::tools::LocalizedText> _timeDescription;

    void SetTexture(const std::string& pictureKey);
    void SetLocalization(const std::string& titleKey, const std::string& timeDescriptionKey);
};

class PrintablesTestsTabScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<PrintablesTestsTabScreenView>& t);

    std::string _testViewPrefab;
    engine::Handle<engine::SceneObject> _testOptionsParent;
    engine::Handle<engine::ScrollRect> _scrollRect;
    // A decoration after the buttons.
    engine::Handle<engine::SceneObject> _bird;
    // Stands in for the list where there are no tests.
    engine::Handle<engine::SceneObject> _rocket;

    engine::Event<const TestStepSettings&> TestSelected;

    // With `showFakeDoor` the placeholder in place of the list; otherwise the list, built from
    // `steps` the first time only.
    void Initialize(const std::vector<TestStepSettings>& steps, bool showFakeDoor,
                    const std::shared_ptr<services::localization::ILocalizationSystem>& localization);

protected:
    void OnDestroyed() override;

private:
    void SetButtonsShown(bool shown);
    std::vector<InstancedView<TestView, TestStepSettings>> _testOptionViews;
    bool _isInitialized = false;
};

class PrintablesTestsTabController final : public ITabController, public ITestSelector {
public:
    // Throws std::invalid_argument without the view or localization.
    PrintablesTestsTabController(engine::Ref<PrintablesTestsTabScreenView> view,
                                 std::shared_ptr<services::localization::ILocalizationSystem> localization);

    void Activate(const std::string& from, const TabSettingsRef& settings) override;
    void Deactivate() override;
    void Dispose() override;
    engine::Event<const TestSettings&, const std::string&>& TestSelected() override { return _testSelected; }

private:
    void Picked(const TestStepSettings& step);

    engine::Handle<PrintablesTestsTabScreenView> _view;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<const PrintablesTestsTabSettings> _settings;
    engine::ListenerId _listener = 0;
    engine::Event<const TestSettings&, const std::string&> _testSelected;
};

class PrintablesTestScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<PrintablesTestScreenView>& t);

    engine::Handle<ui::tools::LocalizedText> _titleText;
    engine::Handle<ui::tools::LocalizedText> _descriptionText;
    engine::Handle<ui::tools::LocalizedText> _timeToPassText;
    engine::Handle<ui::tools::LocalizedText> _firstPointText;
    engine::Handle<ui::tools::LocalizedText> _secondPointText;
    engine::Handle<ui::tools::LocalizedText> _additionalDescriptionText;
    engine::Handle<engine::SceneObject> _pointsContainer;
    engine::Handle<engine::UiImage> _iconImage;
    engine::Handle<ui::buttons::UIButton> _startTestButton;
    engine::Handle<ui::buttons::UIButton> _closeButton;

    engine::Event<> StartTestClicked;
    engine::Event<> CloseClicked;

    void Initialize(const TestSettings& testSettings);
    void Show() override;
    void Hide() override;

protected:
    void OnDestroyed() override;

private:
    void Disconnect();
    engine::ListenerId _startListener = 0, _closeListener = 0;
};

class PrintablesTestWebScreenData final : public ui::core::ScreenData {
public:
    PrintablesTestWebScreenData(std::string from, std::optional<std::string> fromId)
        : ScreenData(std::move(from)), _fromId(std::move(fromId)) {}
    const std::optional<std::string>& FromId() const noexcept { return _fromId; }

private:
    std::optional<std::string> _fromId;
};

// The form in the web view: its address is the base, the form ids and hidden fields as JSON, the
// time and the language. Closing it is reported rather than leading back.
class PrintablesTestWebViewController final : public ui::web_view::WebViewController {
public:
    PrintablesTestWebViewController(std::string defaultFormId, std::string url,
                                    engine::Ref<ui::core::IScreenController> fallbackController,
                                    std::shared_ptr<services::localization::ILocalizationSystem> localization,
                                    std::shared_ptr<services::device_data::IDeviceData> deviceData);

    engine::Event<> OnCloseClicked;

    // The address for this screen data, as ConfigureUrl sets it.
    std::string FormAddress(const ui::core::ScreenDataPtr& screenData);

protected:
    void ConfigureUrl() override;
    void CloseClick() override { OnCloseClicked.Raise(); }

private:
    std::string _baseUrl;
    std::string _defaultFormId;
    nlohmann::ordered_json _defaultHiddenFields;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
};

// Percent-encodes what a URI may hold nowhere; reserved characters stay.
std::string EscapeUriString(const std::string& text);

class PrintablesTestScreenController final : public IPrintablesTestScreenController {
public:
    // `makeWebView` makes the form's controller for a base address (the web view by default).
    using WebViewMaker = std::function<engine::Ref<PrintablesTestWebViewController>(const std::string& url)>;

    // Throws std::invalid_argument without the view or a service.
    PrintablesTestScreenController(engine::Ref<PrintablesTestScreenView> view,
                                   engine::Ref<services::web::IConnectionChecker> connection,
                                   std::shared_ptr<services::localization::ILocalizationSystem> localization,
                                   std::shared_ptr<services::device_data::IDeviceData> deviceData,
                                   std::shared_ptr<ui::invokers::ITriggerScreenInvoker> triggers,
                                   std::shared_ptr<foundation::IScreenOrientationProvider> orientation,
                                   WebViewMaker makeWebView = {});

    static constexpr std::string_view ReviewTrigger = "review_after_printables_test_passed";

    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr>& RequestScreen() override { return _requestScreen; }
    void Initialize(const TestSettings& testSettings, const std::string& topicId) override;
    void Complete() override;
    void Dispose() override;

    PrintablesTestWebViewController* WebView() const { return _webView.Raw(); }

private:
    void StartTest();
    void FormClosed();
    void RemoveHandlers();

    engine::Handle<PrintablesTestScreenView> _view;
    engine::Ref<services::web::IConnectionChecker> _connection;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    std::shared_ptr<ui::invokers::ITriggerScreenInvoker> _triggers;
    std::shared_ptr<foundation::IScreenOrientationProvider> _orientation;
    WebViewMaker _makeWebView;
    engine::Ref<PrintablesTestWebViewController> _webView;
    std::string _webViewBase;
    std::string _topicId;
    TestSettings _testSettings;
    foundation::ScreenOrientation _previousOrientation = foundation::ScreenOrientation::Unknown;
    engine::ListenerId _webClose = 0, _start = 0, _close = 0;
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr> _requestScreen;
};

void RegisterTestsTabTypes(engine::TypeRegistry& registry);

}  // namespace screens::printables
