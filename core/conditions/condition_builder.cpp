/*
 * Fills condition records step by step, creating each one lazily. A setter asks Record for the
 * object, Record calls the virtual CreateCondition the first time, and later calls reuse that
 * object, so the derived builder decides the kind even when a base setter runs first. The getters
 * hand out the held object itself and not a copy, so setters called afterwards still change it.
 * Nothing here calls Validate, so a caller that wants the ranges checked must do it on the result.
 */
#include "core/conditions/condition_builder.hpp"

namespace core::conditions {

// The check reads the member because the parameter has already been moved from. Only a zero-length
// id is refused; an id of one space passes.
Condition::Builder::Builder(std::string conditionId) : _conditionId(std::move(conditionId)) {
    if (_conditionId.empty()) throw std::invalid_argument("conditionId can`t be empty");
}

// The id is copied and not moved, so the builder keeps it. An override must set the id itself,
// because Record does not add it.
std::shared_ptr<Condition> Condition::Builder::CreateCondition() {
    auto condition = std::make_shared<Condition>();
    condition->Id = _conditionId;
    return condition;
}

// Creation waits until here because a virtual call in the base constructor would run the base
// CreateCondition and make a plain Condition even for a window builder.
Condition& Condition::Builder::Record() {
    if (!_condition) _condition = CreateCondition();
    return *_condition;
}

// The Record call makes the object if no setter ran, so the result is not null. Calling twice
// returns the same object: after p = b.GetCondition(), b.SetSurveyAvailable(true) also changes p.
std::shared_ptr<Condition> Condition::Builder::GetCondition() {
    Record();
    return _condition;
}

// Assigning a value switches the test on, and no setter can turn it off again. The return type is
// the base builder, so after this call a chain can no longer reach the setters of a derived
// builder.
Condition::Builder& Condition::Builder::SetSessionState(CountState value) {
    Record().SessionState = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetLifetimeDaySate(CountState value) {
    Record().LifetimeDaySate = std::move(value);
    return *this;
}
// The namespace is needed here too: the builder is nested in Condition, where the bare name finds
// the data member.
Condition::Builder& Condition::Builder::SetScreenOrientation(conditions::ScreenOrientation value) {
    Record().ScreenOrientation = value;
    return *this;
}
// Passing empty text leaves the version test unset.
Condition::Builder& Condition::Builder::SetMinDeviceOSVersion(std::string value) {
    Record().MinDeviceOSVersion = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetMaxDeviceOSVersion(std::string value) {
    Record().MaxDeviceOSVersion = std::move(value);
    return *this;
}
// Replaces the whole list and does not append. Setting {"US"} and then {"DE"} leaves just "DE",
// and an empty list removes the test.
Condition::Builder& Condition::Builder::SetSuitableCountryCodes(std::vector<std::string> value) {
    Record().SuitableCountryCodes = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetExcludeCountryCodes(std::vector<std::string> value) {
    Record().ExcludeCountryCodes = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetSuitableTimezones(std::vector<std::string> value) {
    Record().SuitableTimezones = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetExcludeTimezones(std::vector<std::string> value) {
    Record().ExcludeTimezones = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetSuitableAuthenticationTypes(std::vector<AuthenticationType> value) {
    Record().SuitableAuthenticationTypes = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetSuitableUserTypes(std::vector<std::string> value) {
    Record().SuitableUserTypes = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetExcludeWebFlowIds(std::vector<std::string> value) {
    Record().ExcludeWebFlowIds = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetWebQuizAnswerStates(std::vector<QuizAnswerState> value) {
    Record().WebQuizAnswerStates = std::move(value);
    return *this;
}
// Passing false still creates a test, one for false; to have no test, leave this setter out.
Condition::Builder& Condition::Builder::SetOnBoardingCompletedInSession(bool value) {
    Record().OnBoardingCompletedInSession = value;
    return *this;
}
Condition::Builder& Condition::Builder::SetIncludePlayerAges(std::vector<int32_t> value) {
    Record().IncludePlayerAges = std::move(value);
    return *this;
}
// Ranges inside the elements are stored as given; a maximum below its minimum shows up when
// Validate runs.
Condition::Builder& Condition::Builder::SetProgressStates(std::vector<ProgressKeyCountState> value) {
    Record().ProgressStates = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetCompletedLevelsCountState(CountState value) {
    Record().CompletedLevelsCountState = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetPlayedGamesCountState(CountState value) {
    Record().PlayedGamesCountState = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetPlayedGamesIdsState(std::vector<KeyCountState> value) {
    Record().PlayedGamesIdsState = std::move(value);
    return *this;
}
// Writes PerformedQuickActionsStates; the setter's name lacks the final letter of the field's.
Condition::Builder& Condition::Builder::SetPerformedQuickActionsState(std::vector<KeyCountState> value) {
    Record().PerformedQuickActionsStates = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetPushNotificationClicked(bool value) {
    Record().PushNotificationClicked = value;
    return *this;
}
Condition::Builder& Condition::Builder::SetSurveyStates(std::vector<SurveyState> value) {
    Record().SurveyStates = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetSurveyAvailable(bool value) {
    Record().SurveyAvailable = value;
    return *this;
}
Condition::Builder& Condition::Builder::SetQuestionsState(std::vector<conditions::QuestionsState> value) {
    Record().QuestionsState = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetAllowConditionLoop(bool value) {
    Record().AllowConditionLoop = value;
    return *this;
}
Condition::Builder& Condition::Builder::SetProcessedConditionStates(std::vector<KeyCountState> value) {
    Record().ProcessedConditionStates = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetIncludePreviousConditions(std::vector<std::string> value) {
    Record().IncludePreviousConditions = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetExcludePreviousConditions(std::vector<std::string> value) {
    Record().ExcludePreviousConditions = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetConversionDataState(conditions::ConversionDataState value) {
    Record().ConversionDataState = std::move(value);
    return *this;
}
Condition::Builder& Condition::Builder::SetChildNameState(conditions::ChildNameState value) {
    Record().ChildNameState = std::move(value);
    return *this;
}

// Returned as a base pointer, but the object is a WindowCondition, which the later casts depend
// on. The id comes through ConditionId because the field is private to the base builder.
std::shared_ptr<Condition> WindowCondition::Builder::CreateCondition() {
    auto condition = std::make_shared<WindowCondition>();
    condition->Id = ConditionId();
    return condition;
}

// A reference cast throws std::bad_cast on a mismatch instead of giving null. It holds here
// because Record gets its object from the override above.
WindowCondition& WindowCondition::Builder::Window() { return dynamic_cast<WindowCondition&>(Record()); }

// Returns the window builder, so further window setters can follow in the same chain.
WindowCondition::Builder& WindowCondition::Builder::SetPreviousWindows(std::vector<KeyCountState> value) {
    Window().PreviousWindows = std::move(value);
    return *this;
}
WindowCondition::Builder& WindowCondition::Builder::SetNextWindows(std::vector<KeyCountState> value) {
    Window().NextWindows = std::move(value);
    return *this;
}
WindowCondition::Builder& WindowCondition::Builder::SetWindowsShowCounters(std::vector<KeyCountState> value) {
    Window().WindowsShowCounters = std::move(value);
    return *this;
}
WindowCondition::Builder& WindowCondition::Builder::SetAllowEmptyPreviousWindow(bool value) {
    Window().AllowEmptyPreviousWindow = value;
    return *this;
}

// Creates the record if needed, so a builder with no setters called still gives a condition with
// just its id.
std::shared_ptr<WindowCondition> WindowCondition::Builder::GetWindowCondition() {
    auto condition = GetCondition();
    const Condition& held = *condition;
    // Compares the exact run-time type, read through a reference to the object. A class derived
    // from WindowCondition would give null here, where dynamic_cast would accept it.
    if (typeid(held) != typeid(WindowCondition)) return nullptr;
    // The type is already proved, so the unchecked cast is enough. The result shares ownership
    // with the builder's pointer.
    return std::static_pointer_cast<WindowCondition>(condition);
}

// Makes the trigger kind even when the first call on the builder is a base setter.
std::shared_ptr<Condition> TriggerCondition::Builder::CreateCondition() {
    auto condition = std::make_shared<TriggerCondition>();
    condition->Id = ConditionId();
    return condition;
}

TriggerCondition::Builder& TriggerCondition::Builder::SetTriggers(std::vector<KeyCountState> value) {
    // The cast relies on CreateCondition above making a TriggerCondition; any other kind would
    // throw std::bad_cast.
    dynamic_cast<TriggerCondition&>(Record()).Triggers = std::move(value);
    return *this;
}

std::shared_ptr<TriggerCondition> TriggerCondition::Builder::GetTriggerCondition() {
    auto condition = GetCondition();
    const Condition& held = *condition;
    // The same exact-type test as for windows: a further derived kind gives null.
    if (typeid(held) != typeid(TriggerCondition)) return nullptr;
    return std::static_pointer_cast<TriggerCondition>(condition);
}

}  // namespace core::conditions
