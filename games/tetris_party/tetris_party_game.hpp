#pragma once
// The block puzzle party: a level is a few tasks, each an empty grid and the animal tiles that
// fill it, which the child drags in until no cell is left; a star lights for each task. After the
// last one the animals dance in the party house while Tibo dances along, and every tap bursts
// confetti, until the party ends or is skipped. Tibo opens the first level of a session with his
// two-part introduction; a first launch shows the move of one tile with the screen dimmed.

#include "engine/data/asset_ref.hpp"
#include "engine/particles/particle_system.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/tetris_party/grid_decorations.hpp"
#include "games/tetris_party/level_tasks_data.hpp"
#include "games/tetris_party/party_effects.hpp"
#include "games/tetris_party/party_house.hpp"
#include "games/tetris_party/skip_button.hpp"
#include "games/tetris_party/star_slider.hpp"
#include "games/tetris_party/task_stage.hpp"
#include "games/tetris_party/task_view.hpp"
#include "games/tetris_party/tetris_help_controller.hpp"
#include "games/tetris_party/tetris_party_enums.hpp"
#include "games/tetris_party/tetris_touch_controller.hpp"
#include "games/tetris_party/tile_art.hpp"
#include "games/tetris_party/tile_move_controller.hpp"

#include <memory>
#include <optional>
#include <string>

namespace games::tetris_party {

class TetrisPartyGame final : public Game {
public:
    static constexpr float SkipButtonDelay = 2;
    static constexpr float HouseHideDelay = 0.5f;
    static constexpr float CompletedTaskDelay = 0.4f;
    static constexpr float NextTaskDelay = 1;
    static constexpr float PartyStartDelay = 1;
    static constexpr float PartyCheckInterval = 0.2f;
    static constexpr float PartyWinDelay = 0.5f;
    static constexpr float ClosingLineDelay = 2.5f;
    static constexpr float CompleteDelay = 0.5f;
    static constexpr float ExplosionSeconds = 1;
    // Tasks a level has until its entry is read.
    static constexpr int DefaultTasksPerLevel = 3;

    static void Fields(engine::FieldTable<TetrisPartyGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // What the player and the tests read of the board.
    TaskStage& Stage() const { return *_taskStage; }
    TetrisTouchController& Touches() const { return *_tetrisTouchController; }
    TetrisHelpController& Help() const { return *_tetrisHelpController; }
    StarSlider& Slider() const { return *_progressSlider; }
    SkipButtonBehaviour& Skip() const { return *_skip; }
    TiboAnimationBehaviour& Tibo() const { return *_tibo; }
    const PartyHouse& House() const noexcept { return _partyHouse; }
    const LevelsTasksData& LevelsTasks() const noexcept { return _levelsTasksData; }
    int CompletedTasks() const noexcept { return _completedTasksPerLevel; }
    // True while a task's tiles take touches.
    bool IsPlaying() const;

protected:
    void InitializeGamePlay() override;
    void InitializeUi() override;
    void InitializeHelpers() override;
    void SubscribeUiEvents() override;
    void UnSubscribeUiEvents() override;
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync();
    engine::Task<> StartGamePlayAsync(bool firstLaunch);
    engine::Task<> StartTaskAsync();
    void TaskCompleted();
    engine::Task<> TaskCompletedAsync();
    engine::Task<> EndSequenceAsync();
    void EnableEndLevelParticle(bool on);
    void HideSkipButton();
    void SkipAnimation();
    engine::Task<> EnableSkipAsync();
    engine::Task<> QuietHouseAsync();
    void PlayTiboAnimationLine(const std::string& line);
    void PlayPlace(glm::vec2 position, bool correct);
    engine::Task<> PlayPlaceAsync(glm::vec2 position, bool correct);
    void PlayRemove(glm::vec2 position);
    void OnTileReturned();
    void TileStoppedDragging();
    void PlayMagic();
    void PlayMusic(TetrisPartyAudioEnum key);
    void StopMusic();
    void ReadLevelsTasks();

    engine::Handle<SkipButtonBehaviour> _skip;
    float _buttonsScaleAnimationDuration = 1.5f;
    float _finalAnimationTime = 8;
    engine::Handle<engine::ParticleSystem> _explosion;
    std::vector<engine::Handle<engine::SceneObject>> _endLevelParticles;
    // The confetti over the party's end, while its closing line is heard; Tibo dances on.
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::Handle<TiboAnimationBehaviour> _tibo;
    PartyHouse _partyHouse;
    engine::Handle<engine::ParticleSystem> _touchParticles;
    engine::Handle<TaskView> _taskView;
    engine::AssetRef<AnimalTilesDataStorage> _animalTilesDataStorage;
    // The level-task file, by its path among the app's resources.
    std::string _taskTextAsset;
    engine::Handle<StarSlider> _progressSlider;
    GridDecorations _gridDecorations;

    std::unique_ptr<ParticlesTouchController> _particlesTouchController;
    TileMoveController _tileMoveController;
    engine::Ref<TetrisTouchController> _tetrisTouchController;
    engine::Ref<TaskStage> _taskStage;
    engine::Ref<TetrisHelpController> _tetrisHelpController;
    std::optional<LevelTaskData> _currentLevelTaskData;
    std::optional<foundation::RandomList<TaskConfig>> _tasks;
    LevelsTasksData _levelsTasksData;
    bool _animationSkipped = false;
    bool _partyPlaying = false;
    HeldSound _tiboAudioStream;
    HeldSound _backAudioStream;
    HeldSound _actionStream;
    HeldSound _voiceAudioStream;
    foundation::RandomList<TetrisPartyAudioEnum> _taskCompletedSounds{
        {TetrisPartyAudioEnum::Tetris_party_completed_2, TetrisPartyAudioEnum::Tetris_party_completed_1}};
    foundation::RandomList<TetrisPartyAudioEnum> _partyFinishedSounds{
        {TetrisPartyAudioEnum::Tetris_party_game_finish_2, TetrisPartyAudioEnum::Tetris_party_game_finish_3,
         TetrisPartyAudioEnum::Amazing_thanks_for_helping}};
    foundation::RandomList<TetrisPartyAudioEnum> _placementSounds{
        {TetrisPartyAudioEnum::Positioning_1, TetrisPartyAudioEnum::Positioning_2}};
    int _completedTasksPerLevel = 0;
    int _tasksPerLevel = DefaultTasksPerLevel;
    bool _isTaskCompletedInProcess = false;
};

}  // namespace games::tetris_party
