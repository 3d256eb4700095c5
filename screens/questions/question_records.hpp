#pragma once
// The records of a question flow, as remote settings give them: a survey's flows, each flow's
// questions in order, and each question's type, view asset and settings. The settings record's kind
// is chosen by the marker properties present (QuestionSettingsReader). Records are read once and
// then shared; only a coordinator writes a question's progress into its settings before showing it.

#include "core/conditions/condition.hpp"
#include "engine/data/enum_table.hpp"
#include "services/remote_configs/config_source.hpp"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace screens::questions {

PELLO_ENUM(QuestionType, int32_t, None = 0, Default = 1, RedirectUrl = 2, ReviewGate = 3, TrustPilot = 4, Name = 5,
           Age = 6, AgeSpecific = 7, FakeLoading = 8, OpenScreen = 9, LearningPlanIntro = 10, Transition = 11,
           TraceLetters = 12, LearnFoodNames = 13, FindColors = 14, LearnNumbers = 15, TraceNumbers = 16,
           StartLearningPlan = 17, Greeting = 18, PracticeSpeech = 19, SpeechRecognitionPermission = 20, SayHello = 21,
           CountDown = 22, PracticeSpeechWithListening = 23, SpeechOutro = 24, SpeechIntroduction = 25,
           DelayedRedirectUrl = 26, LearningProfile = 27, DayOneGame = 28, DayTwoGame = 29, DayThreeGame = 30,
           DayFourGame = 31, DayFiveGame = 32, DailyPractice = 33, BuiltOnScience = 34, CreateForecast = 35,
           SevenDays = 36, OneMonth = 37, ThreeMonths = 38, GeneralQuestion = 39, SpeechVideoListening = 40,
           SpeechSoundListening = 41, ChildAvailability = 42, TransitionToGameSelection = 43, GreatJob = 44,
           LearningPlanSelection = 45, Loading = 46, SkillBars = 47)

// The base of every question's settings. Progress and ProgressCount are never read from JSON: the
// coordinator sets them before the question starts.
struct QuestionSettings {
    QuestionSettings() = default;
    // Clamps progress and count to at least 0.
    QuestionSettings(std::map<std::string, std::string> localizationKeys, std::optional<bool> isBackAvailable,
                     std::optional<bool> isProgressBarAvailable, int progress, int progressCount);
    virtual ~QuestionSettings() = default;

    // Text id in the view to localization key.
    std::map<std::string, std::string> LocalizationKeys;
    std::optional<bool> IsBackAvailable;
    std::optional<bool> IsProgressBarAvailable;
    int Progress = 0;
    int ProgressCount = 0;
};

struct RedirectQuestionSettings final : QuestionSettings {
    std::string RedirectUrl;
    float RedirectActionDelayTime = 0;
};

struct QuestionWithInformationPopupSettings final : QuestionSettings {
    std::optional<std::string> StartQuestionPopupLocalizationKey;
    std::optional<std::string> EndQuestionPopupLocalizationKey;
};

struct LearningPlanQuestionSettings final : QuestionSettings {
    float ProgressBarFillTime = 0;
    int ProgressBarFillIndex = 0;
    std::vector<std::string> LearningPointsLocalizationKeys;
    std::string LearningPlanImagePath;
    float ContinueButtonAppearDelay = 0;
};

struct VideoQuestionSettings final : QuestionSettings {
    int ActiveVideoNumber = 0;
};

struct SkillBarsSettings final : QuestionSettings {
    int SkillLevel = 0;
    std::optional<bool> ShowLoadingOnComplete;
};

struct SingleSelectQuestionSettings final : QuestionSettings {
    bool CompleteOnAnswerSelected = false;
};

struct QuestionViewSettings {
    QuestionViewSettings() = default;
    QuestionViewSettings(std::string prefabId, QuestionType type, std::shared_ptr<QuestionSettings> settings)
        : PrefabId(std::move(prefabId)), QuestionType(type), Settings(std::move(settings)) {}

    std::string PrefabId;
    questions::QuestionType QuestionType = questions::QuestionType::Default;
    // Absent when the settings give none.
    std::shared_ptr<QuestionSettings> Settings;
};

struct Question {
    Question() = default;
    // Throws std::invalid_argument "id" for a null id.
    Question(const char* id, std::shared_ptr<core::conditions::Condition> condition, QuestionViewSettings viewSettings,
             std::optional<std::string> pageTopic);

    std::string Id;
    // Absent: always shown.
    std::shared_ptr<core::conditions::Condition> Condition;
    std::optional<std::string> PageTopic;
    QuestionViewSettings ViewSettings;
};

struct QuestionsFlow {
    std::optional<std::string> Id;
    int ProgressCount = 0;
    std::vector<std::shared_ptr<Question>> Questions;
    // Absent: the flow always applies.
    std::shared_ptr<core::conditions::Condition> Condition;
};

// The record under "QuestionInAppSurveySettings".
struct QuestionSurveySettings {
    static constexpr std::string_view Key = "QuestionInAppSurveySettings";
    std::vector<std::shared_ptr<QuestionsFlow>> QuestionsFlows;

    // The first flow of that id, or null.
    std::shared_ptr<const QuestionsFlow> FindFlow(const std::string& id) const;
};

void from_json(const nlohmann::json& json, QuestionSettings& settings);
void from_json(const nlohmann::json& json, QuestionViewSettings& view);
void from_json(const nlohmann::json& json, Question& question);
void from_json(const nlohmann::json& json, QuestionsFlow& flow);
void from_json(const nlohmann::json& json, QuestionSurveySettings& settings);

// Reads the records. An undeclared property name anywhere (letter case counts) refuses the record
// with foundation::EnsureValidPropertiesException; a missing required property is a
// std::runtime_error naming it.
class QuestionSettingsReader final {
public:
    static constexpr const char* ConflictMessage = "QuestionSettings cannot have conflicting settings.";

    // The settings record of the kind its markers choose; null for JSON null. Throws
    // std::runtime_error with ConflictMessage when more than one of the redirect, information
    // popup, learning plan, video and single-select markers is present.
    static std::shared_ptr<QuestionSettings> ReadSettings(const nlohmann::json& json);
    static QuestionViewSettings ReadViewSettings(const nlohmann::json& json);
    static std::shared_ptr<Question> ReadQuestion(const nlohmann::json& json);
    static std::shared_ptr<QuestionsFlow> ReadFlow(const nlohmann::json& json);
    static QuestionSurveySettings ReadSurveySettings(const nlohmann::json& json);
    // "QuestionInAppSurveySettings" is a QuestionSurveySettings.
    static const services::remote_configs::ConfigType& SurveySettingsType();
    // A list of flows (the sign-in success screen keeps its own).
    static const services::remote_configs::ConfigType& FlowsType();
};

}  // namespace screens::questions
