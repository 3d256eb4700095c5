/*
 * Lets callers chain setters on a condition and then take it as a shared pointer. The base builder
 * owns the id and the record, and the two final builders override one creation hook to change the
 * kind and add setters of their own. In a chain, derived setters must come before the shared ones,
 * since the shared ones return the base type.
 */
#pragma once
// Writes display conditions in code: each setter sets one field of the record, made on first use.

#include "core/conditions/condition.hpp"

namespace core::conditions {

// Not every condition field has a setter; MinimumWorksheetsSelected, for one, has to be set on the
// record itself. Copying a builder after its record exists makes both copies write to the same
// record.
class Condition::Builder {
public:
    // Throws std::invalid_argument "conditionId can`t be empty" for an empty id.
    explicit Builder(std::string conditionId);
    virtual ~Builder() = default;

    Builder& SetSessionState(CountState value);
    Builder& SetLifetimeDaySate(CountState value);
    Builder& SetScreenOrientation(conditions::ScreenOrientation value);
    Builder& SetMinDeviceOSVersion(std::string value);
    Builder& SetMaxDeviceOSVersion(std::string value);
    Builder& SetSuitableCountryCodes(std::vector<std::string> value);
    Builder& SetExcludeCountryCodes(std::vector<std::string> value);
    Builder& SetSuitableTimezones(std::vector<std::string> value);
    Builder& SetExcludeTimezones(std::vector<std::string> value);
    Builder& SetSuitableAuthenticationTypes(std::vector<AuthenticationType> value);
    Builder& SetSuitableUserTypes(std::vector<std::string> value);
    Builder& SetExcludeWebFlowIds(std::vector<std::string> value);
    Builder& SetWebQuizAnswerStates(std::vector<QuizAnswerState> value);
    Builder& SetOnBoardingCompletedInSession(bool value);
    Builder& SetIncludePlayerAges(std::vector<int32_t> value);
    Builder& SetProgressStates(std::vector<ProgressKeyCountState> value);
    Builder& SetCompletedLevelsCountState(CountState value);
    Builder& SetPlayedGamesCountState(CountState value);
    Builder& SetPlayedGamesIdsState(std::vector<KeyCountState> value);
    Builder& SetPerformedQuickActionsState(std::vector<KeyCountState> value);
    Builder& SetPushNotificationClicked(bool value);
    Builder& SetSurveyStates(std::vector<SurveyState> value);
    Builder& SetSurveyAvailable(bool value);
    Builder& SetQuestionsState(std::vector<conditions::QuestionsState> value);
    Builder& SetAllowConditionLoop(bool value);
    Builder& SetProcessedConditionStates(std::vector<KeyCountState> value);
    Builder& SetIncludePreviousConditions(std::vector<std::string> value);
    Builder& SetExcludePreviousConditions(std::vector<std::string> value);
    Builder& SetConversionDataState(conditions::ConversionDataState value);
    Builder& SetChildNameState(conditions::ChildNameState value);

    // The record, made first when no setter ran.
    std::shared_ptr<Condition> GetCondition();
    // Implicit, so a finished chain can be passed where a shared pointer to a condition is
    // expected. It also works on a window or trigger builder seen as the base, and the object
    // keeps its real kind.
    operator std::shared_ptr<Condition>() { return GetCondition(); }

protected:
    // Overrides must return a non-null object with the id set, since Record dereferences the
    // result without a check.
    virtual std::shared_ptr<Condition> CreateCondition();
    Condition& Record();
    // The reference is valid as long as the builder lives.
    const std::string& ConditionId() const noexcept { return _conditionId; }

private:
    std::string _conditionId;
    // Null until Record first runs, then kept for the builder's life.
    std::shared_ptr<Condition> _condition;
};

// The inherited constructor brings the empty-id check with it.
class WindowCondition::Builder final : public Condition::Builder {
public:
    using Condition::Builder::Builder;
    // Builder("a").SetNextWindows(x).SetSurveyAvailable(true) compiles, but the reverse order does
    // not, because SetSurveyAvailable returns the base builder.
    Builder& SetPreviousWindows(std::vector<KeyCountState> value);
    Builder& SetNextWindows(std::vector<KeyCountState> value);
    Builder& SetWindowsShowCounters(std::vector<KeyCountState> value);
    Builder& SetAllowEmptyPreviousWindow(bool value);
    // Null when the record held is not exactly a window condition.
    std::shared_ptr<WindowCondition> GetWindowCondition();

protected:
    std::shared_ptr<Condition> CreateCondition() override;

private:
    // The held record as its real type, for the window setters.
    WindowCondition& Window();
};

class TriggerCondition::Builder final : public Condition::Builder {
public:
    using Condition::Builder::Builder;
    // Call this before any shared setter in a chain, for the same reason as the window setters.
    Builder& SetTriggers(std::vector<KeyCountState> value);
    // Null when the record held is not exactly a trigger condition.
    std::shared_ptr<TriggerCondition> GetTriggerCondition();

protected:
    std::shared_ptr<Condition> CreateCondition() override;
};

}  // namespace core::conditions
