#pragma once
// What the app learned about the child and what it forecasts: the learning profile sums up the
// child's name, age band and web-quiz answers block by block; the skill bars show three forecasts
// for a time horizon, chosen by the web flow, the age band and the daily practice time. Two small
// models turn the account's web-onboarding metadata and the saved answers into display values
// and text keys.

#include "core/profiles/children_data_provider.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "screens/questions/question_controller.hpp"
#include "services/localization/localization_system.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine
namespace ui::buttons {
class EffectExecutor;
}
namespace ui::core {
class IUIContext;
}
namespace ui::tools {
class LocalizedText;
class ScalableTextCloud;
}  // namespace ui::tools
namespace screens::onboarding {
class TiboView;
}

namespace screens::questions {

class LoadingModuleView;

// The account's web-onboarding metadata as the questions show it; read at the moment of use.
class LearningProfileModel {
public:
    static constexpr int UnknownAge = -1;
    static constexpr std::string_view YourKidKey = "your_kid";

    // Any may be null: the values then read empty (the age unknown).
    LearningProfileModel(std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> metaData,
                         std::shared_ptr<core::profiles::IChildrenDataProvider> childrenData,
                         std::shared_ptr<services::localization::ILocalizationSystem> localization);
    virtual ~LearningProfileModel() = default;

    std::string FlowId() const;
    // A default child name (or the "your kid" text itself) reads as the localized "your kid".
    std::string KidName() const;
    // UnknownAge until the metadata gives one.
    int KidAge() const;
    virtual std::string KidAgeLabel() const { return std::to_string(KidAge()); }
    std::vector<core::web_onboarding::QuizAnswerData> QuizAnswers() const;

private:
    std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> _metaData;
    std::shared_ptr<core::profiles::IChildrenDataProvider> _childrenData;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
};

// The metadata's child age, LearningProfileModel::UnknownAge when it has none.
int KidAgeOf(const core::web_onboarding::IUserMetaDataProvider* metaData);

// Ages as lists to a label, the first list holding the age wins.
using AgeLabels = std::vector<std::pair<std::vector<int>, std::string>>;
// The label of the first entry holding `age`; none for an age in no entry.
std::optional<std::string> LabelOfAge(const AgeLabels& labels, int age);

// The profile's age as a band: "0-2", "3-4" (an unknown age too) or "5-6".
class RangedAgeLearningProfileModel final : public LearningProfileModel {
public:
    using LearningProfileModel::LearningProfileModel;
    static const AgeLabels& AgeMap();
    std::string KidAgeLabel() const override;
};

class ISkillBarsModel {
public:
    virtual ~ISkillBarsModel() = default;
    // One text key for each of the three bars at `level` (0 to 2). Throws std::out_of_range for
    // another level.
    virtual std::vector<std::string> GetSkillLocalizationKeys(int level) const = 0;
};

// Keys "forecast_<flow>_<age band>_<practice>_min_day_<horizon>_bar_<n>", the practice time being
// the saved answer of the daily-practice question.
class SkillBarsModel : public ISkillBarsModel {
public:
    static constexpr std::string_view DailyPracticeKey = "DailyPractice";
    static const AgeLabels& AgeMap();
    static const std::vector<std::string>& LevelMap();

    explicit SkillBarsModel(std::shared_ptr<LearningProfileModel> profile);
    std::vector<std::string> GetSkillLocalizationKeys(int level) const override;

protected:
    virtual std::string ConvertFlowId() const;
    virtual std::string ConvertPracticeTime() const;
    const LearningProfileModel& Profile() const { return *_profile; }

private:
    std::shared_ptr<LearningProfileModel> _profile;
};

// A fixed practice time, and the flow the plan-selection answer names ("speech" or "general").
class SkillBarsFixedPracticeTimeModel final : public SkillBarsModel {
public:
    SkillBarsFixedPracticeTimeModel(std::shared_ptr<LearningProfileModel> profile, std::string fixedPracticeTime,
                                    std::string questionId);

protected:
    std::string ConvertFlowId() const override;
    std::string ConvertPracticeTime() const override;

private:
    std::string _fixedPracticeTime;
    std::string _questionId;
};

// A block of the profile: its header and one field per answer of the quiz question it shows.
struct TextBlockData {
    static void Fields(engine::FieldTable<TextBlockData>& t);
    std::string Key;  // the ViewName of the quiz answer shown
    engine::Handle<engine::UiText> TextHeader;
    // Each may hold a second text of its own, the separator after it.
    std::vector<engine::Handle<ui::tools::LocalizedText>> TextFields;
};

struct TextBlocksData {
    static void Fields(engine::FieldTable<TextBlocksData>& t);
    std::string FlowId;
    std::vector<TextBlockData> TextBlocks;
};

class LearningProfilePlanQuestionView final : public QuestionView {
public:
    static constexpr float CloudDelay = 0.3f;
    static constexpr float PersonalizedCloudSeconds = 1.5f;
    static constexpr float PlainCloudSeconds = 2;
    static void Fields(engine::FieldTable<LearningProfilePlanQuestionView>& t);

    engine::Handle<engine::UiText> _nameText;
    engine::Handle<engine::UiText> _ageText;
    std::vector<TextBlocksData> _profileTextBlocksData;
    engine::Handle<ui::tools::ScalableTextCloud> _personalizedScalableTextCloud;
    engine::Handle<ui::tools::ScalableTextCloud> _scalableTextCloud;
    engine::Handle<onboarding::TiboView> _tiboView;
    engine::Handle<engine::UiImage> _faderImage;
    engine::Handle<engine::Button> _nextButton;

    // Throws std::logic_error "Text blocks data not found for flowId: <id>" for a flow without blocks,
    // std::out_of_range for a block with more answers than fields.
    void Initialize(const std::string& flowId, const std::vector<core::web_onboarding::QuizAnswerData>& answers,
                    const std::string& name, const std::string& ageLabel);
    void ShowNextButton();
    virtual void ShowTiboHideAnimation();
    // Fades to opaque, then calls `completed`; calls it at once without a fader.
    void FadeIn(float seconds, std::function<void()> completed);

private:
    engine::Task<> RevealAsync();
};

class LearningProfileQuestionController final
    : public QuestionController<LearningProfilePlanQuestionView, QuestionSettings>,
      public IQuestionAnalyticsContainer {
public:
    static constexpr float FadeSeconds = 0.6f;
    LearningProfileQuestionController(LearningProfilePlanQuestionView* view,
                                      std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                      std::shared_ptr<LearningProfileModel> model);
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
    const Parameters& ShownAnalytics() const override { return _shown; }
    const Parameters& CompletedAnalytics() const override { return _completed; }

protected:
    // Tibo hides and the page fades before it asks to complete; the answer is not recorded.
    void OnAnswerSelected(AnswerSelector& selector) override;

private:
    std::shared_ptr<LearningProfileModel> _model;
    Parameters _shown = Parameters::object();
    Parameters _completed = Parameters::object();
};

// One forecast bar: the object of its level shown, its text, and its two show effects.
class SkillBar final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SkillBar>& t);
    std::vector<engine::Handle<engine::SceneObject>> _skillLevels;
    engine::Handle<engine::UiText> _skillText;
    engine::Handle<ui::buttons::EffectExecutor> _showBarEffect;
    engine::Handle<ui::buttons::EffectExecutor> _showSkillTextEffect;

    // Throws std::out_of_range for a level it has no object for.
    void Initialize(const std::string& text, int level);
    // The bar's effect, then the text's.
    engine::Task<> ExecuteEffects();
};

class SkillBarsQuestionView final : public QuestionView {
public:
    static constexpr size_t MaxBars = 3;
    static void Fields(engine::FieldTable<SkillBarsQuestionView>& t);
    std::vector<engine::Handle<SkillBar>> _skillBars;
    engine::Handle<LoadingModuleView> _loadingModuleView;
    engine::Handle<engine::SceneObject> _visual;

    // Bar i gets text i, then every bar plays its effects. Throws std::out_of_range for more bars
    // than three or than texts.
    void Initialize(const std::vector<std::string>& texts, int level);
    void HideVisual();
    engine::Task<> ShowLoadingAsync();
};

class SkillBarsQuestionController final : public QuestionController<SkillBarsQuestionView, SkillBarsSettings> {
public:
    SkillBarsQuestionController(SkillBarsQuestionView* view,
                                std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                std::shared_ptr<ISkillBarsModel> model, ui::core::IUIContext* uiContext,
                                std::string from,
                                std::shared_ptr<services::localization::ILocalizationSystem> localization);
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
    // With ShowLoadingOnComplete the bars give way to the loading over the reopened window first.
    void Complete() override;

private:
    engine::Task<> CompleteAsync(bool showLoading);
    void CompleteNow() { QuestionController::Complete(); }

    std::shared_ptr<ISkillBarsModel> _model;
    ui::core::IUIContext* _uiContext;
    std::string _from;
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
};

// Shows the current window of `context` again, with screen data carrying `from`: the flow's screens
// complete and the window opens anew, under `staying`, the question's view that stays up over it
// for its closing moments (over what the window shows with it too, as the parents' zone's tab
// bar). The window is not reopened without a context or a window.
void ReopenCurrentWindow(ui::core::IUIContext* context, const std::string& from, ui::core::BaseScreenView& staying);

void RegisterLearningProfileTypes(engine::TypeRegistry& registry);

}  // namespace screens::questions
