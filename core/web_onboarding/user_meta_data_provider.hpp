#pragma once
// The web onboarding's metadata of the first signed-in account that has it, kept across runs,
// with default answers for the questions the web quiz did not ask.

#include "core/common/localized_texts.hpp"
#include "core/web_onboarding/account_state.hpp"
#include "foundation/storage/player_prefs_property.hpp"

#include <string>
#include <vector>

namespace core::web_onboarding {

class IUserMetaDataProvider {
public:
    virtual ~IUserMetaDataProvider() = default;
    virtual const std::string& FlowId() const = 0;
    // The received name, else the localized default name with its first letter upper-cased.
    virtual std::string KidName() const = 0;
    // The name exactly as received; empty when none was.
    virtual const std::string& ReceivedKidName() const = 0;
    // 0 until metadata is known; -1 when the age group could not be mapped.
    virtual int32_t KidAge() const = 0;
    virtual const std::vector<QuizAnswerData>& QuizAnswers() const = 0;
    engine::Event<> Changed;
    virtual void Dispose() = 0;
};

class UserMetaDataProvider final : public engine::Object, public IUserMetaDataProvider {
public:
    static constexpr std::string_view CacheKey = "user_metadata_permanent_v1";

    UserMetaDataProvider(IAccountState& account, const ILocalizedTexts& localization);

    const std::string& FlowId() const override { return _flowId; }
    std::string KidName() const override;
    const std::string& ReceivedKidName() const override { return _kidName; }
    int32_t KidAge() const override { return _kidAge; }
    const std::vector<QuizAnswerData>& QuizAnswers() const override { return _quizAnswers; }
    void Dispose() override;

    // The app's age for a web age group; -1 (logged for an unknown word) when it has none.
    static int32_t MapWebAgeToAppAge(std::string_view text);

private:
    void OnUserChanged();
    void AddFallbackAnswers();

    IAccountState& _account;
    const ILocalizedTexts& _localization;
    foundation::PlayerPrefsString _cache;
    std::string _flowId;
    std::string _kidName;
    int32_t _kidAge = 0;
    std::vector<QuizAnswerData> _quizAnswers;
    bool _following = false;
};

}  // namespace core::web_onboarding
