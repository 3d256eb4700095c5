#pragma once
// Stand-ins for the pages that reach accounts and the system: an account service signed in when
// the test says, the account screens' context, and the notification prompt.

#include "engine/tasks/completion_source.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "integrations/notifications/notification_system.hpp"
#include "ui/core/ui_context.hpp"

#include <optional>
#include <string>
#include <vector>

namespace screens::onboarding::testing {

class Accounts final : public integrations::IAuthenticationService {
public:
    std::shared_ptr<const integrations::User> user;
    std::shared_ptr<const integrations::User> CurrentUser() const override { return user; }
    integrations::AuthenticationType Type() const override {
        return integrations::AuthenticationType::NotAuthenticated;
    }
    void SignIn() {
        user = std::make_shared<integrations::User>(std::make_shared<integrations::UserData>());
        UserChanged.Raise();
    }
    void Initialize(integrations::RequestExecutors, integrations::RequestExecutors,
                    std::shared_ptr<const integrations::ICustomResponseErrorParser>) override {}
    engine::Task<integrations::AuthenticationResponse> SignUpAsync(
        integrations::AuthenticationMethod, std::shared_ptr<const integrations::IRequestData>) override {
        co_return integrations::AuthenticationResponse{};
    }
    engine::Task<integrations::AuthenticationResponse> SignInAsync(
        integrations::AuthenticationMethod, std::shared_ptr<const integrations::IRequestData>) override {
        co_return integrations::AuthenticationResponse{};
    }
    engine::Task<> RestoreUserAsync() override { co_return; }
    engine::Task<> SignOutAsync() override { co_return; }
};

class AccountScreens final : public ui::core::IUIContext {
public:
    std::vector<std::string> shown;
    int hidden = 0;
    ui::core::OptionalScreenKey CurrentWindowKey() const override { return {}; }
    ui::core::OptionalScreenKey PreviousWindowKey() const override { return {}; }
    void ShowScreen(const engine::EnumKey& key, const ui::core::ScreenDataPtr& data) override {
        shown.push_back(key.Name() + " from " + data->From());
    }
    void ShowPreviousWindow(const ui::core::ScreenDataPtr&) override {}
    void HideContext() override { ++hidden; }
    void AddInterrupter(std::shared_ptr<ui::core::ITransitionScreenInterrupter>) override {}
    ui::core::ScreenChangedEvent& ScreenChanged() override { return _changed; }
    engine::Event<>& ContextHidden() override { return _hidden; }

private:
    ui::core::ScreenChangedEvent _changed;
    engine::Event<> _hidden;
};

// The system's notification prompt, answered when the test says.
class Prompt final : public integrations::INotificationsPermissionProvider {
public:
    integrations::PermissionStatus status = integrations::PermissionStatus::NotDetermined;
    int asked = 0;
    int settingsOpened = 0;
    std::optional<engine::CompletionSource<>> answer;
    bool IsGranted() override { return status == integrations::PermissionStatus::Authorized; }
    integrations::PermissionStatus PermissionStatus() override { return status; }
    void Initialize() override {}
    void OpenNotificationSettings() override { ++settingsOpened; }
    engine::Task<> RequestPermissionAsync() override {
        ++asked;
        answer.emplace();
        return answer->GetTask();
    }
};

}  // namespace screens::onboarding::testing
