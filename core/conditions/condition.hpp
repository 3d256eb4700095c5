/*
 * Holds conditions as plain public data: a base with the shared tests, and two kinds that add
 * lists for screen changes or triggers. Fields describes how settings keys map to members,
 * Validate checks the ranges, and the nested builders fill the same members from code. Deciding
 * whether a condition fits is left to IConditionChecker, which takes the base by reference, so the
 * real kind stays known at run time.
 */
#pragma once
// A display condition: an id and optional tests on the app's state. A test whose field is unset
// (absent, an empty list or text, an empty optional) passes. Read from settings, never changed.

#include "core/conditions/condition_parts.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::conditions {

// Pass it by reference or pointer. Copying a window or trigger condition into a plain Condition
// cuts off the derived lists and loses its kind.
class Condition {
public:
    std::string Id;
    // An unset optional means no test, which differs from a range that is set and happens to
    // include zero.
    std::optional<CountState> SessionState;
    std::optional<CountState> LifetimeDaySate;
    std::optional<CountState> ActiveDaysState;
    // Versions are kept as text, and Validate does not parse them or compare the minimum with the
    // maximum.
    std::string MinInstallAppVersion;
    std::string MaxInstallAppVersion;
    // The type is written with its namespace because the member has the same name, which hides the
    // type inside the class. The other members named after their types do likewise.
    std::optional<conditions::ScreenOrientation> ScreenOrientation;
    std::string MinDeviceOSVersion;
    std::string MaxDeviceOSVersion;
    // Three states: unset asks nothing, while true and false each ask for that value. False is
    // therefore not the same as leaving it out.
    std::optional<bool> IsIPad;
    std::vector<Language> SuitableLanguages;
    std::vector<SystemLanguage> SuitableSystemLanguage;
    // The suitable and exclude lists are separate tests, and an empty one passes. Validate does
    // not compare them with each other.
    std::vector<std::string> SuitableCountryCodes;
    std::vector<std::string> ExcludeCountryCodes;
    std::vector<std::string> SuitableTimezones;
    std::vector<std::string> ExcludeTimezones;
    std::vector<AuthenticationType> SuitableAuthenticationTypes;
    std::optional<CountState> SignInSuccessState;
    std::vector<std::string> SuitableUserTypes;
    std::optional<bool> UserLoggedIn;
    std::vector<std::string> SuitableWebFlowIds;
    std::vector<std::string> ExcludeWebFlowIds;
    std::vector<std::string> RequiredWebQuizAnswers;
    std::vector<QuizAnswerState> WebQuizAnswerStates;
    std::optional<bool> OnBoardingCompletedInSession;
    std::vector<int32_t> IncludePlayerAges;
    std::vector<std::string> IncludeLearningExpectations;
    std::vector<std::string> IncludeScreenTime;
    std::vector<std::string> IncludeParentStruggles;
    std::vector<std::string> IncludeActivitiesType;
    // 0: no test.
    int32_t MinimumWorksheetsSelected = 0;
    std::optional<CountState> LearningTimeCountState;
    std::optional<CountState> LearningExpectationsState;
    std::optional<bool> IsAgeSet;
    std::vector<ProgressKeyCountState> ProgressStates;
    std::optional<CountState> CompletedLevelsCountState;
    std::optional<CountState> DailyCompletedLevelsCountState;
    std::optional<CountState> PlayedGamesCountState;
    std::optional<CountState> LevelsStartedState;
    std::vector<KeyCountState> PlayedGamesIdsState;
    std::vector<KeyCountState> PerformedQuickActionsStates;
    std::optional<bool> PushNotificationClicked;
    std::vector<PushPermissionStatus> SuitablePushPermissionStatuses;
    // NotDetermined: no test.
    SpeechPermissionStatus SuitableMicrophonePermissionStatus = SpeechPermissionStatus::NotDetermined;
    // Uses the same NotDetermined default as the microphone field, so a condition cannot ask for
    // the NotDetermined status itself.
    SpeechPermissionStatus SuitableSpeechRecognitionPermissionStatus = SpeechPermissionStatus::NotDetermined;
    std::vector<SurveyState> SurveyStates;
    std::optional<bool> SurveyAvailable;
    std::optional<bool> TrustPilotSurveyPassedState;
    std::vector<conditions::QuestionsState> QuestionsState;
    std::optional<bool> AllowConditionLoop;
    std::vector<KeyCountState> ProcessedConditionStates;
    std::vector<std::string> IncludePreviousConditions;
    std::vector<std::string> ExcludePreviousConditions;
    std::vector<BufferState> ConditionsBufferState;
    // A single number and not a range, so Validate leaves it alone, unlike RepeatDaysCooldown
    // below.
    std::optional<float> RepeatDelayInHours;
    std::optional<CountState> RepeatDaysCooldown;
    std::optional<conditions::ConversionDataState> ConversionDataState;
    std::optional<conditions::ChildNameState> ChildNameState;

    // Allows deletion through a base pointer and makes the type polymorphic, which the builders'
    // typeid and dynamic_cast checks rely on.
    virtual ~Condition() = default;
    // Static, so it is chosen by the named type and not by the object; each derived kind supplies
    // its own.
    static void Fields(engine::FieldTable<Condition>& t);
    // Throws std::invalid_argument for a range whose max is below its min.
    virtual void Validate() const;

    // Only declared here; code that builds conditions needs condition_builder.hpp for the
    // definition.
    class Builder;
};

// Fits a change from one screen to another. Keys are screen key names.
class WindowCondition : public Condition {
public:
    std::vector<KeyCountState> PreviousWindows;
    std::vector<KeyCountState> NextWindows;
    std::vector<KeyCountState> WindowsShowCounters;
    // Unset, true and false stay distinct, as with the other optional flags.
    std::optional<bool> AllowEmptyPreviousWindow;

    static void Fields(engine::FieldTable<WindowCondition>& t);
    void Validate() const override;

    // Declared again so that WindowCondition::Builder names its own class. Without this the name
    // would resolve to the base builder, which makes plain conditions.
    class Builder;
};

// Fits a named trigger.
class TriggerCondition : public Condition {
public:
    // The settings key for this list is required, though the member itself starts empty.
    std::vector<KeyCountState> Triggers;

    static void Fields(engine::FieldTable<TriggerCondition>& t);
    void Validate() const override;

    class Builder;
};

// JSON that mixes the kinds of condition.
class ConditionUncertaintyException final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace core::conditions
