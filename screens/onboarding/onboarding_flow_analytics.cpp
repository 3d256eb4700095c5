/*
 * Turns screen events into analytics events sent through Statistic. Each handler checks and stores
 * its dependencies in Construct, adds its listeners in Initialize, which relies on those checks,
 * and removes them in Dispose; a listener id of zero means there is nothing to remove. Answers
 * come from the onboarding storage, from the key of the branch taken or from the web quiz, and are
 * read when the event fires. The installers pass the values authored in the template as arguments
 * and leave the controllers, storage and providers to the container.
 */
#include "screens/onboarding/onboarding_flow_analytics.hpp"

#include "core/onboarding/onboarding_storage.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/onboarding/onboarding_flow_presenters.hpp"
#include "screens/onboarding/page_records.hpp"

#include <stdexcept>

namespace screens::onboarding {
namespace {

constexpr const char* PageTopic = "page_topic";
constexpr const char* AnswerListKey = "answer_list";

// The stored texts under `key`: none when absent or when the answer is not a list of texts.
std::vector<std::string> StoredTexts(const core::onboarding::OnBoardingStorage& storage, std::string_view key) {
    // Reading raw JSON lets the shape be tested here: a flag or null gives an empty list, and from
    // a mixed array such as ["A", 3, "B"] only A and B are kept.
    auto value = storage.GetParameter<nlohmann::ordered_json>(key);
    std::vector<std::string> texts;
    if (!value.is_array()) return texts;
    for (const auto& item : value)
        if (item.is_string()) texts.push_back(item.get<std::string>());
    return texts;
}

// A yes/no answer, stored as a flag or (by single-choice pages) as a list whose first text says so.
bool StoredYes(const nlohmann::ordered_json& value) {
    // The type is tested first because get<bool> throws on any other type.
    if (value.is_boolean()) return value.get<bool>();
    // The emptiness test must come before front(), which is undefined on an empty array. The
    // comparison is exact: ["Yes"] is a yes, while ["yes"], [] and null are not.
    return value.is_array() && !value.empty() && value.front().is_string() && value.front().get<std::string>() == "Yes";
}

// A separator is written only once there is some text before it, so {"a", "b"} with "," gives
// "a,b", a single part stands alone and no parts give an empty text.
std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const auto& part : parts) {
        if (!joined.empty()) joined += separator;
        joined += part;
    }
    return joined;
}

}  // namespace

void OnboardingShownAnalyticsHandler::Construct(std::string analyticsType,
                                                engine::Ref<flows::screens::IScreenController> controller) {
    if (analyticsType.empty()) throw std::invalid_argument("analyticsType");
    if (!controller) throw std::invalid_argument("controller");
    _analyticsType = std::move(analyticsType);
    _controller = std::move(controller);
}

void OnboardingShownAnalyticsHandler::Initialize() {
    // The lambda goes through the virtual OnShown, so a derived handler changes what is sent by
    // overriding it and keeps this subscription.
    _shown = _controller->Shown.Add(this, [this] { OnShown(); });
}

void OnboardingShownAnalyticsHandler::Dispose() {
    // The id is tested before the controller is touched, so a Dispose without Initialize, or a
    // second one, does nothing.
    if (_shown) _controller->Shown.Remove(_shown);
    _shown = 0;
}

void OnboardingShownAnalyticsHandler::OnShown() {
    integrations::Statistic::Send("onboarding_screen", {{PageTopic, _analyticsType}});
}

// The lookup key is the stored answer and the value is the text reported for it. Several answers
// may share a label: ShortAttention and ShortAttentionAndSpan both give "Attention span". An
// answer without an entry is dropped from the report, so a new choice has to be added here to be
// seen. The map is built on the first call and shared afterwards.
const std::map<std::string, std::string>& OnboardingAnswersShownAnalyticsHandler::AnswersMap() {
    static const std::map<std::string, std::string> labels{
        {"ImproveAbcAndReading", "ABC & Reading"},
        {"PracticeBasicMath", "Math"},
        {"BoostMemoryAndFocus", "Focus & Memory"},
        {"BuildLogicalSkills", "Logic"},
        {"ImproveSpeech", "Speech"},
        {"CheckKidSchoolReadiness", "School"},
        {"StrengthenSecondLanguage", "Language"},
        {"EnhanceFineMotorSkills", "Motor"},
        {"BuildALearningHabit", "Habit"},
        {"BoostVocabulary", "Vocabulary"},
        {"ShortAttention", "Attention span"},
        {"ShortAttentionAndSpan", "Attention span"},
        {"TantrumsAndEmotionalOutbursts", "Tantrums"},
        {"SpeechAndCommunication", "Speech"},
        {"SpeechDelay", "Speech"},
        {"SleepAndBedtime", "Sleep"},
        {"SleepBattles", "Sleep"},
        {"NoChallenge", "No challenges"},
        {"Yes", "Yes"},
        {"No", "No"},
    };
    return labels;
}

void OnboardingAnswersShownAnalyticsHandler::Construct(
    std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage) {
    if (!onBoardingStorage) throw std::invalid_argument("onBoardingStorage");
    _onBoardingStorage = std::move(onBoardingStorage);
}

// Sends goals first, then struggles, then the ADHD answer. With goals ["PracticeBasicMath"],
// struggles ["SleepBattles"] and a stored true, answer_list is "Math, Sleep, Yes".
void OnboardingAnswersShownAnalyticsHandler::OnShown() {
    auto answers = StoredTexts(*_onBoardingStorage, OnboardingKeys::LearningExpectations);
    auto struggles = StoredTexts(*_onBoardingStorage, OnboardingKeys::ParentStruggles);
    answers.insert(answers.end(), struggles.begin(), struggles.end());
    // StoredYes turns everything but a yes into false, null included, so the list always ends in
    // "Yes" or "No".
    bool adhd = StoredYes(_onBoardingStorage->GetParameter<nlohmann::ordered_json>(OnboardingKeys::AdhdSaveKey));
    answers.emplace_back(adhd ? "Yes" : "No");

    std::vector<std::string> labels;
    // Labels are not merged: ImproveSpeech together with SpeechDelay reports "Speech" twice.
    for (const auto& answer : answers)
        if (auto found = AnswersMap().find(answer); found != AnswersMap().end()) labels.push_back(found->second);
    integrations::Statistic::Send("onboarding_screen",
                                  {{PageTopic, AnalyticsType()}, {AnswerListKey, Join(labels, ", ")}});
}

void OnboardingChoicesAnalyticsHandler::Construct(
    std::string choiceType, std::string analyticsType,
    std::shared_ptr<core::onboarding::OnBoardingStorage> onboardingStorage,
    engine::Ref<flows::screens::IScreenController> controller) {
    if (choiceType.empty()) throw std::invalid_argument("choiceType");
    if (analyticsType.empty()) throw std::invalid_argument("analyticsType");
    if (!onboardingStorage) throw std::invalid_argument("onboardingStorage");
    if (!controller) throw std::invalid_argument("controller");
    _choiceType = std::move(choiceType);
    _analyticsType = std::move(analyticsType);
    _onboardingStorage = std::move(onboardingStorage);
    _controller = std::move(controller);
}

void OnboardingChoicesAnalyticsHandler::Initialize() {
    // The store is read only when the screen completes, so the event carries the answers as they
    // stand then and not as they were at construction.
    _completed = _controller->Completed.Add(this, &OnboardingChoicesAnalyticsHandler::OnCompleted);
}

void OnboardingChoicesAnalyticsHandler::Dispose() {
    if (_completed) _controller->Completed.Remove(_completed);
    _completed = 0;
}

void OnboardingChoicesAnalyticsHandler::OnCompleted() {
    integrations::EventData data = {{PageTopic, _analyticsType}};
    auto stored = _onboardingStorage->GetParameter<nlohmann::ordered_json>(_choiceType);
    // The stored shape picks the field. ["A", "B"] goes out as answer_list "A, B", in the stored
    // texts and not the labels of AnswersMap; null gives an empty answer_list; a flag goes out as
    // answer_0, "Yes" for true and "No" for false.
    if (stored.is_null() || stored.is_array())
        data[AnswerListKey] = Join(StoredTexts(*_onboardingStorage, _choiceType), ", ");
    else
        data["answer_0"] = StoredYes(stored) ? "Yes" : "No";
    integrations::Statistic::Send("onboarding_page_completed", data);
}

void OnboardingClosedAnalyticsHandler::Construct(
    std::string analyticsType, std::map<std::string, std::string> branchKeyToAnswer,
    std::optional<engine::Ref<flows::screens::IScreenController>> screenController,
    std::optional<engine::Ref<flows::graph::IBranchingScreenController>> branchingScreenController) {
    if (analyticsType.empty()) throw std::invalid_argument("analyticsType");
    if (screenController) _screenController = *screenController;
    if (branchingScreenController) _branchingScreenController = *branchingScreenController;
    // Tests the stored references and not the optionals, so an optional holding an empty reference
    // counts as not given.
    if (!_screenController && !_branchingScreenController)
        throw std::invalid_argument("Either screenController or branchingScreenController must be provided");
    _analyticsType = std::move(analyticsType);
    _branchKeyToAnswer = std::move(branchKeyToAnswer);
}

// Either controller is enough. With both present both are listened to, and each event leads to
// Send on its own.
void OnboardingClosedAnalyticsHandler::Initialize() {
    if (_screenController) _completed = _screenController->Completed.Add(this, &OnboardingClosedAnalyticsHandler::Send);
    if (_branchingScreenController)
        _branch = _branchingScreenController->BranchCompleted.Add(
            this, [this](const std::string& key) { OnBranchCompleted(key); });
}

void OnboardingClosedAnalyticsHandler::Dispose() {
    // An id is nonzero only if its controller was there in Initialize, so the controllers need no
    // test of their own.
    if (_completed) _screenController->Completed.Remove(_completed);
    if (_branch) _branchingScreenController->BranchCompleted.Remove(_branch);
    _completed = _branch = 0;
}

void OnboardingClosedAnalyticsHandler::OnBranchCompleted(const std::string& branchKey) {
    auto found = _branchKeyToAnswer.find(branchKey);
    // A branch that stands for no answer sends nothing and leaves an earlier pending answer in
    // place.
    if (found == _branchKeyToAnswer.end()) return;
    // Must be set before Send, which reads it. With b1 mapped to "Yes", leaving through b1 sends
    // answer_0 "Yes".
    _pendingAnswer = found->second;
    Send();
}

void OnboardingClosedAnalyticsHandler::Send() {
    integrations::EventData data = {{PageTopic, _analyticsType}};
    // The field is left out, not sent empty, when the screen completes before any mapped branch
    // was taken.
    if (!_pendingAnswer.empty()) data["answer_0"] = _pendingAnswer;
    integrations::Statistic::Send("onboarding_page_completed", data);
}

void LearningProfileAnalyticsHandler::Construct(
    std::string pageTopic, engine::Ref<flows::screens::IScreenController> screenController,
    std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> userMetaDataProvider) {
    if (!screenController) throw std::invalid_argument("screenController");
    if (!userMetaDataProvider) throw std::invalid_argument("userMetaDataProvider");
    _pageTopic = std::move(pageTopic);
    _screenController = std::move(screenController);
    _userMetaDataProvider = std::move(userMetaDataProvider);
}

void LearningProfileAnalyticsHandler::Initialize() {
    // Both listeners share Send and differ only in the event name. The quiz answers are gathered
    // anew each time, so the closing event reports them as they are at closing.
    _shown = _screenController->Shown.Add(this, [this] { Send(ShownEvent); });
    _closed = _screenController->Closed.Add(this, [this] { Send(CompletedEvent); });
}

void LearningProfileAnalyticsHandler::Dispose() {
    if (_shown) _screenController->Shown.Remove(_shown);
    if (_closed) _screenController->Closed.Remove(_closed);
    _shown = _closed = 0;
}

// Two joins build the text: ids by commas within a view, then views by semicolons. A view without
// ids keeps its name and colon, so "goals" with 1 and 2 followed by "age" with none gives
// "goals:1,2;age:".
std::string LearningProfileAnalyticsHandler::AnswerList() const {
    std::vector<std::string> answers;
    for (const auto& answer : _userMetaDataProvider->QuizAnswers())
        answers.push_back(answer.ViewName + ":" + Join(answer.AnswerIds, ","));
    return Join(answers, ";");
}

void LearningProfileAnalyticsHandler::Send(std::string_view eventName) const {
    integrations::Statistic::Send(std::string(eventName), {{PageTopic, _pageTopic}, {AnswerListKey, AnswerList()}});
}

// TypeName is virtual, so the message names the derived installer when the check runs from there.
void OnboardingShownAnalyticsHandlerInstaller::RequireAnalyticsType() const {
    if (AnalyticsType.empty()) throw std::invalid_argument(InstallerError(TypeName(), "The analytics type is empty"));
}

void OnboardingShownAnalyticsHandlerInstaller::InstallBindings() {
    // Checked before binding, so a template without the type fails with no handler bound.
    RequireAnalyticsType();
    RootContainer().BindInterfacesTo<OnboardingShownAnalyticsHandler>().AsCached().NonLazy().WithArguments(
        AnalyticsType);
}

// Replaces the base's bindings and does not call them. Binding both handlers would send
// "onboarding_screen" twice for one showing.
void OnboardingAnswersShownAnalyticsHandlerInstaller::InstallBindings() {
    RequireAnalyticsType();
    RootContainer().BindInterfacesTo<OnboardingAnswersShownAnalyticsHandler>().AsCached().NonLazy().WithArguments(
        AnalyticsType);
}

// The choice type is the storage key the handler reads on completion. It has to equal the key the
// question's answers are stored under, which for OnboardingScreenPresenter is its onboardingType;
// otherwise the handler looks in the wrong place.
void OnboardingChoicesAnalyticsHandlerInstaller::InstallBindings() {
    if (choiceType.empty()) throw std::invalid_argument(InstallerError(TypeName(), "The choice type is empty"));
    if (analyticsType.empty()) throw std::invalid_argument(InstallerError(TypeName(), "The analytics type is empty"));
    RootContainer().BindInterfacesTo<OnboardingChoicesAnalyticsHandler>().AsCached().NonLazy().WithArguments(
        choiceType, analyticsType);
}

void OnboardingClosedAnalyticsHandlerInstaller::InstallBindings() {
    if (analyticsType.empty()) throw std::invalid_argument(InstallerError(TypeName(), "The analytics type is empty"));
    // No entries at all is valid: the handler then sends nothing for branches and still reports a
    // plain completion.
    std::map<std::string, std::string> branchKeyToAnswer;
    for (const auto& entry : answers)
        if (!entry.BranchKey.empty()) branchKeyToAnswer[entry.BranchKey] = entry.Answer;
    RootContainer().BindInterfacesTo<OnboardingClosedAnalyticsHandler>().AsCached().NonLazy().WithArguments(
        analyticsType, std::move(branchKeyToAnswer));
}

void LearningProfileAnalyticsInstaller::InstallBindings() {
    // Only the topic is given here; the screen controller and the quiz data provider are left for
    // the container to supply.
    RootContainer().BindInterfacesTo<LearningProfileAnalyticsHandler>().AsCached().NonLazy().WithArguments(pageTopic);
}

}  // namespace screens::onboarding
