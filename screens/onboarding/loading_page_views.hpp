#pragma once
// Pages that wait: a loading page that continues by itself after a delay, and the personal loading
// pages, whose lines fill with an irregular count, may stop part-way for a yes/no question and may
// flash the parent's earlier answers, before a final screen fades in. Also the effects every page
// can carry for its show, back and continue moments.

#include "flows/screens/stateful_effects.hpp"
#include "screens/onboarding/page_view_contracts.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Graphic;
class Sequence;
class Slider;
class TypeRegistry;
}  // namespace engine
namespace ui::tools {
class LocalizedText;
class StateButton;
}  // namespace ui::tools

namespace screens::onboarding {

class LoadingLine;

class LoadingPageView final : public PageView {
public:
    static void Fields(engine::FieldTable<LoadingPageView>& t);
    float completeDelay = 2;

    // Continues `completeDelay` seconds of game time later, as a tap on continue would.
    void Show() override;

private:
    engine::Task<> CompleteLaterAsync();
};

// The effects of a page, by the page's moments; `done` follows the played list.
class OnBoardingStatefulEffects final : public flows::screens::StatefulEffects<OnBoardingScreenEvent>,
                                        public IOnBoardingStatefulEffects {
public:
    static void Fields(engine::FieldTable<OnBoardingStatefulEffects>& t);
    void Play(OnBoardingScreenEvent screenEvent, std::function<void()> done) override;
};

class PersonalLoadingWithQuestionsPageView : public PageView, public virtual IPersonalLoadingWithQuestionsPageView {
public:
    static void Fields(engine::FieldTable<PersonalLoadingWithQuestionsPageView>& t);

    // Authored. A template without a popup loads the lines that would ask without asking.
    engine::Handle<engine::SceneObject> questionPopup;
    engine::Handle<ui::tools::LocalizedText> questionText;
    engine::Handle<ui::tools::StateButton> yesButton;
    engine::Handle<ui::tools::StateButton> noButton;
    engine::Handle<engine::SceneObject> endLoadingScreen;
    std::vector<engine::Handle<engine::Graphic>> endLoadingGraphics;
    engine::Handle<engine::Slider> LoadingProgress;  // 0 to 100, shared by the lines
    // In display order; at least two.
    std::vector<engine::Handle<LoadingLine>> loadingLines;

    bool CurrentQuestionAnswered = false;
    std::optional<LoadingLineSettings> CurrentLoadingLineSettings;

    void SetPageSettings(const PersonalLoadingWithQuestionPageSettings& settings) override;
    void StartAnimationSequence() override;
    void StopAnimationSequence() override;

    void Show() override;

protected:
    void OnDestroyed() override;

    engine::Task<> AnimationAsync(engine::CancellationToken token);
    // Loads line `index` of `count` lines; `loadingTime` is the page's whole duration.
    engine::Task<> AskQuestionWithLoadingBarAsync(int32_t index, float loadingTime, int32_t count,
                                                  engine::CancellationToken token);
    // Around each line: when it starts loading for `lineTime` seconds, and once it is loaded.
    virtual void OnLineStarted(LoadingLine& line, float lineTime) {}
    virtual void OnLineLoaded() {}
    // Fills the line from `start` to `max` points, `timePerPoint` seconds a point.
    engine::Task<> LoadingBarAnimationAsync(int32_t start, int32_t max, float timePerPoint,
                                            engine::Handle<LoadingLine> line, engine::CancellationToken token);
    // Seconds the line at `index` of `count` loads for, out of `loadingTime`.
    static float LineTime(int32_t index, float loadingTime, int32_t count);
    // The next step of a fill: mostly one point, sometimes a few, rarely a jump.
    static int32_t NextStep();

    const PersonalLoadingWithQuestionPageSettings& Settings() const;

private:
    engine::Task<> UntilAnswered();
    void EnableQuestionPopup(bool enable);
    void InitializeQuestion(const std::string& key);
    void OnYesClicked();
    void OnNoClicked();
    void ConfirmAnswer(bool positive);
    void RemoveAnswerListeners();
    engine::Task<> ShowEndLoadScreen(float duration);
    void SetProgressActive(bool active);

    std::optional<PersonalLoadingWithQuestionPageSettings> _settings;
    std::optional<engine::CancellationSource> _sequence;
    std::optional<engine::ListenerId> _yesListener, _noListener;
};

// The authored kind of answer a line flashes.
struct LoadingLineChosenAnswerEntry {
    static void Fields(engine::FieldTable<LoadingLineChosenAnswerEntry>& t);
    engine::Handle<LoadingLine> LoadingLine;
    OnBoardingAnswerOption AnswerOption = OnBoardingAnswerOption::None;
};

class PersonalLoadingWithQuestionsAndChosenAnswersPageView final : public PersonalLoadingWithQuestionsPageView,
                                                                   public IPersonalLoadingWithChosenAnswersPageView {
public:
    static void Fields(engine::FieldTable<PersonalLoadingWithQuestionsAndChosenAnswersPageView>& t);

    std::vector<LoadingLineChosenAnswerEntry> loadingLinesChosenAnswerTypes;
    engine::Handle<ui::tools::LocalizedText> chosenAnswerLocalizationSetter;

    std::vector<LoadingLineChosenAnswer> LoadingLinesChosenAnswerTypes() const override;
    void SetChosenAnswers(ChosenAnswers answers) override;
    void Show() override;
    void StopAnimationSequence() override;

protected:
    void OnLineStarted(LoadingLine& line, float lineTime) override;
    void OnLineLoaded() override { HideChosenAnswer(); }
    void OnDestroyed() override;

private:
    void ChosenAnswerAnimation(const std::vector<std::string>& answers, float lineTime);
    void HideChosenAnswer();

    ChosenAnswers _chosenAnswers;
    engine::Ref<engine::Sequence> _answersSequence;
};

void RegisterLoadingPageViewTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
