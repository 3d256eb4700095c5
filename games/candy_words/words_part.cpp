/*
 * Runs one level of building sentences from word cards: a tap is judged by the word field, a right
 * card's picture jumps into its slot, and a finished sentence is spoken, gathered, turned into
 * particles for the piñata and counted. Initialize must come first, then SetLevelData, then
 * StartLevelAsync; Reset readies the part for the next level. Taps, hints and animations meet in
 * the input lock and in three flags: _gathering while a sentence is cleared, _ending once the last
 * one is counted, _finished when the holders have left. The first-launch tutorial builds a
 * sentence by script and joins the same clearing path as the child's taps.
 */
#include "games/candy_words/words_part.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <stdexcept>

namespace games::candy_words {

namespace {
using Audio = CandyWordsAudioEnum;
// Seconds for the scripted sentence in TutorialSentenceSequence. TutorialHandSeconds times the
// hand's first growth and its last shrink; the shrink and growth between the two words use
// HandSeconds instead.
constexpr float TutorialHandSeconds = 0.7f;
constexpr float TutorialPulseSeconds = 1;
constexpr float TutorialHideSeconds = 0.6f;
constexpr float TutorialMoveSeconds = 1;
constexpr float TutorialPause = 1;
constexpr float TutorialPlaceSeconds = 0.5f;
// The tutorial fader's hole moving from one world point to another, as the camera shows them.
engine::Ref<engine::Tweener> CircleTo(TutorialFader& fader, engine::SceneCamera& camera, glm::vec3 start, glm::vec3 to,
                                      float seconds) {
    // The tween runs over many frames, so it holds handles and tests them on each step: the fader
    // or the camera may be gone before the circle arrives.
    engine::Handle<TutorialFader> faderHandle(&fader);
    engine::Handle<engine::SceneCamera> cameraHandle(&camera);
    // The tween drives a plain fraction from 0 to 1 and the setter mixes the two points by it.
    // From x 2 to x 6, a fraction of 0.25 puts the circle at x 3.
    return engine::Tween::To([] { return 0.0f; },
                             [faderHandle, cameraHandle, start, to](float t) {
                                 if (faderHandle && cameraHandle)
                                     faderHandle->PlaceCircleAtWorldPoint(glm::mix(start, to, t), cameraHandle.Get());
                             },
                             1.0f, seconds);
}

}  // namespace

// Each link is required, and the methods below lean on that: OnCreated, for one, reads three of
// them with no test for null.
void WordsGamePart::Fields(engine::FieldTable<WordsGamePart>& t) {
    t.Add("levelsDataStorage", &WordsGamePart::_levelsDataStorage).Required();
    t.Add("wordsFieldBehaviour", &WordsGamePart::_wordsFieldBehaviour).Required();
    t.Add("particlesController", &WordsGamePart::_particlesController).Required();
    t.Add("pinataController", &WordsGamePart::_pinataController).Required();
    t.Add("wordHolderTransform", &WordsGamePart::_wordHolderTransform).Required();
    t.Add("selectedWordsHolderTransform", &WordsGamePart::_selectedWordsHolderTransform).Required();
    t.Add("pinataEndPosition", &WordsGamePart::_pinataEndPosition).Required();
    t.Add("pinataStartPosition", &WordsGamePart::_pinataStartPosition).Required();
    t.Add("wordsHolderEndPosition", &WordsGamePart::_wordsHolderEndPosition).Required();
    t.Add("selectedWordsHolderEndPosition", &WordsGamePart::_selectedWordsHolderEndPosition).Required();
    t.Add("helper", &WordsGamePart::_helper).Required();
    t.Add("holderForCards", &WordsGamePart::_holderForCards).Required();
    t.Add("mascot", &WordsGamePart::_mascot).Required();
}

// The authored places and scale are remembered before an animation changes them, because Reset has
// no other source for them. Only x and y of the two holders are kept, and Reset writes z as 0.
void WordsGamePart::OnCreated() {
    _wordsStartPosition = glm::vec2(_wordHolderTransform->GetTransform().LocalPosition());
    _selectedWordsStartPosition = glm::vec2(_selectedWordsHolderTransform->GetTransform().LocalPosition());
    _holderScale = _holderForCards->GetTransform().LocalScale();
}

// The hint sequence is killed here so that it does not go on running for a part that is gone.
void WordsGamePart::OnDestroyed() {
    Unsubscribe();
    if (_helperSequence) _helperSequence->Kill();
}

// An empty host is refused at once, since SetInputLock, Subscribe and the hint methods use _host
// without testing it.
void WordsGamePart::Initialize(engine::Handle<GamePartHost> host) {
    if (!host) throw std::logic_error("The words part needs its game");
    _host = std::move(host);
    _wordsFieldBehaviour->Initialize(_host);
    _pinataController->SetHost(_host);
}

// Gives 0 when there is no level or no difficulty. Callers must allow for that: the particle share
// divides by at least 1, and CheckIsEnd would end the level after a single sentence.
int WordsGamePart::SentencesToComplete() const {
    return _currentLevelData && _currentLevelData->Difficulty
               ? _currentLevelData->Difficulty->WordsCombinationsToComplete
               : 0;
}

void WordsGamePart::SetInputLock(bool locked) { _host->Input().SetIsLock(locked); }

void WordsGamePart::Subscribe() {
    // Dropping the old listeners first makes a repeated call harmless. Without it a second
    // SetLevelData would register both handlers again, and one tap would be handled twice.
    Unsubscribe();
    auto& click = _host->Input().Click();
    _cardListener = click.Add(this, &WordsGamePart::OnWordCardClicked);
    // Both handlers hear the same click and sort it out themselves: the card handler leaves when
    // the hit belongs to a small piñata, and the piñata handler leaves when it does not.
    _pinataListener = click.Add(this, &WordsGamePart::OnSmallPinataClicked);
    _subscribed = true;
}

// Can be called at any time, including before Initialize or twice in a row: without a subscription
// or a host it does nothing.
void WordsGamePart::Unsubscribe() {
    if (!_subscribed || !_host) return;
    auto& click = _host->Input().Click();
    click.Remove(_cardListener);
    click.Remove(_pinataListener);
    _cardListener = _pinataListener = 0;
    _subscribed = false;
}

void WordsGamePart::SetLevelData(const LevelSettings& settings) {
    _settings = settings;
    // The level is kept as a pointer to the storage's data, not as a copy, so the storage must
    // outlive its use here. It has to be set before the piñata is initialized below, because
    // SentencesToComplete reads it.
    _currentLevelData = &_levelsDataStorage->GetLevelData(settings.LevelId, settings.Difficulty);
    Subscribe();
    _pinataController->Initialize(settings.Pinata, SentencesToComplete());
}

// Needs the level chosen by SetLevelData, as it reads _currentLevelData without a test. Hints are
// enabled only after the cards are dealt, so a hint has cards to point at, and the intro tutorial
// is tried only on the first level of a session.
engine::Task<> WordsGamePart::StartLevelAsync() {
    std::vector<const WordsData*> words;
    for (const auto& storage : _currentLevelData->WordsDataStorage)
        if (storage) words.push_back(&storage->Words);
    _wordsFieldBehaviour->SetLevelData(words, _currentLevelData->Difficulty.Get());
    // The first sentence ever is the tutorial's: the cards take no tap while they are dealt
    // either, or the child's sentence and the tutorial's would be built and counted at once.
    const bool tutorialsSentence = _settings.FirstLevelInSession && _settings.FirstLevelLaunch;
    if (tutorialsSentence) SetInputLock(true);
    co_await _wordsFieldBehaviour->ShowWordsAsync();
    auto& hints = _host->Hints();
    hints.EnterGroup(HintGroup);
    hints.SetEnabled(true);
    if (!_settings.FirstLevelInSession) co_return;
    bool ran = co_await hints.TryAsync(IntroTutorial);
    // Only the tutorial unlocks the input it was locked for: when no hint answered, the child
    // would otherwise face a field that takes no taps.
    if (!ran && tutorialsSentence && !_gathering) SetInputLock(false);
}

bool WordsGamePart::TakesTaps() const {
    return _subscribed && !_finished && !_gathering && _host && !_host->Input().IsLock();
}

// The collider hit may sit on the card's own object or on a child of it, so the card is looked for
// on the object first and then among its parents. Taps during a gathering are dropped here as well
// as by the input lock.
void WordsGamePart::OnWordCardClicked(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    if (!hit2D.HasObject() || hit2D.Object->GetComponentInParent<SmallPinataController>()) return;
    auto* card = hit2D.Object->GetComponent<WordCard>();
    if (!card) card = hit2D.Object->GetComponentInParent<WordCard>();
    if (!card || _gathering) return;
    if (_wordsFieldBehaviour->IsOrderValid(card->Type()))
        OnRightTap(*card);
    else
        OnWrongTap(*card);
}

void WordsGamePart::OnSmallPinataClicked(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    if (!hit2D.HasObject()) return;
    auto* pinata = hit2D.Object->GetComponentInParent<SmallPinataController>();
    if (!pinata) return;
    _host->VibrateError();
    pinata->Shake();
}

// Clears the hints, locks the input and marks the card as chosen before anything moves, so a
// second tap cannot be judged against an order that is still changing. The picture then shrinks to
// nothing, jumps to its slot and grows to SlotScale, and only at the end is the sentence checked.
void WordsGamePart::OnRightTap(WordCard& card) {
    _host->PlayEffect(engine::EnumKey(Audio::Tap_9));
    _host->Vibrate();
    _host->Hints().ResetAll();
    foundation::FrameTaskExtensions::Run(HideHelpAsync(false));
    SetInputLock(true);
    _wordsFieldBehaviour->SetWordCardSelected(card);
    card.SetHigherSortingOrder();
    glm::vec2 target = _wordsFieldBehaviour->GetWordTypeHolderPosition(card.Type());
    auto& picture = card.MainSpriteRendererTransform();
    auto sequence = engine::New<engine::Sequence>();
    sequence->SetTarget(card.Owner());
    engine::Handle<engine::SceneObject> moved(&picture.Owner());
    sequence->Append(engine::DoScale(picture, 0.0f, PictureSeconds));
    // The jump happens while the picture's scale is 0, so it is not seen crossing the field.
    sequence->AppendCallback([moved, target] {
        if (moved) moved->GetTransform().SetPosition({target.x, target.y, 0});
    });
    sequence->Append(engine::DoScale(picture, SlotScale, PictureSeconds));
    engine::Handle<WordsGamePart> self(this);
    sequence->OnComplete([self] {
        if (!self) return;
        // A finished sentence keeps the input locked until the field has dealt again.
        self->CheckIsWordsSequenceCompleted();
        if (!self->_gathering && !self->_finished) self->SetInputLock(false);
    });
}

void WordsGamePart::OnWrongTap(WordCard& card) {
    _host->VibrateError();
    WrongAction.Raise();
    _host->PlayEffect(engine::EnumKey(_mistakeSounds.Get()));
    // When no word has been chosen yet there is nothing to send back, so the tapped card only
    // shakes and the input stays open. Later in the sentence a mistake costs all the chosen words,
    // and the input is locked until they are home.
    if (_wordsFieldBehaviour->IsFirstItemInOrder()) {
        foundation::FrameTaskExtensions::Run(ShakeCardAsync(engine::Handle<WordCard>(&card)));
        return;
    }
    SetInputLock(true);
    foundation::FrameTaskExtensions::Run(ReturnAfterMistakeAsync());
}

engine::Task<> WordsGamePart::ShakeCardAsync(engine::Handle<WordCard> card) {
    // The collider is off during the shake, so the shaking card cannot be tapped again and start a
    // second shake over the first. The card is tested again after the wait because it may have
    // been destroyed meanwhile.
    card->SetColliderEnabled(false);
    auto shake = engine::DoShakePosition(card->GetTransform(), glm::vec3(1, 1, 0) * 0.15f, ShakeSeconds, 2, 90);
    shake->SetTarget(card->Owner());
    co_await *shake;
    if (card) card->SetColliderEnabled(true);
}

engine::Task<> WordsGamePart::ReturnAfterMistakeAsync() {
    engine::Handle<WordsGamePart> self(this);
    co_await _wordsFieldBehaviour->ReturnSelectedCardsOnPlaceAsync([self] {
        if (self && !self->_finished) self->SetInputLock(false);
    });
}

void WordsGamePart::CheckIsWordsSequenceCompleted() {
    // Runs after each right tap and leaves quietly while kinds are still open. On a full sentence
    // _gathering is set before this method returns, which is what stops the caller, OnRightTap,
    // from unlocking the input.
    if (!_wordsFieldBehaviour->IsSentenceComplete()) return;
    CorrectAction.Raise();
    _gathering = true;
    SetInputLock(true);
    foundation::FrameTaskExtensions::Run(PlayWordsDisappearAnimationAsync());
}

engine::Task<> WordsGamePart::PlayWordsDisappearAnimationAsync() {
    _gathering = true;
    // This is a copy, not a reference: the work below spans many frames, and the field's own list
    // may change in that time.
    auto cards = _wordsFieldBehaviour->SelectedWordCards();
    for (const auto& card : cards) {
        if (!card) continue;
        auto voice = _host->PlayVoice(engine::EnumKey(card->AudioKey()));
        auto& picture = card->MainSpriteRendererTransform();
        engine::DoScale(picture, picture.LocalScale() * SpokenScale, PictureSeconds)->SetTarget(card->Owner());
        // Waiting for the length of each voice makes the words sound one after another, in the
        // order they were chosen. The enlarging itself is not waited for.
        co_await engine::Delay(LengthOf(voice));
    }
    std::vector<engine::Handle<engine::SceneObject>> pictures;
    std::vector<engine::Handle<WordCard>> owners;
    // Pictures and their cards are collected side by side, so the same index in both lists names a
    // pair. The return of the pictures to their cards further down depends on that.
    for (const auto& card : cards)
        if (card) {
            pictures.emplace_back(&card->MainSpriteRendererTransform().Owner());
            owners.push_back(card);
        }
    if (!pictures.empty()) {
        auto& holder = _holderForCards->GetTransform();
        // Each sentence gathers into a holder of its full size.
        holder.SetLocalScale(_holderScale);
        auto& first = pictures.front()->GetTransform();
        auto& last = pictures.back()->GetTransform();
        const float firstX = first.Position().x;
        const float lastX = last.Position().x;
        auto sequence = engine::New<engine::Sequence>();
        sequence->SetTarget(Owner());
        // Both moves are measured from the x values read before the sequence starts. With a firstX
        // of -2, a push of 0.5 and an overlap of 1, the first picture would go to -2.5 and then to
        // -1. Pictures between the first and the last stay where they are.
        sequence->Append(engine::DoMove(first, {firstX - PushApart, first.Position().y, 0}, PushSeconds));
        // With a single picture first and last are the same transform, and joining the second move
        // would pull it both ways at once.
        if (&first != &last)
            sequence->Join(engine::DoMove(last, {lastX + PushApart, last.Position().y, 0}, PushSeconds));
        sequence->Append(engine::DoMove(first, {firstX + Overlap, first.Position().y, 0}, TogetherSeconds));
        if (&first != &last)
            sequence->Join(engine::DoMove(last, {lastX - Overlap, last.Position().y, 0}, TogetherSeconds));
        engine::Handle<WordsGamePart> self(this);
        sequence->AppendCallback([self, pictures] {
            if (!self) return;
            glm::vec3 mean(0);
            int count = 0;
            for (const auto& picture : pictures)
                if (picture) {
                    mean += picture->GetTransform().Position();
                    ++count;
                }
            auto& holder = self->_holderForCards.Get();
            // The holder is moved to the middle of the pictures before they become its children,
            // so the move does not drag them along. Pictures at x -2 and x 2 put it at x 0, and
            // scaling it down then draws them together at that point.
            if (count > 0) holder.GetTransform().SetPosition(mean / static_cast<float>(count));
            for (const auto& picture : pictures)
                if (picture) picture->SetParent(&holder, true);
            self->_host->PlayEffect(engine::EnumKey(Audio::Move_tubule));
            self->_host->Vibrate();
            // Each sentence brings an equal share of the particles: a piñata that takes 30 over 3
            // sentences gets 10 each time. The floor of 1 keeps the division valid when the count
            // is 0.
            const int sentences = std::max(1, self->SentencesToComplete());
            auto& pinata = self->_pinataController.Get();
            engine::Handle<SmallPinataController> target(&pinata);
            self->_particlesController->PlayParticles(pinata.ParticlesToFill() / sentences,
                                                      glm::vec2(holder.GetTransform().Position()), &pinata.Owner(),
                                                      [target] {
                                                          if (target) target->Fill();
                                                      });
            self->_host->PlayEffect(engine::EnumKey(Audio::Tap_14));
        });
        sequence->Append(engine::DoScale(holder, 0.0f, GatherSeconds));
        co_await *sequence;
        // The pictures go back to their cards before the holder regains its size; as its children
        // they would grow back with it.
        for (size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i] && owners[i]) pictures[i]->SetParent(&owners[i]->Owner(), true);
        holder.SetLocalScale(_holderScale);
    }
    co_await _wordsFieldBehaviour->UpdateWordFieldAsync();
    // The order matters: the flag falls only after the field has dealt again, and CheckIsEnd may
    // set _ending, which keeps the input locked through the closing animation.
    _gathering = false;
    CheckIsEnd();
    if (!_finished && !_ending) SetInputLock(false);
}

void WordsGamePart::CheckIsEnd() {
    ++_completedSentencesCount;
    // Counts first, then compares: with 3 sentences to complete, the calls that bring the count to
    // 1 and 2 let play go on, and the one that brings it to 3 ends the level.
    if (_completedSentencesCount >= SentencesToComplete()) {
        _ending = true;
        foundation::FrameTaskExtensions::Run(CompletedAnimationAsync());
    }
}

engine::Task<> WordsGamePart::CompletedAnimationAsync() {
    SetInputLock(true);
    co_await engine::Delay(FinalPause);
    _host->PlayEffect(engine::EnumKey(Audio::Point_woo_hoo));
    // Physics is switched off so that the tween alone moves the piñata away.
    _pinataController->SetPinataPhysicsActive(false);
    engine::DoMove(_pinataController->GetTransform(), _pinataEndPosition->GetTransform().Position(), LeaveSeconds)
        ->SetTarget(_pinataController->Owner());
    engine::DoMove(_wordHolderTransform->GetTransform(), _wordsHolderEndPosition->GetTransform().Position(),
                   LeaveSeconds)
        ->SetTarget(_wordHolderTransform.Get());
    engine::DoMove(_selectedWordsHolderTransform->GetTransform(),
                   _selectedWordsHolderEndPosition->GetTransform().Position(), LeaveSeconds)
        ->SetTarget(_selectedWordsHolderTransform.Get());
    // The three moves start together and last equally long, so one wait covers them all.
    co_await engine::Delay(LeaveSeconds);
    _finished = true;
    auto& hints = _host->Hints();
    hints.SetEnabled(false);
    hints.ResetAll();
    hints.LeaveGroups();
    // The listeners are removed before the input opens, so a tap after the end no longer reaches
    // this part. The next SetLevelData subscribes again.
    Unsubscribe();
    SetInputLock(false);
}

// Undoes what CompletedAnimationAsync moved and clears the count and the flags. The piñata's
// physics is paused while it is placed and switched on again afterwards.
void WordsGamePart::Reset() {
    _pinataController->SetPinataPhysicsActive(false);
    _pinataController->GetTransform().SetPosition(_pinataStartPosition->GetTransform().Position());
    _pinataController->SetPinataPhysicsActive(true);
    _wordHolderTransform->GetTransform().SetLocalPosition({_wordsStartPosition, 0});
    _selectedWordsHolderTransform->GetTransform().SetLocalPosition({_selectedWordsStartPosition, 0});
    _holderForCards->GetTransform().SetLocalScale(_holderScale);
    _completedSentencesCount = 0;
    _wordsFieldBehaviour->Reset();
    _finished = false;
    _gathering = false;
    _ending = false;
}

// --- Hints

void WordsGamePart::StopHintVoice() { _helperAudioStream.Stop(); }

engine::Task<> WordsGamePart::TiboSaysAsync(CandyWordsAudioEnum line) {
    auto& state = _mascot->State();
    state.SetAnimation(TiboTalkTrack, TiboTalk, true);
    state.SetAnimation(TiboPointTrack, TiboPoint, true);
    // The stream is kept in the member so that StopHintVoice can silence it. The wait is taken
    // from the voice's length up front, so stopping the voice does not shorten it.
    _helperAudioStream = _host->PlayVoice(engine::EnumKey(line));
    co_await engine::Delay(LengthOf(_helperAudioStream));
    if (auto* mascot = _mascot.TryGet()) {
        mascot->State().SetEmptyAnimation(TiboTalkTrack, TiboLetGo);
        mascot->State().SetEmptyAnimation(TiboPointTrack, TiboLetGo);
    }
}

// Hints share one sequence: starting a new one kills the one before, so two hints never move the
// same hand at once. The member keeps it reachable for HideHelpAsync and OnDestroyed.
engine::Ref<engine::Sequence> WordsGamePart::NewHintSequence() {
    if (_helperSequence) _helperSequence->Kill();
    _helperSequence = engine::New<engine::Sequence>();
    _helperSequence->SetTarget(Owner());
    return _helperSequence;
}

engine::Task<> WordsGamePart::ItemTapImitationAnimationAsync(bool fromTutorial) {
    StopHintVoice();
    _helperAudioStream = _host->PlayVoice(
        engine::EnumKey(fromTutorial ? Audio::Each_treat_has_a_word : Audio::Match_words_that_go_together));
    // The field names the kind that comes next and then a free card of it, so the hand always
    // shows a tap that would be right. With no such card the voice still plays, but the hand stays
    // away.
    engine::Handle<WordCard> card =
        _wordsFieldBehaviour->GetNotSelectedWordCard(_wordsFieldBehaviour->GetNextWordType());
    if (!card) co_return;
    effects::HintHand::Place(*_helper, card->GetTransform().Position());
    auto sequence = NewHintSequence();
    effects::HintHand::AppendTap(*sequence, _helper->GetTransform(), TapMotion);
    co_await *sequence;
}

engine::Task<> WordsGamePart::ShowItemTapImitationAsync() { co_await ItemTapImitationAnimationAsync(false); }

engine::Task<> WordsGamePart::ShowItemPulsationAsync() {
    engine::Handle<WordCard> card =
        _wordsFieldBehaviour->GetNotSelectedWordCard(_wordsFieldBehaviour->GetNextWordType());
    if (!card) co_return;
    auto& transform = card->GetTransform();
    glm::vec3 scale = transform.LocalScale();
    auto sequence = NewHintSequence();
    sequence->Append(
        foundation::TweenExtensions::DoPulsation(transform, glm::vec2(scale) * PulseSize, PulseSeconds, 2));
    // A kill can come in the middle of a pulse, for instance from a right tap, so the scale read
    // before the first pulse is put back here. Otherwise the card could stay enlarged.
    sequence->OnKill([card, scale] {
        if (card) card->GetTransform().SetLocalScale(scale);
    });
    co_await *sequence;
}

engine::Task<> WordsGamePart::HideHelpAsync(bool) {
    StopHintVoice();
    if (_helper) _helper->GetTransform().SetLocalScale(glm::vec3(0));
    if (_helperSequence) _helperSequence->Kill(true);
    _helperSequence.Reset();
    co_return;
}

// On later launches the tutorial is just one shown tap. On the first launch its own hint group is
// active while the sentence is built, and the usual group returns afterwards unless the level has
// finished.
engine::Task<> WordsGamePart::ShowTutorialHelpAsync() {
    co_await engine::Delay(TutorialDelay);
    if (!_settings.FirstLevelLaunch) {
        co_await ItemTapImitationAnimationAsync(true);
        co_return;
    }
    auto& hints = _host->Hints();
    hints.EnterGroup(TutorialHintGroup);
    co_await BuildTutorialSentenceAsync();
    if (!_finished) hints.EnterGroup(HintGroup);
    hints.Reset(HintTrigger::Idle);
}

engine::Task<> WordsGamePart::BuildTutorialSentenceAsync() {
    StopHintVoice();
    co_await TiboSaysAsync(Audio::Each_treat_has_a_word);
    co_await TiboSaysAsync(Audio::Find_the_ones_that_go_together);

    auto& field = _wordsFieldBehaviour.Get();
    engine::Handle<WordCard> article = field.GetNotSelectedWordCard(WordType::Article);
    engine::Handle<WordCard> noun = field.GetNotSelectedWordCard(WordType::Noun);
    if (!article || !noun) {
        // Content without an article and a noun cannot be shown: the child plays on.
        SetInputLock(false);
        co_return;
    }
    auto& fader = _host->Fader();
    auto& articlePicture = article->MainSpriteRendererTransform();
    fader.PlaceCircleAtWorldPoint(articlePicture.Position(), _host->Camera());
    // The hand is placed with scale 0, because the sequence makes it appear by growing it.
    _helper->SetActive(true);
    _helper->GetTransform().SetPosition(articlePicture.Position());
    _helper->GetTransform().SetLocalScale(glm::vec3(0));
    co_await fader.ShowAsync();
    co_await *TutorialSentenceSequence(article, noun);
    // The tutorial's sentence is the child's first: it fills the piñata and counts, raising no
    // point of its own. A longer sentence waits for the child's taps on its other kinds.
    if (_wordsFieldBehaviour->IsSentenceComplete()) {
        _gathering = true;
        foundation::FrameTaskExtensions::Run(PlayWordsDisappearAnimationAsync());
    }
    // After a finished sentence the input stays locked and PlayWordsDisappearAnimationAsync opens
    // it later; a sentence with kinds still open is handed to the child at once.
    SetInputLock(_gathering);
}

engine::Ref<engine::Sequence> WordsGamePart::TutorialSentenceSequence(engine::Handle<WordCard> article,
                                                                      engine::Handle<WordCard> noun) {
    auto& field = _wordsFieldBehaviour.Get();
    const glm::vec2 articleTarget = field.GetWordTypeHolderPosition(WordType::Article);
    const glm::vec2 nounTarget = field.GetWordTypeHolderPosition(WordType::Noun);
    // The point halfway between the two slots, where the circle ends up: slots at x -1.5 and x 1.5
    // give x 0.
    const glm::vec3 middle{(articleTarget + nounTarget) * 0.5f, 0};

    auto& fader = _host->Fader();
    auto& camera = _host->Camera();
    auto& hand = _helper->GetTransform();
    auto& articlePicture = article->MainSpriteRendererTransform();
    auto& nounPicture = noun->MainSpriteRendererTransform();
    engine::Handle<WordsGamePart> self(this);
    engine::Handle<engine::SceneObject> handHandle(_helper);
    auto sequence = NewHintSequence();
    sequence->Append(fader.Show());
    sequence->Append(fader.OpenCircle(TutorialFader::FadeSeconds));
    effects::HintHand::AppendGrow(*sequence, hand, TutorialHandSeconds);
    sequence->AppendInterval(HandPause);
    effects::HintHand::AppendPress(*sequence, hand, glm::vec2(PulseSize), TutorialPulseSeconds, 2);
    // The cards are chosen through the same field call as a real tap, so the order and
    // IsSentenceComplete hold for the scripted sentence too.
    sequence->AppendCallback([self, article] {
        if (self && article) self->_wordsFieldBehaviour->SetWordCardSelected(article.Get());
    });
    sequence->Append(engine::DoScale(articlePicture, 0.0f, TutorialHideSeconds));
    sequence->AppendInterval(TutorialPause);
    effects::HintHand::AppendShrink(*sequence, hand, HandSeconds);
    // The end points are read now, while the sequence is being built and both pictures are still
    // on their cards, not when the circle starts to move.
    sequence->Append(CircleTo(fader, camera, articlePicture.Position(), nounPicture.Position(), TutorialMoveSeconds));
    sequence->AppendCallback([handHandle, noun] {
        if (handHandle && noun) handHandle->GetTransform().SetPosition(noun->MainSpriteRendererTransform().Position());
    });
    effects::HintHand::AppendGrow(*sequence, hand, HandSeconds);
    effects::HintHand::AppendPress(*sequence, hand, glm::vec2(PulseSize), TutorialPulseSeconds, 2);
    effects::HintHand::AppendShrink(*sequence, hand, TutorialHandSeconds);
    sequence->AppendCallback([self, noun] {
        if (self && noun) self->_wordsFieldBehaviour->SetWordCardSelected(noun.Get());
    });
    sequence->Append(engine::DoScale(nounPicture, 0.0f, TutorialHideSeconds));
    sequence->Append(CircleTo(fader, camera, nounPicture.Position(), middle, TutorialMoveSeconds));
    // By now both pictures are at scale 0, so they can change places unseen. They then grow in
    // their slots one after the other, each followed by its spoken word.
    sequence->AppendCallback([article, noun, articleTarget, nounTarget] {
        if (article) {
            article->MainSpriteRendererTransform().SetPosition({articleTarget, 0});
            article->SetHigherSortingOrder();
        }
        if (noun) {
            noun->MainSpriteRendererTransform().SetPosition({nounTarget, 0});
            noun->SetHigherSortingOrder();
        }
    });
    sequence->Append(engine::DoScale(articlePicture, SlotScale, TutorialPlaceSeconds));
    sequence->AppendCallback([self, article] {
        if (self && article) self->_host->PlayVoice(engine::EnumKey(article->AudioKey()));
    });
    sequence->Append(engine::DoScale(nounPicture, SlotScale, TutorialPlaceSeconds));
    sequence->AppendCallback([self, noun] {
        if (self && noun) self->_host->PlayVoice(engine::EnumKey(noun->AudioKey()));
    });
    sequence->AppendInterval(HandPause * 2);
    sequence->Append(fader.CloseCircle(TutorialFader::FadeSeconds));
    sequence->Append(fader.Hide());
    return sequence;
}

}  // namespace games::candy_words
