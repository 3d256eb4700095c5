#pragma once
// The spaceship counting game: ships, each with an animal riding in it, come one at a time on a
// conveyor; the child drags each to a launch platform, where it is counted aloud and its number
// flies to the score panel ("ships/target"). The launch button counts: with as many ships as the
// level asks for (its id), every ship is counted again and the fleet takes off while the camera
// rises after it; with another count a mistake sounds and the button rests for 2 s. A ship dropped
// when every platform is taken hovers aside until it is tapped away.

#include "engine/scene_render/scene_camera.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/spaceship_counting/game_field.hpp"
#include "games/spaceship_counting/launch_controls.hpp"
#include "games/spaceship_counting/spaceship_counting_helpers.hpp"

#include <memory>
#include <optional>

namespace games::spaceship_counting {

class SpaceshipCountingGame final : public Game {
public:
    static constexpr float QuickNumberShowingDelay = 0.4f;
    static constexpr float FullFieldShipDelay = 0.5f;
    static constexpr float WrongLaunchRest = 2;
    static constexpr float CameraDelay = 0.2f;
    static constexpr float CameraSeconds = 1.4f;
    static constexpr float TakeOffHeight = 30;
    static constexpr float TakeOffSpread = 3;
    static constexpr float TakeOffGap = 0.2f;
    // Seconds from the last take-off until the fleet, climbing after the camera, is well within the
    // view at the top of the sky: its celebration begins over it.
    static constexpr float FleetInViewSeconds = 2.5f;
    static constexpr int MaxCountedVoice = 10;
    // Whether the child has yet to complete a level of the game, kept across runs; the game itself
    // never reads it.
    static constexpr const char* FirstTimePrefsKey = "SpaceshipCountingFirstTime";

    static void Fields(engine::FieldTable<SpaceshipCountingGame>& t);

    // The game counts no points for the difficulty: nothing is ever raised.

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    engine::Ref<services::audio::IAudioStream> Voice(engine::EnumKey key) { return PlayVoice(key); }
    GameField& Field() const { return *_gameField; }
    ConveyorSystem& Conveyor() const { return *_conveyorSystem; }
    FinishButton& Button() const { return *_finishButton; }
    ScorePanelController& Score() const { return *_scoreController; }
    SpaceshipCountingHelperController& Helper() const { return *_spaceshipCountingHelperController; }
    int TargetNumber() const noexcept { return _targetNumber; }
    bool IsPlaying() const;
    // The numbers voice of a count; One, with a log line, for a count without a voice.
    static NumbersAudioEnum CountingVoice(int number);

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void OnDestroyed() override;

private:
    engine::Task<> StartGameFlowAsync();
    engine::Task<> CreateSpaceShipAsync();
    void ShipConnectedToPlatformHandler();
    void ShipPlacedHandler(Spaceship* ship);
    engine::Task<> ShipPlacedHandlerAsync(engine::Handle<Spaceship> ship);
    void FreeShipTapHandler(Spaceship* ship);
    void FinishButtonClickHandler();
    engine::Task<> FinishButtonClickHandlerAsync();
    engine::Task<> ProcessFinalWinStateAsync();
    void UpdateScore(int current, int total, bool animated);
    void PlayVoiceByCharacterType(CharacterType character);
    void KillCameraTween();

    engine::AssetRef<CharactersSkeletonConfig> _charactersConfig;
    engine::AssetRef<ShipsSkinConfig> _shipsSkinConfig;
    engine::Handle<Spaceship> _shipTemplate;
    engine::Handle<engine::SceneObject> _scoreGO;
    engine::Handle<ScorePanelController> _scoreController;
    engine::Handle<FinishButton> _finishButton;
    engine::Handle<ConveyorSystem> _conveyorSystem;
    engine::Handle<GameField> _gameField;
    engine::Handle<NumberFlightController> _spaceshipNumberFlight;
    engine::Handle<engine::SceneObject> _cameraEndPosition;
    // Confetti over the sky the camera rises to, with the fanfare.
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::Handle<SpaceshipCountingHelperController> _spaceshipCountingHelperController;

    foundation::RandomList<SpaceshipCountingAudioEnum> _endVoiceOvers{
        {SpaceshipCountingAudioEnum::Amazing_thanks_for_helping,
         SpaceshipCountingAudioEnum::Fantastik_you_are_doing_greate_v2,
         SpaceshipCountingAudioEnum::Good_job_one_more_level, SpaceshipCountingAudioEnum::Learn_numbers_off_they_go}};
    foundation::RandomList<SpaceshipCountingAudioEnum> _mistakeSound{{SpaceshipCountingAudioEnum::Mistake_2,
                                                                      SpaceshipCountingAudioEnum::Mistake_6,
                                                                      SpaceshipCountingAudioEnum::Mistake_7}};
    int _targetNumber = 1;
    bool _isFirstLaunch = false;
    bool _launching = false;
    std::shared_ptr<SpaceshipBuilder> _builder;
    std::optional<foundation::PlayerPrefsBool> _playerFirstTimeInGame;
    engine::Ref<engine::Tween> _cameraMoveTween;
    std::vector<engine::ListenerId> _listeners;
};

}  // namespace games::spaceship_counting
