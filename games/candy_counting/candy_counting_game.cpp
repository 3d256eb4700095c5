/*
 * Runs a level in which the child picks the candy holder whose number answers the task in the
 * cloud. Touches go from the touch controller to the choice validator, which raises a right or
 * wrong event that the game answers with animation, sound and an input lock. A right choice sets
 * off a chain: the candy flies to the character's mouth, chewing starts, and the end of its
 * animations completes the level. Two stored values, a step and a passed flag, choose the record
 * while the opening sequence on Easy lasts. The level's steps run as unawaited coroutines, so
 * input is locked and unlocked explicitly around them.
 */
#include "games/candy_counting/candy_counting_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <limits>
#include <numeric>
#include <stdexcept>

namespace games::candy_counting {

// --- the scene's parts ---

void CandyCountingDataHolder::CandyPoolTask::Fields(engine::FieldTable<CandyPoolTask>& t) {
    t.Add("prefab", &CandyPoolTask::Prefab).Required();
    t.Add("capacity", &CandyPoolTask::Capacity).Required();
}

void CandyCountingDataHolder::Fields(engine::FieldTable<CandyCountingDataHolder>& t) {
    t.Add("candyPoolTask", &CandyCountingDataHolder::candyPoolTask).Required();
    t.Add("candyItemsSprites", &CandyCountingDataHolder::candyItemsSprites).Required();
    t.Add("candyHolders", &CandyCountingDataHolder::candyHolders).Required();
    t.Add("gameCharacterBehaviour", &CandyCountingDataHolder::gameCharacterBehaviour).Required();
    t.Add("cloudController", &CandyCountingDataHolder::cloudController).Required();
    t.Add("poolObjectsHolder", &CandyCountingDataHolder::poolObjectsHolder).Required();
    t.Add("candyUniteParticles", &CandyCountingDataHolder::candyUniteParticles).Required();
}

// --- judging ---

void CandyCountingChoiceValidator::ValidateChoice(IChoiceItem* item) {
    // Choice items of another type raise neither event.
    auto* holder = dynamic_cast<CandyChoiseItem*>(item);
    if (!holder) return;
    // While no right key is set, every holder is judged wrong.
    if (_rightChoiceKey && holder->SavedKey() == *_rightChoiceKey)
        _onRightItemChosen.Raise(holder);
    else
        _onWrongItemChosen.Raise(holder);
}

CandyCountingTouchController::CandyCountingTouchController(engine::Handle<GameHints> hints,
                                                           std::shared_ptr<IGamePlayInput> input,
                                                           IChoiceValidator& validator)
    : BaseTouchController(std::move(hints), std::move(input)), _choiceValidator(&validator) {}

void CandyCountingTouchController::SubscribeInputEvents() {
    // The listener holds a handle instead of this, so an event that arrives after the controller
    // is gone does nothing.
    engine::Handle<CandyCountingTouchController> self(this);
    _fingerDown = InputController->FingerDown().Add([self](GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
        if (auto* controller = self.TryGet()) controller->OnFingerDown(hit2D);
    });
}

void CandyCountingTouchController::UnsubscribeInputEvents() {
    // Zero stands for not subscribed, which makes a repeated call harmless.
    if (_fingerDown) InputController->FingerDown().Remove(_fingerDown);
    _fingerDown = 0;
}

void CandyCountingTouchController::OnFingerDown(const GameRaycastHit2D& hit2D) {
    // Counted before the hit test, so a touch on empty space is a touch as well as a mis-tap.
    Touched();
    if (!hit2D.HasObject()) {
        MisTapped();
        return;
    }
    _clickable = hit2D.Object->GetComponent<IClickable>();
    if (_clickable && _clickable->IsClickable()) _clickable->OnTapDown();
    // The cast of a null pointer gives null, so an object without a clickable component is not
    // judged.
    if (auto* holder = dynamic_cast<CandyChoiseItem*>(_clickable)) _choiceValidator->ValidateChoice(holder);
}

// --- the game ---

void CandyCountingGame::Fields(engine::FieldTable<CandyCountingGame>& t) {
    t.Add("dataHolder", &CandyCountingGame::_dataHolder).Required();
    t.Add("helpHand", &CandyCountingGame::_helpHand).Required();
    t.Add("levelsStorage", &CandyCountingGame::_levelsStorage).Required();
    t.Add("winCelebration", &CandyCountingGame::_winCelebration).Required();
}

std::optional<std::string> CandyCountingGame::BackgroundMusicKey() const {
    return engine::EnumKey(CandyCountingAudioEnum::Background_Music_4).ToString();
}

void CandyCountingGame::InitializeGamePlay() {
    _isNumbersSequencePassed.emplace(FirstLevelNumbersSequenceStatePrefsKey, false);
    _numbersSequenceStep.emplace(FirstLevelNumberSequenceStepPrefsKey, 1);
    // Past the sequence the step only counts on; within it, it names one of the sequence's levels.
    _numbersSequenceStep->KeepIf(
        [passed = _isNumbersSequencePassed->Value()](int step) {
            // The int maximum is excluded because completing a level adds 1 to the step, which
            // would overflow. The passed flag is captured by value, as it stood when the game was
            // initialized.
            return step >= 1 && step < std::numeric_limits<int>::max() && (passed || step <= SequenceSteps);
        },
        1);
    Game::InitializeGamePlay();
    auto& holder = *_dataHolder;
    _candyMonster = holder.gameCharacterBehaviour;
    // The three listener ids are kept because OnDestroyed needs them to unsubscribe.
    _endListener = _candyMonster->OnEndAnimationsFinished().Add(this, &CandyCountingGame::OnEndAnimationFinished);
    _rightListener = _choiceValidator.OnRightItemChosen().Add(this, &CandyCountingGame::OnRightItemChosen);
    _wrongListener = _choiceValidator.OnWrongItemChosen().Add(this, &CandyCountingGame::OnWrongItemChosen);
    _cloudController = holder.cloudController;
    // The controller stores a plain pointer to the validator, which is a member of this game, so
    // it must not judge touches after the game is gone.
    TouchController = engine::New<CandyCountingTouchController>(engine::Handle<GameHints>(&Hints()),
                                                                Services.GamePlayInput, _choiceValidator);
    _candyFactory.emplace(foundation::BasePoolTask(holder.candyPoolTask.Prefab.TryGet(), holder.candyPoolTask.Capacity),
                          *holder.poolObjectsHolder);
    CandyHoldersSetup setup{holder.candyHolders, {}};
    for (const auto& sprite : holder.candyItemsSprites) setup.Sprites.push_back(engine::ObjectOf(sprite));
    _gameGenerator.Initialize(*_candyFactory, std::move(setup));
    _candyMonster->Initialize(Parts().Audio, VoiceLanguage());
    for (const auto& choice : holder.candyHolders)
        if (choice.IsAlive()) choice->InitializeAudio(Parts().Audio, VoiceLanguage());
}

void CandyCountingGame::InitializeHelpers() {
    Game::InitializeHelpers();
    RegisterHint(HelpHint, &CandyCountingGame::ShowHelpAsync, &CandyCountingGame::HideHelpAsync);
    // Idle time and mis-taps are two separate triggers of the same hint.
    Hints().ShowAfterIdle(HelpHint, HelpIdleSeconds);
    Hints().ShowAfterMisTaps(HelpHint, HelpMisTaps);
    Hints().ResetRules();
}

void CandyCountingGame::OnDestroyed() {
    Game::OnDestroyed();
    _currentAudioStream.Stop();
    _choiceValidator.OnRightItemChosen().Remove(_rightListener);
    _choiceValidator.OnWrongItemChosen().Remove(_wrongListener);
    // The character is a scene object that may already be destroyed here, hence the check; the
    // validator belongs to the game and needs none.
    if (auto* monster = _candyMonster.TryGet()) monster->OnEndAnimationsFinished().Remove(_endListener);
}

engine::Task<> CandyCountingGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::invalid_argument("a candy counting level needs an id");
    // The lambda copies levelData, so the original is still valid for the direct call when the
    // prologue returns false and has not done the set-up.
    engine::Handle<CandyCountingGame> self(this);
    // The level is set up under the transition's cover.
    if (!co_await LevelPrologueAsync([self, levelData] { return self->SetUpLevelAsync(levelData); }))
        co_await SetUpLevelAsync(std::move(levelData));
}

engine::Task<> CandyCountingGame::SetUpLevelAsync(LevelRef levelData) {
    bool easy = DifficultyProvider()->CurrentDifficulty() == DifficultyType::Easy;
    // Starting a level on another difficulty ends the beginner sequence, and a later return to
    // Easy does not bring it back. This has to come before the record key is built, which depends
    // on the flag.
    if (!easy) _isNumbersSequencePassed->SetValue(true);
    _currentRecordKey = RecordKey(levelData->Id(), _numbersSequenceStep->Value(), easy && !IsNumbersSequencePassed());
    _currentLevelData = &_levelsStorage->GetLevelData(_currentRecordKey);
    // The first read draws the task if the record holds none. The generator, the cloud and the
    // spoken answer then read these same values, so they agree until CompleteLevelAsync resets
    // them.
    _currentLevelId = TaskLevelId(_currentLevelData->GetAllVariables());
    // Cleared for each level, or the end of chewing would be ignored from the second level on.
    _completing = false;
    _winCelebration->End();
    co_await Game::StartLevelAsync(std::move(levelData));
    _gameGenerator.ConfigureLevel(*_currentLevelData);
    // Locked before the intro begins; PlayLevelAsync unlocks once the welcome line has had its
    // time.
    LockInputAndHelpers();
    // Not awaited, so the set-up finishes while the intro is still playing.
    foundation::FrameTaskExtensions::Run(PlayLevelAsync());
}

engine::Task<> CandyCountingGame::PlayLevelAsync() {
    _cloudController->Initialize();
    co_await engine::Delay(StartDelay);
    _gameGenerator.FillCandyHolders();
    // Set after the holders are filled and before input is unlocked, so that no tap is judged
    // against the previous level's key.
    _choiceValidator.SetRightChoice(_gameGenerator.GuessedDigit());
    // Runs beside the voice line; the wait below depends on the length of the voice, not on this
    // animation.
    foundation::FrameTaskExtensions::Run(ShowItemsAsync());
    co_await engine::NextFrame();
    _currentAudioStream = PlayVoice(CandyCountingAudioEnum::Candy_Counter_Welcome_Intro);
    _candyMonster->PlayHungry();
    co_await engine::Delay(LengthOf(_currentAudioStream));
    for (const auto& holder : _gameGenerator.CandyHolders())
        if (holder.IsAlive()) holder->PlayStartScaleSequence();
    UnlockInputAndHelpers();
    _cloudController->ShowCloud(_currentLevelData->GetAllVariables());
}

engine::Task<> CandyCountingGame::ShowItemsAsync() {
    auto sequence = engine::New<engine::Sequence>();
    for (const auto& holder : _gameGenerator.CandyHolders())
        if (holder.IsAlive()) sequence->Join(holder->GetStartLevelSequence());
    sequence->SetTarget(*this);
    co_await *sequence;
}

bool CandyCountingGame::IsChoosing() const {
    return TouchController && TouchController->Enabled() && !Services.GamePlayInput->IsLock();
}

// Asks the question aloud and points the hand at the right holder, then takes the hand away after
// HelpHandSeconds. The holder is checked before each use because it may no longer exist.
engine::Task<> CandyCountingGame::ShowHelpAsync() {
    PlayVoice(CandyCountingAudioEnum::Candy_counter_how_many_candies_does_gummy_want);
    auto holder = _gameGenerator.GuessedHolder();
    if (holder.IsAlive()) _helpHand->Appear(holder->CentrePosition());
    Hints().ResetRules();
    if (holder.IsAlive()) holder->DoHelpSequence();
    co_await engine::Delay(HelpHandSeconds);
    co_await HideHelpAsync();
}

engine::Task<> CandyCountingGame::HideHelpAsync() {
    if (auto* hand = _helpHand.TryGet()) hand->Disappear();
    // Makes the function a coroutine; without it the body would have to return a task object.
    co_return;
}

void CandyCountingGame::OnRightItemChosen(CandyChoiseItem* item) {
    // A choice that arrives while the controller is disabled is dropped whole, without rate point,
    // sound or animation.
    if (!item || !TouchController || !TouchController->Enabled()) return;
    ReportRatePoint(RateType::DoCorrect);
    _cloudController->ShowAnswer();
    Vibrate();
    _candyMonster->PlayYes();
    // Nothing in the right-choice chain unlocks again; input comes back with the next level's
    // intro.
    LockInputAndHelpers();
    engine::Handle<CandyCountingGame> self(this);
    for (const auto& holder : _gameGenerator.CandyHolders()) {
        if (!holder.IsAlive()) continue;
        // Only the chosen holder flies to the mouth, the others play their ending. The flight is
        // not awaited and may outlast the game, so its callbacks go through a handle.
        if (holder == item)
            foundation::FrameTaskExtensions::Run(holder->StartWinGameSequenceAsync(
                _candyMonster->MouthEntryPosition(), _dataHolder->candyUniteParticles,
                [self] {
                    if (auto* game = self.TryGet()) game->OnCandyFlyToMouth();
                },
                [self] {
                    if (auto* game = self.TryGet()) game->OnChewingStart();
                }));
        else
            holder->StartEndGameSequence();
    }
    PlayEffect(CandyCountingAudioEnum::Tap_0);
}

void CandyCountingGame::OnWrongItemChosen(CandyChoiseItem* item) {
    if (!item || !TouchController || !TouchController->Enabled()) return;
    ReportMistake();
    VibrateError();
    LockInputAndHelpers();
    _candyMonster->PlayNo();
    // Input stays locked until the holder's wrong-click animation ends, so taps during it cannot
    // pile up mistakes.
    foundation::FrameTaskExtensions::Run(UnlockAfter(item->GetWrongClickSequence()));
}

// The Ref is taken by value, so the coroutine owns its copy across the wait; a reference parameter
// could dangle by then.
engine::Task<> CandyCountingGame::UnlockAfter(engine::Ref<engine::Sequence> sequence) {
    co_await *sequence;
    UnlockInputAndHelpers();
}

void CandyCountingGame::OnCandyFlyToMouth() {
    const auto& values = _currentLevelData->GetAllVariables();
    int sum = std::accumulate(values.begin(), values.end(), 0);
    // Keeps the cast within the number lines: 3 plus 2 speaks five, while a sum of 21 is passed
    // over in silence.
    if (sum >= 0 && sum <= static_cast<int>(NumbersAudioEnum::Twenty)) PlayVoice(static_cast<NumbersAudioEnum>(sum));
}

void CandyCountingGame::OnChewingStart() { _candyMonster->PlayChewing(); }

void CandyCountingGame::OnEndAnimationFinished() {
    // Chewing ends once a level; a second end of the same level must not complete it twice.
    if (_completing || !IsLevelStarted()) return;
    _completing = true;
    foundation::FrameTaskExtensions::Run(CompleteLevelAsync());
}

engine::Task<> CandyCountingGame::CompleteLevelAsync() {
    auto voice = PlayVoice(_endSounds.Get());
    _winCelebration->Begin(*this);
    co_await engine::Delay(LengthOf(voice));
    // Drops the finished task so that the next use of the record draws a new one. The record still
    // remembers the old sum and tries to avoid it.
    _currentLevelData->ResetVariables();
    _numbersSequenceStep->SetValue(_numbersSequenceStep->Value() + 1);
    // Finishing step SequenceSteps raises the step to SequenceSteps + 1, which marks the sequence
    // as passed. Both values are updated before the base class completes the level, since the next
    // set-up picks its record by them.
    if (!_isNumbersSequencePassed->Value())
        _isNumbersSequencePassed->SetValue(_numbersSequenceStep->Value() > SequenceSteps);
    co_await Game::CompleteLevelAsync();
}

}  // namespace games::candy_counting
