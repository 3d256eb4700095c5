#pragma once
// The pages that turn the parent's learning goals into a plan: milestone questions, the skill level
// of each goal, the plan summaries and the daily learning time. Skill levels and milestone values go
// to the milestones system of the current child profile at once.
//
// Goals without a skill area (JustExploring) have no skill-level slide; a skipped age or time
// question shows the views' neutral texts.

#include "core/milestones/milestones_system.hpp"
#include "engine/tasks/cancellation.hpp"
#include "screens/onboarding/choice_page_controllers.hpp"
#include "screens/onboarding/learning_expectations_data.hpp"
#include "screens/onboarding/page_services.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace core::profiles {
class UserData;
}

namespace screens::onboarding {

class CharacterSelectionModel;

// The parent's learning goals as stored by the learning-goals page.
class LearningExpectationGoalsModel final {
public:
    // Throws std::invalid_argument naming "storage".
    LearningExpectationGoalsModel(std::shared_ptr<core::onboarding::OnBoardingStorage> storage,
                                  std::shared_ptr<IOnboardingContent> content);

    static const std::vector<LearningExpectation>& DefaultLearningExpectations();

    // The stored goals in stored order, repeats kept; names in any letter case, others dropped.
    std::vector<LearningExpectation> GetLearningExpectationsFromStorage() const;
    // The stored goals, or the defaults when none are stored.
    std::vector<LearningExpectation> GetLearningExpectations() const;
    std::vector<LearningExpectation> GetLearningExpectationsWithoutDefaults() const {
        return GetLearningExpectationsFromStorage();
    }
    // Loads the goals' localization table on first use. Throws std::invalid_argument for a goal the
    // table lacks, std::logic_error without content.
    const std::string& GetLearningExpectationsLocalizationKey(LearningExpectation goal);
    void Dispose();

private:
    std::shared_ptr<core::onboarding::OnBoardingStorage> _storage;
    std::shared_ptr<IOnboardingContent> _content;
    std::shared_ptr<const OnBoardingLearningExpectationsLocalizationStorage> _localization;
};

// The skill area a goal rates; none for goals outside the table (JustExploring, None).
std::optional<core::milestones::MilestoneType> MilestoneTypeOf(LearningExpectation goal);

class MilestoneSkillLevelModel final {
public:
    // Throws std::invalid_argument naming a missing service; the skill-level table is loaded now.
    MilestoneSkillLevelModel(std::shared_ptr<LearningExpectationGoalsModel> goals,
                             std::shared_ptr<core::milestones::IMilestonesSystem> milestones,
                             std::shared_ptr<core::profiles::IProfilesManager> profiles,
                             std::shared_ptr<core::onboarding::OnBoardingStorage> storage,
                             std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters,
                             std::shared_ptr<IOnboardingContent> content);

    // The goals that have a skill area, in order; the defaults when none has one.
    std::vector<LearningExpectation> GetChoosedLearningExpectationTypes() const;
    // -1 when the current profile has no value for the area.
    float GetMilestoneLevel(core::milestones::MilestoneType type);
    // Values below the milestones system's start value are stored as the start value.
    void SetMilestoneLevel(core::milestones::MilestoneType type, float value);
    core::formatting::FormatParameters GetFormatters();
    // The table's record of each goal of GetChoosedLearningExpectationTypes, in order.
    std::vector<LearningExpectationData> GetLearningExpectationsData();
    const LearningExpectationData& GetLearningExpectationData(LearningExpectation goal);
    // The header without the name while no name is stored.
    const std::string& GetHeaderTextKey(const LearningExpectationData& data) const;
    // Releases the table and the goals' localization; a later use loads them again.
    void Dispose();

private:
    const MilestoneLearningExpectationData& Data();

    std::shared_ptr<LearningExpectationGoalsModel> _goals;
    std::shared_ptr<core::milestones::IMilestonesSystem> _milestones;
    std::shared_ptr<core::profiles::IProfilesManager> _profiles;
    std::shared_ptr<core::onboarding::OnBoardingStorage> _storage;
    std::shared_ptr<core::formatting::IFormatParametersProvider> _formatParameters;
    std::shared_ptr<IOnboardingContent> _content;
    std::shared_ptr<const MilestoneLearningExpectationData> _data;
};

class LearningPlaySummaryModel final {
public:
    // Throws std::invalid_argument naming a missing service. Reads the current profile now.
    LearningPlaySummaryModel(std::shared_ptr<LearningExpectationGoalsModel> goals,
                             std::shared_ptr<core::onboarding::OnBoardingStorage> storage,
                             std::shared_ptr<core::profiles::IProfilesManager> profiles);

    // "None" without a profile.
    std::string Name() const;
    // Years; 0 without a profile, -1 when the age is not known.
    int32_t Age() const;
    // The yes/no answer, or a list whose first answer is "Yes"; false when absent.
    bool HasAdhd() const;
    bool IsHomeschooled() const;
    std::vector<LearningExpectation> GetLearningExpectationsWithoutDefaults() const;

private:
    std::shared_ptr<LearningExpectationGoalsModel> _goals;
    std::shared_ptr<core::onboarding::OnBoardingStorage> _storage;
    engine::Ref<core::profiles::UserData> _userData;
};

// Milestone questions, with one or several answers: completing stores the largest milestone value
// of the chosen answers for the view's skill area.
class MilestonesChoicesController final : public MultipleChoicesController<IMilestonesChoicesPageView> {
public:
    // Throws std::invalid_argument naming a missing service.
    MilestonesChoicesController(IMilestonesChoicesPageView* view, std::shared_ptr<IMultipleChoicesModel> model,
                                std::shared_ptr<core::profiles::IProfilesManager> profiles,
                                std::shared_ptr<core::milestones::IMilestonesSystem> milestones);

    // The answer store key of a milestone page: "MilestoneType_" and the area's name.
    static std::string SaveKeyOf(core::milestones::MilestoneType type);

    void Complete() override;
    AnalyticsMap GetInteractionData() override;

private:
    std::optional<int32_t> LargestValue();

    std::shared_ptr<core::profiles::IProfilesManager> _profiles;
    std::shared_ptr<core::milestones::IMilestonesSystem> _milestones;
};

// One slide per goal with a skill-level slider; Continue and Back step through the goals, Back on
// the first leaves the page and Continue on the last completes it.
class MilestonesSkillLevelAdapter final : public PageController<IMilestoneChooseSkillLevelPageView> {
public:
    // Taps closer together than this are dropped.
    static constexpr float InvokeBlockSeconds = 0.25f;

    // Throws std::invalid_argument naming "model".
    MilestonesSkillLevelAdapter(IMilestoneChooseSkillLevelPageView* view,
                                std::shared_ptr<MilestoneSkillLevelModel> model);
    ~MilestonesSkillLevelAdapter() override;

    void Initialize(bool canBeRevoked, const PageArguments& arguments) override;
    void Complete() override;
    AnalyticsMap GetInteractionData() override;

    static core::milestones::MilestoneType ConvertLearningExpectationToMilestoneType(LearningExpectation goal);

protected:
    void InitializeView() override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;

private:
    void ShowLearningExpectation();
    void NextAction();
    void PreviousAction();
    void InvokeCurrentAction();
    void BlockInvokeActions();

    std::shared_ptr<MilestoneSkillLevelModel> _model;
    std::vector<LearningExpectation> _learningExpectations;
    std::vector<std::function<void()>> _onCompleteActions;
    int32_t _currentActionIndex = 0;
    LearningExpectation _currentLearningExpectation = LearningExpectation::None;
    CloudType _previousCloudType = CloudType::None;
    bool _canInvokeActions = true;
    engine::CancellationSource _lifetime;
    std::optional<engine::ListenerId> _continue, _back;
};

class LearningPlanSummaryController final : public PageController<ILearningPlanPageView> {
public:
    // Throws std::invalid_argument naming "model".
    LearningPlanSummaryController(ILearningPlanPageView* view, std::shared_ptr<CharacterSelectionModel> model);

protected:
    void InitializeView() override;

private:
    std::shared_ptr<CharacterSelectionModel> _model;
};

class LearningPlanSummaryWithBlocksController final : public PageController<ILearningPlanSummaryWithBlocksPageView> {
public:
    // Throws std::invalid_argument naming "model".
    LearningPlanSummaryWithBlocksController(ILearningPlanSummaryWithBlocksPageView* view,
                                            std::shared_ptr<LearningPlaySummaryModel> model);
    void Initialize(bool canBeRevoked, const PageArguments& arguments) override;
    AnalyticsMap GetInteractionData() override;

private:
    std::shared_ptr<LearningPlaySummaryModel> _model;
};

class LearningTimeSetPageController final : public PageController<ILearningTimeSetPageView> {
public:
    // Throws std::invalid_argument naming "model".
    LearningTimeSetPageController(ILearningTimeSetPageView* view, std::shared_ptr<IMultipleChoicesModel> model);

    // Minutes of the stored choice; none when nothing fitting is stored (the question was skipped).
    std::optional<std::string> GetSelectedTime() const;

protected:
    void InitializeView() override;

private:
    std::shared_ptr<IMultipleChoicesModel> _model;
};

}  // namespace screens::onboarding
