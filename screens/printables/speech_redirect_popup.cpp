/*
 * Runs a popup that offers a speech test and opens the test in a web view. Initialize prepares the
 * web view, hooks up the listeners and shows the popup. Declining closes it through Complete;
 * accepting leaves it open behind the test, and closing the web view then restores the screen
 * orientation and completes the popup. The web view outlives Complete and is reused at the next
 * opening, until Dispose drops it.
 */
#include "screens/printables/speech_redirect_popup.hpp"

#include "engine/data/type_registry.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/video_controllers.hpp"

#include <stdexcept>

namespace screens::printables {

// The video is optional, so each use of it checks the handle first.
void PrintablesPopupSpeechRedirectView::Fields(engine::FieldTable<PrintablesPopupSpeechRedirectView>& t) {
    t.Add("takeTestButton", &PrintablesPopupSpeechRedirectView::_takeTestButton).Required();
    t.Add("nextTimeButton", &PrintablesPopupSpeechRedirectView::_nextTimeButton).Required();
    t.Add("videoController", &PrintablesPopupSpeechRedirectView::_videoController);
}

void PrintablesPopupSpeechRedirectView::OnCreated() {
    BaseScreenView::OnCreated();
    // The listeners are added under this object as owner, which is what lets OnDestroyed take them
    // off with RemoveAll(this) and without stored ids.
    if (auto* take = _takeTestButton.TryGet()) take->Clicked.Add(this, [this] { TakeTestClicked.Raise(); });
    if (auto* next = _nextTimeButton.TryGet()) next->Clicked.Add(this, [this] { NextTimeClicked.Raise(); });
}

void PrintablesPopupSpeechRedirectView::OnDestroyed() {
    if (auto* take = _takeTestButton.TryGet()) take->Clicked.RemoveAll(this);
    if (auto* next = _nextTimeButton.TryGet()) next->Clicked.RemoveAll(this);
    BaseScreenView::OnDestroyed();
}

void PrintablesPopupSpeechRedirectView::Show() {
    BaseScreenView::Show();
    BringToFront();
    if (auto* video = _videoController.TryGet()) video->Play(true);
}

// The video is stopped before the view goes, so it does not play on behind a hidden popup.
void PrintablesPopupSpeechRedirectView::Hide() {
    StopVideo();
    BaseScreenView::Hide();
}

void PrintablesPopupSpeechRedirectView::StopVideo() {
    if (auto* video = _videoController.TryGet()) video->Stop();
}

void PrintablesPopupSpeechRedirectView::UpdateLocalization() {
    BaseScreenView::UpdateLocalization();
    // Texts that have not been constructed are passed over; they get their localization in the
    // controller's CreateView.
    for (auto* text : Owner().GetComponentsInChildren<ui::tools::LocalizedText>(true))
        if (text->IsConstructed()) text->Refresh();
}

// The orientation provider is the one optional part: null is replaced by the device's own
// provider, while any other null part throws.
PrintablesPopupSpeechRedirectController::PrintablesPopupSpeechRedirectController(
    std::shared_ptr<ui::core::IViewFactory> viewFactory,
    std::shared_ptr<services::localization::ILocalizationSystem> localization,
    std::shared_ptr<services::device_data::IDeviceData> deviceData,
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
    std::shared_ptr<foundation::IScreenOrientationProvider> orientation)
    : _viewFactory(std::move(viewFactory)),
      _localization(std::move(localization)),
      _deviceData(std::move(deviceData)),
      _configs(std::move(configs)),
      _orientation(orientation ? std::move(orientation)
                               : std::make_shared<foundation::DeviceScreenOrientationProvider>()) {
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
    if (!_localization) throw std::invalid_argument("localization");
    if (!_deviceData) throw std::invalid_argument("deviceData");
    if (!_configs) throw std::invalid_argument("configs");
}

void PrintablesPopupSpeechRedirectController::Initialize(const ui::core::ScreenDataPtr&) {
    // The form's settings are read only when there is no web view yet, so a changed configuration
    // has no effect here until Dispose has dropped the old one.
    if (!_webView) {
        auto form = _configs->GetConfig<PrintablesSpeechTestSettings>(PrintablesSpeechTestSettings::Key);
        _webView = engine::New<PrintablesTestWebViewController>(form->FormId, form->FormUrl, nullptr, _localization,
                                                                _deviceData);
    }
    auto* view = View();
    if (!view) throw std::logic_error("The speech test popup has no view");
    // Comes after the web view is made, because Subscribe hooks its close event only if it exists;
    // otherwise closing the test would not close the popup.
    Subscribe();
    view->Show();
    SetIsActive(true);
    integrations::Statistic::Send("information_pop_up", {{"type", "speech_test"}, {"message", "speech_test_proposal"}});
}

void PrintablesPopupSpeechRedirectController::Complete() {
    Unsubscribe();
    // IsNullView is asked first, so that View() is not called when there is no view to hide.
    if (auto* view = IsNullView() ? nullptr : View()) view->Hide();
}

void PrintablesPopupSpeechRedirectController::Dispose() {
    ScreenController::Dispose();
    if (_webView) _webView->Dispose();
    // Clearing the pointer makes a later Initialize build a new web view instead of using the
    // disposed one.
    _webView = nullptr;
}

PrintablesPopupSpeechRedirectView* PrintablesPopupSpeechRedirectController::CreateView() {
    auto* view = _viewFactory->Create<PrintablesPopupSpeechRedirectView>(std::string(ViewKey));
    if (!view) return nullptr;
    // Only texts without a localization are given one, so those already constructed keep theirs.
    // This has to follow the null check, since it goes through the view's owner.
    for (auto* text : view->Owner().GetComponentsInChildren<ui::tools::LocalizedText>(true))
        if (!text->IsConstructed()) text->Construct(_localization);
    return view;
}

void PrintablesPopupSpeechRedirectController::Subscribe() {
    // Old listeners go first, so opening the popup twice still leaves one listener per event and
    // one tap calls TakeTest once.
    Unsubscribe();
    if (auto* view = View()) {
        _takeTest = view->TakeTestClicked.Add([this] { TakeTest(); });
        _nextTime = view->NextTimeClicked.Add([this] { NextTime(); });
    }
    if (_webView) _webClose = _webView->OnCloseClicked.Add([this] { WebViewClosed(); });
}

void PrintablesPopupSpeechRedirectController::Unsubscribe() {
    if (!IsNullView()) {
        auto* view = View();
        if (_takeTest) view->TakeTestClicked.Remove(_takeTest);
        if (_nextTime) view->NextTimeClicked.Remove(_nextTime);
    }
    if (_webView && _webClose) _webView->OnCloseClicked.Remove(_webClose);
    // An id of 0 means no listener. Resetting all three makes a second call harmless, as when
    // Subscribe runs after Complete has already unsubscribed.
    _takeTest = _nextTime = _webClose = 0;
}

void PrintablesPopupSpeechRedirectController::NextTime() {
    integrations::Statistic::Send("pop_up_click", {{"type", "speech_test"}, {"answer_0", "next_time"}});
    Complete();
}

void PrintablesPopupSpeechRedirectController::TakeTest() {
    integrations::Statistic::Send("pop_up_click", {{"type", "speech_test"}, {"answer_0", "take_test"}});
    integrations::Statistic::Send("test_start_click",
                                  {{"from", "popup"}, {"selected_topic", "speech"}, {"type", "start_test"}});
    // Read before the web view opens, as WebViewClosed goes back to this value. The popup keeps
    // its listeners during the test, because the web view's close event is what ends it.
    _previousOrientation = _orientation->GetScreenOrientation();
    if (auto* view = View()) view->StopVideo();
    // Initializing the web view shows it.
    _webView->Initialize(std::make_shared<PrintablesTestWebScreenData>("popup", std::nullopt));
}

void PrintablesPopupSpeechRedirectController::WebViewClosed() {
    _webView->Complete();
    // Unknown gives nothing to go back to, so the orientation is then left as it is. A known
    // value, such as portrait, is set again before the popup closes.
    if (_previousOrientation != foundation::ScreenOrientation::Unknown)
        _orientation->SetOrientation(_previousOrientation);
    Complete();
}

void RegisterSpeechRedirectTypes(engine::TypeRegistry& registry) {
    registry.Add<PrintablesPopupSpeechRedirectView>("PrintablesPopupSpeechRedirectView");
}

}  // namespace screens::printables
