/*
 * Keeps the web onboarding data of an account and stores it in the preferences for later runs. The
 * constructor first restores the stored record, then subscribes to the account and looks at the
 * current user at once. The first user with a non-empty flow id replaces the restored values, is
 * written to the store and ends the subscription, so a provider takes over at most one account.
 * Views without an answer are filled from fallbacks after both restoring and receiving.
 */
#include "core/web_onboarding/user_meta_data_provider.hpp"

#include "core/common/text_case.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/log_tags.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>

namespace core::web_onboarding {

using Json = nlohmann::ordered_json;

namespace {

// The order counts: missing answers are appended in this order, which is also the order readers of
// QuizAnswers see.
const std::array<std::pair<std::string_view, std::vector<std::string>>, 2>& FallbackAnswers() {
    static const std::array<std::pair<std::string_view, std::vector<std::string>>, 2> fallback{
        {{"learning-setup", {"mix"}}, {"main-goal", {"on-track"}}}};
    return fallback;
}

Json ToJson(const std::vector<QuizAnswerData>& answers) {
    Json list = Json::array();
    for (auto& answer : answers) list.push_back(Json{{"view_name", answer.ViewName}, {"answerIds", answer.AnswerIds}});
    return list;
}

std::string Trim(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

UserMetaDataProvider::UserMetaDataProvider(IAccountState& account, const ILocalizedTexts& localization)
    : _account(account), _localization(localization), _cache(std::string(CacheKey), "") {
    if (!_cache.Value().empty()) {
        try {
            auto record = foundation::ParseOutsideJson<Json>(_cache.Value());
            if (!record.value("FlowId", std::string()).empty()) {
                _flowId = record.at("FlowId").get<std::string>();
                // The keys must match those written in OnUserChanged, including the underscore in
                // this one, or a stored name is lost on the next run.
                _kidName = record.value("_kidName", std::string());
                _kidAge = record.value("KidAge", 0);
                if (auto answers = record.find("QuizAnswers"); answers != record.end() && answers->is_array())
                    for (auto& answer : *answers)
                        _quizAnswers.push_back({answer.value("view_name", std::string()),
                                                answer.value("answerIds", std::vector<std::string>())});
            }
        } catch (const std::exception&) {
            foundation::DevLog::LogException(foundation::LogTags::Authentication(), std::current_exception());
        }
        AddFallbackAnswers();
    }
    _account.UserChanged.Add(this, &UserMetaDataProvider::OnUserChanged);
    // Must be set before the call below, which returns at once while it is false. The direct call
    // is needed for an account that signed in before this provider existed; no one can listen to
    // Changed yet at that point, so users of the provider must also read its present state.
    _following = true;
    OnUserChanged();
}

// Falls back to the localized default with a capital, such as "little one" to "Little one". If
// that text is empty or cannot be fetched the result is empty, so a caller gets no exception from
// the lookup.
std::string UserMetaDataProvider::KidName() const {
    if (!_kidName.empty()) return _kidName;
    try {
        auto name = _localization.GetText("default_child", _localization.CurrentLanguage());
        if (name.empty()) return _kidName;
        return WithFirstLetterUppercase(name);
    } catch (const std::exception&) {
        return _kidName;
    }
}

void UserMetaDataProvider::Dispose() {
    // Makes a second call harmless: OnUserChanged already calls this after taking an account over.
    if (!_following) return;
    _account.UserChanged.Remove(this, &UserMetaDataProvider::OnUserChanged);
    _following = false;
}

void UserMetaDataProvider::OnUserChanged() {
    if (!_following) return;
    const auto& user = _account.User();
    if (!user || !user->UserData || !user->UserData->MetaData || user->UserData->MetaData->FlowId.empty()) return;
    const auto& meta = *user->UserData->MetaData;
    _flowId = meta.FlowId;
    _kidName = meta.KidName;
    _kidAge = MapWebAgeToAppAge(meta.KidAge);
    _quizAnswers = meta.QuizAnswers.value_or(std::vector<QuizAnswerData>{});
    // Built before the fallbacks are added, so the store holds only what the account brought, and
    // the fallbacks are worked out anew on each start.
    Json record{
        {"FlowId", _flowId}, {"_kidName", _kidName}, {"KidAge", _kidAge}, {"QuizAnswers", ToJson(_quizAnswers)}};
    _cache.SetValue(record.dump());
    // Ends the subscription before listeners hear of the change, and the fallbacks are in place by
    // then too, so listeners see the final state.
    Dispose();
    AddFallbackAnswers();
    Changed.Raise();
}

void UserMetaDataProvider::AddFallbackAnswers() {
    for (auto& [view, ids] : FallbackAnswers()) {
        // Only the view name counts: a view that came with an empty list of answers is still taken
        // as answered.
        bool answered = std::any_of(_quizAnswers.begin(), _quizAnswers.end(),
                                    [&](auto& answer) { return answer.ViewName == view; });
        if (!answered) _quizAnswers.push_back({std::string(view), ids});
    }
}

int32_t UserMetaDataProvider::MapWebAgeToAppAge(std::string_view text) {
    if (text.empty()) return -1;
    auto age = ToLower(Trim(text));
    // The named groups come before the general rules, which would read "zero-two" as 0 and
    // "seven-plus" as 7.
    if (age == "zero-one" || age == "zero-two") return 1;
    if (age == "three-four") return 3;
    if (age == "five-six") return 5;
    if (age == "seven-plus") return 6;
    int32_t number = 0;
    auto [end, error] = std::from_chars(age.data(), age.data() + age.size(), number);
    // The whole text has to be a number: "4" gives 4, while "4-5" stops at the hyphen and goes on
    // to the words.
    if (error == std::errc() && end == age.data() + age.size()) return number;
    static constexpr std::array Words{"zero",  "one",   "two",  "three", "four",   "five",  "six",
                                      "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    // Without a hyphen find gives npos and the whole text is kept. The position in Words is the
    // age, so "three-whatever" becomes "three" and gives 3; a new word must keep that order.
    auto word = age.substr(0, age.find('-'));
    for (size_t i = 0; i < Words.size(); ++i)
        if (word == Words[i]) return static_cast<int32_t>(i);
    foundation::DevLog::LogException(
        foundation::LogTags::Authentication(),
        std::make_exception_ptr(std::invalid_argument("Unknown text number: '" + word + "'")));
    return -1;
}

}  // namespace core::web_onboarding
