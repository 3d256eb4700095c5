/*
 * Tests a condition against live services through one IsFit call, using a bundle of service
 * references, a logger and a list of failed test names. The private Check methods each cover one
 * family of the condition's fields, and the logger reports the outcome. FailedStates describes the
 * latest call, so read it before the next IsFit on the same object. That list is member state, so
 * calls on one checker must not overlap.
 */
#pragma once
// Whether a display condition fits the present state of the app. Only reads: acting on a fitting
// condition, and recording that, is the caller's job. The first failing test ends the evaluation
// and is named in FailedStates.

#include "core/condition_checker/condition_sources.hpp"
#include "core/conditions/condition.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/play_counters/games_storage.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/progress/progress_system.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "services/device_data/device_data.hpp"

#include <functional>
#include <string>
#include <vector>

namespace core::conditions {
class IIpDataProvider;
}

namespace core::condition_checker {

class IConditionChecker {
public:
    virtual ~IConditionChecker() = default;
    virtual bool IsFit(const conditions::Condition& condition, bool showConditionLog) = 0;
};

// Holds references, not the services, so each service must outlive a checker built from it. Being
// an aggregate, it can be filled by position, and one object may fill several slots; a new or
// moved field shifts the arguments of such callers, so change them together.
struct ConditionCheckerServices {
    services::device_data::IDeviceData& deviceData;
    onboarding::OnBoardingStorage& onBoardingStorage;
    play_counters::GamesStorage& gamesStorage;
    web_onboarding::IAccountState& account;
    IUserTypeProvider& userTypeProvider;
    profiles::IProfilesManager& profilesManager;
    IConversionDataSource& conversionData;
    const ILocalizedTexts& localization;
    profiles::IChildrenDataProvider& childrenData;
    web_onboarding::IUserMetaDataProvider& userMetaData;
    progress::IProgressSystem& progress;
    conditions::IIpDataProvider& ipData;
    IPushState& push;
    ISpeechPermissions& speech;
    ILettersSource& letters;
    ISystemLanguageSource& systemLanguage;
    // Development mode: results are logged only while it is on.
    std::function<bool()> developmentEnabled;
};

// One developer-log line per result, while development mode is on.
class ConditionsCheckLogger final {
public:
    explicit ConditionsCheckLogger(std::function<bool()> developmentEnabled);
    void LogResult(const conditions::Condition& condition, bool result, const std::vector<std::string>& failedStates,
                   std::string_view checkerType) const;

private:
    // Kept as a function rather than a bool so the mode can change after construction: a checker
    // built while it is off starts logging once this returns true.
    std::function<bool()> _developmentEnabled;
};

class ConditionChecker final : public IConditionChecker {
public:
    explicit ConditionChecker(ConditionCheckerServices services);
    bool IsFit(const conditions::Condition& condition, bool showConditionLog) override;
    const std::vector<std::string>& FailedStates() const noexcept { return _failedStates; }

private:
    bool Fail(std::string name);
    bool CheckAppState(const conditions::Condition& c);
    bool CheckDevice(const conditions::Condition& c);
    bool CheckLocation(const conditions::Condition& c);
    bool CheckGame(const conditions::Condition& c);
    bool CheckAuthentication(const conditions::Condition& c);
    bool CheckSignedIn(const conditions::Condition& c);
    bool CheckUserType(const conditions::Condition& c);
    bool CheckServices(const conditions::Condition& c);
    bool CheckOnboarding(const conditions::Condition& c);
    bool CheckConversionData(const conditions::Condition& c);
    bool CheckChildAge(const conditions::Condition& c);
    bool CheckQuickActions(const conditions::Condition& c);
    bool CheckChildName(const conditions::Condition& c);
    bool CheckRepeatDelay(const conditions::Condition& c);
    bool CheckConditionsBuffer(const conditions::Condition& c);
    bool CheckRepeatCooldown(const conditions::Condition& c);
    bool CheckSpeechPermissions(const conditions::Condition& c);
    bool CheckWebQuizViewNames(const conditions::Condition& c);
    bool CheckWebQuizAnswerStates(const conditions::Condition& c);

    ConditionCheckerServices _services;
    ConditionsCheckLogger _logger;
    // Test names, some dotted for a nested field, such as "SurveyStates.ExcludeStatus". Empty
    // after a fit. As evaluation ends at the first failure, a later test that would also fail is
    // not listed.
    std::vector<std::string> _failedStates;
};

}  // namespace core::condition_checker
