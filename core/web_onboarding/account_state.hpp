#pragma once
// What the core reads of the signed-in account; the accounts module registers the real service.

#include "core/conditions/condition_enums.hpp"
#include "engine/core/event.hpp"

#include <optional>
#include <string>
#include <vector>

namespace core::web_onboarding {

// One view of the web quiz and the answers chosen on it.
struct QuizAnswerData {
    std::string ViewName;
    std::vector<std::string> AnswerIds;
    bool operator==(const QuizAnswerData&) const = default;
};

// What the web onboarding attached to the account.
struct UserMetaData {
    std::string FlowId;
    std::string KidName;
    // The web's age group, such as "three-four".
    std::string KidAge;
    std::optional<std::vector<QuizAnswerData>> QuizAnswers;
};

struct AccountUserData {
    std::optional<std::string> Email;
    std::optional<UserMetaData> MetaData;
};

struct AccountUser {
    std::optional<AccountUserData> UserData;
};

class IAccountState {
public:
    virtual ~IAccountState() = default;
    // The signed-in user, or nothing.
    virtual const std::optional<AccountUser>& User() const = 0;
    virtual conditions::AuthenticationType AuthenticationType() const = 0;
    engine::Event<> UserChanged;
};

}  // namespace core::web_onboarding
