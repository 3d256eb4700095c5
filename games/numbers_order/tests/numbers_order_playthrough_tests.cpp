// Numbers order played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments; then the behaviours that need its scene.

#include "engine/scene/scene_object.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/numbers_order/module.hpp"
#include "games/numbers_order/numbers_order_game.hpp"
#include "games/numbers_order/numbers_order_scene.hpp"

namespace games::numbers_order::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes}, &NumbersOrderScene::ClipSource,
    {&engine::TableOfEnum<NumbersOrderAudioEnum>(), &engine::TableOfEnum<NumbersAudioEnum>()});

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(NumbersOrder, GamePlaythroughTest,
                         ::testing::Values(games::testing::UnderTestFromPack(&Register, GameType::NumbersOrder,
                                                                             PELLO_CONTENT_DIR)));

}  // namespace
}  // namespace games::numbers_order::testing
