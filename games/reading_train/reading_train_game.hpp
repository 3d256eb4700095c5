#pragma once
// The reading train: a steam train drives in to the waypoint station, where the child builds each
// word of the level on a carriage (the crane's crate brings the ending, the child adds the first
// letter); the train then travels through scrolling scenery, at the speed the child chooses, to the
// final station, where the carriages fill the gaps of the level's sentence. One level is one
// sentence.

#include "games/elements/effects/environment_generation.hpp"
#include "games/elements/effects/infinite_parallax.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/reading_train/final_station.hpp"
#include "games/reading_train/waypoint_station.hpp"

#include <optional>

namespace games::reading_train {

class ReadingTrainGame final : public Game {
public:
    static constexpr float MinSpeed = MinTrainSpeed;
    static constexpr float WaypointBrakeSpeed = 140;
    static constexpr float ArrivalAccelerationSeconds = 2;
    static constexpr float StopSmokeDelay = 3.2f;
    static constexpr float CameraEaseSeconds = 2;

    // The two phases of a level, each with its hints: the waypoint stations, then the final one.
    static constexpr std::string_view WaypointPhase = "waypoint";
    static constexpr std::string_view FinalPhase = "final";
    static constexpr HintId WaypointTutorialHint{"helper_move_crate_and_letter"};
    static constexpr HintId WaypointImitationHint{"helper_move_imitation"};
    static constexpr HintId CrateErrorHint{"helper_move_crate_imitation_on_error"};
    static constexpr HintId LetterErrorHint{"helper_move_letter_imitation_on_error"};
    static constexpr HintId FinalTutorialHint{"helper_move_word"};
    static constexpr HintId FinalImitationHint{"helper_move_word_imitation"};
    static constexpr HintId FinalErrorHint{"helper_move_word_imitation_on_error"};

    static void Fields(engine::FieldTable<ReadingTrainGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    void InterruptGame(InterruptionReason reason) override;
    engine::Task<> PrepareNextLevelAsync() override;

    // For the player and tests.
    WaypointStationBehaviour& Waypoint() const { return *_waypointStation; }
    FinalStationBehaviour& Final() const { return *_finalStation; }
    TrainBehaviour* CurrentTrain() const { return _currentTrain.TryGet(); }
    TrainSpeedControl& SpeedControl() const { return *_speedSlider; }
    const LevelData* CurrentLevelData() const noexcept { return _currentLevelData; }
    // Half the view's height at a station on this screen: no less than the station's own, and
    // enough that the station's view shows whole across the screen's width.
    float StationCameraSize() const;

    // The train's sound: the start, then the travel's loop; a stop ends whichever plays.
    void PlayTrainMoveAudio();
    void StopTrainSound();

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void LateUpdate(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    float ScreenAspect() const;
    // How far right of the train's centre the camera looks at a station.
    float StationLead() const noexcept { return (_stationView.x + _stationView.y) / 2; }
    // The camera's height and place between the travel's (share 0) and a station's (share 1).
    void FrameCamera();
    engine::Ref<engine::Tween> TweenStationShare(float share);
    engine::Task<> StartProcessAsync(LevelRef levelData);
    engine::Task<> GamePlayAsync();
    engine::Task<> StartLevelTrainMoveAsync();
    engine::Task<> MoveToNextStationAsync();
    engine::Task<> FinalStationAsync();
    engine::Task<> EndTrainAsync();
    engine::Task<> PlayStopAsync();
    engine::Task<> WaitForTrainAt(float x);
    void HaltTrain();
    void PlayTrainSmoke();
    void DoTrainSpeed(float target, float duration, engine::Ease ease);
    void OnTrainSpeedChange(float value);
    void SubscribeTrainTaps(bool subscribe);
    void OnTrainTap();
    void CreateTrain();
    void CorrectCameraPos();
    glm::vec3 GetFollowedPos(glm::vec3 cameraPosition) const;
    void PrepareNextStation();
    glm::vec2 GetNextStationPos() const;
    void UpdateGeneration();
    void PlaceMascot(const engine::SceneObject& spot);
    engine::Task<> ShowWaypointTutorialAsync();
    engine::Task<> ShowWaypointImitationAsync();
    engine::Task<> ShowCrateHelpAsync();
    engine::Task<> ShowLetterHelpAsync();
    engine::Task<> ShowFinalTutorialAsync();
    engine::Task<> ShowMoveWordHelpAsync();
    engine::Task<> HideWaypointHelpAsync();
    engine::Task<> HideFinalHelpAsync();
    engine::Transform& CameraTransform() const;

    // Authored.
    engine::Handle<TrainSpeedControl> _speedSlider;
    float _stationCameraModificator = 1;
    engine::AssetRef<LevelsDataStorage> _levelsDataStorage;
    engine::Handle<effects::InfiniteParallaxEffect> _infiniteParallaxEffect;
    engine::Handle<effects::EnvironmentGenerator> _environmentGenerator;
    engine::Handle<engine::SceneObject> _trainPrefab;
    engine::Handle<engine::SceneObject> _trainSpawnPoint;
    engine::Handle<CraneBehaviour> _craneBehaviour;
    engine::Handle<WaypointStationBehaviour> _waypointStation;
    engine::Handle<FinalStationBehaviour> _finalStation;
    // Tibo, who waits on the platform of the station where the train stands.
    engine::Handle<engine::SceneObject> _mascot;
    engine::Handle<engine::SceneObject> _waypointMascotSpot;
    engine::Handle<engine::SceneObject> _finalMascotSpot;
    uint32_t _interactables = 0;
    engine::Handle<effects::SpriteChunk> _environmentPart;
    float _generationWidthMultiplier = 1.2f;
    int _locationBetweenStations = 3;
    float _cameraOrthoChangeTime = 1;
    // The stretch of the world about the train's centre, stopped at a station, that the camera
    // keeps in view there: from the train's last wagon to the far side of the station's house.
    glm::vec2 _stationView{-4.6f, 7.3f};
    float _trainMaxSpeed = 600;
    float _trainAccelerationTime = 2;
    float _trainAccelerationTimeBetweenStations = 1;
    float _soppingDistance = 5.7f;
    float _stoppingSpeed = 20;

    engine::Ref<drag::DragController> _dragController;
    engine::Handle<TrainBehaviour> _currentTrain;
    HeldSound _trainAudioStream;
    // Counts the train sounds started, so that a stopped start sound does not hand over to the loop.
    int _trainSoundTurn = 0;
    const LevelData* _currentLevelData = nullptr;
    glm::vec3 _startCameraPosition{0};
    float _currentTrainSpeed = 0;
    float _originalCameraSize = 0;
    float _stationCameraSize = 0;
    float _stationShare = 1;
    float _generationWidth = 0;
    float _generationLength = 0;
    size_t _wordIndex = 0;
    bool _followTrain = false;
    bool _isFirstLaunch = false;
    bool _tapsSubscribed = false;
    engine::Ref<engine::Tween> _speedSequence;
    engine::Ref<engine::Tween> _cameraTween;
    engine::Ref<engine::Tween> _zoomTween;
    engine::ListenerId _speedListener = 0;
    engine::ListenerId _tapListener = 0;
};

}  // namespace games::reading_train
