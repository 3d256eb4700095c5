/*
 * Runs pages that move on by themselves: a controller's Initialize starts a timeline, a count or a
 * delay that ends in RequestComplete. The callbacks the controllers set up hold handles and look
 * them up when they fire, so a view or controller gone by then is passed over. The transition
 * keeps its timeline in a field, which lets a restart or Dispose kill it. The game-selection
 * transition reuses that timeline and acts only in Complete, once the page has been allowed to go
 * on.
 */
#include "screens/questions/timed_questions.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/sound/audio_clip.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "menu/entry/menu_music.hpp"
#include "screens/questions/view_tweens.hpp"
#include "services/audio/audio_stream.hpp"
#include "ui/core/ui_context.hpp"

namespace screens::questions {
namespace {

// Pause after each number, the last included. With the view's defaults a number takes 0.15 + 0.7 +
// 0.15 + 0.05 = 1.05 s, so counting from 3 takes about 3.15 s.
constexpr float NumberGapSeconds = 0.05f;

}  // namespace

void TransitionQuestionView::Fields(engine::FieldTable<TransitionQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("fader", &TransitionQuestionView::_fader);
}

// A view without a fader is left alone here and in the two methods below, so the cover is optional
// while the timing stays the same.
void TransitionQuestionView::FadeIn(float seconds) {
    if (auto* fader = _fader.TryGet()) FadeImage(*fader, 1, seconds);
}

void TransitionQuestionView::FadeOut(float seconds) {
    if (auto* fader = _fader.TryGet()) FadeImage(*fader, 0, seconds);
}

void TransitionQuestionView::SetFaderAlpha(float alpha) {
    if (auto* fader = _fader.TryGet()) fader->color.a = alpha;
}

void TransitionQuestionController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    auto* view = View();
    // Covered at once, before the timeline starts, so the view does not flash uncovered ahead of
    // the first fade.
    view->SetFaderAlpha(1);
    engine::Handle<TransitionQuestionView> handle(view);
    // Initialize may run again on the same controller. If the earlier timeline lived on, its
    // callbacks would fire into the new run: restarted at 2 s, the page would be asked to complete
    // 1 s later instead of 3.
    if (_transitionSequence) _transitionSequence->Kill();
    _transitionSequence = engine::New<engine::Sequence>();
    _transitionSequence->InsertCallback(0, [handle] {
        if (auto* live = handle.TryGet()) live->FadeOut(FadeSeconds);
    });
    // Starts at 2.5 s and takes 0.5 s, so the cover is closed again just as completion is asked
    // for at 3 s.
    _transitionSequence->InsertCallback(FadeBackAt, [handle] {
        if (auto* live = handle.TryGet()) live->FadeIn(FadeSeconds);
    });
    engine::Handle<TransitionQuestionController> self(this);
    _transitionSequence->InsertCallback(CompleteAt, [self] {
        if (auto* live = self.TryGet()) live->RequestComplete();
    });
}

void TransitionQuestionController::Dispose() {
    QuestionController::Dispose();
    // Killed without completing, so a page that is disposed of early does not ask to go on.
    if (_transitionSequence) _transitionSequence->Kill(false);
    _transitionSequence = nullptr;
}

GameSelectionTransitionQuestionController::GameSelectionTransitionQuestionController(
    TransitionQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    menu::entry::MenuBackgroundMusicPlayer* music, ui::core::IUIContext* uiContext, std::string from)
    : TransitionQuestionController(view, std::move(format)),
      _music(music),
      _uiContext(uiContext),
      _from(std::move(from)) {
    // Both are kept as plain pointers that this class does not own, so they have to outlive it;
    // null is refused here because Complete uses them unchecked.
    if (!_music) throw std::invalid_argument("music");
    if (!_uiContext) throw std::invalid_argument("uiContext");
}

void GameSelectionTransitionQuestionController::Complete() {
    // The page is completed first, so it is already left when the music starts and the window is
    // shown again.
    TransitionQuestionController::Complete();
    _music->Play();
    // With no current window there is nothing to reopen, and only the music starts.
    if (auto window = _uiContext->CurrentWindowKey())
        _uiContext->ShowScreen(*window, std::make_shared<ui::core::ScreenData>(_from));
}

void CountDownQuestionView::Fields(engine::FieldTable<CountDownQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("countDownText", &CountDownQuestionView::_countDownText);
    t.Add("countDownClip", &CountDownQuestionView::_countDownClip);
    t.Add("numberScaleDuration", &CountDownQuestionView::_numberScaleDuration);
    t.Add("numberLifeTime", &CountDownQuestionView::_numberLifeTime);
    t.Add("apearEase", &CountDownQuestionView::_apearEase);
    t.Add("disApearEase", &CountDownQuestionView::_disApearEase);
    t.Add("downScaleTarget", &CountDownQuestionView::_downScaleTarget);
}

engine::Task<> CountDownQuestionView::StartCountDownAsync(int start, std::function<void()> done) {
    // Audio and clip are both optional; without either the numbers are counted silently at the
    // same pace.
    if (_audio && _countDownClip)
        _audio->PlaySound(engine::ObjectOf(_countDownClip), services::audio::AudioGroupType::Effects);
    auto& text = _countDownText.Get();
    auto& transform = text.Owner().GetTransform();
    // For a start of zero or less the loop is skipped and done is called straight away.
    for (int number = start; number > 0; --number) {
        text.SetText(std::to_string(number));
        auto sequence = engine::New<engine::Sequence>();
        // Grows from whatever scale the text has. From the second number on that is
        // _downScaleTarget, where the number before it ended.
        sequence->Append(engine::DoScale(transform, glm::vec3(1), _numberScaleDuration)->SetEase(_apearEase));
        sequence->AppendInterval(_numberLifeTime);
        sequence->Append(engine::DoScale(transform, _downScaleTarget, _numberScaleDuration)->SetEase(_disApearEase));
        sequence->AppendInterval(NumberGapSeconds);
        // Ties the sequence to the text's object, whose transform it moves.
        sequence->SetTarget(text.Owner());
        co_await *sequence;
        sequence->Kill(true);
    }
    done();
}

void CountDownController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    // The count goes on long after Initialize returns, so its callback holds a handle and not
    // this.
    engine::Handle<CountDownController> self(this);
    View()
        ->StartCountDownAsync(StartNumber,
                              [self] {
                                  if (auto* live = self.TryGet()) live->RequestComplete();
                              })
        .Forget();
}

void FakeLoadingQuestionController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    engine::Handle<FakeLoadingQuestionController> self(this);
    foundation::CoroutineRunner::Invoke(LoadingSeconds, [self] {
        if (auto* live = self.TryGet()) live->RequestComplete();
    }).Forget();
}

// The fake loading page has no view type of its own to register: its controller works on any
// IQuestionView.
void RegisterTimedQuestionTypes(engine::TypeRegistry& registry) {
    registry.Add<TransitionQuestionView>("TransitionQuestionView");
    registry.Add<CountDownQuestionView>("CountDownQuestionView");
}

}  // namespace screens::questions
