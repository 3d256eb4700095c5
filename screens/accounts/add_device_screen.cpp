#include "screens/accounts/add_device_screen.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/common/string_extensions.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/core/feedback_screen_data.hpp"
#include "ui/shared_screens/we_will_contact_you_soon.hpp"
#include "ui/tools/ui_drawer.hpp"

#include <stdexcept>

namespace screens::accounts {

using ui::core::ScreenType;

void AddDeviceScreenView::Fields(engine::FieldTable<AddDeviceScreenView>& t) {
    t.Add("closeButton", &AddDeviceScreenView::_closeButton).Required();
    t.Add("contactUs", &AddDeviceScreenView::_contactUs).Required();
    t.Add("content", &AddDeviceScreenView::_content);
    t.Add("qrCode", &AddDeviceScreenView::_qrCode).Required();
}

void AddDeviceScreenView::Show() {
    BaseScreenView::Show();
    _closeButton->OnClicked.RemoveAll(this);
    _contactUs->OnClicked.RemoveAll(this);
    _closeButton->OnClicked.Add(this, [this] { CloseClicked.Raise(); });
    _contactUs->OnClicked.Add(this, [this] { ContactUsClicked.Raise(); });
    StartRoutine(RebuildAsync());
}

engine::Task<> AddDeviceScreenView::RebuildAsync() {
    co_await engine::NextFrame();
    if (auto* content = _content.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void AddDeviceScreenView::Hide() {
    if (auto* button = _closeButton.TryGet()) button->OnClicked.RemoveAll(this);
    if (auto* button = _contactUs.TryGet()) button->OnClicked.RemoveAll(this);
    BaseScreenView::Hide();
}

void AddDeviceScreenView::SetQrCode(const engine::Ref<engine::Texture>& texture) { _qrCode->texture = texture; }

AddDeviceScreenController::AddDeviceScreenController(std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                                                     engine::Ref<integrations::IAuthenticationService> authentication)
    : _screenViewFactory(std::move(screenViewFactory)), _authentication(std::move(authentication)) {
    if (!_screenViewFactory) throw std::invalid_argument("screenViewFactory");
    if (!_authentication) throw std::invalid_argument("authentication");
}

AddDeviceScreenView* AddDeviceScreenController::CreateView() {
    return _screenViewFactory->Create<AddDeviceScreenView>(ScreenType::AddDeviceGuide);
}

std::string AddDeviceScreenController::GenerateAuthenticationLink() const {
    auto user = _authentication->CurrentUser();
    std::string token = user ? user->Token() : std::string();
    return std::string(LinkBase) + "&second_device_token=" + foundation::StringExtensions::EscapeDataString(token);
}

void AddDeviceScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    auto* view = View();
    view->SetQrCode(ui::tools::QRCodeGenerator::GenerateQr(GenerateAuthenticationLink()));
    view->Show();
    Subscribe();
    if (!screenData || screenData->From().empty()) throw std::invalid_argument("From can't be null.");
    integrations::Statistic::Send("add_device_screen", {{"from", screenData->From()}});
}

void AddDeviceScreenController::Complete() {
    if (IsNullView()) return;
    View()->Hide();
    Unsubscribe();
}

void AddDeviceScreenController::Subscribe() {
    Unsubscribe();
    View()->CloseClicked.Add(this, &AddDeviceScreenController::OnCloseClicked);
    View()->ContactUsClicked.Add(this, &AddDeviceScreenController::OnContactUsClicked);
}

void AddDeviceScreenController::Unsubscribe() {
    if (IsNullView()) return;
    View()->CloseClicked.RemoveAll(this);
    View()->ContactUsClicked.RemoveAll(this);
}

void AddDeviceScreenController::OnCloseClicked() {
    RequestScreen(ScreenType::ProfilesManager, std::string(engine::EnumName(ScreenType::AddDeviceGuide)));
}

void AddDeviceScreenController::OnContactUsClicked() {
    std::string origin(engine::EnumName(ScreenType::AddDeviceGuide));
    auto after = std::make_shared<ui::shared_screens::WeWillContactYouSoonScreenData>(
        origin, ScreenType::ProfilesManager, ui::shared_screens::WeWillContactYouSoonCloseButtonType::Close);
    RequestScreen(ScreenType::Feedback, std::make_shared<ui::core::FeedbackScreenData>(
                                            origin, ScreenType::Information, ScreenType::ProfilesManager,
                                            ScreenType::WeWillContactYouSoon, after));
}

}  // namespace screens::accounts
