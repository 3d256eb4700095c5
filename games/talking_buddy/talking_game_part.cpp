/*
 * Runs one call at a time on a scenario controller that outlives the calls. PrepareCall loads the
 * level's call scene and remembers it in _call and _preparedLevel; StartGameAsync takes it from
 * there, hooks up the listeners and awaits the script. The end of the script and the cancel button
 * both lead to CancelButtonAnimationAsync, with _hangingUp letting one of them through, and
 * GamePartFinished is raised there. Between calls ResetData comes first and SwapCallPicturesAsync
 * after it, since pictures are let go once the objects that show them are destroyed.
 */
#include "games/talking_buddy/talking_game_part.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/talking_buddy/talking_buddy_actions.hpp"

#include <fmt/format.h>

namespace games::talking_buddy {

void TalkingGamePart::Fields(engine::FieldTable<TalkingGamePart>& t) {
    t.Add("levelsDataStorage", &TalkingGamePart::_levelsDataStorage).Required();
    t.Add("equalizer", &TalkingGamePart::_equalizer).Required();
    // This entry and callParent are not required: StartGameAsync skips a missing imitator, and
    // PrepareCall then puts the call under this component's own object.
    t.Add("speechRecognitionImitator", &TalkingGamePart::_speechRecognitionImitator);
    t.Add("bubbleTemplate", &TalkingGamePart::_bubbleTemplate).Required();
    t.Add("callParent", &TalkingGamePart::_callParent);
    t.Add("spawnZone", &TalkingGamePart::_spawnZone).Required();
    t.Add("cancelCallButton", &TalkingGamePart::_cancelCallButton).Required();
    t.Add("hatButton", &TalkingGamePart::_hatButton).Required();
    t.Add("butterflyButton", &TalkingGamePart::_butterflyButton).Required();
    t.Add("bubblesButton", &TalkingGamePart::_bubblesButton).Required();
}

void TalkingGamePart::Construct(std::shared_ptr<ISpeechRecognitionController> speech,
                                services::audio::IAudioController* audio, std::shared_ptr<IVibration> vibration) {
    _speechRecognitionController = std::move(speech);
    _audioController = audio;
    _vibration = std::move(vibration);
    // Added once and kept, so a repeated Construct leaves the same controller, and the listeners
    // on it, in place.
    if (!_gameScenarioController) _gameScenarioController = &Owner().AddComponent<GameScenarioController>();
}

void TalkingGamePart::Initialize() {
    // The factory is given the audio and vibration stored by Construct, so Construct has to run
    // before this.
    _bubblesFactory.emplace(_bubbleTemplate.Get(), Owner(), _audioController, _vibration);
    _cancelCallButton->Clicked.Add(this, &TalkingGamePart::OnCancelCallClicked);
    _butterflyButton->Clicked.Add(this, &TalkingGamePart::OnButterflyClicked);
    _hatButton->Clicked.Add(this, &TalkingGamePart::OnHatClicked);
    _bubblesButton->Clicked.Add(this, &TalkingGamePart::OnBubblesClicked);
    // There is nothing to hang up yet; StartGameAsync turns the button on and the hang-up turns it
    // off again.
    _cancelCallButton->SetInteractable(false);
}

void TalkingGamePart::PrepareCall(const std::string& levelId, Language language) {
    // An unknown level fails before anything of the call is made.
    const std::string callScene = _levelsDataStorage->GetScenarioGameObject(levelId);
    // StartGameAsync comes through here too, and this return keeps it from loading a second copy
    // of a call that was already made under the cover.
    if (_call && _preparedLevel == levelId) return;
    auto* parent = _callParent ? _callParent.TryGet() : &Owner();
    auto roots = core::scene_tools::SceneContent::Load(Owner().GetScene(), callScene, parent);
    TalkingBuddyCall* call = nullptr;
    for (auto* root : roots)
        if (auto* found = root->GetComponent<TalkingBuddyCall>()) {
            call = found;
            _scenarioHolder = root;
        }
    if (!call) {
        // The roots are already in the scene at this point, so they are removed before the throw;
        // _call and _preparedLevel still hold what they held before.
        for (auto* root : roots) root->DestroyImmediate();
        throw std::invalid_argument("Scenario with id " + levelId + " not found");
    }
    _call = call;
    _preparedLevel = levelId;
    _loadedCallScene = callScene;
    if (!_audioController) return;
    // Only the first line: decoding them all at once takes the processors from drawing the cover.
    for (const auto& step : call->Steps())
        if (const auto* talk = dynamic_cast<const TalkStep*>(step.get())) {
            _audioController->PrefetchSound(talk->AudioKey, true, VoiceLanguage(language));
            break;
        }
}

engine::Task<> TalkingGamePart::StartGameAsync(std::string levelId, Language language) {
    PrepareCall(levelId, language);
    TalkingBuddyCall* call = _call.TryGet();
    // A prepared call is used up by one start: with the level cleared as well, preparing the same
    // level again loads a fresh call instead of returning early.
    _call = {};
    _preparedLevel.clear();
    _cancelCallButton->SetInteractable(true);
    _hangingUp = false;
    // Has to come before the new listeners are added, because their ids overwrite the old ones,
    // which could then no longer be removed.
    UnsubscribeCall();
    _scenarioListener = _gameScenarioController->ScenarioFinished().Add(this, &TalkingGamePart::OnScenarioFinished);
    if (auto* imitator = _speechRecognitionImitator.TryGet()) imitator->Initialize(_speechRecognitionController);
    if (_speechRecognitionController)
        _speechListener =
            _speechRecognitionController->SpeechResultReceived().Add(this, &TalkingGamePart::OnSpeechResultReceived);

    // The hats belong to the call's own objects and so change with each call, while the butterfly
    // is looked for in the whole scene.
    _hatsController = _scenarioHolder->GetComponentInChildren<HatsController>(true);
    _butterflyFunItem = Owner().GetScene().FindObjectOfType<ButterflyFunItem>(true);
    if (auto* butterfly = _butterflyFunItem.TryGet()) butterfly->Initialize(_vibration);

    _gameScenarioController->InitializeScenario(call->Scenario(), language);
    _callRunning = true;
    try {
        co_await _gameScenarioController->StartScenarioAsync();
    } catch (const engine::TaskCancelledError&) {
        foundation::DevLog::LogMessage(foundation::LogTags::Game(), "The call was stopped");
    } catch (const std::exception& error) {
        foundation::DevLog::LogException(foundation::LogTags::Game(), std::current_exception(), this);
    }
    _callRunning = false;
}

// The text is not looked at: each result, partial or final, makes the equalizer jump.
void TalkingGamePart::OnSpeechResultReceived(const std::string&) {
    if (auto* equalizer = _equalizer.TryGet()) equalizer->InputValueChanged();
}

void TalkingGamePart::OnScenarioFinished() {
    if (_hangingUp) return;
    _hangingUp = true;
    foundation::FrameTaskExtensions::Run(CancelButtonAnimationAsync(false));
}

void TalkingGamePart::OnCancelCallClicked() {
    if (_hangingUp || !_cancelCallButton->Interactable()) return;
    // Set before the script is stopped, so that a ScenarioFinished raised by the stop finds it and
    // returns; otherwise the hang-up would play twice and also be reported as not cancelled.
    _hangingUp = true;
    _gameScenarioController->StopScenario();
    if (_vibration) _vibration->VibrateError();
    foundation::FrameTaskExtensions::Run(CancelButtonAnimationAsync(true));
}

engine::Task<> TalkingGamePart::CancelButtonAnimationAsync(bool isCanceled) {
    _cancelCallButton->SetInteractable(false);
    engine::Ref<services::audio::IAudioStream> hangUp;
    if (_audioController)
        hangUp = _audioController->PlaySound(engine::EnumKey(TalkingBuddyAudioEnum::Call),
                                             services::audio::AudioGroupType::Effects, false);
    auto& button = _cancelCallButton->GetTransform();
    foundation::TweenExtensions::DoPulsation(button, glm::vec2(PulseScale), PulseSeconds, HangUpPulses);
    // The wait lasts as long as the sound; the pulses run beside it and are not awaited.
    co_await engine::Delay(services::audio::LengthOf(hangUp));
    // Bubbles go back before the event is raised, so its listeners do not find them still falling.
    if (_bubblesFactory) _bubblesFactory->ReturnAllBubblesToPool();
    _gamePartFinished.Raise(isCanceled);
}

void TalkingGamePart::OnHatClicked() {
    if (_vibration) _vibration->VibrateInteraction();
    if (auto* hats = _hatsController.TryGet()) hats->ShowNextHat();
    _hatButton->SetInteractable(false);
    foundation::FrameTaskExtensions::Run(HatPulseAsync());
}

engine::Task<> TalkingGamePart::HatPulseAsync() {
    // A copy kept by the coroutine: after the pulse it is checked without touching this component,
    // as the button may have been destroyed during the wait.
    engine::Handle<engine::Button> button = _hatButton;
    co_await *foundation::TweenExtensions::DoPulsation(button->GetTransform(), glm::vec2(PulseScale), PulseSeconds, 1);
    if (button.IsAlive()) button->SetInteractable(true);
}

void TalkingGamePart::OnButterflyClicked() {
    if (_vibration) _vibration->VibrateInteraction();
    if (auto* butterfly = _butterflyFunItem.TryGet()) butterfly->Activate();
}

void TalkingGamePart::OnBubblesClicked() {
    const double now = engine::Runtime::Current().Time().unscaledTime;
    // An ignored press does not move the stored time, so steady tapping cannot put off the next
    // burst. With the pause of 4, after a burst at 10.0 s a press at 14.0 s is still ignored and
    // one at 14.1 s counts.
    if (_lastBubbleClickTime && now - *_lastBubbleClickTime <= BubblesPause) return;
    _lastBubbleClickTime = now;
    if (!_bubblesFactory || !_spawnZone) return;
    // A point for which the factory gives no bubble is left out, and the burst is smaller.
    for (glm::vec2 point : _spawnZone->GetEvenlyDistributedPointOnHorizontalAxis(BubblesInBurst))
        if (auto* bubble = _bubblesFactory->Create(point)) bubble->Activate();
}

// Can be called repeatedly, as starting, resetting and destroying all do: an id of 0 means no
// listener, and both are set to 0 here. The controller is reached through its handle because it
// may already be gone when this component is destroyed.
void TalkingGamePart::UnsubscribeCall() {
    if (_speechRecognitionController && _speechListener)
        _speechRecognitionController->SpeechResultReceived().Remove(_speechListener);
    _speechListener = 0;
    if (auto* controller = _gameScenarioController.TryGet(); controller && _scenarioListener)
        controller->ScenarioFinished().Remove(_scenarioListener);
    _scenarioListener = 0;
}

// Leaves _loadedCallScene as it is, because SwapCallPicturesAsync needs it afterwards to know
// whose pictures to let go.
void TalkingGamePart::ResetData() {
    if (auto* call = _scenarioHolder.TryGet()) call->DestroyImmediate();
    _scenarioHolder = {};
    _call = {};
    _preparedLevel.clear();
    _hatsController = {};
    UnsubscribeCall();
}

engine::Task<> TalkingGamePart::SwapCallPicturesAsync(std::string levelId) {
    // Looked up before the check for installed content, so an unknown level fails in both cases.
    const std::string next = _levelsDataStorage->GetScenarioGameObject(levelId);
    if (!core::scene_tools::SceneContent::IsInstalled()) co_return;
    // The last call's objects are freed at the end of the frame that destroyed them.
    co_await engine::NextFrame();
    auto& pack = core::scene_tools::SceneContent::Pack();
    // Its own pictures go before any of the next call's is decoded; those both show stay.
    if (pack.HasScene(next))
        pack.PrefetchScene(next, _loadedCallScene);
    else if (!_loadedCallScene.empty())
        pack.ReleaseScenePictures(_loadedCallScene);
    // From here no call counts as loaded until PrepareCall stores the next name, so the same
    // pictures are not released a second time.
    _loadedCallScene.clear();
    if (pack.HasScene(next)) co_await pack.MakeScenePicturesAsync(next);
}

void TalkingGamePart::StopGame() {
    if (auto* controller = _gameScenarioController.TryGet()) controller->StopScenario();
}

void TalkingGamePart::OnDestroyed() {
    UnsubscribeCall();
    // The buttons are separate objects and may be destroyed before this one, so the listener is
    // taken off only where the button still lives.
    if (auto* button = _cancelCallButton.TryGet()) button->Clicked.Remove(this, &TalkingGamePart::OnCancelCallClicked);
    if (auto* button = _butterflyButton.TryGet()) button->Clicked.Remove(this, &TalkingGamePart::OnButterflyClicked);
    if (auto* button = _hatButton.TryGet()) button->Clicked.Remove(this, &TalkingGamePart::OnHatClicked);
    if (auto* button = _bubblesButton.TryGet()) button->Clicked.Remove(this, &TalkingGamePart::OnBubblesClicked);
}

}  // namespace games::talking_buddy
