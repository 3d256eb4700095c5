/*
 * Ties the condition records to their settings keys and checks the number ranges they hold. Each
 * Fields function pairs a text key with a member, and the two derived kinds take over the base
 * keys through Inherit before adding their own. Each Validate walks the range-bearing members and
 * lets the first bad one throw, with the derived versions running the base check first. The two
 * lists are kept by hand: a new range member needs a line in Fields to be read and a place in
 * Validate to be checked.
 */
#include "core/conditions/condition.hpp"

namespace core::conditions {

// The quoted keys are what settings must spell, and they are separate from the C++ names. Renaming
// a member leaves existing settings readable, while changing a key, even the spelling of
// "LifetimeDaySate", stops old settings from reaching that member.
void Condition::Fields(engine::FieldTable<Condition>& t) {
    // The one key of the base kind that is marked as required; the rest may be left out and then
    // keep the member's default, which means no test.
    t.Add("Id", &Condition::Id).Required();
    t.Add("SessionState", &Condition::SessionState);
    t.Add("LifetimeDaySate", &Condition::LifetimeDaySate);
    t.Add("ActiveDaysState", &Condition::ActiveDaysState);
    t.Add("MinInstallAppVersion", &Condition::MinInstallAppVersion);
    t.Add("MaxInstallAppVersion", &Condition::MaxInstallAppVersion);
    t.Add("ScreenOrientation", &Condition::ScreenOrientation);
    t.Add("MinDeviceOSVersion", &Condition::MinDeviceOSVersion);
    t.Add("MaxDeviceOSVersion", &Condition::MaxDeviceOSVersion);
    t.Add("IsIPad", &Condition::IsIPad);
    t.Add("SuitableLanguages", &Condition::SuitableLanguages);
    t.Add("SuitableSystemLanguage", &Condition::SuitableSystemLanguage);
    t.Add("SuitableCountryCodes", &Condition::SuitableCountryCodes);
    t.Add("ExcludeCountryCodes", &Condition::ExcludeCountryCodes);
    t.Add("SuitableTimezones", &Condition::SuitableTimezones);
    t.Add("ExcludeTimezones", &Condition::ExcludeTimezones);
    t.Add("SuitableAuthenticationTypes", &Condition::SuitableAuthenticationTypes);
    t.Add("SignInSuccessState", &Condition::SignInSuccessState);
    t.Add("SuitableUserTypes", &Condition::SuitableUserTypes);
    t.Add("UserLoggedIn", &Condition::UserLoggedIn);
    t.Add("SuitableWebFlowIds", &Condition::SuitableWebFlowIds);
    t.Add("ExcludeWebFlowIds", &Condition::ExcludeWebFlowIds);
    t.Add("RequiredWebQuizAnswers", &Condition::RequiredWebQuizAnswers);
    t.Add("WebQuizAnswerStates", &Condition::WebQuizAnswerStates);
    t.Add("OnBoardingCompletedInSession", &Condition::OnBoardingCompletedInSession);
    t.Add("IncludePlayerAges", &Condition::IncludePlayerAges);
    t.Add("IncludeLearningExpectations", &Condition::IncludeLearningExpectations);
    t.Add("IncludeScreenTime", &Condition::IncludeScreenTime);
    t.Add("IncludeParentStruggles", &Condition::IncludeParentStruggles);
    t.Add("IncludeActivitiesType", &Condition::IncludeActivitiesType);
    t.Add("MinimumWorksheetsSelected", &Condition::MinimumWorksheetsSelected);
    t.Add("LearningTimeCountState", &Condition::LearningTimeCountState);
    t.Add("LearningExpectationsState", &Condition::LearningExpectationsState);
    t.Add("IsAgeSet", &Condition::IsAgeSet);
    t.Add("ProgressStates", &Condition::ProgressStates);
    t.Add("CompletedLevelsCountState", &Condition::CompletedLevelsCountState);
    t.Add("DailyCompletedLevelsCountState", &Condition::DailyCompletedLevelsCountState);
    t.Add("PlayedGamesCountState", &Condition::PlayedGamesCountState);
    t.Add("LevelsStartedState", &Condition::LevelsStartedState);
    t.Add("PlayedGamesIdsState", &Condition::PlayedGamesIdsState);
    t.Add("PerformedQuickActionsStates", &Condition::PerformedQuickActionsStates);
    t.Add("PushNotificationClicked", &Condition::PushNotificationClicked);
    t.Add("SuitablePushPermissionStatuses", &Condition::SuitablePushPermissionStatuses);
    t.Add("SuitableMicrophonePermissionStatus", &Condition::SuitableMicrophonePermissionStatus);
    t.Add("SuitableSpeechRecognitionPermissionStatus", &Condition::SuitableSpeechRecognitionPermissionStatus);
    t.Add("SurveyStates", &Condition::SurveyStates);
    t.Add("SurveyAvailable", &Condition::SurveyAvailable);
    t.Add("TrustPilotSurveyPassedState", &Condition::TrustPilotSurveyPassedState);
    t.Add("QuestionsState", &Condition::QuestionsState);
    t.Add("AllowConditionLoop", &Condition::AllowConditionLoop);
    t.Add("ProcessedConditionStates", &Condition::ProcessedConditionStates);
    t.Add("IncludePreviousConditions", &Condition::IncludePreviousConditions);
    t.Add("ExcludePreviousConditions", &Condition::ExcludePreviousConditions);
    t.Add("ConditionsBufferState", &Condition::ConditionsBufferState);
    t.Add("RepeatDelayInHours", &Condition::RepeatDelayInHours);
    t.Add("RepeatDaysCooldown", &Condition::RepeatDaysCooldown);
    t.Add("ConversionDataState", &Condition::ConversionDataState);
    t.Add("ChildNameState", &Condition::ChildNameState);
}

namespace {
// An unset range passes, since there are no bounds to compare.
void ValidateOptional(const std::optional<CountState>& state) {
    if (state) state->Validate();
}
// Works for any list whose elements have a Validate method, so plain and keyed count states share
// it. An empty list passes.
template <class List>
void ValidateAll(const List& states) {
    for (auto& state : states) state.Validate();
}
}  // namespace

// Stops at the first bad range because the exception leaves the function. With a SessionState of
// min 5 and max 3, the throw comes before ProgressStates is looked at, so one call reports one
// problem.
void Condition::Validate() const {
    // The loop goes over addresses, so the optionals are checked in place and not copied. A new
    // optional CountState member must be added to this list by hand.
    for (auto* state : {&SessionState, &LifetimeDaySate, &ActiveDaysState, &SignInSuccessState, &LearningTimeCountState,
                        &LearningExpectationsState, &CompletedLevelsCountState, &DailyCompletedLevelsCountState,
                        &PlayedGamesCountState, &LevelsStartedState, &RepeatDaysCooldown})
        ValidateOptional(*state);
    ValidateAll(ProgressStates);
    ValidateAll(PlayedGamesIdsState);
    ValidateAll(PerformedQuickActionsStates);
    ValidateAll(ProcessedConditionStates);
    // The ranges sit one level deeper here: each question carries its own list of answer states.
    for (auto& questions : QuestionsState) ValidateAll(questions.IncludeAnswers);
    // Two levels can be unset: the child name test as a whole, and the letter count inside it. The
    // outer one must be tested before the arrow is used.
    if (ChildNameState) ValidateOptional(ChildNameState->LettersCountState);
}

void WindowCondition::Fields(engine::FieldTable<WindowCondition>& t) {
    // Without this line the window kind would not declare the shared keys, including the required
    // Id.
    t.Inherit<Condition>();
    t.Add("PreviousWindows", &WindowCondition::PreviousWindows);
    t.Add("NextWindows", &WindowCondition::NextWindows);
    t.Add("WindowsShowCounters", &WindowCondition::WindowsShowCounters);
    t.Add("AllowEmptyPreviousWindow", &WindowCondition::AllowEmptyPreviousWindow);
}

void WindowCondition::Validate() const {
    // The qualified name calls the base version directly. An unqualified call would come back to
    // this override and recurse without end, and dropping the call would leave the shared ranges
    // unchecked.
    Condition::Validate();
    ValidateAll(PreviousWindows);
    ValidateAll(NextWindows);
    ValidateAll(WindowsShowCounters);
}

void TriggerCondition::Fields(engine::FieldTable<TriggerCondition>& t) {
    t.Inherit<Condition>();
    // Required applies to the field table alone; a trigger condition made in code can still have
    // an empty list.
    t.Add("Triggers", &TriggerCondition::Triggers).Required();
}

// An empty trigger list passes here, as this checks ranges and not whether a trigger was given.
void TriggerCondition::Validate() const {
    Condition::Validate();
    ValidateAll(Triggers);
}

}  // namespace core::conditions
