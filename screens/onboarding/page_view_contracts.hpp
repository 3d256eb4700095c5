#pragma once
// What each page controller needs of its page view. A page view asset's component implements the
// contract of its page type (on top of PageView); the page factory finds the view on the asset by
// the contract, so any view class that implements it serves. Views only show and report taps; the
// controllers store the answers.

#include "core/formatting/format_parameters_provider.hpp"
#include "core/milestones/milestones_system.hpp"
#include "engine/tasks/task.hpp"
#include "integrations/policies/policies_provider.hpp"
#include "screens/onboarding/learning_expectations_data.hpp"
#include "screens/onboarding/onboarding_settings.hpp"
#include "screens/onboarding/page_view.hpp"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace screens::onboarding {

// Answers picked by toggling choice elements; any number at once.
class IMultipleChoicesPageView : public virtual IPageView {
public:
    // The key of the element just toggled, raised after it toggled.
    engine::Event<std::string> Selected;
    // The keys of the selected elements, in the authored order.
    virtual std::vector<std::string> GetSelectedVariants() = 0;
    // Each element is selected exactly when its key is in `choices`.
    virtual void SetChoice(const std::vector<std::string>& choices) = 0;
};

// Multiple choices with one answer, kept last, that excludes all others.
class IPinnedBottomChoicePageView : public virtual IMultipleChoicesPageView {
public:
    // Called before the view is shown.
    virtual void SetPinnedBottomChoice(const std::string& choice) = 0;
    // Afterwards exactly the elements whose key equals `except` are selected; raises nothing.
    virtual void DeselectAll(const std::string& except) = 0;
};

// Multiple choices in a carousel.
class IMultipleChoicesWithFadedScrollPageView : public virtual IMultipleChoicesPageView {
public:
    // The index of the item now shown, and whether a finger moved it.
    engine::Event<int32_t, bool> Swiped;
};

// Multiple choices rating one skill area; each answer stands for a milestone value.
class IMilestonesChoicesPageView : public virtual IMultipleChoicesPageView {
public:
    // Authored: the skill area this page rates.
    virtual core::milestones::MilestoneType MilestoneType() const = 0;
    // The milestone values of the selected answers, in the authored order.
    virtual std::vector<int32_t> GetSelectedMilestoneValues() = 0;
};

// A slider over authored options; GetSelectedVariants gives exactly two texts: the slider value
// and the localization key of the option at that value.
class ISliderChoicePageView : public virtual IMultipleChoicesPageView {
public:
    // Authored: the page type the value is stored under.
    virtual onboarding::PageType PageType() const = 0;
};

// One answer at a time.
class ISingleChoicePageView : public virtual IPageView {
public:
    engine::Event<std::string> Selected;
    engine::Event<std::string> DeSelected;
    // The answer to store; empty when nothing is picked.
    virtual std::string GetSelectedVariant() = 0;
    // Restores the stored answer; empty for none.
    virtual void SetChoice(const std::string& choice) = 0;
};

class INamePageView : public virtual IPageView {
public:
    engine::Event<std::string> InputValueChanged;
    virtual void SetName(const std::string& name) = 0;
    // Gives the name field the focus.
    virtual void ActivateInputField() = 0;
};

class IAgePageView : public virtual IPageView {
public:
    // The chosen age in years, or -1 when none is chosen.
    engine::Event<int32_t> AgeChanged;
    virtual void SetAge(int32_t age) = 0;
    virtual void SetActiveInteractableChoiceButtons(bool interactable) = 0;
};

class IAgeSpecificPageView : public virtual IPageView {
public:
    // Years; -1 when the age is not known (its question was skipped): the view shows its neutral
    // message.
    virtual void SetAge(int32_t age) = 0;
};

// One character of the character page, as authored on its item.
struct CharacterSelection {
    choice::CharacterType CharacterType = choice::CharacterType::None;
    std::string NameLocalizationKey;
    std::string DescriptionLocalizationKey;
    std::string ContinueButtonLocalizationKey;
};

class IChooseCharacterPageView : public virtual IPageView {
public:
    // The index of the character now in view, and that character.
    engine::Event<int32_t, CharacterSelection> ScrollChanged;
    // Collects the characters from the view's items.
    virtual void InitializeCharacterSelection() = 0;
    // Puts the items in a random order; Characters follows it.
    virtual void ShuffleCharacters() = 0;
    virtual void SetSelected(int32_t index, bool throwEvent) = 0;
    virtual void UpdateTexts(const std::string& nameKey, const std::string& descriptionKey,
                             const std::string& continueButtonKey) = 0;
    virtual std::vector<CharacterSelection> Characters() const = 0;
};

// One slide per learning goal, each with a skill-level slider.
class IMilestoneChooseSkillLevelPageView : public virtual IPageView {
public:
    engine::Event<> ContinueClicked;
    engine::Event<> BackClicked;
    virtual void SetLearningExpectation(const std::vector<LearningExpectationData>& data) = 0;
    // `level` is the stored skill level cut to a whole number, -1 when none is stored.
    virtual void ShowLearningExpectation(int32_t index, int32_t level, const LearningExpectationData& data) = 0;
    // `force`: change the cloud without animation.
    virtual void UpdateCloud(CloudType cloudType, const std::string& headerKey,
                             const core::formatting::FormatParameters& formatters, bool force) = 0;
    // The slider's value.
    virtual float SelectedValue() const = 0;
};

class ILearningPlanPageView : public virtual IPageView {
public:
    virtual void SetProfileIcon(const engine::Ref<engine::Sprite>& icon) = 0;
};

class ILearningPlanSummaryWithBlocksPageView : public virtual IPageView {
public:
    virtual void SetUserData(int32_t age, bool hasAdhd, bool isHomeschooled) = 0;
    virtual void SetLearningExpectationFocusesData(const std::vector<choice::LearningExpectation>& focuses) = 0;
};

class ILearningTimeSetPageView : public virtual IPageView {
public:
    // Minutes as text ("15", "30", "45"); empty when no time was chosen.
    virtual void SetSelectedTime(const std::string& minutes) = 0;
    virtual engine::Task<> PlayAnimationAsync() = 0;
};

class IGreetingPageView : public virtual IPageView {
public:
    engine::Event<integrations::PolicyType> PolicyClicked;
    engine::Event<> AuthenticationClicked;
    // Shows or hides the sign-in entry.
    virtual void SetAuthenticationActive(bool active) = 0;
};

class ISignUpPageView : public virtual IPageView {
public:
    engine::Event<> CrossButtonClicked;
    engine::Event<> MaybeLaterButtonClicked;
};

class IPermissionPageView : public virtual IPageView {
public:
    engine::Event<> NotNowClicked;
    engine::Event<> EnableClicked;
};

class IMultiFeaturesPermissionPageView : public virtual IPageView {
public:
    // Each with the toggle's new state.
    engine::Event<bool> SpeechPracticeToggled;
    engine::Event<bool> SkillsTestsToggled;
    engine::Event<bool> ProgressRemindersToggled;
    engine::Event<bool> AdaptiveLearningsToggled;
};

// Loading bars that pause on yes/no questions and end on a final screen.
class IPersonalLoadingWithQuestionsPageView : public virtual IPageView {
public:
    // Once per answered question.
    engine::Event<bool> QuestionAnswered;
    // After QuestionAnswered, for a line whose settings ask to keep the answer: its question key.
    engine::Event<std::string, bool> AnswerRequiredToSave;
    // Once, when the sequence ends.
    engine::Event<> Completed;
    virtual void SetPageSettings(const PersonalLoadingWithQuestionPageSettings& settings) = 0;
    // Starts the sequence from its beginning, stopping one that runs.
    virtual void StartAnimationSequence() = 0;
    // Stops a running sequence; it raises nothing more.
    virtual void StopAnimationSequence() = 0;
};

PELLO_ENUM(OnBoardingAnswerOption, int32_t, None = 0, Goals = 1, Age = 2)

// A loading bar of the chosen-answers page and the kind of answer flashed under it. `line`
// identifies the bar (two entries may name the same bar).
struct LoadingLineChosenAnswer {
    const engine::Object* line = nullptr;
    OnBoardingAnswerOption option = OnBoardingAnswerOption::None;
};

using ChosenAnswers = std::map<const engine::Object*, std::vector<std::string>>;

class IPersonalLoadingWithChosenAnswersPageView : public virtual IPersonalLoadingWithQuestionsPageView {
public:
    virtual std::vector<LoadingLineChosenAnswer> LoadingLinesChosenAnswerTypes() const = 0;
    // The texts to flash under each bar; set before the sequence starts.
    virtual void SetChosenAnswers(ChosenAnswers answers) = 0;
};

class IPlaceImagesPageView : public virtual IPageView {
public:
    // Shows the pictures of the chosen worksheets (member names of SelectWorksheets).
    virtual void PlaceImages(const std::vector<std::string>& worksheets) = 0;
};

}  // namespace screens::onboarding
