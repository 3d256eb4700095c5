#pragma once
// The popup that proposes the speech test to a parent over the printables area: a short video and
// two buttons. Taking the test opens the test's form full-screen; closing the form turns the screen
// back as it was and closes the popup. When it is shown is the area coordinator's decision.

#include "engine/data/field_table.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "screens/printables/tests_tab.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/view_factory.hpp"

#include <memory>
#include <string_view>

namespace engine {
class TypeRegistry;
}
namespace ui::buttons {
class UIButton;
}
namespace ui::tools {
class VideoController;
}

namespace screens::printables {

class PrintablesPopupSpeechRedirectView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<PrintablesPopupSpeechRedirectView>& t);

    engine::Handle<ui::buttons::UIButton> _takeTestButton;
    engine::Handle<ui::buttons::UIButton> _nextTimeButton;
    engine::Handle<ui::tools::VideoController> _videoController;  // may be empty

    engine::Event<> TakeTestClicked;
    engine::Event<> NextTimeClicked;

    // Shows the view and plays the video from its first frame.
    void Show() override;
    // Stops the video and hides the view.
    void Hide() override;
    void StopVideo();
    void UpdateLocalization() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

class PrintablesPopupSpeechRedirectController final
    : public ui::core::ScreenController<PrintablesPopupSpeechRedirectView> {
public:
    static constexpr std::string_view ViewKey = "popup_printables_speech_redirect";

    // The form's address and id are read from `configs` ("PrintablesSpeechTestSettings") when the
    // popup first opens. `orientation` turns the screen back after the form (the device's by
    // default). Throws std::invalid_argument without a service.
    PrintablesPopupSpeechRedirectController(std::shared_ptr<ui::core::IViewFactory> viewFactory,
                                            std::shared_ptr<services::localization::ILocalizationSystem> localization,
                                            std::shared_ptr<services::device_data::IDeviceData> deviceData,
                                            std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                                            std::shared_ptr<foundation::IScreenOrientationProvider> orientation = {});

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::PrintablesPopupSpeechRedirect; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    void Dispose() override;

    PrintablesTestWebViewController* WebView() const { return _webView.Raw(); }

protected:
    PrintablesPopupSpeechRedirectView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void TakeTest();
    void NextTime();
    void WebViewClosed();

    std::shared_ptr<ui::core::IViewFactory> _viewFactory;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configs;
    std::shared_ptr<foundation::IScreenOrientationProvider> _orientation;
    engine::Ref<PrintablesTestWebViewController> _webView;
    foundation::ScreenOrientation _previousOrientation = foundation::ScreenOrientation::Unknown;
    engine::ListenerId _takeTest = 0, _nextTime = 0, _webClose = 0;
};

void RegisterSpeechRedirectTypes(engine::TypeRegistry& registry);

}  // namespace screens::printables
