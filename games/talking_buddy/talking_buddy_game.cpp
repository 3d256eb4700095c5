/*
 * Runs one call per level and ties the call part to the input, the speech controller and the
 * level's end. Initialization creates one speech controller and shares it with the imitator, the
 * call part and its scenario. Starting a level prepares the call under the cover, then starts the
 * level and the conversation. The part's finished event completes or interrupts the level, while
 * each stop of listening may add a phrase to the list reported on completion.
 */
#include "games/talking_buddy/talking_buddy_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/talking_buddy/talking_buddy_actions.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::talking_buddy {

void TalkingBuddyGame::Fields(engine::FieldTable<TalkingBuddyGame>& t) {
    // The imitator may be absent and is looked up with TryGet, while the call part is required and
    // is dereferenced without a check during setup and level start.
    t.Add("speechRecognitionImitator", &TalkingBuddyGame::_speechRecognitionImitator);
    t.Add("talkingGamePart", &TalkingBuddyGame::_talkingGamePart).Required();
}

std::optional<std::string> TalkingBuddyGame::BackgroundMusicKey() const {
    return engine::EnumKey(TalkingBuddyAudioEnum::Background_music_23).ToString();
}

void TalkingBuddyGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    if (!Services.GamePlayInput) throw std::logic_error("The talking buddy needs the gameplay input");
    _speechRecognitionController =
        MakeGameSpeechRecognitionController(Services.SpeechRecognition, Services.ConnectionChecker);
    _speechRecognitionController->Initialize();
    auto* audio = Parts().Audio.TryGet();
    if (auto* imitator = _speechRecognitionImitator.TryGet()) imitator->Initialize(_speechRecognitionController);
    _stoppedListening =
        _speechRecognitionController->StoppedListening().Add(this, &TalkingBuddyGame::OnStoppedListening);
    _fingerDown = Services.GamePlayInput->FingerDown().Add(this, &TalkingBuddyGame::OnFingerDown);
    _partFinished = _talkingGamePart->GamePartFinished().Add(this, &TalkingBuddyGame::OnGamePartFinished);
    _talkingGamePart->Construct(_speechRecognitionController, audio, Services.Vibration);
    // The call's steps sound through the game and listen on its speech controller.
    _talkingGamePart->ScenarioController().Construct(engine::Handle<GamePartHost>(this), _speechRecognitionController);
    // Comes last, once the part and its scenario controller have both been given the speech
    // controller.
    _talkingGamePart->Initialize();
}

engine::Task<> TalkingBuddyGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData) throw std::logic_error("The talking buddy needs its level");
    _sayedWords.clear();
    // Copied out because levelData is moved into the base call below, while the id is still needed
    // to start the conversation.
    const std::string id = levelData->Id();
    // The next call is loaded under the cover, its first line decoded from there.
    engine::Handle<TalkingBuddyGame> self(this);
    co_await LevelPrologueAsync([self, id] { return self->PrepareNextCallAsync(id); });
    PlayBackgroundMusic(MusicFadeSeconds);
    co_await Game::StartLevelAsync(std::move(levelData));
    co_await _talkingGamePart->StartGameAsync(id, GameLanguage());
}

engine::Task<> TalkingBuddyGame::PrepareNextLevelAsync() {
    _talkingGamePart->ResetData();
    co_return;
}

engine::Task<> TalkingBuddyGame::PrepareNextCallAsync(std::string levelId) {
    co_await PrepareNextLevelAsync();
    // The swap is awaited before PrepareCall, so the call is prepared only after the old data is
    // reset and the new call's pictures are in.
    co_await _talkingGamePart->SwapCallPicturesAsync(levelId);
    _talkingGamePart->PrepareCall(levelId, GameLanguage());
}

void TalkingBuddyGame::MenuButtonClicked() {
    // The call is stopped before the base class handles the button.
    if (auto* part = _talkingGamePart.TryGet()) part->StopGame();
    Game::MenuButtonClicked();
}

void TalkingBuddyGame::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    auto* object = hit2D.Object.TryGet();
    if (!object) return;
    // Only the 2D hit counts; touching an object without a click listener does nothing.
    if (auto* listener = object->GetComponent<IClickListener>()) listener->OnSingleTapHandler();
}

void TalkingBuddyGame::OnGamePartFinished(bool isCanceled) {
    if (isCanceled) {
        InterruptLevel(InterruptionReason::NavigationButton);
        return;
    }
    // The event handler cannot await, so completion runs as a task of its own.
    foundation::FrameTaskExtensions::Run(Game::CompleteLevelAsync());
}

void TalkingBuddyGame::OnStoppedListening() { foundation::FrameTaskExtensions::Run(AddSayedWordsAsync()); }

engine::Task<> TalkingBuddyGame::AddSayedWordsAsync() {
    // The result is read only after the delay, so what gets recorded is whatever the controller
    // holds by then.
    co_await engine::Delay(SayedWordsDelay);
    const auto& result = _speechRecognitionController->Result();
    if (!result || result->RecognizedSpeech.empty()) co_return;
    // Phrases are compared exactly and kept in the order first heard: "apple", "kiwi", "apple"
    // leaves two entries, but "Apple" would be a third.
    if (std::find(_sayedWords.begin(), _sayedWords.end(), result->RecognizedSpeech) == _sayedWords.end())
        _sayedWords.push_back(result->RecognizedSpeech);
}

AnalyticsParameters TalkingBuddyGame::GetLevelCompletedEventData(double levelTime) const {
    auto parameters = Game::GetLevelCompletedEventData(levelTime);
    std::string phrases;
    // The separator is added only once there is text before it, so "apple" and "kiwi" give "apple,
    // kiwi". With nothing heard the parameter is still set, as an empty string.
    for (const auto& phrase : _sayedWords) phrases += (phrases.empty() ? "" : ", ") + phrase;
    parameters.Set("recognized_speech", phrases);
    return parameters;
}

AnalyticsParameters TalkingBuddyGame::GetBaseLevelAnalyticsData() const {
    auto parameters = Game::GetBaseLevelAnalyticsData();
    parameters.Set("language", engine::EnumName(GameLanguage()));
    // Without a controller this reports false.
    parameters.Set("speech_state", _speechRecognitionController && _speechRecognitionController->IsSpeechAvailable());
    return parameters;
}

void TalkingBuddyGame::OnDestroyed() {
    Game::OnDestroyed();
    // Each removal is guarded because initialization can throw before the controller or the
    // subscriptions exist; an id of 0 means not subscribed. The listener is removed from the
    // controller before the controller is disposed.
    if (_speechRecognitionController) {
        _speechRecognitionController->StoppedListening().Remove(_stoppedListening);
        _speechRecognitionController->Dispose();
    }
    if (Services.GamePlayInput && _fingerDown) Services.GamePlayInput->FingerDown().Remove(_fingerDown);
    if (auto* part = _talkingGamePart.TryGet(); part && _partFinished) part->GamePartFinished().Remove(_partFinished);
}

}  // namespace games::talking_buddy
