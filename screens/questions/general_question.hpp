#pragma once
// The general question: a page of a learning block chosen by the child's age, with its video,
// page dots and answers. Its answer can end the flow with a short loading and confetti over the
// window the parent returns to.

#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "screens/questions/question_controller.hpp"

#include <map>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine
namespace ui::core {
class IUIContext;
}
namespace ui::tools {
class ScrollIndicator;
class VideoControllerBase;
}  // namespace ui::tools

namespace screens::questions {

struct ChildAgeBasedView {
    static void Fields(engine::FieldTable<ChildAgeBasedView>& t);
    std::vector<int> Ages;
    std::vector<engine::Handle<engine::SceneObject>> Views;
};

class GeneralQuestionView final : public QuestionView {
public:
    static constexpr float IndicatorAnimationSpeed = 0.3f;
    static void Fields(engine::FieldTable<GeneralQuestionView>& t);
    std::vector<ChildAgeBasedView> _ageBasedViews;
    std::vector<engine::Handle<ui::tools::ScrollIndicator>> _indicators;
    engine::Handle<engine::SceneObject> _mainContent;
    engine::Handle<engine::SceneObject> _loadingSpinner;
    engine::Handle<engine::ParticleSystem> _confettiParticles;

    // The page `viewNumber` of the views made for `childAge` becomes the one shown.
    void Initialize(int childAge, int viewNumber);
    void Show() override;
    void Hide() override;
    void HideMainContent();
    void ShowLoadingSpinner();
    void HideLoadingSpinner();
    void PlayConfettiParticles();
    engine::SceneObject* ActiveView() const { return _activeView.TryGet(); }

private:
    engine::Task<> ShowAsync();
    int _viewNumber = 0;
    engine::Handle<engine::SceneObject> _activeView;
    engine::Handle<ui::tools::VideoControllerBase> _videoController;
};

class GeneralQuestionController final : public QuestionController<GeneralQuestionView, SkillBarsSettings>,
                                        public IQuestionAnalyticsContainer {
public:
    static constexpr float SpinnerSeconds = 2;
    static constexpr float ConfettiSeconds = 4;
    // The block's page names by child age, indexed by SkillLevel.
    static const std::vector<std::pair<std::vector<int>, std::vector<std::string>>>& BlockNames();

    GeneralQuestionController(GeneralQuestionView* view,
                              std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                              std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> metaData,
                              ui::core::IUIContext* uiContext, std::string from);
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
    // Only stops listening: the view stays on screen after the answer.
    void Complete() override { UnSubscribeEvents(); }
    const Parameters& ShownAnalytics() const override { return _shown; }
    const Parameters& CompletedAnalytics() const override { return _completed; }

protected:
    void OnAnswerSelected(AnswerSelector& selector) override;

private:
    engine::Task<> CompletionSequenceAsync(engine::Handle<GeneralQuestionView> view);

    std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> _metaData;
    ui::core::IUIContext* _uiContext;
    std::string _from;
    Parameters _shown = Parameters::object();
    Parameters _completed = Parameters::object();
};

void RegisterGeneralQuestionTypes(engine::TypeRegistry& registry);

}  // namespace screens::questions
