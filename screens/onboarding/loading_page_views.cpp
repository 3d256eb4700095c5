/*
 * Drives the loading pages of the onboarding: a plain one that continues after a delay, and a
 * personal one that fills several loading lines and stops some of them for a yes/no question. The
 * personal page needs SetPageSettings before StartAnimationSequence, which runs one cancellable
 * coroutine over the lines, then fades in the end screen and raises Completed. Button handlers
 * talk to that coroutine through CurrentQuestionAnswered, which it waits on. A derived page hooks
 * into the start of each line to show the answers chosen earlier in a label, timed to that line.
 */
#include "screens/onboarding/loading_page_views.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "screens/onboarding/onboarding_view_tools.hpp"
#include "screens/onboarding/view_tweens.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/state_button.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace screens::onboarding {

namespace {

// Progress is counted in whole percent points; the slider range, the clamps and the time per point
// all use this value.
constexpr int32_t FullLine = 100;
// Seconds the popup stays open after an answer, so the chosen button can be seen before loading
// goes on.
constexpr float AnsweredPauseSeconds = 1;

// Accepts null for optional parts of a template and skips the call when the object is already in
// the wanted state.
void SetActiveIfChanged(engine::SceneObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// Takes the reference by value so that the coroutine frame keeps the tween alive until it has
// finished.
engine::Task<> AwaitTween(engine::Ref<engine::Tweener> tween) { co_await *tween; }

}  // namespace

void LoadingPageView::Fields(engine::FieldTable<LoadingPageView>& t) {
    t.Inherit<PageView>();
    t.Add("completeDelay", &LoadingPageView::completeDelay);
}

void LoadingPageView::Show() {
    PageView::Show();
    foundation::FrameTaskExtensions::Run(CompleteLaterAsync());
}

engine::Task<> LoadingPageView::CompleteLaterAsync() {
    // The page may be destroyed during the delay, so the coroutine holds a handle and checks it
    // before touching the page again.
    engine::Handle<LoadingPageView> self(this);
    co_await engine::Delay(completeDelay);
    if (self.IsAlive()) self->OnContinueClicked();
}

void OnBoardingStatefulEffects::Fields(engine::FieldTable<OnBoardingStatefulEffects>& t) {
    t.Inherit<flows::screens::StatefulEffects<OnBoardingScreenEvent>>();
}

void OnBoardingStatefulEffects::Play(OnBoardingScreenEvent screenEvent, std::function<void()> done) {
    foundation::FrameTaskExtensions::Run(PlayAsync(screenEvent), std::move(done));
}

void PersonalLoadingWithQuestionsPageView::Fields(engine::FieldTable<PersonalLoadingWithQuestionsPageView>& t) {
    t.Inherit<PageView>();
    t.Add("questionPopup", &PersonalLoadingWithQuestionsPageView::questionPopup);
    t.Add("questionText", &PersonalLoadingWithQuestionsPageView::questionText);
    t.Add("yesButton", &PersonalLoadingWithQuestionsPageView::yesButton);
    t.Add("noButton", &PersonalLoadingWithQuestionsPageView::noButton);
    t.Add("endLoadingScreen", &PersonalLoadingWithQuestionsPageView::endLoadingScreen);
    t.Add("endLoadingGraphics", &PersonalLoadingWithQuestionsPageView::endLoadingGraphics);
    t.Add("loadingProgress", &PersonalLoadingWithQuestionsPageView::LoadingProgress);
    t.Add("loadingLines", &PersonalLoadingWithQuestionsPageView::loadingLines);
}

void PersonalLoadingWithQuestionsPageView::SetPageSettings(const PersonalLoadingWithQuestionPageSettings& settings) {
    // The settings are copied. A running sequence refers to this copy, so replacing them midway
    // affects the lines still to come.
    _settings = settings;
}

const PersonalLoadingWithQuestionPageSettings& PersonalLoadingWithQuestionsPageView::Settings() const {
    if (!_settings) throw std::logic_error("The personal loading page was started without its settings");
    return *_settings;
}

void PersonalLoadingWithQuestionsPageView::Show() {
    PageView::Show();
    // Puts a reused page back to its starting look. Nothing is animated until
    // StartAnimationSequence is called.
    EnableQuestionPopup(false);
    for (auto& line : loadingLines)
        if (auto* found = line.TryGet()) found->Owner().SetActive(false);
    SetProgressActive(false);
}

void PersonalLoadingWithQuestionsPageView::SetProgressActive(bool active) {
    if (auto* slider = LoadingProgress.TryGet()) SetActiveIfChanged(&slider->Owner(), active);
}

void PersonalLoadingWithQuestionsPageView::StartAnimationSequence() {
    // Ends any earlier run first, so two coroutines never drive the same lines and slider.
    StopAnimationSequence();
    // Linked to the quit token, so the sequence ends either on StopAnimationSequence or when the
    // application quits.
    _sequence.emplace(engine::CancellationSource::Linked({foundation::ApplicationQuitCancellationToken::Token()}));
    foundation::FrameTaskExtensions::Run(AnimationAsync(_sequence->Token()));
}

void PersonalLoadingWithQuestionsPageView::StopAnimationSequence() {
    // Without a running sequence there is nothing to undo, which makes repeated calls harmless.
    if (!_sequence) return;
    _sequence->Cancel();
    _sequence.reset();
    RemoveAnswerListeners();
    // A run stopped just after an answer would leave the flag set, and the first question of the
    // next run would then pass without waiting.
    CurrentQuestionAnswered = false;
}

void PersonalLoadingWithQuestionsPageView::OnDestroyed() {
    StopAnimationSequence();
    PageView::OnDestroyed();
}

engine::Task<> PersonalLoadingWithQuestionsPageView::AnimationAsync(engine::CancellationToken token) {
    const auto& settings = Settings();
    co_await WaitSeconds(settings.StartDelay, token);
    SetProgressActive(true);
    // The upper end is set to 100 so that percent values can be given to the slider unchanged.
    if (auto* slider = LoadingProgress.TryGet()) slider->SetRange(slider->MinValue(), FullLine);
    auto count = static_cast<int32_t>(loadingLines.size());
    // Lines run strictly one after another, and each receives the full Duration, from which
    // LineTime derives its own time.
    for (int32_t i = 0; i < count; ++i) co_await AskQuestionWithLoadingBarAsync(i, settings.Duration, count, token);
    co_await ShowEndLoadScreen(settings.CompleteDelay).WithCancellation(token);
    co_await WaitSeconds(settings.FinalScreenTime, token);
    SetProgressActive(false);
    // Cleared before the event, so a listener that starts or stops the page finds no running
    // sequence.
    _sequence.reset();
    Completed.Raise();
}

float PersonalLoadingWithQuestionsPageView::LineTime(int32_t index, float loadingTime, int32_t count) {
    // The division below is by count - 1, which would be zero for a single line.
    if (count < 2) throw std::logic_error("A personal loading page needs at least two loading lines");
    float share = loadingTime / static_cast<float>(count - 1);
    // The last line gives up the full share and the others a random half to whole of it. With
    // loadingTime 12 and count 4 the share is 4, so the last line takes 8 seconds and each other
    // line between 8 and 10.
    if (index != count - 1) share = foundation::PelloRandom::Range(share * 0.5f, share);
    return loadingTime - share;
}

engine::Task<> PersonalLoadingWithQuestionsPageView::AskQuestionWithLoadingBarAsync(int32_t index, float loadingTime,
                                                                                    int32_t count,
                                                                                    engine::CancellationToken token) {
    engine::Handle<LoadingLine> handle = loadingLines.at(static_cast<size_t>(index));
    auto& line = *handle;
    // All lines share one slider, so it goes back to zero before each.
    if (auto* slider = LoadingProgress.TryGet()) slider->SetValue(0, false);
    line.Enable();
    float lineTime = LineTime(index, loadingTime, count);
    // A line time of 8 seconds gives 0.08 seconds for each percent point.
    float timePerPoint = lineTime / FullLine;
    // Lets a derived page start its own animation with the same line time, before the bar begins
    // to move.
    OnLineStarted(line, lineTime);
    const auto& lines = Settings().LoadingLineSettings;
    // Settings are matched by LineIndex, not by position in the list; if two name the same line,
    // the first is used.
    auto found = std::ranges::find_if(lines, [index](const LoadingLineSettings& s) { return s.LineIndex == index; });
    // A question needs its popup; a template without one loads the line straight through.
    if (found == lines.end() || !questionPopup.TryGet()) {
        co_await LoadingBarAnimationAsync(0, FullLine, timePerPoint, handle, token);
    } else {
        // Must be set before the popup opens, because ConfirmAnswer reads it to decide whether the
        // answer is to be saved.
        CurrentLoadingLineSettings = *found;
        // Keeps the stop within the bar. A value of 130 becomes 100, so the question appears on a
        // full bar and the second animation has nothing left to do; 0 asks before the bar moves.
        int32_t stop = std::clamp(found->PercentageStop, 0, FullLine);
        co_await LoadingBarAnimationAsync(0, stop, timePerPoint, handle, token);
        EnableQuestionPopup(true);
        InitializeQuestion(found->QuestionKey);
        // Time spent waiting for the answer is not counted in the line time; the bar stands still
        // at the stop.
        co_await UntilAnswered().WithCancellation(token);
        co_await WaitSeconds(AnsweredPauseSeconds, token);
        EnableQuestionPopup(false);
        co_await LoadingBarAnimationAsync(stop, FullLine, timePerPoint, handle, token);
    }
    OnLineLoaded();
    line.SetLoadedState(true);
    // Reset for the next line, whose question would otherwise count as answered at once.
    CurrentQuestionAnswered = false;
}

int32_t PersonalLoadingWithQuestionsPageView::NextStep() {
    int32_t roll = foundation::PelloRandom::Range(0, 100);
    // Small steps are preferred so that the bar mostly creeps and now and then jumps. The limits
    // are inclusive: a roll of 50 gives 1, 51 and 90 draw from Range(2, 5), and 91 draws from
    // Range(5, 25).
    if (roll <= 50) return 1;
    if (roll <= 90) return foundation::PelloRandom::Range(2, 5);
    return foundation::PelloRandom::Range(5, 25);
}

engine::Task<> PersonalLoadingWithQuestionsPageView::LoadingBarAnimationAsync(int32_t start, int32_t max,
                                                                              float timePerPoint,
                                                                              engine::Handle<LoadingLine> line,
                                                                              engine::CancellationToken token) {
    while (start < max) {
        int32_t step = NextStep();
        // The wait grows with the step, so the uneven jumps still follow an even pace: at 0.08
        // seconds a point, a step of 5 waits 0.4 seconds.
        co_await WaitSeconds(timePerPoint * static_cast<float>(step), token);
        // A step may overshoot and is cut to max. From 95 with a step of 10 the bar ends at 100
        // after waiting for all ten points. Because each step is at least 1, the loop ends.
        start = std::clamp(start + step, 0, max);
        line->SetProgressText(fmt::format("{}%", start));
        if (auto* slider = LoadingProgress.TryGet()) slider->SetValue(static_cast<float>(start), false);
    }
}

engine::Task<> PersonalLoadingWithQuestionsPageView::ShowEndLoadScreen(float duration) {
    SetActiveIfChanged(endLoadingScreen.TryGet(), true);
    std::vector<engine::Task<>> fades;
    for (auto& graphic : endLoadingGraphics)
        if (auto* found = graphic.TryGet()) {
            // The tweens are created in the loop and awaited together below, so the graphics fade
            // in at the same time rather than in turn.
            auto fade = FadeGraphic(*found, 1, duration);
            fades.push_back(AwaitTween(fade));
        }
    co_await engine::WhenAll(std::move(fades));
}

engine::Task<> PersonalLoadingWithQuestionsPageView::UntilAnswered() {
    // The flag is set by ConfirmAnswer. The wait has no time limit of its own, so the caller adds
    // cancellation to be able to leave it.
    co_await engine::Until([this] { return CurrentQuestionAnswered; });
}

void PersonalLoadingWithQuestionsPageView::EnableQuestionPopup(bool enable) {
    auto* popup = questionPopup.TryGet();
    // The popup is optional, and without it no answer listeners are attached either.
    if (!popup) return;
    popup->SetActive(enable);
    if (!enable) return;
    // Old listeners go first, so reopening the popup cannot leave a button answering twice.
    // Closing does not remove them; ConfirmAnswer or StopAnimationSequence does.
    RemoveAnswerListeners();
    if (auto* yes = yesButton.TryGet()) _yesListener = yes->OnClicked.Add(this, [this] { OnYesClicked(); });
    if (auto* no = noButton.TryGet()) _noListener = no->OnClicked.Add(this, [this] { OnNoClicked(); });
}

void PersonalLoadingWithQuestionsPageView::InitializeQuestion(const std::string& key) {
    if (auto* text = questionText.TryGet()) text->SetKey(key);
    // Both buttons are switched off again, since the one chosen for an earlier question was
    // switched on.
    if (auto* yes = yesButton.TryGet()) yes->SetState(false, 0, true);
    if (auto* no = noButton.TryGet()) no->SetState(false, 0, true);
}

void PersonalLoadingWithQuestionsPageView::OnYesClicked() {
    // Used without a null check because this handler is attached only when the button exists; the
    // same holds for the no button.
    yesButton->SetState(true, 0, true);
    ConfirmAnswer(true);
}

void PersonalLoadingWithQuestionsPageView::OnNoClicked() {
    noButton->SetState(true, 0, true);
    ConfirmAnswer(false);
}

void PersonalLoadingWithQuestionsPageView::RemoveAnswerListeners() {
    if (auto* yes = yesButton.TryGet(); yes && _yesListener) yes->OnClicked.Remove(*_yesListener);
    if (auto* no = noButton.TryGet(); no && _noListener) no->OnClicked.Remove(*_noListener);
    // The ids are cleared even when a button is gone, so a second call removes nothing.
    _yesListener.reset();
    _noListener.reset();
}

void PersonalLoadingWithQuestionsPageView::ConfirmAnswer(bool positive) {
    CurrentQuestionAnswered = true;
    // One answer per question: the popup stays open for the pause after the answer, and further
    // taps in that time must not raise the events again.
    RemoveAnswerListeners();
    QuestionAnswered.Raise(positive);
    // Raised in addition to QuestionAnswered, and only for questions marked for saving that have a
    // key to save under.
    if (CurrentLoadingLineSettings && CurrentLoadingLineSettings->RequiredToSave &&
        !CurrentLoadingLineSettings->QuestionKey.empty())
        AnswerRequiredToSave.Raise(CurrentLoadingLineSettings->QuestionKey, positive);
}

void LoadingLineChosenAnswerEntry::Fields(engine::FieldTable<LoadingLineChosenAnswerEntry>& t) {
    t.Add("loadingLine", &LoadingLineChosenAnswerEntry::LoadingLine);
    t.Add("answerOption", &LoadingLineChosenAnswerEntry::AnswerOption);
}

void PersonalLoadingWithQuestionsAndChosenAnswersPageView::Fields(
    engine::FieldTable<PersonalLoadingWithQuestionsAndChosenAnswersPageView>& t) {
    t.Inherit<PersonalLoadingWithQuestionsPageView>();
    t.Add("loadingLinesChosenAnswerTypes",
          &PersonalLoadingWithQuestionsAndChosenAnswersPageView::loadingLinesChosenAnswerTypes);
    t.Add("chosenAnswerLocalizationSetter",
          &PersonalLoadingWithQuestionsAndChosenAnswersPageView::chosenAnswerLocalizationSetter);
}

std::vector<LoadingLineChosenAnswer>
PersonalLoadingWithQuestionsAndChosenAnswersPageView::LoadingLinesChosenAnswerTypes() const {
    std::vector<LoadingLineChosenAnswer> types;
    // An entry whose line is not set is kept with a null line, so the result matches the entries
    // in number and order.
    for (auto& entry : loadingLinesChosenAnswerTypes) types.push_back({entry.LoadingLine.TryGet(), entry.AnswerOption});
    return types;
}

void PersonalLoadingWithQuestionsAndChosenAnswersPageView::SetChosenAnswers(ChosenAnswers answers) {
    // Answers are looked up by line address as each line starts, so they must be set before the
    // sequence reaches that line.
    _chosenAnswers = std::move(answers);
}

void PersonalLoadingWithQuestionsAndChosenAnswersPageView::Show() {
    PersonalLoadingWithQuestionsPageView::Show();
    if (auto* label = chosenAnswerLocalizationSetter.TryGet()) SetGraphicAlpha(label->Text(), 0);
}

void PersonalLoadingWithQuestionsAndChosenAnswersPageView::StopAnimationSequence() {
    PersonalLoadingWithQuestionsPageView::StopAnimationSequence();
    // Runs even when no loading sequence was active, so the label is hidden in either case.
    HideChosenAnswer();
}

void PersonalLoadingWithQuestionsAndChosenAnswersPageView::HideChosenAnswer() {
    // The tween is killed first; otherwise it could raise the alpha again after the label has been
    // made transparent.
    if (_answersSequence) _answersSequence->Kill();
    _answersSequence = nullptr;
    if (auto* label = chosenAnswerLocalizationSetter.TryGet()) {
        SetGraphicAlpha(label->Text(), 0);
        label->Owner().SetActive(false);
    }
}

void PersonalLoadingWithQuestionsAndChosenAnswersPageView::OnDestroyed() {
    // Only the tween is stopped before the base class tears down, so that it no longer works on
    // the label.
    if (_answersSequence) _answersSequence->Kill();
    _answersSequence = nullptr;
    PersonalLoadingWithQuestionsPageView::OnDestroyed();
}

void PersonalLoadingWithQuestionsAndChosenAnswersPageView::OnLineStarted(LoadingLine& line, float lineTime) {
    auto entry = std::ranges::find_if(loadingLinesChosenAnswerTypes, [&line](const LoadingLineChosenAnswerEntry& e) {
        return e.LoadingLine.TryGet() == &line;
    });
    // A line shows answers only if it is listed with a real option and a non-empty list was set
    // for it. This also keeps the answer count above zero for the division in
    // ChosenAnswerAnimation.
    if (entry == loadingLinesChosenAnswerTypes.end() || entry->AnswerOption == OnBoardingAnswerOption::None) return;
    auto answers = _chosenAnswers.find(&line);
    if (answers == _chosenAnswers.end() || answers->second.empty()) return;
    ChosenAnswerAnimation(answers->second, lineTime);
}

void PersonalLoadingWithQuestionsAndChosenAnswersPageView::ChosenAnswerAnimation(
    const std::vector<std::string>& answers, float lineTime) {
    auto* label = chosenAnswerLocalizationSetter.TryGet();
    if (!label) return;
    label->Owner().SetActive(true);
    // Each answer gets an equal slot: a quarter to fade in, half to stay and a quarter to fade
    // out. With 8 seconds and two answers a slot is 4 seconds, so the first takes 1, 2 and 1
    // seconds.
    float slot = lineTime / static_cast<float>(answers.size());
    engine::Handle<ui::tools::LocalizedText> handle(label);
    auto sequence = engine::New<engine::Sequence>();
    for (size_t j = 0; j < answers.size(); ++j) {
        // The callback runs later, so it holds its own copy of the answer and a handle that tells
        // whether the label still exists.
        sequence->AppendCallback([handle, answer = answers[j]] {
            if (!handle.IsAlive()) return;
            auto& system = handle->LocalizationSystem();
            if (system) handle->Setter().SetText(answer, system->GetLanguage());
        });
        sequence->Append(FadeGraphic(label->Text(), 1, slot * 0.25f));
        sequence->AppendInterval(slot * 0.5f);
        // The last answer is not faded out here and stays visible. In the example above the
        // sequence ends after 7 of the 8 seconds.
        if (j + 1 < answers.size()) sequence->Append(FadeGraphic(label->Text(), 0, slot * 0.25f));
    }
    sequence->SetTarget(*label);
    // Kept so that HideChosenAnswer and OnDestroyed can stop it early.
    _answersSequence = sequence;
}

void RegisterLoadingPageViewTypes(engine::TypeRegistry& registry) {
    // Each type with a Fields method above is registered here, and a page also names its direct
    // base. A new type of that kind needs its own line.
    registry.Add<LoadingPageView, PageView>();
    registry.Add<OnBoardingStatefulEffects>();
    registry.Add<PersonalLoadingWithQuestionsPageView, PageView>();
    registry.Add<LoadingLineChosenAnswerEntry>();
    registry.Add<PersonalLoadingWithQuestionsAndChosenAnswersPageView, PersonalLoadingWithQuestionsPageView>();
}

}  // namespace screens::onboarding
