// Cooking played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorials on, and left at random
// moments.

#include "cmake/build_tree.hpp"
#include "games/cooking/cooking_game.hpp"
#include "games/cooking/cooking_scene.hpp"
#include "games/cooking/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "ui/tools/motion_views.hpp"

namespace games::cooking::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&ui::tools::RegisterMotionTypes, &effects::RegisterTypes, &RegisterTypes},
    &CookingScene::ClipSource, {&engine::TableOfEnum<CookingAudioEnum>(), &engine::TableOfEnum<FoodAudioEnum>()});

games::testing::GameUnderTest Cooking() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::Cooking, PELLO_CONTENT_DIR);
    // A level plays its difficulty's tasks: making the meal, eating it and cleaning Tibo's face.
    game.TasksGiven = [](Game& game) {
        return static_cast<int>(dynamic_cast<CookingGame&>(game).TasksOf(game.CurrentDifficulty()).size());
    };
    // The tasks begun: the running one's number.
    game.TasksDone = [](Game& game) { return dynamic_cast<CookingGame&>(game).CurrentTaskIndex() + 1; };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(Cooking, GamePlaythroughTest, ::testing::Values(Cooking()));
INSTANTIATE_TEST_SUITE_P(Cooking, GameWrongMovesTest, ::testing::Values(Cooking()));

}  // namespace
}  // namespace games::cooking::testing
