#pragma once
// The learning plan shown to the parent: an introduction of sentences one after another, plan
// pages that fill one segment of a progress bar while listing what the child will learn in one
// skill area, day pages with the game of a plan day chosen by the web flow and the child's age,
// and a start page that closes the flow with a short celebration over the reopened window.

#include "engine/tasks/cancellation.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "screens/questions/learning_profile_questions.hpp"
#include "screens/questions/question_controller.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class RectTransform;
class SceneObject;
class Slider;
class UiImage;
class UiText;
}  // namespace engine

namespace screens::questions {

class LearningPlanIntroQuestionView : public QuestionView {
public:
    static constexpr float TextFadeSeconds = 0.4f;
    static void Fields(engine::FieldTable<LearningPlanIntroQuestionView>& t);
    std::vector<engine::Handle<engine::UiText>> _texts;
    engine::Handle<onboarding::TiboView> _tiboView;
    engine::Handle<engine::UiImage> _faderImage;

    size_t TextsCount() const { return _texts.size(); }
    // The text at `index` fades in and every other out; nothing for an index past the texts.
    void ShowText(size_t index);
    void ShowContinueButton();
    virtual void ShowTiboHideAnimation();
    void FadeIn(float seconds);
};

class LearningPlanIntroController final : public QuestionController<LearningPlanIntroQuestionView, QuestionSettings> {
public:
    static constexpr float TextSeconds = 3;
    static constexpr float FadeSeconds = 1.5f;
    using QuestionController::QuestionController;
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;

protected:
    // Tibo hides and the page fades out before the answer is recorded.
    void OnAnswerSelected(AnswerSelector& selector) override;

private:
    engine::Task<> LearningPlanIntroSequenceAsync();
};

struct LearningPlanPoint {
    static void Fields(engine::FieldTable<LearningPlanPoint>& t);
    engine::Handle<engine::SceneObject> Root;
    engine::Handle<ui::tools::LocalizedText> Text;
};

class LearningPlanQuestionView : public QuestionView {
public:
    static constexpr float ImageScaleSeconds = 0.75f;
    static constexpr float ShowFadeSeconds = 1.5f;
    static constexpr float ButtonSeconds = 0.4f;
    static constexpr float SettleSeconds = 0.2f;
    static void Fields(engine::FieldTable<LearningPlanQuestionView>& t);
    std::vector<engine::Handle<engine::Slider>> _progressSliders;
    engine::Handle<engine::UiImage> _image;
    engine::Handle<engine::RectTransform> _learningPlanPointsContainer;
    std::vector<LearningPlanPoint> _learningPlanPoints;
    engine::Handle<engine::UiImage> _fader;

    void Show() override;
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    // The slider at `index` becomes the one filled; those before it are full, the rest empty.
    // Throws std::out_of_range for an index past the sliders.
    void SetProgressFillIndex(int index);
    void SetProgressFill(float amount);
    // The picture of that pack key; nothing without an image.
    void SetImage(const std::string& picture);
    void SetLearningPlanPointTexts(const std::vector<std::string>& keys);
    void PlayButtonAnimation(bool withAnimation);

protected:
    // Rebuilds the container's layout now and once more after `seconds`, when sizes have settled.
    static void RebuildTwice(engine::Handle<engine::RectTransform> container, float seconds);

private:
    engine::Handle<engine::Slider> _currentProgressSlider;
};

struct GameDataHolder {
    static void Fields(engine::FieldTable<GameDataHolder>& t);
    std::string IconPath;
    std::string LocalizationNameKey;
    std::vector<std::string> GamePointsLocalizationKeys;
};

struct AgeGamesDataHolder {
    static void Fields(engine::FieldTable<AgeGamesDataHolder>& t);
    std::vector<int> Ages;
    std::vector<GameDataHolder> GameData;  // by day
};

struct PersonalizedLearningPlanGamesData {
    static void Fields(engine::FieldTable<PersonalizedLearningPlanGamesData>& t);
    std::string FlowId;
    std::vector<AgeGamesDataHolder> AgeGamesData;
};

class PersonalizedLearningPlanQuestionView final : public LearningPlanQuestionView {
public:
    static constexpr float DaysSettleSeconds = 0.1f;
    static void Fields(engine::FieldTable<PersonalizedLearningPlanQuestionView>& t);
    std::vector<PersonalizedLearningPlanGamesData> _personalizedLearningPlanGamesDatas;
    engine::Handle<ui::tools::LocalizedText> _dayTitleLocalizationSetter;
    engine::Handle<ui::tools::LocalizedText> _gameNameLocalizationSetter;
    std::vector<std::string> _daysLocalizationKeys;
    engine::Handle<engine::RectTransform> _daysContainer;

    // The game of day `viewIndex` for that flow and age. Throws std::invalid_argument "No
    // personalized learning plan games data found for flow ID: <id>", "No age games data found for
    // user age: <age> in flow ID: <id>" or "View index is out of range for the available game data.",
    // and std::out_of_range for a day without a title key.
    void Initialize(const std::string& flowId, int userAge, int viewIndex);
};

// A page of the plan: the bar's segment fills over ProgressBarFillTime, then the page fades and
// asks to complete by itself (not skipped); a parent who taps continue first moves on skipped.
template <class TView>
class LearningPlanPageController : public QuestionController<TView, LearningPlanQuestionSettings> {
public:
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float CompleteAfterFade = 0.7f;
    using QuestionController<TView, LearningPlanQuestionSettings>::QuestionController;

protected:
    void RunPage();

private:
    engine::Ref<engine::Tweener> _fill;
};

class LearningPlanQuestionController final : public LearningPlanPageController<LearningPlanQuestionView> {
public:
    using LearningPlanPageController::LearningPlanPageController;
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
};

class LearningPlanPersonalizedController final
    : public LearningPlanPageController<PersonalizedLearningPlanQuestionView> {
public:
    LearningPlanPersonalizedController(PersonalizedLearningPlanQuestionView* view,
                                       std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                       std::shared_ptr<LearningProfileModel> model);
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;

private:
    std::shared_ptr<LearningProfileModel> _model;
};

class LearningPlanStartQuestionView final : public QuestionView {
public:
    static constexpr float HandDelay = 2;
    static constexpr float HandScaleSeconds = 0.4f;
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseCycleSeconds = 0.75f;
    static constexpr int PulseCycles = 2;
    static constexpr float PulseGapSeconds = 2;
    static void Fields(engine::FieldTable<LearningPlanStartQuestionView>& t);
    engine::Handle<engine::SceneObject> _helperHand;
    engine::Handle<engine::SceneObject> _loadingSpinner;
    engine::Handle<engine::ParticleSystem> _confettiParticles;

    void Show() override;
    void Hide() override;
    void HideLoadingSpinner();
    void PlayConfettiParticles();

protected:
    void AnswerClicked(AnswerSelector& selector) override;
    void OnDestroyed() override;

private:
    engine::Task<> StartHelperHandAnimationAsync(engine::CancellationToken token);
    void StopHand();
    std::optional<engine::CancellationSource> _cts;
};

class LearningPlanStartQuestionController final
    : public QuestionController<LearningPlanStartQuestionView, QuestionSettings> {
public:
    static constexpr float SpinnerSeconds = 2;
    static constexpr float ConfettiSeconds = 4;
    LearningPlanStartQuestionController(ui::core::IUIContext* uiContext, LearningPlanStartQuestionView* view,
                                        std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                        std::string from);
    // Only stops listening: the view stays for the celebration.
    void Complete() override { UnSubscribeEvents(); }

protected:
    // Asks to complete at once, the answer not recorded, and celebrates over the reopened window.
    void OnAnswerSelected(AnswerSelector& selector) override;

private:
    engine::Task<> CelebrateAsync(engine::Handle<LearningPlanStartQuestionView> view);
    ui::core::IUIContext* _uiContext;
    std::string _from;
};

void RegisterLearningPlanTypes(engine::TypeRegistry& registry);

template <class TView>
void LearningPlanPageController<TView>::RunPage() {
    auto* view = this->View();
    const auto& settings = this->Settings();
    engine::Handle<LearningPlanPageController> self(this);
    engine::Handle<TView> handle(view);
    if (_fill) _fill->Kill();
    _fill = engine::Tween::To([] { return 0.0f; },
                              [handle](float amount) {
                                  if (auto* live = handle.TryGet()) live->SetProgressFill(amount);
                              },
                              1.0f, settings.ProgressBarFillTime);
    _fill->SetEase(engine::Ease::Linear);
    _fill->SetTarget(engine::Handle<engine::Object>(handle));
    _fill->OnComplete([self, handle] {
        if (auto* live = handle.TryGet()) live->FadeIn(FadeSeconds);
        foundation::CoroutineRunner::Invoke(FadeSeconds + CompleteAfterFade, [self] {
            if (auto* controller = self.TryGet()) {
                controller->SetSkipped(false);
                controller->RequestComplete();
            }
        }).Forget();
    });
    float delay = settings.ContinueButtonAppearDelay;
    if (delay <= 0) {
        view->PlayButtonAnimation(false);
        return;
    }
    foundation::CoroutineRunner::Invoke(delay, [handle] {
        if (auto* live = handle.TryGet()) live->PlayButtonAnimation(true);
    }).Forget();
}

}  // namespace screens::questions
