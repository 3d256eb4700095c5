#pragma once
// The account records as the backend sends them and as they are stored. Members missing from JSON
// read as absent, undeclared members are ignored, absent values are written as null.

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace integrations {

struct QuizAnswerData {
    std::optional<std::string> ViewName;  // "view_name"
    std::vector<std::string> AnswerIds;   // "answerIds", in camel case unlike the rest
};

// What the parent entered in the web onboarding before the account existed.
struct UserMetaData {
    std::optional<std::string> FlowId;                       // "flow_id"
    std::optional<std::string> KidName;                      // "kid_name"
    std::optional<std::string> KidAge;                       // "kid_age", a text
    std::optional<std::vector<QuizAnswerData>> QuizAnswers;  // "quiz_answers"
};

// The signed-in account. Its token proves the account in later requests; never log it.
struct UserData {
    std::optional<std::string> Token;      // "token"
    std::optional<std::string> Email;      // "email"
    std::optional<std::string> UserType;   // "user_type", stored, never interpreted
    std::optional<UserMetaData> MetaData;  // "user_metadata"
};

void to_json(nlohmann::ordered_json& json, const QuizAnswerData& value);
void from_json(const nlohmann::ordered_json& json, QuizAnswerData& value);
void to_json(nlohmann::ordered_json& json, const UserMetaData& value);
void from_json(const nlohmann::ordered_json& json, UserMetaData& value);
void to_json(nlohmann::ordered_json& json, const UserData& value);
// Throws the JSON library's error for a value that is no object or a member of the wrong kind.
void from_json(const nlohmann::ordered_json& json, UserData& value);

// A signed-in user; never changed after construction (a new sign-in makes a new one).
class User final {
public:
    explicit User(std::shared_ptr<const UserData> userData) : _userData(std::move(userData)) {}
    const std::shared_ptr<const UserData>& Data() const noexcept { return _userData; }
    std::string Token() const { return _userData && _userData->Token ? *_userData->Token : std::string(); }

private:
    std::shared_ptr<const UserData> _userData;
};

}  // namespace integrations
