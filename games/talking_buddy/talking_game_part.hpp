#pragma once
// One talking buddy call: the call's scene is loaded for the level, its script runs on the scene's
// scenario controller while the equalizer jumps to the child's answers, the fun buttons play with
// hats, the butterfly and bubbles, and the call ends by itself or with the cancel button, with the
// hang-up sound and pulse.

#include "engine/data/asset_ref.hpp"
#include "engine/ui/button.hpp"
#include "games/elements/fun/spawn_zone.hpp"
#include "games/framework/scenario/game_scenario_controller.hpp"
#include "games/framework/scene/game_services.hpp"
#include "games/framework/speech/speech_recognition.hpp"
#include "games/framework/speech/speech_recognition_imitator.hpp"
#include "games/talking_buddy/call_script.hpp"
#include "games/talking_buddy/fun_elements.hpp"
#include "games/talking_buddy/talking_buddy_data.hpp"
#include "ui/tools/equalizer.hpp"

#include <chrono>
#include <memory>
#include <optional>

namespace games::talking_buddy {

class TalkingGamePart final : public engine::Component {
public:
    static constexpr float PulseScale = 1.15f;
    static constexpr float PulseSeconds = 0.5f;
    static constexpr int HangUpPulses = 3;
    static constexpr int BubblesInBurst = 10;
    static constexpr float BubblesPause = 4;

    static void Fields(engine::FieldTable<TalkingGamePart>& t);

    void Construct(std::shared_ptr<ISpeechRecognitionController> speech, services::audio::IAudioController* audio,
                   std::shared_ptr<IVibration> vibration);
    void Initialize();
    // Loads the level's call, not yet started, and has the call's first line decoded ahead: under
    // the cover of the transition before the level, so that the call starts without reading it.
    // Throws std::invalid_argument for a level without a call.
    void PrepareCall(const std::string& levelId, Language language);
    // Runs one call to the end of its script or until it is stopped, prepared first unless it was.
    // Throws std::invalid_argument for a level without a call.
    engine::Task<> StartGameAsync(std::string levelId, Language language);
    // The call's scene goes; the call's events are let go.
    void ResetData();
    // After ResetData, under the cover: the last call's own pictures go once its objects are freed,
    // and the pictures of the level's call are decoded and made, so that one place's pictures are
    // held at a time.
    engine::Task<> SwapCallPicturesAsync(std::string levelId);
    void StopGame();

    // Raised when the call hung up: true when the child cancelled it.
    engine::Event<bool>& GamePartFinished() { return _gamePartFinished; }

    // For the player and tests.
    engine::Button& CancelButton() const { return _cancelCallButton.Get(); }
    engine::Button& HatButton() const { return _hatButton.Get(); }
    engine::Button& ButterflyButton() const { return _butterflyButton.Get(); }
    engine::Button& BubblesButton() const { return _bubblesButton.Get(); }
    GameScenarioController& ScenarioController() const { return _gameScenarioController.Get(); }
    HatsController* Hats() const { return _hatsController.TryGet(); }
    ButterflyFunItem* Butterfly() const { return _butterflyFunItem.TryGet(); }
    const BubblesFactory* Bubbles() const { return _bubblesFactory ? &*_bubblesFactory : nullptr; }
    engine::SceneObject* CallObject() const { return _scenarioHolder.TryGet(); }
    bool IsCallRunning() const noexcept { return _callRunning; }
    bool IsHangingUp() const noexcept { return _hangingUp; }

    void OnCancelCallClicked();
    void OnHatClicked();
    void OnButterflyClicked();
    void OnBubblesClicked();

protected:
    void OnDestroyed() override;

private:
    void OnSpeechResultReceived(const std::string& text);
    void OnScenarioFinished();
    engine::Task<> CancelButtonAnimationAsync(bool isCanceled);
    engine::Task<> HatPulseAsync();
    void UnsubscribeCall();

    engine::AssetRef<LevelsDataStorage> _levelsDataStorage;
    engine::Handle<ui::tools::Equalizer> _equalizer;
    engine::Handle<SpeechRecognitionImitator> _speechRecognitionImitator;
    engine::Handle<GameScenarioController> _gameScenarioController;
    engine::Handle<engine::SceneObject> _bubbleTemplate;
    engine::Handle<engine::SceneObject> _callParent;
    engine::Handle<fun::SpawnZone> _spawnZone;
    engine::Handle<engine::Button> _cancelCallButton;
    engine::Handle<engine::Button> _hatButton;
    engine::Handle<engine::Button> _butterflyButton;
    engine::Handle<engine::Button> _bubblesButton;

    std::shared_ptr<ISpeechRecognitionController> _speechRecognitionController;
    services::audio::IAudioController* _audioController = nullptr;
    std::shared_ptr<IVibration> _vibration;

    std::optional<BubblesFactory> _bubblesFactory;
    engine::Handle<engine::SceneObject> _scenarioHolder;
    // The call loaded by PrepareCall, and its level.
    engine::Handle<TalkingBuddyCall> _call;
    std::string _preparedLevel;
    // The scene of the call loaded last, whose pictures the pack keeps until it is replaced.
    std::string _loadedCallScene;
    engine::Handle<HatsController> _hatsController;
    engine::Handle<ButterflyFunItem> _butterflyFunItem;
    std::optional<double> _lastBubbleClickTime;
    engine::Event<bool> _gamePartFinished;
    engine::ListenerId _speechListener = 0;
    engine::ListenerId _scenarioListener = 0;
    bool _callRunning = false;
    bool _hangingUp = false;
};

}  // namespace games::talking_buddy
