// The block puzzle party played through the framework's playthrough, with the game's own entry of
// the game tables: won by touch at each difficulty from the first-launch tutorial on, and left at
// random moments; then the behaviours that need its scene.

#include "engine/scene/scene_object.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/tetris_party/module.hpp"
#include "games/tetris_party/tetris_party_game.hpp"
#include "games/tetris_party/tetris_party_player.hpp"
#include "games/tetris_party/tetris_party_scene.hpp"

namespace games::tetris_party::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &fun::RegisterTypes, &RegisterTypes}, &TetrisPartyScene::ClipSource,
    {&engine::TableOfEnum<TetrisPartyAudioEnum>()});

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(TetrisParty, GamePlaythroughTest,
                         ::testing::Values(games::testing::UnderTestFromPack(&Register, GameType::TetrisParty,
                                                                             PELLO_CONTENT_DIR)));

}  // namespace
}  // namespace games::tetris_party::testing
