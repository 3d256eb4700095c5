/*
 * Converts the account records to and from JSON. The library finds these overloads by argument
 * type, so converting a UserData also runs those for its metadata and quiz answers. Optional
 * writes an empty value as null and Read takes null or a missing member back to empty, so a record
 * survives a round trip.
 */
#include "integrations/accounts/user_data.hpp"

namespace integrations {

namespace {

template <class T>
nlohmann::ordered_json Optional(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

template <class T>
void Read(const nlohmann::ordered_json& json, const char* name, std::optional<T>& field) {
    // find gives end() for a value that is no object, so metadata sent as plain text reads as all
    // absent. A member of the wrong kind, such as a numeric kid_age, throws in get.
    auto found = json.find(name);
    if (found == json.end() || found->is_null())
        field.reset();
    else
        field = found->template get<T>();
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const QuizAnswerData& value) {
    json = {{"view_name", Optional(value.ViewName)}, {"answerIds", value.AnswerIds}};
}

void from_json(const nlohmann::ordered_json& json, QuizAnswerData& value) {
    Read(json, "view_name", value.ViewName);
    std::optional<std::vector<std::string>> ids;
    Read(json, "answerIds", ids);
    value.AnswerIds = ids.value_or(std::vector<std::string>{});
}

void to_json(nlohmann::ordered_json& json, const UserMetaData& value) {
    json = {{"flow_id", Optional(value.FlowId)},
            {"kid_name", Optional(value.KidName)},
            {"kid_age", Optional(value.KidAge)},
            {"quiz_answers", Optional(value.QuizAnswers)}};
}

void from_json(const nlohmann::ordered_json& json, UserMetaData& value) {
    Read(json, "flow_id", value.FlowId);
    Read(json, "kid_name", value.KidName);
    Read(json, "kid_age", value.KidAge);
    Read(json, "quiz_answers", value.QuizAnswers);
}

void to_json(nlohmann::ordered_json& json, const UserData& value) {
    json = {{"token", Optional(value.Token)},
            {"email", Optional(value.Email)},
            {"user_type", Optional(value.UserType)},
            {"user_metadata", Optional(value.MetaData)}};
}

void from_json(const nlohmann::ordered_json& json, UserData& value) {
    // Read would take a bare number or text for a record with everything absent, so other kinds
    // are refused here.
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "user data is not an object", &json);
    Read(json, "token", value.Token);
    Read(json, "email", value.Email);
    Read(json, "user_type", value.UserType);
    Read(json, "user_metadata", value.MetaData);
}

}  // namespace integrations
