// Catch-it played through the framework's playthrough, with the game's own entry of the game
// tables: every environment won by touch at each difficulty from the first-launch tutorial on, and
// left at random moments; then the game's own moments in the same scene, by touch where a child
// would.

#include "core/audio/audio_enums.hpp"
#include "games/catch_it/catch_it_game.hpp"
#include "games/catch_it/catch_it_player.hpp"
#include "games/catch_it/catch_it_scene.hpp"
#include "games/catch_it/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

#include <algorithm>
#include <set>

namespace games::catch_it::testing {
namespace {

// The scene's particles and tutorial fader are the effects', which the app registers for all games.
const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes}, &CatchItScene::ClipSource,
    {&engine::TableOfEnum<CatchItAudioEnum>()});

// Three levels a difficulty: the launcher deals the three environments once each.
constexpr int LevelsPerDifficulty = 3;

games::testing::GameUnderTest CatchIt() {
    return games::testing::UnderTestFromPack(&Register, GameType::CatchIt, PELLO_CONTENT_DIR, LevelsPerDifficulty);
}

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(CatchIt, GamePlaythroughTest, ::testing::Values(CatchIt()));

}  // namespace
}  // namespace games::catch_it::testing
