#pragma once
// The feedback form: the parent's e-mail (the account's, when signed in) and a message, sent to the
// backend. It is the contact-support window and the Feedback tab of the parents' zone; the screen
// data says where closing leads and what opens once the message was accepted.

#include "integrations/accounts/authentication_service.hpp"
#include "integrations/feedback/feedback.hpp"
#include "services/device_data/device_data.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/web/connection_checker.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/feedback_screen_data.hpp"
#include "ui/core/screen_controller.hpp"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class InputField;
class TypeRegistry;
}  // namespace engine
namespace ui::inputs {
class ValidationTextInputView;
}
namespace screens::parent_zone {
class ParentZoneTabController;
}

namespace screens::feedback {

class FeedbackScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<FeedbackScreenView>& t);
    engine::Handle<engine::InputField> _messageInput;
    engine::Handle<ui::inputs::ValidationTextInputView> _emailInput;
    engine::Handle<engine::Button> _sendButton;
    engine::Handle<engine::Button> _closeButton;

    engine::Event<> OnFeedbackSendClicked;
    // When editing the e-mail ends, with its text.
    engine::Event<const std::string&> OnEmailChanged;
    // At every change of the message.
    engine::Event<const std::string&> OnMessageChanged;
    engine::Event<> OnCloseClicked;

    void SetEmail(const std::string& text);
    void SetEmailValidated(bool valid);
    void SetSendButtonAvailability(bool available);
    // Both fields empty, the e-mail shown as not checked, send unavailable.
    void ResetView();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<engine::ListenerId> _listeners;
};

class IFeedbackModel {
public:
    virtual ~IFeedbackModel() = default;
    virtual std::shared_ptr<const integrations::User> User() const = 0;
    // Made on first use from "FeedbackSettings"; throws when the record is missing.
    virtual integrations::IFeedback& Feedback() = 0;
};

class FeedbackModel final : public IFeedbackModel {
public:
    // Throws std::invalid_argument for a missing service; the accounts may be absent (nobody signed in).
    FeedbackModel(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                  std::shared_ptr<services::device_data::IDeviceData> deviceData,
                  engine::Ref<integrations::IAuthenticationService> authentication);
    std::shared_ptr<const integrations::User> User() const override;
    integrations::IFeedback& Feedback() override;

private:
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configs;
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    engine::Ref<integrations::IAuthenticationService> _authentication;
    engine::Ref<integrations::IFeedback> _feedback;
};

class FeedbackScreenController : public ui::core::ScreenController<FeedbackScreenView> {
public:
    // Throws std::invalid_argument for a missing one but the texts, which the view's labels follow
    // the language with when given.
    FeedbackScreenController(std::shared_ptr<ui::core::IScreenViewFactory> viewFactory,
                             std::shared_ptr<IFeedbackModel> model,
                             engine::Ref<services::web::IConnectionChecker> connection,
                             std::shared_ptr<services::localization::ILocalizationSystem> texts = nullptr);

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::ContactSupport; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

    const ui::core::FeedbackScreenData& ScreenData() const { return *_screenData; }

protected:
    FeedbackScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;
    // The data for an opening without a FeedbackScreenData of its own.
    virtual std::shared_ptr<const ui::core::FeedbackScreenData> DefaultData(const ui::core::ScreenDataPtr& given) const;

private:
    void EmailChanged(const std::string& email);
    void MessageChanged(const std::string& message);
    void Refresh();
    void Send();
    engine::Task<> SendAsync(std::string email, std::string message);
    void Close();
    void Leave();

    std::shared_ptr<ui::core::IScreenViewFactory> _viewFactory;
    std::shared_ptr<services::localization::ILocalizationSystem> _texts;
    std::shared_ptr<IFeedbackModel> _model;
    engine::Ref<services::web::IConnectionChecker> _connection;
    std::shared_ptr<const ui::core::FeedbackScreenData> _screenData;
    std::string _email, _message;
    bool _emailValid = false, _messageValid = false;
    std::optional<ui::core::ScreenType> _transitionScreenKey;
    std::vector<engine::ListenerId> _viewListeners;
    int _opening = 0;
};

// The Feedback tab of the parents' zone: the same form under the zone's tab bar.
class ParentZoneFeedbackScreenController final : public FeedbackScreenController {
public:
    ParentZoneFeedbackScreenController(engine::Ref<parent_zone::ParentZoneTabController> tabs,
                                       std::shared_ptr<ui::core::IScreenViewFactory> viewFactory,
                                       std::shared_ptr<IFeedbackModel> model,
                                       engine::Ref<services::web::IConnectionChecker> connection,
                                       std::shared_ptr<services::localization::ILocalizationSystem> texts = nullptr);
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::Feedback; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    std::shared_ptr<const ui::core::FeedbackScreenData> DefaultData(
        const ui::core::ScreenDataPtr& given) const override;

private:
    engine::Ref<parent_zone::ParentZoneTabController> _tabs;
};

void RegisterFeedbackTypes(engine::TypeRegistry& registry);

}  // namespace screens::feedback
