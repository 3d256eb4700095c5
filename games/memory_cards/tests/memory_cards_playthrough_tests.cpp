// Memory cards played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments.

#include "games/framework/game_entries.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/memory_cards/module.hpp"
#include "games/memory_cards/tests/memory_cards_test_content.hpp"

namespace games::memory_cards::testing {
namespace {

const auto* Content = ::testing::AddGlobalTestEnvironment(new TestContent);

games::testing::GameUnderTest MemoryCards() {
    Register();
    // The game's entry as the app reads it from the pack.
    engine::TypeRegistry registry;
    RegisterGameEntryTypes(registry);
    auto entries = GameEntries::FromPack(*engine::ContentPack::Open(PELLO_CONTENT_DIR), registry);
    auto game =
        games::testing::UnderTest(*BuiltGames::Find(GameType::MemoryCards), entries.FindGame(GameType::MemoryCards));
    game.Helpers = entries.HelpersSettings();
    return game;
}

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(MemoryCards, GamePlaythroughTest, ::testing::Values(MemoryCards()));

}  // namespace
}  // namespace games::memory_cards::testing
