// Memory cards played through the framework's playthrough: won by touch at each difficulty from
// the first launch on, and left at random moments.

#include "games/elements/effects/module.hpp"
#include "games/memory_cards/memory_cards_scene.hpp"
#include "games/memory_cards/tests/memory_cards_player.hpp"
#include "games/memory_cards/tests/memory_cards_test_content.hpp"

namespace games::memory_cards::testing {
namespace {

const auto* Content = ::testing::AddGlobalTestEnvironment(new TestContent);

games::testing::GameUnderTest MemoryCards() {
    games::testing::GameUnderTest game;
    game.Name = "MemoryCards";
    std::vector<LevelRef> levels;
    for (const char* id : {"animals", "wild_animals", "shapes", "numbers", "letters"})
        levels.push_back(std::make_shared<LevelData>(id, std::vector<Language>{}, std::vector<DifficultyType>{}));
    game.Data = std::make_shared<GameData>(
        "memory_cards", GameType::MemoryCards, DifficultyType::Easy,
        std::vector<DifficultyType>{DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard}, levels);
    game.BuildScene = [](engine::Scene& scene, const GameScene& parts) -> Game& {
        return MemoryCardsScene::Build(scene, parts);
    };
    game.MakePlayer = [] { return engine::Ref<games::testing::IGamePlayer>(engine::New<MemoryCardsPlayer>()); };
    game.MakeLauncher = [](GameLauncherServices services) {
        // The overlay the game's tutorial needs, as the app's start registers it.
        effects::RegisterGameSceneParts();
        return engine::New<BaseGameLauncher>(std::move(services));
    };
    return game;
}

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(MemoryCards, GamePlaythroughTest, ::testing::Values(MemoryCards()));

}  // namespace
}  // namespace games::memory_cards::testing
