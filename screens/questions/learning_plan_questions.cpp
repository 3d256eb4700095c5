/*
 * Drives the pages that walk a parent through the learning plan. A controller's Initialize fills
 * its view from the settings, or from data picked by flow, age and day, and then starts a timed
 * sequence or RunPage; an answer later leads to RequestComplete, at once or after a fade. Views
 * test the handles of faders, images and texts for null, so a missing one drops its effect and the
 * page goes on. Delayed callbacks capture handles instead of raw pointers, as the page or
 * controller may be gone when they run.
 */
#include "screens/questions/learning_plan_questions.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "screens/onboarding/tibo_view.hpp"
#include "screens/questions/view_tweens.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>
#include <stdexcept>

namespace screens::questions {

// Lists the members under the names the table knows them by, here the C++ names without the
// underscore. The strings stand apart from the identifiers, so renaming a member does not rename
// its entry.
void LearningPlanIntroQuestionView::Fields(engine::FieldTable<LearningPlanIntroQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("texts", &LearningPlanIntroQuestionView::_texts);
    t.Add("tiboView", &LearningPlanIntroQuestionView::_tiboView);
    t.Add("faderImage", &LearningPlanIntroQuestionView::_faderImage);
}

void LearningPlanIntroQuestionView::ShowText(size_t index) {
    // Without this return, an index past the end would match no text and the loop would fade all
    // of them out.
    if (index >= _texts.size()) return;
    for (size_t i = 0; i < _texts.size(); ++i)
        if (auto* text = _texts[i].TryGet()) FadeText(*text, i == index ? 1.0f : 0.0f, TextFadeSeconds);
}

void LearningPlanIntroQuestionView::ShowContinueButton() {
    if (auto* button = ContinueButton()) PopIn(button->Owner(), LearningPlanQuestionView::ButtonSeconds);
}

void LearningPlanIntroQuestionView::ShowTiboHideAnimation() {
    if (auto* tibo = _tiboView.TryGet()) tibo->SetTiboState(onboarding::TiboState::HideInitial, true);
}

void LearningPlanIntroQuestionView::FadeIn(float seconds) {
    if (auto* fader = _faderImage.TryGet()) {
        // Activated before its alpha is driven to 1, since a fade on an inactive object would not
        // be seen.
        fader->Owner().SetActive(true);
        FadeImage(*fader, 1, seconds);
    }
}

void LearningPlanIntroController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    // The sequence is detached: Initialize returns while the texts are still changing.
    LearningPlanIntroSequenceAsync().Forget();
}

// Gives each text TextSeconds on screen and shows the button once the last has had its time. Four
// texts at 3 s bring the button after 12 s; with no texts the loop is skipped and it comes at
// once.
engine::Task<> LearningPlanIntroController::LearningPlanIntroSequenceAsync() {
    engine::Handle<LearningPlanIntroQuestionView> view(View());
    for (size_t i = 0; i < view->TextsCount(); ++i) {
        view->ShowText(i);
        co_await engine::Delay(TextSeconds);
    }
    view->ShowContinueButton();
}

void LearningPlanIntroController::OnAnswerSelected(AnswerSelector& selector) {
    auto* view = View();
    if (!view) return;
    view->ShowTiboHideAnimation();
    view->FadeIn(FadeSeconds);
    engine::Handle<LearningPlanIntroController> self(this);
    // Copied now, because the selector is only a reference and may not outlive the 1.5 s delay.
    std::string answer = selector.Answer();
    foundation::CoroutineRunner::Invoke(FadeSeconds, [self, answer] {
        if (auto* live = self.TryGet()) {
            // Stored before completion is requested, so that whoever handles the request finds the
            // answer in place.
            live->MutableAnswers().push_back(answer);
            live->RequestComplete();
        }
    }).Forget();
}

void LearningPlanPoint::Fields(engine::FieldTable<LearningPlanPoint>& t) {
    t.Add("Root", &LearningPlanPoint::Root);
    t.Add("Text", &LearningPlanPoint::Text);
}

// _currentProgressSlider has no entry: SetProgressFillIndex chooses it at run time from the listed
// sliders.
void LearningPlanQuestionView::Fields(engine::FieldTable<LearningPlanQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("progressSliders", &LearningPlanQuestionView::_progressSliders);
    t.Add("image", &LearningPlanQuestionView::_image);
    t.Add("learningPlanPointsContainer", &LearningPlanQuestionView::_learningPlanPointsContainer);
    t.Add("learningPlanPoints", &LearningPlanQuestionView::_learningPlanPoints);
    t.Add("fader", &LearningPlanQuestionView::_fader);
}

void LearningPlanQuestionView::Show() {
    // The fader is made opaque before the base Show, so the page comes up behind it instead of
    // flashing into view. FadeOut then clears it over 1.5 s, while the image needs 0.75 s to grow
    // to full size.
    if (auto* fader = _fader.TryGet()) {
        fader->Owner().SetActive(true);
        fader->color.a = 1;
    }
    QuestionView::Show();
    if (auto* image = _image.TryGet()) {
        auto& transform = image->Owner().GetTransform();
        transform.SetLocalScale(glm::vec3(0));
        engine::DoScale(transform, glm::vec3(1), ImageScaleSeconds);
    }
    FadeOut(ShowFadeSeconds);
}

// Does not activate the fader object but relies on Show having done so. RunPage calls it when the
// bar is full, to cover the page before completion is requested.
void LearningPlanQuestionView::FadeIn(float seconds) {
    if (auto* fader = _fader.TryGet()) FadeImage(*fader, 1, seconds);
}

void LearningPlanQuestionView::FadeOut(float seconds) {
    if (auto* fader = _fader.TryGet()) FadeImage(*fader, 0, seconds);
}

void LearningPlanQuestionView::SetProgressFillIndex(int index) {
    // The bounds check runs before a slider is touched, so a bad index throws with the bar
    // unchanged; a negative one becomes a huge size_t and is caught the same way. With 4 sliders
    // and index 2, sliders 0 and 1 go to 1, sliders 2 and 3 go to 0, and slider 2 is the one
    // SetProgressFill moves.
    auto& current = _progressSliders.at(static_cast<size_t>(index));
    _currentProgressSlider = current;
    for (size_t i = 0; i < _progressSliders.size(); ++i)
        if (auto* slider = _progressSliders[i].TryGet()) slider->SetValue(i < static_cast<size_t>(index) ? 1 : 0);
}

// Receives the steps of RunPage's tween, from 0 to 1. Before a first SetProgressFillIndex no
// slider is selected and the call does nothing.
void LearningPlanQuestionView::SetProgressFill(float amount) {
    if (auto* slider = _currentProgressSlider.TryGet()) slider->SetValue(amount);
}

void LearningPlanQuestionView::SetImage(const std::string& picture) {
    auto* image = _image.TryGet();
    if (image == nullptr) return;
    image->SetPicture(picture);
}

// Matches keys to rows by position. With 3 rows and 2 keys, rows 0 and 1 get their text and show,
// while row 2 is hidden with its old key left in place; keys past the last row are ignored.
void LearningPlanQuestionView::SetLearningPlanPointTexts(const std::vector<std::string>& keys) {
    for (size_t j = 0; j < _learningPlanPoints.size(); ++j) {
        auto& point = _learningPlanPoints[j];
        bool shown = j < keys.size();
        if (shown)
            if (auto* text = point.Text.TryGet()) text->SetKey(keys[j]);
        if (auto* root = point.Root.TryGet()) root->SetActive(shown);
    }
    RebuildTwice(_learningPlanPointsContainer, SettleSeconds);
}

void LearningPlanQuestionView::RebuildTwice(engine::Handle<engine::RectTransform> container, float seconds) {
    auto* live = container.TryGet();
    if (live == nullptr) return;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*live);
    // The later pass looks the container up again through the captured handle, because the page
    // may be destroyed during the delay; the raw pointer above is good for the immediate pass
    // only.
    foundation::CoroutineRunner::Invoke(seconds, [container] {
        if (auto* again = container.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*again);
    }).Forget();
}

// Without animation the same PopIn runs with a duration of 0. RunPage asks for that when the
// settings give no positive delay for the button.
void LearningPlanQuestionView::PlayButtonAnimation(bool withAnimation) {
    if (auto* button = ContinueButton()) PopIn(button->Owner(), withAnimation ? ButtonSeconds : 0);
}

void GameDataHolder::Fields(engine::FieldTable<GameDataHolder>& t) {
    t.Add("IconPath", &GameDataHolder::IconPath);
    t.Add("LocalizationNameKey", &GameDataHolder::LocalizationNameKey);
    t.Add("GamePointsLocalizationKeys", &GameDataHolder::GamePointsLocalizationKeys);
}

// Ages holds the ages that share one set of games, so a single entry can serve several of them.
void AgeGamesDataHolder::Fields(engine::FieldTable<AgeGamesDataHolder>& t) {
    t.Add("Ages", &AgeGamesDataHolder::Ages);
    t.Add("GameData", &AgeGamesDataHolder::GameData);
}

void PersonalizedLearningPlanGamesData::Fields(engine::FieldTable<PersonalizedLearningPlanGamesData>& t) {
    t.Add("FlowId", &PersonalizedLearningPlanGamesData::FlowId);
    t.Add("AgeGamesData", &PersonalizedLearningPlanGamesData::AgeGamesData);
}

void PersonalizedLearningPlanQuestionView::Fields(engine::FieldTable<PersonalizedLearningPlanQuestionView>& t) {
    t.Inherit<LearningPlanQuestionView>();
    t.Add("personalizedLearningPlanGamesDatas",
          &PersonalizedLearningPlanQuestionView::_personalizedLearningPlanGamesDatas);
    t.Add("dayTitleLocalizationSetter", &PersonalizedLearningPlanQuestionView::_dayTitleLocalizationSetter);
    t.Add("gameNameLocalizationSetter", &PersonalizedLearningPlanQuestionView::_gameNameLocalizationSetter);
    t.Add("daysLocalizationKeys", &PersonalizedLearningPlanQuestionView::_daysLocalizationKeys);
    t.Add("daysContainer", &PersonalizedLearningPlanQuestionView::_daysContainer);
}

// Narrows the data by flow, then by the age group containing userAge, then by day. The first match
// wins for flow and age, so a later entry for the same flow or age is not reached. These three
// lookups finish before the page is changed, so when one throws the earlier content is still
// there.
void PersonalizedLearningPlanQuestionView::Initialize(const std::string& flowId, int userAge, int viewIndex) {
    const auto& all = _personalizedLearningPlanGamesDatas;
    auto flow = std::find_if(all.begin(), all.end(),
                             [&](const PersonalizedLearningPlanGamesData& data) { return data.FlowId == flowId; });
    if (flow == all.end())
        throw std::invalid_argument("No personalized learning plan games data found for flow ID: " + flowId);
    auto ages = std::find_if(flow->AgeGamesData.begin(), flow->AgeGamesData.end(), [&](const AgeGamesDataHolder& d) {
        return std::find(d.Ages.begin(), d.Ages.end(), userAge) != d.Ages.end();
    });
    if (ages == flow->AgeGamesData.end())
        throw std::invalid_argument("No age games data found for user age: " + std::to_string(userAge) +
                                    " in flow ID: " + flowId);
    // The sign is tested before the cast, which would turn -1 into a huge number. With 5 games the
    // valid indexes are 0 to 4.
    if (viewIndex < 0 || static_cast<size_t>(viewIndex) >= ages->GameData.size())
        throw std::invalid_argument("View index is out of range for the available game data.");
    const auto& game = ages->GameData[static_cast<size_t>(viewIndex)];
    SetImage(game.IconPath);
    SetLearningPlanPointTexts(game.GamePointsLocalizationKeys);
    // The day also indexes the title keys: entry n has to be the title for game n, so both lists
    // must keep the same order.
    const auto& dayKey = _daysLocalizationKeys.at(static_cast<size_t>(viewIndex));
    if (auto* title = _dayTitleLocalizationSetter.TryGet()) title->SetKey(dayKey);
    if (auto* name = _gameNameLocalizationSetter.TryGet()) name->SetKey(game.LocalizationNameKey);
    RebuildTwice(_daysContainer, DaysSettleSeconds);
}

void LearningPlanQuestionController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    // True until the bar has filled; RunPage's last callback sets it to false just before
    // requesting completion.
    SetSkipped(true);
    auto* view = View();
    const auto& s = Settings();
    // Must come before RunPage, whose tween writes to the slider selected here.
    view->SetProgressFillIndex(s.ProgressBarFillIndex);
    view->SetLearningPlanPointTexts(s.LearningPointsLocalizationKeys);
    view->SetImage(s.LearningPlanImagePath);
    RunPage();
}

LearningPlanPersonalizedController::LearningPlanPersonalizedController(
    PersonalizedLearningPlanQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    std::shared_ptr<LearningProfileModel> model)
    : LearningPlanPageController(view, std::move(format)), _model(std::move(model)) {
    // Initialize reads flow and age from the model without a test, so a null one is refused at
    // construction.
    if (!_model) throw std::invalid_argument("model");
}

void LearningPlanPersonalizedController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    SetSkipped(true);
    auto* view = View();
    // One number picks the day's game, its title and the bar segment. Day 3 therefore needs at
    // least 4 entries in each of those lists.
    int day = Settings().ProgressBarFillIndex;
    view->Initialize(_model->FlowId(), _model->KidAge(), day);
    view->SetProgressFillIndex(day);
    RunPage();
}

void LearningPlanStartQuestionView::Fields(engine::FieldTable<LearningPlanStartQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("helperHand", &LearningPlanStartQuestionView::_helperHand);
    t.Add("loadingSpinner", &LearningPlanStartQuestionView::_loadingSpinner);
    t.Add("confettiParticles", &LearningPlanStartQuestionView::_confettiParticles);
}

void LearningPlanStartQuestionView::Show() {
    // Ends the loop of an earlier Show, so that two of them do not go on scaling the same hand.
    // The new source must exist before the coroutine is given its token.
    StopHand();
    _cts.emplace();
    QuestionView::Show();
    StartHelperHandAnimationAsync(_cts->Token()).Forget();
}

void LearningPlanStartQuestionView::Hide() {
    StopHand();
    QuestionView::Hide();
}

void LearningPlanStartQuestionView::AnswerClicked(AnswerSelector& selector) {
    // The wait of the celebration shows from the tap on.
    if (auto* spinner = _loadingSpinner.TryGet()) spinner->SetActive(true);
    // Hidden directly, because the loop notices a cancellation only at its next check, which can
    // be a whole pulse gap away.
    if (auto* hand = _helperHand.TryGet()) hand->SetActive(false);
    QuestionView::AnswerClicked(selector);
    StopHand();
}

void LearningPlanStartQuestionView::OnDestroyed() {
    QuestionView::OnDestroyed();
    // The hand's loop is detached and does not end with the view by itself, so it has to be
    // cancelled here too.
    StopHand();
}

void LearningPlanStartQuestionView::StopHand() {
    // Cancelling comes before the reset, as the loop holds a token of this source and learns of
    // the end through it. A second call finds no source and does nothing.
    if (_cts) _cts->Cancel();
    _cts.reset();
}

// Waits 2 s, grows the hand from nothing in 0.4 s, then starts a pulse every 2 s until cancelled.
// The token is taken by value, so the loop still has it after StopHand has cleared the source.
engine::Task<> LearningPlanStartQuestionView::StartHelperHandAnimationAsync(engine::CancellationToken token) {
    auto* hand = _helperHand.TryGet();
    if (hand == nullptr) co_return;
    engine::Handle<engine::SceneObject> handle(hand);
    hand->GetTransform().SetLocalScale(glm::vec3(0));
    co_await engine::Delay(HandDelay);
    // The delay is not given the token, so a cancellation during it must be tested before the hand
    // starts to grow.
    if (token.IsCancelled()) co_return;
    co_await engine::DoScale(handle->GetTransform(), glm::vec3(1, 1, 0), HandScaleSeconds)->AwaitCompletion(token);
    while (!token.IsCancelled()) {
        auto pulse = foundation::TweenExtensions::DoPulsation(handle->GetTransform(), glm::vec2(PulseScale),
                                                              PulseCycleSeconds, PulseCycles);
        // Kills a running pulse as soon as the token is cancelled; the loop itself ends only when
        // the gap is over and its condition is read again.
        auto stop = token.Register([pulse] { pulse->Kill(); });
        co_await engine::Delay(PulseGapSeconds);
    }
}

void LearningPlanStartQuestionView::HideLoadingSpinner() {
    if (auto* spinner = _loadingSpinner.TryGet()) spinner->SetActive(false);
}

void LearningPlanStartQuestionView::PlayConfettiParticles() {
    if (auto* confetti = _confettiParticles.TryGet()) {
        confetti->Owner().SetActive(true);
        // A run still under way is stopped first, so Play starts a new burst.
        confetti->Stop(true);
        confetti->Play();
    }
}

LearningPlanStartQuestionController::LearningPlanStartQuestionController(
    ui::core::IUIContext* uiContext, LearningPlanStartQuestionView* view,
    std::shared_ptr<core::formatting::IFormatParametersProvider> format, std::string from)
    : QuestionController(view, std::move(format)), _uiContext(uiContext), _from(std::move(from)) {
    if (!_uiContext) throw std::invalid_argument("uiContext");
}

void LearningPlanStartQuestionController::OnAnswerSelected(AnswerSelector&) {
    // Taken before completion is requested, so the celebration need not ask the controller for its
    // view afterwards.
    engine::Handle<LearningPlanStartQuestionView> view(View());
    RequestComplete();
    CelebrateAsync(view).Forget();
}

// Lasts 6 s: 2 s of the spinner that AnswerClicked switched on, then 4 s of confetti, after which
// the view is hidden. The controller's _uiContext and _from are read before the first wait; after
// it the sequence works through the view's handle alone.
engine::Task<> LearningPlanStartQuestionController::CelebrateAsync(engine::Handle<LearningPlanStartQuestionView> view) {
    ReopenCurrentWindow(_uiContext, _from, *view);
    co_await engine::Delay(SpinnerSeconds);
    view->HideLoadingSpinner();
    view->PlayConfettiParticles();
    co_await engine::Delay(ConfettiSeconds);
    view->Hide();
}

// Covers the structs nested in the views' lists as well as the views. A new type with a Fields
// function in this group needs its line here.
void RegisterLearningPlanTypes(engine::TypeRegistry& registry) {
    registry.Add<LearningPlanPoint>("LearningPlanPoint");
    registry.Add<GameDataHolder>("GameDataHolder");
    registry.Add<AgeGamesDataHolder>("AgeGamesDataHolder");
    registry.Add<PersonalizedLearningPlanGamesData>("PersonalizedLearningPlanGamesData");
    registry.Add<LearningPlanIntroQuestionView>("LearningPlanIntroQuestionView");
    registry.Add<LearningPlanQuestionView>("LearningPlanQuestionView");
    registry.Add<PersonalizedLearningPlanQuestionView>("PersonalizedLearningPlanQuestionView");
    registry.Add<LearningPlanStartQuestionView>("LearningPlanStartQuestionView");
}

}  // namespace screens::questions
