#pragma once
// The farm adventures game: every level is the barn, where Tibo catches seven eggs of his bucket's
// colour as they roll off the chutes, and then the rabbits, who take three eggs of the level's
// colours in wheelbarrows of the same colours. The levels' colours rotate through the whole set.

#include "engine/data/asset_ref.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/farm_adventures/barn_part.hpp"
#include "games/farm_adventures/farm_adventures_data.hpp"
#include "games/farm_adventures/rabbits_part.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/hints/hints.hpp"

#include <memory>
#include <optional>
#include <string>

namespace games::farm_adventures {

class FarmAdventuresGame final : public Game {
public:
    static void Fields(engine::FieldTable<FarmAdventuresGame>& t);

    static constexpr const char* TutorialStateKey = "FarmAdventuresTutorialState";
    static constexpr float StartAfterTransition = 0.1f;
    static constexpr float PrepareDelay = 0.2f;
    // Each part's hint shows once after this long without a touch.
    static constexpr float HelpIdleSeconds = 7;
    static constexpr HintId BarnHint{"helper_farm_barn_catch_eggs"};
    static constexpr HintId RabbitsHint{"helper_farm_rabbits_give_eggs"};
    static constexpr std::string_view BarnHints = "barn";
    static constexpr std::string_view RabbitsHints = "rabbits";

    std::string LevelId() const override { return _levelId; }
    engine::Task<> StartGameAsync() override;
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // For players and tests.
    BarnGamePart& Barn() const { return *_barnGame; }
    RabbitsGamePart& Rabbits() const { return *_rabbitsGamePart; }
    bool InBarn() const { return _barnGame->Owner().ActiveSelf(); }
    bool InRabbits() const { return _rabbitsGamePart->Owner().ActiveSelf(); }
    const FarmDifficultyData& LevelSettings() const noexcept { return _levelSettings; }
    bool IsCompleting() const noexcept { return _completing; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void MenuButtonClicked() override;
    DifficultyType CurrentDifficulty() const override { return _difficulty; }

private:
    engine::Task<> StartProcessAsync(LevelRef levelData);
    engine::Task<> RunLevelLoopAsync();
    engine::Task<> SwitchToRabbitsAsync();

    engine::AssetRef<FarmDifficultyConfig> _difficultyConfig;
    engine::AssetRef<FarmColorsConfig> _colorsConfig;
    engine::Handle<BarnGamePart> _barnGame;
    engine::Handle<RabbitsGamePart> _rabbitsGamePart;

    std::optional<foundation::PlayerPrefsBool> _isTutorialPassed;
    std::optional<FarmColorDraw> _colorDraw;
    FarmDifficultyData _levelSettings;
    DifficultyType _difficulty = DifficultyType::Easy;
    std::string _levelId;
    bool _completing = false;
};

}  // namespace games::farm_adventures
