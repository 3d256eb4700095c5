/*
 * Runs the book page at either end of a story, with the record's LastSlide choosing between
 * opening and closing behaviour. Initialize dresses the book, hides the title and the button at
 * scale zero and starts a timed sequence that brings them in one after the other. A tap on the
 * button and the tutorial hint both lead to OnNextSlideButtonClickedAsync, which lets one turn
 * through and then marks the slide done. The hints are offered at the start and withdrawn at the
 * turn.
 */
#include "games/short_stories/intro_slide.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/short_stories/short_stories_enums.hpp"

namespace games::short_stories {

void IntroSlide::Fields(engine::FieldTable<IntroSlide>& t) {
    t.Inherit<BaseSlide>();
    t.Add("book", &IntroSlide::_book).Required();
    t.Add("iconOnBook", &IntroSlide::_iconOnBook).Required();
    t.Add("title", &IntroSlide::_title).Required();
    t.Add("nextSlideButton", &IntroSlide::_nextSlideButton).Required();
    t.Add("endConfetti", &IntroSlide::_endConfetti).Required();
}

void IntroSlide::Initialize(std::shared_ptr<const BaseSlideData> slideData, engine::Handle<GameHints> hints,
                            bool isFirstLevelInSession, Language language) {
    BaseSlide::Initialize(slideData, std::move(hints), isFirstLevelInSession, language);
    _introSlideData = SlideDataOf<IntroSlideData>(slideData);
    const bool last = _introSlideData->LastSlide;

    _book->sprite = engine::ObjectOf(_introSlideData->BookSprite);
    auto& book = _book->GetTransform();
    glm::vec3 scale = book.LocalScale();
    // The sign is put on the absolute width, so the result does not depend on how the book faced
    // before: 1.2 or -1.2 becomes -1.2 on the closing slide and 1.2 on the opening one.
    scale.x = last ? -std::abs(scale.x) : std::abs(scale.x);
    book.SetLocalScale(scale);
    if (_introSlideData->BookIconSprite) _iconOnBook->sprite = engine::ObjectOf(_introSlideData->BookIconSprite);
    _iconOnBook->Owner().SetActive(!last && _introSlideData->BookIconSprite);

    SetScale(_nextSlideButton->Owner(), 0);
    _clicked = _nextSlideButton->Clicked.Add(this, &IntroSlide::OnNextSlideButtonClicked);
    _title->SetText(Host().Text(_introSlideData->BookNameLocalizationKey));
    SetScale(_title->Owner(), 0);
    if (!last) Group().alpha = 1;
    foundation::FrameTaskExtensions::Run(PlayStartSequenceAsync());
    RegisterHelpers();
}

// Each step waits for the one before: with a 3 second voice line the opening button starts to pop
// in after 4.5 seconds plus the title's own pop. The closing slide adds its fade in front and
// WinSeconds, 4 more, for the celebration.
engine::Task<> IntroSlide::PlayStartSequenceAsync() {
    const bool last = _introSlideData->LastSlide;
    if (last) co_await FadeCanvasGroupAsync(1);
    co_await engine::Delay(TitleDelay);
    co_await PopInAsync(&_title->Owner(), engine::Ease::OutBack);
    _audioStream = Host().PlayVoice(_introSlideData->BookNameAudioKey);
    co_await engine::Delay(LengthOf(_audioStream));
    if (last) {
        _audioStream = Host().PlayEffect(ShortStoriesAudioEnum::Win_7);
        _endConfetti->SetActive(true);
        Host().CelebrateWin();
        co_await engine::Delay(WinSeconds);
    }
    co_await PopInAsync(&_nextSlideButton->Owner(), engine::Ease::OutBack);
    _waitingForTap = true;
    // Reported only once the button is in place, since the tutorial aims its circle at the
    // button's corners.
    if (!last) HintsManager().Report(IntroTutorialTrigger);
}

void IntroSlide::RegisterHelpers() { OfferHints(IntroSlideHints); }

void IntroSlide::UnRegisterHelpers() { WithdrawHints(); }

engine::Task<> IntroSlide::ShowHintAsync(HintId id) {
    if (id == NextSlideTutorialHint) co_await ShowTutorialHelpAsync();
    if (id == NextSlideHandHint) co_await ShowNextSlideButtonHelperAsync();
}

engine::Task<> IntroSlide::HideHintAsync(HintId id, bool) {
    if (id == NextSlideHandHint) HideHelper();
    co_return;
}

void IntroSlide::OnNextSlideButtonClicked() {
    // Before the button has popped in it is not there to tap.
    if (_nextSlideButton->GetTransform().LocalScale().x < 1) return;
    foundation::FrameTaskExtensions::Run(OnNextSlideButtonClickedAsync());
}

engine::Task<> IntroSlide::OnNextSlideButtonClickedAsync() {
    // A tap and the tutorial can both get here; the flag is set before the first wait, so a second
    // caller leaves without turning again.
    if (_turning) co_return;
    _turning = true;
    _waitingForTap = false;
    UnRegisterHelpers();
    HintsManager().ResetAll();
    _nextSlideButton->SetInteractable(false);
    Host().PlayEffect(ShortStoriesAudioEnum::Tap_13);
    Host().Vibrate();
    co_await PulseOnceAsync(&_nextSlideButton->Owner(), PulseSize, PulseCycle);
    if (!_introSlideData->LastSlide) {
        auto& fader = Host().Fader();
        if (fader.Owner().ActiveSelf()) {
            co_await *fader.CloseCircle(CircleSeconds);
            co_await fader.HideAsync();
        }
        co_await FadeCanvasGroupAsync(0);
    }
    SetSlideDone();
}

engine::Task<> IntroSlide::ShowTutorialHelpAsync() {
    _nextSlideButton->SetInteractable(false);
    if (!_introSlideData->LastSlide) {
        auto& fader = Host().Fader();
        auto corners = _nextSlideButton->Owner().GetComponent<engine::RectTransform>()->WorldCorners();
        // Corners 0 and 2 lie opposite each other, so half their sum is the button's centre: (2,
        // 1) and (6, 3) give (4, 2).
        fader.PlaceCircleAtWorldPoint((corners[0] + corners[2]) * 0.5f, Host().Camera());
        co_await fader.ShowAsync();
        co_await *fader.OpenCircle(CircleSeconds);
    }
    co_await ShowNextSlideButtonHelperAsync();
    co_await OnNextSlideButtonClickedAsync();
}

engine::Task<> IntroSlide::ShowNextSlideButtonHelperAsync() {
    // The base class must be named: this class's own method of the same name hides the base one.
    co_await BaseSlide::ShowNextSlideButtonHelperAsync(_nextSlideButton, 1);
    co_await engine::Delay(ButtonEnableDelay);
    _nextSlideButton->SetEnabled(true);
}

void IntroSlide::OnDestroyed() {
    _audioStream.Stop();
    // The closing book's confetti ends with it.
    if (auto* confetti = _endConfetti.TryGet(); confetti && IsLastSlide()) confetti->SetActive(false);
    // The button may be destroyed before the slide, hence TryGet; a zero id means no listener was
    // added.
    if (auto* button = _nextSlideButton.TryGet(); button && _clicked) button->Clicked.Remove(_clicked);
    BaseSlide::OnDestroyed();
}

}  // namespace games::short_stories
