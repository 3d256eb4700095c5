#pragma once
// The garbage sorting game: pieces of garbage ride a conveyor belt and the child drags each piece
// whose picture a box shows into that box. When enough are in, the boxes are pressed, a gift box
// comes in for each, and once every prize is shown the level ends and the next begins.

#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/sort_garbage/sort_garbage_data.hpp"
#include "games/sort_garbage/sort_garbage_part.hpp"

#include <string>
#include <vector>

namespace games::sort_garbage {

class SortGarbageGame final : public Game {
public:
    static constexpr float CompleteDelay = 1;
    static constexpr float WinPause = 1;

    static void Fields(engine::FieldTable<SortGarbageGame>& t);

    std::string LevelId() const override { return _leveId; }
    engine::Task<> StartGameAsync() override;
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // For players and tests.
    SortGarbageGamePart& GamePart() const { return _sortGarbageGamePart.Get(); }
    bool IsCompleting() const noexcept { return _completing; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;

private:
    engine::Task<> RunLevelLoopAsync();
    engine::Task<> RunLevelAsync();
    DifficultyType CurrentDifficulty() const override;

    engine::AssetRef<LevelsDataStorage> _levelsDataStorage;
    engine::AssetRef<DifficultyDataStorage> _difficultyDataStorage;
    engine::Handle<SortGarbageGamePart> _sortGarbageGamePart;
    std::vector<engine::Handle<engine::SceneObject>> _confettis;
    // Plays the win's confetti as the app's celebration: already fallen into view, beneath the
    // boxes and the prizes shown in them.
    engine::Handle<effects::WinCelebration> _winCelebration;
    foundation::RandomList<SortGarbageAudioEnum> _motivationalSound{
        {SortGarbageAudioEnum::Lets_move_on_to_the_next_level,
         SortGarbageAudioEnum::You_done_a_great_job_but_we_have_more_garbage_to_sort,
         SortGarbageAudioEnum::Phew_it_wasnt_easy_but_we_did_it}};
    std::string _leveId;
    bool _completing = false;
};

}  // namespace games::sort_garbage
