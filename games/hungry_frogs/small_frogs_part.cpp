/*
 * Runs the round in which children drag letter cards to small frogs: it picks the frogs and
 * letters, opens the input, answers the drag events and ends the part once the frogs in play have
 * jumped away. The input controller's events and the frogs' own events meet here, and card refills
 * and returns are passed on to the cards controller. The frogs in play are the first _frogsAmount
 * of the shuffled list, and the start and the finale both rely on that order. Initialize comes
 * first, then StartGameplayAsync for each round, with Reset between rounds to clear the frogs and
 * the count of those gone. The tutorial and imitation hints show a move with the helper hand.
 */
#include "games/hungry_frogs/small_frogs_part.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::hungry_frogs {

namespace {
// How many frogs a difficulty plays with, and how many right cards each of them must eat before it
// leaves.
struct DifficultyCounts {
    DifficultyType difficulty;
    int frogs;
    int cardsEach;
};
// The right cards in a whole round are the product of the two counts: 1 x 4 = 4 on Easy, 2 x 3 = 6
// on Medium and 3 x 3 = 9 on Hard.
constexpr DifficultyCounts Counts[] = {
    {DifficultyType::Easy, 1, 4}, {DifficultyType::Medium, 2, 3}, {DifficultyType::Hard, 3, 3}};

const DifficultyCounts& CountsFor(DifficultyType difficulty) {
    for (const auto& counts : Counts)
        if (counts.difficulty == difficulty) return counts;
    // A difficulty without a row plays as the first one, Easy.
    return Counts[0];
}
}  // namespace

int SmallFrogsGamePart::FrogsAmount(DifficultyType difficulty) { return CountsFor(difficulty).frogs; }
int SmallFrogsGamePart::CardsToFinish(DifficultyType difficulty) { return CountsFor(difficulty).cardsEach; }

void SmallFrogsGamePart::Fields(engine::FieldTable<SmallFrogsGamePart>& t) {
    t.Inherit<FrogsGamePart>();
    t.Add("smallFrogBehaviours", &SmallFrogsGamePart::_smallFrogBehaviours).Required();
    t.Add("speechCardsController", &SmallFrogsGamePart::_speechCardsController).Required();
    t.Add("tibo", &SmallFrogsGamePart::_tibo).Required();
}

void SmallFrogsGamePart::Initialize(engine::Handle<GamePartHost> host) {
    InitializeHost(host);
    _inputController = engine::New<SpeechCardsInputController>(engine::Ref<engine::TaskScope>(&host->Tasks()), host);
    _inputController->DragStarted().Add(this, &SmallFrogsGamePart::OnDragStarted);
    _inputController->DragEnded().Add(this, &SmallFrogsGamePart::OnDragEnded);
    _inputController->CardPlaced().Add(this, &SmallFrogsGamePart::OnCardPlaced);
    _inputController->CardPopped().Add(this, &SmallFrogsGamePart::OnCardPopped);
    _speechCardsController->Initialize(host);
    // Every frog is subscribed once here, including those a round leaves out, because each round
    // picks its frogs anew. OnDestroyed removes the same two listeners.
    for (const auto& frog : _smallFrogBehaviours) {
        frog->Initialize(host);
        frog->FrogHiding().Add(this, &SmallFrogsGamePart::OnFrogHiding);
        frog->WrongCardPlaced().Add(this, &SmallFrogsGamePart::OnWrongCardPlaced);
    }
}

void SmallFrogsGamePart::RegisterHelpers(GameHints& hints) {
    hints.Register(TutorialHint, *this, &SmallFrogsGamePart::ShowTutorialHelpAsync);
    hints.Register<SmallFrogsGamePart>(ImitationHint, *this, &SmallFrogsGamePart::ShowImitationHelpAsync,
                                       &SmallFrogsGamePart::HideHelpAsync);
    hints.DefineGroup(RoundHints, {TutorialHint, ImitationHint});
}

// The null test lets this be asked before Initialize has made the controller.
bool SmallFrogsGamePart::TakesCards() const {
    return _inputController && _inputController->IsActive() && !_gamePartFinished;
}

// Input stays off from here until the frogs have their letters and the intro hint has had its
// turn, so no card can be dragged to a frog that isn't ready.
engine::Task<> SmallFrogsGamePart::StartGameplayAsync() {
    StopCardVoice();
    _inputController->SetActive(false);
    const DifficultyType difficulty = _host->CurrentDifficulty();
    _frogsAmount = FrogsAmount(difficulty);
    if (static_cast<int>(_smallFrogBehaviours.size()) < _frogsAmount)
        throw std::invalid_argument("The small frogs part has fewer frogs than the difficulty plays with");

    // All frogs are switched off before the shuffle, then the first _frogsAmount are switched on,
    // so a frog from the last round doesn't stay on the pond by accident.
    for (const auto& frog : _smallFrogBehaviours) frog->Owner().SetActive(false);
    foundation::ListExtensions::Shuffle(_smallFrogBehaviours);
    for (int i = 0; i < _frogsAmount; ++i) _smallFrogBehaviours[static_cast<size_t>(i)]->Owner().SetActive(true);

    auto letters = _speechCardsData->DistinctLetters(_language);
    // Without this check the resize below would pad the list with empty letters, which SetData
    // refuses, and such a frog could never be fed its quota.
    if (static_cast<int>(letters.size()) < _frogsAmount)
        throw std::invalid_argument("Level " + _speechCardsData->LevelId + " has fewer letters than frogs");
    foundation::ListExtensions::Shuffle(letters);
    letters.resize(static_cast<size_t>(_frogsAmount));
    // The cards controller receives this list through a shared pointer, while the loop below reads
    // the local copy of the same letters.
    _lettersToFind = std::make_shared<std::vector<std::string>>(letters);
    _speechCardsController->StartGameplay(*_speechCardsData, _language, _lettersToFind);

    // Letters appear one frog after another. Letter i goes to frog i, and the same i picks the
    // idle it starts with, so neighbours don't move in step.
    for (int i = 0; i < _frogsAmount; ++i) {
        co_await engine::Delay(FrogStaggerSeconds);
        _smallFrogBehaviours[static_cast<size_t>(i)]->SetData(letters[static_cast<size_t>(i)], i,
                                                              CardsToFinish(difficulty));
    }

    auto& hints = _host->Hints();
    hints.SetEnabled(true);
    hints.EnterGroup(RoundHints);
    // Only the first level of a session waits for the intro; later levels open the input straight
    // away.
    if (_isFirstLevelInSession) co_await hints.TryAsync(IntroTrigger);
    // Whether or not a hint answered the intro, the child plays from here.
    _inputController->SetActive(true);
}

void SmallFrogsGamePart::Reset() {
    RestartPart();
    // Frogs that sat out are reset too, since the next shuffle may bring them into play.
    for (const auto& frog : _smallFrogBehaviours) frog->Reset();
    _speechCardsController->Reset();
    // OnFrogHiding compares this count for equality, so it has to start every round at 0.
    _frogsHidingCount = 0;
    _tibo->State().SetAnimation(0, TiboIdle, true);
}

// Cancelling the task keeps the word from starting after the letter's sound, and stopping the
// stream silences what is playing now. Both are needed, as either alone would leave the other half
// to be heard.
void SmallFrogsGamePart::StopCardVoice() {
    if (_cardVoice.IsValid() && !_cardVoice.IsDone()) _cardVoice.Cancel();
    _cardVoice = {};
    _speechCardAudioStream.Stop();
}

void SmallFrogsGamePart::OnDragStarted(SpeechCard* card) {
    // A new drag cuts off the previous card's voice, so two cards never speak over each other.
    StopCardVoice();
    _cardVoice = PlaySpeechCardAudioAsync(card->Data().GetLetterSoundByLanguage(_language), card->Data().AudioKey);
    // The task runs unawaited, but its handle stays in _cardVoice so that StopCardVoice can still
    // cancel it.
    _cardVoice.Forget();
    // Each frog is asked, and those whose letter differs, or that are leaving, ignore the call.
    for (const auto& frog : _smallFrogBehaviours) frog->OpenMouth(card->CurrentLetter());
    foundation::FrameTaskExtensions::Run(HideHelpAsync(false));
    _speechCardsController->SetSpeechCardEmpty(*card);
}

// Says the letter, then the word. Each sound goes into the same stream member, so StopCardVoice
// stops whichever of the two is playing.
engine::Task<> SmallFrogsGamePart::PlaySpeechCardAudioAsync(HungryFrogsAudioEnum letterSound,
                                                            HungryFrogsAudioEnum word) {
    _speechCardAudioStream = _host->PlayVoice(letterSound);
    // The wait is the letter's own length plus a gap, so the word follows it without overlap
    // however long the recording is.
    co_await engine::Delay(_speechCardAudioStream.Length() + LetterSoundGapSeconds);
    _speechCardAudioStream = _host->PlayVoice(word);
    co_await engine::Delay(_speechCardAudioStream.Length());
}

void SmallFrogsGamePart::OnDragEnded(SpeechCard* card) {
    for (const auto& frog : _smallFrogBehaviours) frog->CloseMouth(card->CurrentLetter());
}

// The frog's own judgement decides what becomes of the card: a right one is eaten and its holder
// refilled, a wrong one comes back to its holder.
void SmallFrogsGamePart::OnCardPlaced(SpeechCard* card, SmallFrogBehaviour* frog) {
    foundation::FrameTaskExtensions::Run(HideHelpAsync(false));
    engine::Handle<SpeechCard> placed(card);
    // Uses the same test as the frog's SetLetter, so the holder is refilled exactly when the frog
    // counts the card as right.
    if (frog->CheckIsCorrectLetter(card->CurrentLetter()))
        foundation::FrameTaskExtensions::Run(_speechCardsController->ShowNextCardAsync(RefillSeconds, placed));
    else
        foundation::FrameTaskExtensions::Run(_speechCardsController->ReturnCardToStartPlaceAsync(placed));
}

void SmallFrogsGamePart::OnCardPopped(SpeechCard* card) {
    // The holder is refilled as long after the drop as after a right card: the pop came a second
    // after the drop.
    foundation::FrameTaskExtensions::Run(_speechCardsController->ShowNextCardAsync(
        RefillSeconds - SpeechCardsInputController::EndDragTimeOut, engine::Handle<SpeechCard>(card)));
}

void SmallFrogsGamePart::OnWrongCardPlaced() { _mistakeMade.Raise(); }

void SmallFrogsGamePart::OnFrogHiding(SmallFrogBehaviour* frog) {
    // The frog's letter is read from its label, which still holds it after the jump although the
    // label's object is inactive.
    _speechCardsController->AddLetterToHide(frog->CorrectLetter());
    // On Hard the third frog to finish its jump makes 3 == 3 and starts the finale; equality lets
    // it start once per round.
    if (++_frogsHidingCount == _frogsAmount) foundation::FrameTaskExtensions::Run(FinalPartAnimationAsync());
}

engine::Task<> SmallFrogsGamePart::FinalPartAnimationAsync() {
    StopCardVoice();
    auto& hints = _host->Hints();
    // Hints are shut off before the cards are hidden, so that none starts pointing at a card
    // during the finale.
    hints.SetEnabled(false);
    hints.LeaveGroups();
    _speechCardsController->HideCards();
    co_await engine::Delay(FinalPauseSeconds);
    _host->PlayVoice(HungryFrogsAudioEnum::Good_job_one_more_level);
    // The fed frogs come back to be seen while the win is celebrated.
    for (int i = 0; i < _frogsAmount; ++i) _smallFrogBehaviours[static_cast<size_t>(i)]->ReturnFed();
    _tibo->State().SetAnimation(0, TiboCheer, false);
    // The dance is queued behind the cheer and loops until Reset sets the idle again.
    _tibo->State().AddAnimation(0, TiboDance, true, 0);
    co_await engine::Delay(FinalVoiceSeconds);
    FinishPart();
}

// Returns the first frog in list order that is still in play and shows the letter, or null when
// that frog has left or no frog has it. A frog busy swallowing still counts, since the collider
// isn't asked.
SmallFrogBehaviour* SmallFrogsGamePart::FrogInPlayFor(const std::string& letter) const {
    for (const auto& frog : _smallFrogBehaviours)
        if (frog->IsInPlay() && frog->CheckIsCorrectLetter(letter)) return frog.TryGet();
    return nullptr;
}

engine::Task<> SmallFrogsGamePart::ShowTutorialHelpAsync() {
    co_await engine::Delay(TutorialStartSeconds);
    // After the first launch a shorter hint is enough: input opens before the delay, so the child
    // can already play while the hand shows the move.
    if (!_isFirstLaunch) {
        _inputController->SetActive(true);
        co_await engine::Delay(TutorialImitationDelay);
        co_await PlayImitationHelpAsync(true);
        co_return;
    }
    _helperAudioStream =
        _host->PlayVoice(HungryFrogsAudioEnum::Each_frog_has_letter_drag_card_to_frog_if_word_with_letter);
    engine::Handle<SpeechCard> card = _speechCardsController->FirstSpeechCard();
    // The tutorial feeds the card to a frog that takes it, so that it shows a right move.
    SmallFrogBehaviour* target = card ? FrogInPlayFor(card->CurrentLetter()) : nullptr;
    // With no card, or no frog for it, only the spoken instruction is given and the child may
    // play.
    if (!card || !target) {
        _inputController->SetActive(true);
        co_return;
    }
    engine::Handle<SmallFrogBehaviour> frog(target);
    auto& fader = _host->Fader();
    auto& hand = _helper->GetTransform();
    PlaceCircle(card->GetTransform().Position());
    // The hand starts at zero size so that it can't be seen while the screen darkens.
    hand.SetLocalScale(glm::vec3(0));
    co_await fader.ShowAsync();

    hand.SetPosition(card->GetTransform().Position());
    // The card's position is read again after the fade, so the circle opens where the card is now.
    PlaceCircle(card->GetTransform().Position());
    fader.OpenCircle(TutorialFader::FadeSeconds);
    co_await *effects::HintHand::GrowTween(hand, HandGrowSeconds);
    co_await engine::Delay(HandWaitSeconds);

    // Raised in the drawing order so that the card passes in front on its way to the frog.
    card->SetHighestSortingOrder(true);
    glm::vec3 frogAt = frog->GetTransform().Position();
    engine::Handle<SmallFrogsGamePart> self(this);
    auto carry = engine::New<engine::Sequence>();
    effects::HintHand::AppendCarry(*carry, hand, card->GetTransform(), frogAt, TutorialMoveSeconds);
    // The lit circle follows the card on each update of the carry. The handles are checked because
    // the sequence may outlive either object.
    carry->OnUpdate([self, card] {
        if (self && card) self->PlaceCircle(card->GetTransform().Position());
    });
    carry->SetTarget(Owner());
    co_await *carry;
    // The carry takes time, so both ends are tested again before the card is fed.
    if (!card || !frog) co_return;
    // This feeds the frog directly, without a CardPlaced event, which is why the refill that
    // OnCardPlaced would ask for is requested a few lines below. The card counts toward the frog's
    // quota like one the child dropped.
    frog->SetLetter(card.Get());
    co_await engine::Delay(TutorialAfterFeedSeconds);
    foundation::FrameTaskExtensions::Run(_speechCardsController->ShowNextCardAsync(RefillSeconds, card));
    co_await *effects::HintHand::ShrinkTween(hand, HandGrowSeconds);
    co_await *fader.CloseCircle(TutorialFader::FadeSeconds);
    co_await fader.HideAsync();
    _inputController->SetActive(true);
}

engine::Task<> SmallFrogsGamePart::ShowImitationHelpAsync() { co_await PlayImitationHelpAsync(false); }

// Speaks a hint and shows one drag from a random card to its frog. From the tutorial it repeats
// the full instruction, otherwise it takes a line from _helperAudioKeys.
engine::Task<> SmallFrogsGamePart::PlayImitationHelpAsync(bool launchedFromTutorial) {
    auto voice = launchedFromTutorial ? HungryFrogsAudioEnum::Each_frog_has_letter_drag_card_to_frog_if_word_with_letter
                                      : _helperAudioKeys.Get();
    _helperAudioStream = _host->PlayVoice(voice);
    auto* card = _speechCardsController->GetRandomSpeechCard();
    auto* frog = card ? FrogInPlayFor(card->CurrentLetter()) : nullptr;
    // The voice has already started by now, so a card whose frog has left still gives a spoken
    // hint, without the hand.
    if (!card || !frog) co_return;
    auto& hand = _helper->GetTransform();
    hand.SetPosition(card->GetTransform().Position());
    // One hand serves every hint, so the earlier sequence is ended before a new one moves it.
    if (_helperSequence) _helperSequence->Kill(true);
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendDrag(*sequence, hand, frog->GetTransform().Position(),
                                  {.scaleSeconds = HandGrowSeconds,
                                   .pulses = 0,
                                   .pause = 0,
                                   .moveSeconds = ImitationMoveSeconds,
                                   .pauseThere = ImitationWaitSeconds});
    // Stretches the hint by the length of the voice less its tail. A voice shorter than the tail
    // would give a negative interval, so it is held at 0.
    sequence->AppendInterval(std::max(0.0f, _helperAudioStream.Length() - ImitationVoiceTail));
    sequence->SetTarget(_helper.Get());
    _helperSequence = sequence;
    co_await *sequence;
}

void SmallFrogsGamePart::OnDestroyed() {
    for (const auto& frog : _smallFrogBehaviours)
        if (frog) {
            frog->FrogHiding().Remove(this, &SmallFrogsGamePart::OnFrogHiding);
            frog->WrongCardPlaced().Remove(this, &SmallFrogsGamePart::OnWrongCardPlaced);
        }
    if (_inputController) _inputController->Dispose();
    // Ends the voice task too, which would otherwise go on to play the word through the host after
    // the part is gone.
    StopCardVoice();
}

}  // namespace games::hungry_frogs
