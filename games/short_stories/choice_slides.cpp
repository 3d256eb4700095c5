/*
 * Runs the slides that put a question to the child. StartTask fades the slide in and shows the
 * task after a delay, or sooner if the repeat button is tapped; the question is then read while
 * the answers pop in one by one, and OnTaskShown lets the kind of slide offer its hints. A choice
 * with consequence ends when the slide it opens is done, a three choices slide when the right
 * picture has been judged. The first wait and the reading are held as tasks, so that a tap, the
 * end or destruction can cancel them.
 */
#include "games/short_stories/choice_slides.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/short_stories/short_stories_enums.hpp"
#include "games/short_stories/stories_game_part.hpp"

#include <stdexcept>

namespace games::short_stories {

namespace {

// Accepts an empty or finished task, so callers need not check first. The handle is emptied in
// each case.
void CancelChoiceTask(engine::Task<>& task) {
    if (task.IsValid() && !task.IsDone()) task.Cancel();
    task = {};
}

}  // namespace

void TaskSlide::Fields(engine::FieldTable<TaskSlide>& t) {
    t.Inherit<BaseSlide>();
    t.Add("storyImage", &TaskSlide::_storyImage).Required();
    t.Add("repeatTaskButton", &TaskSlide::_repeatTaskButton).Required();
}

// The button is locked while it grows, and PopInAnswersAsync unlocks the answers together once the
// last one is out. Because the pop is awaited, a caller that awaits this in turn gets one answer,
// with its sound, after another.
engine::Task<> TaskSlide::PopAnswerAsync(engine::Handle<engine::Button> button) {
    button->SetInteractable(false);
    Host().PlayEffect(ShortStoriesAudioEnum::Tap_5);
    co_await PopInAsync(&button->Owner(), engine::Ease::OutSine);
}

void TaskSlide::StartTask(engine::EnumKey question, bool waitFirst) {
    _question = question;
    // Connected before the wait begins, so a tap during the wait can already bring the task up.
    _repeatClicked = _repeatTaskButton->Clicked.Add(this, &TaskSlide::OnRepeatTaskButtonClicked);
    // The fade is not awaited; it runs alongside the wait or the showing of the task.
    foundation::FrameTaskExtensions::Run(FadeCanvasGroupAsync(1));
    if (waitFirst) {
        _firstWait = StartAwaitingForRepeatButtonClickAsync();
        _firstWait.Forget();
    } else {
        ShowTask();
    }
}

// A tap on the repeat button during the delay cancels this wait through ShowTask, so the task is
// not shown a second time.
engine::Task<> TaskSlide::StartAwaitingForRepeatButtonClickAsync() {
    co_await engine::Delay(FirstShowDelay);
    // The wait is over: showing the task no longer ends it.
    _firstWait = {};
    ShowTask();
}

void TaskSlide::OnRepeatTaskButtonClicked() {
    if (IsSlideDone()) return;
    // Until the task has been shown the button shows it; while it is being shown a tap waits for
    // the showing to end; afterwards it reads the question again.
    if (_showing) return;
    if (!_taskShown) {
        ShowTask();
        return;
    }
    // Ends a reading that is still under way before a new one starts, so that two do not drive the
    // button and the voice at once.
    CancelChoiceTask(_reading);
    _reading = PlayTaskAudioAsync();
    _reading.Forget();
}

// Reached from both the delay and the button; whichever comes first shows the task, and the flags
// turn the other away.
void TaskSlide::ShowTask() {
    if (_showing || _taskShown) return;
    CancelChoiceTask(_firstWait);
    CancelTaskReading();
    // Set before the coroutine is started, so a tap that arrives while the answers pop in is
    // already ignored.
    _showing = true;
    foundation::FrameTaskExtensions::Run(ShowTaskAsync());
}

engine::Task<> TaskSlide::ShowTaskAsync() {
    _reading = PlayTaskAudioAsync();
    _reading.Forget();
    co_await PopInAnswersAsync();
    // Both flags change before OnTaskShown, so the slide is already in its answering state when it
    // offers its hints.
    _showing = false;
    _taskShown = true;
    OnTaskShown();
}

// The repeat button is locked from the pulse until the length of the voice has passed, so tapping
// it cannot restart a question halfway. The voice is held apart from this task: cancelling the
// task ends its waits, while StopTask also stops the sound.
engine::Task<> TaskSlide::PlayTaskAudioAsync() {
    _repeatTaskButton->SetInteractable(false);
    Host().Vibrate();
    if (TapsWhenRead()) Host().PlayEffect(ShortStoriesAudioEnum::Tap_13);
    co_await PulseOnceAsync(&_repeatTaskButton->Owner(), RepeatPulseSize, RepeatPulseCycle);
    _audioStream = Host().PlayVoice(_question);
    co_await engine::Delay(LengthOf(_audioStream));
    _repeatTaskButton->SetInteractable(true);
}

void TaskSlide::CancelTaskReading() { CancelChoiceTask(_reading); }

// The tasks are cancelled before the voice is stopped; otherwise a reading still in its pulse
// could start the voice afterwards. May be called repeatedly, as happens when a finished slide is
// destroyed.
void TaskSlide::StopTask() {
    CancelChoiceTask(_firstWait);
    CancelChoiceTask(_reading);
    _audioStream.Stop();
}

void TaskSlide::OnDestroyed() {
    // The button may be gone before the slide, and there is no connection to remove if StartTask
    // never ran.
    if (auto* button = _repeatTaskButton.TryGet(); button && _repeatClicked) button->Clicked.Remove(_repeatClicked);
    StopTask();
    BaseSlide::OnDestroyed();
}

// --- Choice with consequence.

void ChoiceWithConsequenceSlide::Fields(engine::FieldTable<ChoiceWithConsequenceSlide>& t) {
    t.Inherit<TaskSlide>();
    t.Add("positiveChoiceButton", &ChoiceWithConsequenceSlide::_positiveChoiceButton).Required();
    t.Add("negativeChoiceButton", &ChoiceWithConsequenceSlide::_negativeChoiceButton).Required();
}

void ChoiceWithConsequenceSlide::Initialize(std::shared_ptr<const BaseSlideData> slideData,
                                            engine::Handle<GameHints> hints, bool isFirstLevelInSession,
                                            Language language) {
    // The record is passed on as a copy because it is needed again on the next line, where its
    // kind is checked.
    BaseSlide::Initialize(slideData, std::move(hints), isFirstLevelInSession, language);
    _choiceWithConsequenceSlideData = SlideDataOf<ChoiceWithConsequenceSlideData>(slideData);
    _userChoice.emplace(ChoiceWithConsequenceSlideChoiceKey, "");
    // Written at the start so that an earlier answer does not stand while this question is open;
    // the new one is stored when the consequence slide is done.
    _userChoice->SetValue("");
    _storyImage->sprite = engine::ObjectOf(_choiceWithConsequenceSlideData->StorySprite);
    // The answers start at scale 0, which the pop-in grows from, and locked, so the handlers
    // connected below stay quiet until PopInAnswersAsync unlocks them.
    for (auto* button : {&_positiveChoiceButton.Get(), &_negativeChoiceButton.Get()}) {
        SetScale(button->Owner(), 0);
        button->SetInteractable(false);
    }
    _positiveClicked = _positiveChoiceButton->Clicked.Add(this, &ChoiceWithConsequenceSlide::OnPositiveClicked);
    _negativeClicked = _negativeChoiceButton->Clicked.Add(this, &ChoiceWithConsequenceSlide::OnNegativeClicked);
    StartTask(_choiceWithConsequenceSlideData->QuestionAudioKey, true);
}

engine::Task<> ChoiceWithConsequenceSlide::PopInAnswersAsync() {
    co_await PopAnswerAsync(_positiveChoiceButton);
    co_await PopAnswerAsync(_negativeChoiceButton);
    // Once a choice is made the answers must stay locked, so the end of the pop-in does not unlock
    // them again.
    if (!_chosen) SetAnswersInteractable(true);
}

void ChoiceWithConsequenceSlide::OnTaskShown() {
    // A hint offered after the choice would show over the consequence.
    if (!_chosen) OfferHints(ConsequenceSlideHints);
}

void ChoiceWithConsequenceSlide::SetAnswersInteractable(bool interactable) {
    _positiveChoiceButton->SetInteractable(interactable);
    _negativeChoiceButton->SetInteractable(interactable);
}

void ChoiceWithConsequenceSlide::OnPositiveClicked() { foundation::FrameTaskExtensions::Run(OnChoiceMadeAsync(true)); }

void ChoiceWithConsequenceSlide::OnNegativeClicked() { foundation::FrameTaskExtensions::Run(OnChoiceMadeAsync(false)); }

// Opens the slide that belongs to the answer, waits for it to finish and only then reports this
// one done. The flag is set before the first await, so of two quick taps the first decides and no
// second slide is made.
engine::Task<> ChoiceWithConsequenceSlide::OnChoiceMadeAsync(bool isPositive) {
    if (_chosen) co_return;
    _chosen = true;
    // The question's hint goes with the choice: it must not show while the consequence runs.
    HideHelper();
    // Withdrawing empties the table from id to slide, so a hide call routed through it would no
    // longer reach this slide; that is why the helper was hidden directly first.
    WithdrawHints();
    SetAnswersInteractable(false);
    // The reference points into the question's data. The pointer handed to the new slide below
    // shares ownership of that whole data, so the record stays valid for as long as the new slide
    // keeps it.
    const auto& record = isPositive ? _choiceWithConsequenceSlideData->PositiveChoiceData
                                    : _choiceWithConsequenceSlideData->NegativeChoiceData;
    auto* created = Story().CreateSlide(record.SlidePrefab);
    if (!created) throw std::logic_error("No story slide template " + record.SlidePrefab + " for a choice");
    // Remembered so that OnDestroyed can take the consequence slide down together with its
    // question.
    _nextSlide = created;
    // One above the question, so a question at order 5 gets its consequence at 6, and set before
    // that slide starts.
    created->SlideCanvas().sort.order = SlideCanvas().sort.order + 1;
    // The answer's record is the question's own, so that its pictures go with the story's.
    created->Initialize(std::shared_ptr<const BaseSlideData>(_choiceWithConsequenceSlideData, &record), &HintsManager(),
                        IsFirstLevelInSession(), SlideLanguage());
    // The question stays visible underneath for this long, then vanishes at once without a fade.
    co_await engine::Delay(HideQuestionDelay);
    Group().alpha = 0;
    // The predicate holds its own copy of the handle and so does not reach through this slide
    // while it waits.
    engine::Handle<BaseSlide> next = _nextSlide;
    co_await engine::Until([next] { return next.Get().IsSlideDone(); });
    // Nothing is awaited from here on, so code that resumes after this sees the done flag and the
    // stored choice together.
    SetSlideDone();
    _userChoice->SetValue(isPositive ? "good" : "bad");
    StopTask();
}

engine::Task<> ChoiceWithConsequenceSlide::ShowHintAsync(HintId id) {
    if (id == ConsequencePulsationHint) co_await ShowChoiceHelperPulsationAsync();
}

// The id does not matter, since the slide has a single helper animation to end.
engine::Task<> ChoiceWithConsequenceSlide::HideHintAsync(HintId, bool) {
    HideHelper();
    co_return;
}

engine::Task<> ChoiceWithConsequenceSlide::ShowChoiceHelperPulsationAsync() {
    co_await PulseHintAsync({&_positiveChoiceButton->Owner(), &_negativeChoiceButton->Owner()}, HintPulseSize,
                            HintPulseCycle, HintPulsations);
}

void ChoiceWithConsequenceSlide::OnDestroyed() {
    if (auto* button = _positiveChoiceButton.TryGet(); button && _positiveClicked)
        button->Clicked.Remove(_positiveClicked);
    if (auto* button = _negativeChoiceButton.TryGet(); button && _negativeClicked)
        button->Clicked.Remove(_negativeClicked);
    // The consequence slide was made by this one and goes with it, also when the question is
    // destroyed before the consequence has finished.
    if (auto* next = _nextSlide.TryGet()) next->Owner().Destroy();
    TaskSlide::OnDestroyed();
}

// --- A task whose hints show one answer.

engine::Task<> AnswerTaskSlide::ShowHintAsync(HintId id) {
    if (id != TaskHandHint && id != TaskPulsationHint) co_return;
    // The kind of slide names the answer when the hint starts; if it names none, the hint ends
    // without showing anything.
    engine::Handle<engine::SceneObject> answer(HintedAnswer());
    if (!answer) co_return;
    if (id == TaskHandHint)
        co_await ShowHandAsync(answer->GetTransform().Position(), HandPressScale(), HintPulsations, 0);
    else
        co_await PulseHintAsync({answer}, HintPulseSize, HintPulseCycle, HintPulsations);
}

engine::Task<> AnswerTaskSlide::HideHintAsync(HintId, bool) {
    HideHelper();
    co_return;
}

// --- Three choices.

void ChoiceButton::Fields(engine::FieldTable<ChoiceButton>& t) {
    t.Add("button", &ChoiceButton::_button).Required();
    t.Add("image", &ChoiceButton::_image).Required();
    t.Add("outline", &ChoiceButton::_outline).Required();
    t.Add("background", &ChoiceButton::_background).Required();
    t.Add("backgroundRightColor", &ChoiceButton::_backgroundRightColor);
    t.Add("outlineRightColor", &ChoiceButton::_outlineRightColor);
    t.Add("backgroundWrongColor", &ChoiceButton::_backgroundWrongColor);
    t.Add("outlineWrongColor", &ChoiceButton::_outlineWrongColor);
}

void ChoiceButton::Initialize(engine::Ref<engine::Sprite> sprite) { _image->sprite = std::move(sprite); }

// Colours the answer by the verdict and locks it. The colours are not put back: the answer shrinks
// away after being judged.
void ChoiceButton::SetChoice(bool isRight) {
    _background->color = isRight ? _backgroundRightColor : _backgroundWrongColor;
    _outline->color = isRight ? _outlineRightColor : _outlineWrongColor;
    _button->SetInteractable(false);
}

void ThreeChoicesSlide::Fields(engine::FieldTable<ThreeChoicesSlide>& t) {
    t.Inherit<TaskSlide>();
    t.Add("choiceButtons", &ThreeChoicesSlide::_choiceButtons).Required();
}

void ThreeChoicesSlide::Initialize(std::shared_ptr<const BaseSlideData> slideData, engine::Handle<GameHints> hints,
                                   bool isFirstLevelInSession, Language language) {
    BaseSlide::Initialize(slideData, std::move(hints), isFirstLevelInSession, language);
    _threeChoicesSlideData = SlideDataOf<ThreeChoicesSlideData>(slideData);
    if (_choiceButtons.empty()) throw std::logic_error("A three choices slide needs its answer buttons");
    // One button takes the right picture, the others a wrong one each. Three buttons need two
    // wrong pictures: 2 + 1 is not below 3 and passes, 1 + 1 is and throws. Surplus pictures are
    // left unused.
    if (_threeChoicesSlideData->WrongChoiceSprites.size() + 1 < _choiceButtons.size())
        throw std::invalid_argument("A three choices slide needs a wrong picture for every other button");
    _userActionsAmount.emplace(ThreeChoicesSlideActionsKey, 0);
    _userActionsAmount->SetValue(0);
    // Drawn for each start, so the place of the right answer does not come from the data. It must
    // be a valid index, as HintedAnswer looks the button up with it.
    _rightChoiceIndex = foundation::PelloRandom::Range(0, static_cast<int32_t>(_choiceButtons.size()));
    _storyImage->sprite = engine::ObjectOf(_threeChoicesSlideData->StorySprite);
    // Advances on wrong buttons alone. With the right answer at index 1 of three, button 0 gets
    // wrong picture 0 and button 2 gets wrong picture 1.
    size_t wrong = 0;
    for (int i = 0; i < static_cast<int>(_choiceButtons.size()); ++i) {
        auto& choice = _choiceButtons[static_cast<size_t>(i)].Get();
        const auto& sprite = i == _rightChoiceIndex ? _threeChoicesSlideData->RightChoiceSprite
                                                    : _threeChoicesSlideData->WrongChoiceSprites[wrong++];
        choice.Initialize(engine::ObjectOf(sprite));
        engine::Handle<ThreeChoicesSlide> self(this);
        // Connections are stored in button order, which OnDestroyed relies on to pair them up
        // again. The handler checks its handle, so a click after the slide is gone does nothing.
        _clicked.push_back(choice.Button().Clicked.Add([self, i] {
            if (self) self->OnChoiceButtonClicked(i);
        }));
        SetScale(choice.Owner(), 0);
        choice.Button().SetInteractable(false);
    }
    StartTask(_threeChoicesSlideData->QuestionAudioKey, true);
}

engine::Task<> ThreeChoicesSlide::PopInAnswersAsync() {
    for (const auto& choice : _choiceButtons) co_await PopAnswerAsync(&choice->Button());
    SetAnswersInteractable(true);
}

void ThreeChoicesSlide::OnTaskShown() { OfferHints(TaskSlideHints); }

// Locking applies to every button, unlocking just to those with a visible scale. Scale thus serves
// as the record of answers already ruled out, and unlocking before the pop-in would skip them all,
// since they start at 0.
void ThreeChoicesSlide::SetAnswersInteractable(bool interactable) {
    for (const auto& choice : _choiceButtons) {
        // A wrong answer stays out of the game.
        if (interactable && choice->GetTransform().LocalScale().x <= 0) continue;
        choice->Button().SetInteractable(interactable);
    }
}

void ThreeChoicesSlide::OnChoiceButtonClicked(int index) {
    // Taps are refused while the answers are still popping in and after the right one has been
    // judged.
    if (IsSlideDone() || IsShowingTask()) return;
    HintsManager().ResetAll();
    HideHelper();
    // Counts right and wrong taps alike: two wrong answers and then the right one give 3.
    _userActionsAmount->SetValue(_userActionsAmount->Value() + 1);
    // All answers stay locked until this one has been judged, so a second tap cannot replace the
    // running sequence and lose its verdict.
    SetAnswersInteractable(false);
    const bool isRight = index == _rightChoiceIndex;
    auto& choice = _choiceButtons.at(static_cast<size_t>(index)).Get();
    choice.SetChoice(isRight);
    if (_animationSequence) _animationSequence->Kill(false);
    auto& transform = choice.GetTransform();
    engine::Handle<ThreeChoicesSlide> self(this);
    _animationSequence = engine::New<engine::Sequence>();
    // The press comes first, then the sound and vibration of the verdict, a rest with the colours
    // showing, and the shrink to 0.
    _animationSequence->Append(engine::DoScale(transform, glm::vec3(PressScale, PressScale, 1), PressSeconds))
        .AppendCallback([self, isRight] {
            if (!self) return;
            if (isRight) {
                self->Host().Vibrate();
                self->Host().PlayEffect(ShortStoriesAudioEnum::Point_2);
            } else {
                self->Host().VibrateError();
                self->Host().PlayEffect(ShortStoriesAudioEnum::Mistake_4);
            }
        })
        .AppendInterval(JudgedRestSeconds)
        .Append(engine::DoScale(transform, glm::vec3(0, 0, 1), ShrinkSeconds));
    // Runs after the shrink, and has to: unlocking the answers tells a wrong one by its scale of
    // 0.
    _animationSequence->OnComplete([self, index, isRight] {
        if (self) self->OnAnswerJudged(index, isRight);
    });
    _animationSequence->SetTarget(Owner());
}

// A wrong answer gives the remaining ones back to the child; the right one ends the slide.
void ThreeChoicesSlide::OnAnswerJudged(int, bool isRight) {
    if (!isRight) {
        SetAnswersInteractable(true);
        return;
    }
    // Not awaited, so the slide counts as done while it is still fading out.
    foundation::FrameTaskExtensions::Run(FadeCanvasGroupAsync(0));
    // Comes before the done flag: withdrawing also switches the hints off, which would hit the
    // next slide's hints if it happened after that slide had offered them.
    WithdrawHints();
    SetSlideDone();
    StopTask();
}

engine::SceneObject* ThreeChoicesSlide::HintedAnswer() const {
    return &_choiceButtons.at(static_cast<size_t>(_rightChoiceIndex))->Owner();
}

void ThreeChoicesSlide::OnDestroyed() {
    // Bounded by both lists, because there are fewer connections than buttons, or none, when
    // Initialize did not run to its end.
    for (size_t i = 0; i < _clicked.size() && i < _choiceButtons.size(); ++i)
        if (auto* choice = _choiceButtons[i].TryGet()) choice->Button().Clicked.Remove(_clicked[i]);
    if (_animationSequence) _animationSequence->Kill(false);
    TaskSlide::OnDestroyed();
}

}  // namespace games::short_stories
