#pragma once
// The onboarding questionnaire's settings: the groups of flows ("OnBoardingSettings"), the flows
// ("OnBoardingFlowSettings"), the page views ("OnBoardingViewsSettings") and the display conditions
// the flows name ("OnBoardingConditionSettings"); and the settings record each page reads from its
// view's "Data".
//
// The three lists and the view records are strict: a name they do not declare, letter case
// included, refuses the whole record. Groups, flows and page settings take their names in any
// letter case and ignore the rest.

#include "core/conditions/condition.hpp"
#include "engine/data/enum_table.hpp"
#include "services/remote_configs/config_source.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace screens::onboarding {

// The numbers are those of the settings; the names are the analytics "page_topic".
PELLO_ENUM(PageType, int32_t, None = 0, Greeting = 1, Age = 2, Name = 4, Topics = 5, Goals = 7, Track = 11, SignUp = 12,
           Expectation = 19, PersonalLoadingWithSeparateLoaders = 25, ChildUsers = 26, Activities = 28, Reviews = 33,
           PersonalLoadingWithQuestion = 34, Statement = 35, Language = 36, GetStarted = 37, Drawing = 38,
           LetsPersonalize = 39, GoalImportance = 40, LetterRecognition = 41, ReadingSkills = 42, NumbersKnowledge = 43,
           ObjectsCounting = 44, LogicSkills = 45, EmotionsExpression = 46, MemorySkills = 47, DidYouKnow = 48,
           SkillsScore = 49, LearningAdventure = 50, LearningExpectation = 51, LearningExpectationConnection = 52,
           BrainStructure = 53, PersonalLoadingWithQuestionsAndComments = 54, Milestones = 55,
           PersonalLoadingWithQuestionsAndChosenAnswers = 56, AgeSpecific = 57, PushNotificationsPermission = 58,
           SpeechRecognitionPermission = 59, GuessWhat = 60, GoalsTestimonials = 61, PersonalizedGames = 62,
           GreetingSkillTime = 63, GreetingForYourKid = 64, MultiFeaturesPermission = 65, GreetingTransition = 66,
           RecommendationQuestion = 67, ScreenTimeQuestion = 68, ScreenTimeSpecific = 69, BackToSchoolVideo = 70,
           ChallengeQuestion = 71, ChallengingParenting = 72, ChooseOfflineActivities = 73, WorksheetsSaved = 74,
           SafeAndSecure = 75, MilestonesSkillLevel = 76, ScreenTimeLimitQuestion = 77, ScreenTimeLimitSpecific = 78,
           ScienceBackedActivities = 79, LearningPlanSummary = 80, Homeschool = 81, TantrumsChart = 82,
           ScienceBackedActivitiesAndCountClicks = 83, ScienceBackedActivitiesAndCountClicksAndScroll = 84,
           LearningPlanSummaryWithBlocks = 85, HomeschoolRoutine = 86, ParentQuestion = 87, ParentAge = 88,
           IndependentPlay = 89, IndependentPlayTrack = 90, Loading = 91, ComparisonYouTubeKids = 92,
           ParentOverwhelm = 93, SuccessVision = 94, Milestone = 95, WordsCount = 96, CoffeeComparison = 97,
           TherapistComparison = 98, CharacterSelection = 99, SpeechDevelopment = 100, ScienceBackedTrack = 101,
           SpeechScreener = 102, FeatureSelection = 103, TypeActivities = 104, SpeechStarterKit = 105,
           SpeechTherapyGuide = 106, NoTantrumsPack = 107, BabyDinoBook = 108, DevelopmentGuide = 109)

// One group of flows, shown in order.
struct FlowGroups {
    std::string GroupId;
    std::vector<std::string> FlowIds;
    // Skipped along with this group when one of its pages is skipped; shared by the group's pages.
    std::shared_ptr<const std::vector<std::string>> GroupsToSkip = std::make_shared<std::vector<std::string>>();
};

class OnBoardingSettings final : public services::remote_configs::ISplitTest {
public:
    static constexpr const char* Key = "OnBoardingSettings";

    std::vector<onboarding::FlowGroups> FlowGroups;

    // Empty when not set.
    const std::string& SplitGroup() const override { return _splitGroup ? *_splitGroup : Empty(); }
    const std::string& SplitName() const override { return _splitName ? *_splitName : Empty(); }
    bool HasSplitGroup() const noexcept { return _splitGroup.has_value(); }
    bool HasSplitName() const noexcept { return _splitName.has_value(); }
    void SetSplitGroup(std::optional<std::string> group) { _splitGroup = std::move(group); }
    void SetSplitName(std::optional<std::string> name) { _splitName = std::move(name); }

private:
    static const std::string& Empty();
    std::optional<std::string> _splitGroup;
    std::optional<std::string> _splitName;
};

// One page slot of a group: the condition that gates it and the view it shows.
struct OnBoardingFlow {
    std::string Id;
    std::string ConditionId;
    std::string ViewId;
};

struct OnBoardingFlowSettings {
    static constexpr const char* Key = "OnBoardingFlowSettings";
    std::vector<std::shared_ptr<const OnBoardingFlow>> Flows;
};

// The read side of one page view.
class IOnBoardingViewSettings {
public:
    virtual ~IOnBoardingViewSettings() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::string& PrefabId() const = 0;
    virtual onboarding::PageType PageType() const = 0;
    virtual const std::map<std::string, std::string>& TextLocalizationKeys() const = 0;
    virtual bool ProgressBarDisabled() const = 0;
    virtual void SetProgressBarDisabled(bool disabled) = 0;
    // The page's settings object; null when not configured.
    virtual const nlohmann::json& Data() const = 0;
};

// A page drawn by the app from a view asset.
class OnBoardingEngineViewSettings final : public IOnBoardingViewSettings {
public:
    OnBoardingEngineViewSettings() = default;
    OnBoardingEngineViewSettings(std::string id, std::string prefabId, onboarding::PageType pageType,
                                 std::map<std::string, std::string> texts, nlohmann::json data)
        : _id(std::move(id)),
          _prefabId(std::move(prefabId)),
          _pageType(pageType),
          _texts(std::move(texts)),
          _data(std::move(data)) {}

    const std::string& Id() const override { return _id; }
    const std::string& PrefabId() const override { return _prefabId; }
    onboarding::PageType PageType() const override { return _pageType; }
    const std::map<std::string, std::string>& TextLocalizationKeys() const override { return _texts; }
    bool ProgressBarDisabled() const override { return _progressBarDisabled; }
    void SetProgressBarDisabled(bool disabled) override { _progressBarDisabled = disabled; }
    const nlohmann::json& Data() const override { return _data; }

    // Throws foundation::EnsureValidPropertiesException or std::runtime_error.
    friend void from_json(const nlohmann::json& json, OnBoardingEngineViewSettings& view);

private:
    std::string _id;
    std::string _prefabId;
    onboarding::PageType _pageType = onboarding::PageType::None;
    std::map<std::string, std::string> _texts;
    bool _progressBarDisabled = false;
    nlohmann::json _data;
};

class OnBoardingViewsSettings final {
public:
    static constexpr const char* Key = "OnBoardingViewsSettings";

    std::vector<std::shared_ptr<OnBoardingEngineViewSettings>> Engine;

    // The configured views in order; filled on the first read while empty, the same list after.
    const std::vector<std::shared_ptr<IOnBoardingViewSettings>>& Settings();
    // The first view with this id, or null.
    std::shared_ptr<IOnBoardingViewSettings> Find(const std::string& id);

private:
    std::vector<std::shared_ptr<IOnBoardingViewSettings>> _settings;
};

// The display conditions the flows refer to by id.
struct OnBoardingConditionSettings {
    static constexpr const char* Key = "OnBoardingConditionSettings";
    std::vector<std::shared_ptr<const core::conditions::Condition>> Conditions;
    // The first condition with this id, or null.
    std::shared_ptr<const core::conditions::Condition> Find(const std::string& id) const;
};

// Throw foundation::EnsureValidPropertiesException for an undeclared name and std::runtime_error
// for a required value that is missing or null.
void from_json(const nlohmann::json& json, OnBoardingSettings& settings);
void from_json(const nlohmann::json& json, OnBoardingFlowSettings& settings);
void from_json(const nlohmann::json& json, OnBoardingViewsSettings& settings);
void from_json(const nlohmann::ordered_json& json, OnBoardingSettings& settings);
void from_json(const nlohmann::ordered_json& json, OnBoardingFlowSettings& settings);
void from_json(const nlohmann::ordered_json& json, OnBoardingViewsSettings& settings);
// Throws the condition reader's errors.
void from_json(const nlohmann::ordered_json& json, OnBoardingConditionSettings& settings);

// --- The settings each page reads from its view's "Data". An absent optional flag counts as false.

struct PageSettings {
    PageSettings() = default;
    PageSettings(bool isSkipAvailable, bool isBackAvailable, bool isProgressBarAvailable)
        : IsSkipAvailable(isSkipAvailable),
          IsBackAvailable(isBackAvailable),
          IsProgressBarAvailable(isProgressBarAvailable) {}
    virtual ~PageSettings() = default;

    std::optional<bool> IsSkipAvailable;
    std::optional<bool> IsBackAvailable;
    std::optional<bool> IsAnswerRequired;
    bool IsProgressBarAvailable = false;

    bool SkipAvailable() const { return IsSkipAvailable.value_or(false); }
    bool BackAvailable() const { return IsBackAvailable.value_or(false); }
    bool AnswerRequired() const { return IsAnswerRequired.value_or(false); }
};

struct AutoCompletePageSettings : PageSettings {
    std::optional<bool> AutoCompleteOnAnswered;
    // Seconds.
    std::optional<float> AutoCompleteDelay;
};

struct GreetingsPageSettings : PageSettings {
    GreetingsPageSettings(bool isSkipAvailable, bool isBackAvailable, bool isProgressBarAvailable, bool isAuthEnabled)
        : PageSettings(isSkipAvailable, isBackAvailable, isProgressBarAvailable), IsAuthEnabled(isAuthEnabled) {}
    bool IsAuthEnabled = false;
};

struct PermissionPageSettings : PageSettings {
    PermissionPageSettings(bool isSkipAvailable, bool isBackAvailable, bool isProgressBarAvailable,
                           bool isAllowSkipPermission)
        : PageSettings(isSkipAvailable, isBackAvailable, isProgressBarAvailable),
          IsAllowSkipPermission(isAllowSkipPermission) {}
    bool IsAllowSkipPermission = false;
};

struct PersonalLoadingPageSettings : PageSettings {
    PersonalLoadingPageSettings(bool isSkipAvailable, bool isBackAvailable, bool isProgressBarAvailable, float duration,
                                float speed, float completeDelay, float startDelay)
        : PageSettings(isSkipAvailable, isBackAvailable, isProgressBarAvailable),
          Duration(duration),
          Speed(speed),
          CompleteDelay(completeDelay),
          StartDelay(startDelay) {}
    float Duration = 0;
    float Speed = 0;
    float CompleteDelay = 0;
    float StartDelay = 0;
};

struct LoadingLineSettings {
    int32_t LineIndex = 0;
    std::string QuestionKey;
    int32_t PercentageStop = 0;
    bool RequiredToSave = false;
};

struct PersonalLoadingWithQuestionPageSettings : PersonalLoadingPageSettings {
    PersonalLoadingWithQuestionPageSettings(bool isSkipAvailable, bool isBackAvailable, bool isProgressBarAvailable,
                                            float duration, float speed, float completeDelay, float startDelay,
                                            float finalScreenTime,
                                            std::vector<onboarding::LoadingLineSettings> loadingLineSettings)
        : PersonalLoadingPageSettings(isSkipAvailable, isBackAvailable, isProgressBarAvailable, duration, speed,
                                      completeDelay, startDelay),
          FinalScreenTime(finalScreenTime),
          LoadingLineSettings(std::move(loadingLineSettings)) {}
    float FinalScreenTime = 0;
    std::vector<onboarding::LoadingLineSettings> LoadingLineSettings;
};

struct PinnedBottomChoicePageSettings : PageSettings {
    std::string PinnedBottomChoice;
};

// Reads a page's "Data" as its settings record: names in any letter case, missing ones left empty,
// unknown ones ignored. Throws the JSON reader's error for a value of the wrong shape.
template <class T>
T ReadPageSettings(const nlohmann::json& data);

template <>
PageSettings ReadPageSettings<PageSettings>(const nlohmann::json& data);
template <>
AutoCompletePageSettings ReadPageSettings<AutoCompletePageSettings>(const nlohmann::json& data);
template <>
GreetingsPageSettings ReadPageSettings<GreetingsPageSettings>(const nlohmann::json& data);
template <>
PermissionPageSettings ReadPageSettings<PermissionPageSettings>(const nlohmann::json& data);
template <>
PersonalLoadingPageSettings ReadPageSettings<PersonalLoadingPageSettings>(const nlohmann::json& data);
template <>
PersonalLoadingWithQuestionPageSettings ReadPageSettings<PersonalLoadingWithQuestionPageSettings>(
    const nlohmann::json& data);
template <>
PinnedBottomChoicePageSettings ReadPageSettings<PinnedBottomChoicePageSettings>(const nlohmann::json& data);

}  // namespace screens::onboarding
