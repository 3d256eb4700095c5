#pragma once
// The add-a-device screen: a QR code of an install link that signs a second device into the
// parent's account (the account's token in "second_device_token"), and a contact-us link to the
// feedback form. Opened from the profiles, it closes back to them.

#include "integrations/accounts/authentication_service.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/tools/state_button.hpp"

namespace engine {
class RectTransform;
class Texture;
class UiRawImage;
}  // namespace engine

namespace screens::accounts {

class AddDeviceScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<AddDeviceScreenView>& t);
    engine::Handle<ui::tools::StateButton> _closeButton, _contactUs;
    engine::Handle<engine::RectTransform> _content;
    engine::Handle<engine::UiRawImage> _qrCode;

    engine::Event<> CloseClicked, ContactUsClicked;

    void Show() override;
    void Hide() override;
    void SetQrCode(const engine::Ref<engine::Texture>& texture);

private:
    engine::Task<> RebuildAsync();
};

class AddDeviceScreenController final : public ui::core::ScreenController<AddDeviceScreenView> {
public:
    // The install link of the attribution service, with the app's own address to open.
    static constexpr std::string_view LinkBase =
        "https://link.pello.test/install?pid=second_device&af_dp=pello%3A%2F%2Fsign-in";

    AddDeviceScreenController(std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                              engine::Ref<integrations::IAuthenticationService> authentication);
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::AddDeviceGuide; }
    // Throws std::invalid_argument "From can't be null." for data without an origin, once shown.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    // The link base and "&second_device_token=" with the signed-in account's token escaped (empty
    // without one).
    std::string GenerateAuthenticationLink() const;

protected:
    AddDeviceScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnCloseClicked();
    void OnContactUsClicked();

    std::shared_ptr<ui::core::IScreenViewFactory> _screenViewFactory;
    engine::Ref<integrations::IAuthenticationService> _authentication;
};

}  // namespace screens::accounts
