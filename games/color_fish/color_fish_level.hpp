/*
 * Splits a level among three scene components that share one settings object by shared pointer and
 * reach each other through handles. StartProcess on the bootstrap is the way in: it must run
 * before the other two have settings to work with, and it sets them up in a fixed order with the
 * referee last. Flags and counters live in the component that uses them and are reset by its
 * Initialize, while the constants give the lengths of the animations and voices.
 */
#pragma once
// One colour fish level: the bootstrap builds its settings and wires the swarm, the castle, the
// fun units and the hints to them, and steps them every frame; the referee plays the intro, counts
// the fish that arrive home, ends the level, and routes held units to the right blocking rule; the
// hand helper plays the tutorial and the hand hint.

#include "core/audio/audio_controller.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/sequence.hpp"
#include "games/color_fish/color_fish_castle.hpp"
#include "games/color_fish/color_fish_fun_units.hpp"
#include "games/color_fish/color_fish_swarm.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "services/localization/language.hpp"

namespace games {
// Only named here, as a handle is all this header needs; the source file includes the full type.
class TutorialFader;
}  // namespace games

namespace games::color_fish {

class ColorFishBootstrap;
// The controller's header includes this one, so including it back would make a circle; the forward
// declaration avoids that.
class ColorFishGameController;

// Fired at the end of the intro: awaited on a first launch, only reported on the first level of a
// later session.
inline constexpr HintTrigger IntroTutorial{"intro_tutorial"};
inline constexpr HintTrigger MissTap{"miss_tap"};

// Needs SetParts for the hand and the overlay and Initialize for the level's parts. Each of its
// showing tasks ends at once when something it needs is absent, so callers don't have to check
// first.
class HandHelperManager final : public engine::Component {
public:
    static constexpr float CircleSeconds = 0.5f;
    static constexpr float TutorialHandSeconds = 0.5f;
    // Used for the hand's move and for the fish it carries, in the tutorial and in the hand hint
    // alike; the tutorial's two tweens need the same value to stay together.
    static constexpr float CarrySeconds = 2;
    static constexpr float TutorialPause = 0.6f;
    // How long the hand of the hint takes to scale, slower than the 0.5 s of the tutorial.
    static constexpr float HandSeconds = 1.15f;
    static constexpr float HandPause = 0.5f;

    static void Fields(engine::FieldTable<HandHelperManager>& t);

    // The overlay and the hand come from the game-scene template.
    void SetParts(engine::Handle<TutorialFader> fader, engine::Handle<engine::SceneObject> hand);
    void Initialize(std::shared_ptr<MiniGameSettings> settings, engine::Handle<SwarmManagerBehaviour> swarm,
                    engine::Handle<ColorFishBootstrap> bootstrap, engine::Handle<core::audio::AudioController> audio,
                    services::localization::Language language);

    engine::Task<> PlayTutorialAsync();
    engine::Task<> PlayHelpHandAsync();
    engine::Task<> HidHelpHandAsync();
    engine::Task<> PlayHelperAudioAsync();
    void Execute();
    void OnGameFinished() { _gameFinished = true; }
    void OnUserTap(GameUnitBehaviour* unit);

    // True from the moment a fish is chosen until the fader has hidden and the swarm's input is
    // back on.
    bool IsTutorialRunning() const noexcept { return _tutorialRunning; }
    bool IsHandShown() const;
    engine::SceneObject* Hand() const { return _helperHand.TryGet(); }

private:
    void StopHelperAudio();

    engine::Handle<TutorialFader> _tutorialFader;
    engine::Handle<engine::SceneObject> _helperHand;
    std::shared_ptr<MiniGameSettings> _settings;
    engine::Handle<SwarmManagerBehaviour> _swarmManager;
    // The fish of the right colour that was tapped last, kept while it is under a finger.
    engine::Handle<FishBehaviour> _targetClickedFish;
    bool _gameStarted = false;
    bool _gameFinished = false;
    bool _tutorialRunning = false;
    // Holds the hint's drag only; the tutorial's sequence isn't stored, so hiding the hint doesn't
    // kill a tutorial.
    engine::Ref<engine::Sequence> _helpSequence;
    engine::Handle<ColorFishBootstrap> _bootstrap;
    engine::Handle<core::audio::AudioController> _audioController;
    services::localization::Language _language = services::localization::Language::English;
    // Both hint lines use this one slot in turn, so one stop reaches whichever is playing.
    HeldSound _helperAudioStream;
    // Counts the hint voices: a second line is said only while no newer voice began or was stopped.
    int _helperAudioGeneration = 0;
};

// Initialize starts the intro by itself, so StartGamePlay needs no further call for a normal
// level.
class ColorFishGamePlayManager final : public engine::Component {
public:
    // How long a copy of the success particles stays in the scene before it is destroyed.
    static constexpr float SuccessParticlesSeconds = 10;
    static constexpr float IntroVoiceShare = 0.9f;

    static void Fields(engine::FieldTable<ColorFishGamePlayManager>& t);

    void Initialize(std::shared_ptr<MiniGameSettings> settings, engine::Handle<CastleBehaviour> castle,
                    engine::Handle<SwarmManagerBehaviour> swarm, engine::Handle<ColorFishBootstrap> bootstrap,
                    engine::Handle<FunUnitsManager> funUnits, engine::Handle<GameHints> hints,
                    engine::Handle<core::audio::AudioController> audio, services::localization::Language language,
                    bool firstLevelInSession, bool isFirstLaunch);
    void StartGamePlay();
    engine::Task<> IntroStateAsync();
    // Expects the fish's home status to be set already, since it counts the fish at home before it
    // returns.
    void OnFishMovedToWindow(glm::vec3 castlePosition);
    void CheckGameEnding();
    // Sends a fish to the castle part position; the count is not touched here but in
    // OnFishMovedToWindow.
    void OnFishMovedToBase(engine::Handle<FishBehaviour> fish);
    void UnitIsUnderFinger(GameUnitType type, bool isUnderFinger);
    void FinishGame();

    bool GameEndingStatus() const noexcept { return _gameEndingStatus; }
    // Turns true only after input has been switched on, and goes back to false with the next
    // Initialize.
    bool IsIntroDone() const noexcept { return _introDone; }

private:
    engine::Task<> DestroyLater(engine::Handle<engine::SceneObject> object);

    engine::Handle<CastleBehaviour> _castleBehaviour;
    engine::Handle<SwarmManagerBehaviour> _swarmBehaviour;
    std::shared_ptr<MiniGameSettings> _settings;
    engine::Handle<ColorFishBootstrap> _bootstrap;
    engine::Handle<FunUnitsManager> _funUnitUnitsManager;
    engine::Handle<core::audio::AudioController> _audioController;
    services::localization::Language _language = services::localization::Language::English;
    engine::Handle<GameHints> _helpersManager;
    bool _firstLevelInSession = false;
    bool _isFirstLaunch = false;
    bool _gameEndingStatus = false;
    bool _introDone = false;
};

// Owns the units database and the settings, and is the only one of the three components with a
// frame update; the others move when it steps them or when a task of theirs runs.
class ColorFishBootstrap final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ColorFishBootstrap>& t);

    void StartProcess(GameUnitType targetUnitType, services::localization::Language language, const ColorHolder& color,
                      std::shared_ptr<games::IVibration> vibration, engine::Handle<GameHints> hints,
                      bool firstLevelInSession, bool isFirstLaunch, engine::Handle<ColorFishGameController> controller,
                      engine::Handle<core::audio::AudioController> audio);
    // Called by StartProcess, which first stores the vibration, hints and flags that aren't passed
    // here; on its own it would use those of the level before.
    void Initialize(std::shared_ptr<MiniGameSettings> settings, engine::Handle<core::audio::AudioController> audio,
                    services::localization::Language language);
    void FinishGame();
    void CleanUp();

    const std::shared_ptr<MiniGameSettings>& Settings() const noexcept { return _settings; }
    CastleBehaviour& Castle() const { return _castleBehaviour.Get(); }
    SwarmManagerBehaviour& Swarm() const { return _swarmBehaviour.Get(); }
    ColorFishGamePlayManager& GamePlay() const { return _gamePlayManager.Get(); }
    HandHelperManager& HandHelper() const { return _handHelperManager.Get(); }
    FunUnitsManager& FunUnits() const { return _funUnitsManager.Get(); }
    // A pointer and not a reference, because there is no controller until StartProcess hands one
    // over.
    ColorFishGameController* Controller() const { return _gameController.TryGet(); }
    bool IsInitialized() const noexcept { return _isInitialized; }
    const GameUnitsDatabase& Units() const noexcept { return _gameUnitsDatabase; }

protected:
    // Refuses a units database without a fish or a puffer fish.
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;

private:
    // The settings keep working with this object by its address, so it is a plain member that
    // lives as long as the component.
    GameUnitsDatabase _gameUnitsDatabase;
    engine::Handle<CastleBehaviour> _castleBehaviour;
    engine::Handle<SwarmManagerBehaviour> _swarmBehaviour;
    engine::Handle<ColorFishGamePlayManager> _gamePlayManager;
    engine::Handle<HandHelperManager> _handHelperManager;
    engine::Handle<FunUnitsManager> _funUnitsManager;
    float _delayBeforeStart = 0;
    engine::Handle<engine::SceneObject> _tapParticles;
    engine::Handle<engine::SceneObject> _idleParticles;
    engine::Handle<engine::SceneObject> _successParticles;

    std::shared_ptr<games::IVibration> _vibration;
    engine::Handle<GameHints> _helpersManager;
    // The gate for Update: false while a level is being set up and after CleanUp, true from just
    // before the intro starts.
    bool _isInitialized = false;
    bool _firstLevelInSession = false;
    bool _isFirstLaunch = false;
    engine::Handle<ColorFishGameController> _gameController;
    // Empty until the first level starts and kept after CleanUp, so code that reads it between
    // levels still sees the last level's settings.
    std::shared_ptr<MiniGameSettings> _settings;
};

}  // namespace games::color_fish
