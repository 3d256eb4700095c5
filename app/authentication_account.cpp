/*
 * Keeps a copy of the service's current user in the core's own types, so `User()` answers from
 * memory without asking the service. The copy is rebuilt on construction and at each change the
 * service reports, after which this object raises its own event.
 */
#include "app/authentication_account.hpp"

namespace app {

AuthenticationAccount::AuthenticationAccount(engine::Ref<integrations::IAuthenticationService> authentication)
    : _authentication(std::move(authentication)) {
    Refresh();
    // Refreshes before raising, so a listener that calls `User()` already sees the new user.
    _listener = _authentication->UserChanged.Add([this] {
        Refresh();
        UserChanged.Raise();
    });
}

// The listener captures `this`, so it must not outlive the object.
AuthenticationAccount::~AuthenticationAccount() { _authentication->UserChanged.Remove(_listener); }

core::conditions::AuthenticationType AuthenticationAccount::AuthenticationType() const {
    // Casts by number: both enums must give the same value to the same type.
    return static_cast<core::conditions::AuthenticationType>(static_cast<int32_t>(_authentication->Type()));
}

void AuthenticationAccount::Refresh() {
    _user.reset();
    auto user = _authentication->CurrentUser();
    if (!user) return;
    core::web_onboarding::AccountUser account;
    if (const auto& data = user->Data()) {
        core::web_onboarding::AccountUserData copy;
        copy.Email = data->Email;
        if (data->MetaData) {
            const auto& meta = *data->MetaData;
            core::web_onboarding::UserMetaData read;
            read.FlowId = meta.FlowId.value_or("");
            read.KidName = meta.KidName.value_or("");
            read.KidAge = meta.KidAge.value_or("");
            if (meta.QuizAnswers) {
                // Made even for an empty list, so "no answers given" stays distinct from "no list
                // at all".
                read.QuizAnswers.emplace();
                for (const auto& answer : *meta.QuizAnswers)
                    read.QuizAnswers->push_back({answer.ViewName.value_or(""), answer.AnswerIds});
            }
            copy.MetaData = std::move(read);
        }
        account.UserData = std::move(copy);
    }
    _user = std::move(account);
}

}  // namespace app
