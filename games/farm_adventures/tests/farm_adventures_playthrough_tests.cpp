// The farm played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch hint on, and left at random
// moments; then the game's own moments: the level's colours, the barn's physics, the menu button.

#include "engine/scene/scene_object.hpp"
#include "games/elements/cards/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/farm_adventures/farm_adventures_game.hpp"
#include "games/farm_adventures/farm_adventures_player.hpp"
#include "games/farm_adventures/farm_adventures_scene.hpp"
#include "games/farm_adventures/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

#include <set>

namespace games::farm_adventures::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&fun::RegisterTypes, &effects::RegisterTypes, &cards::RegisterTypes, &RegisterTypes},
    &FarmAdventuresScene::ClipSource,
    {&engine::TableOfEnum<FarmAdventuresAudioEnum>(), &engine::TableOfEnum<core::audio::ColorsAudioEnum>()});

}  // namespace

static games::testing::GameUnderTest FarmAdventures() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::FarmAdventures, PELLO_CONTENT_DIR);
    // A level is seven right eggs caught in the barn and three eggs given to the rabbits.
    game.TasksGiven = [](Game&) { return BarnGamePart::CollectEggsToCompleteGame + RabbitsGamePart::EggsToDeliver; };
    game.TasksDone = [](Game& game) {
        auto& farm = dynamic_cast<FarmAdventuresGame&>(game);
        if (farm.InRabbits()) return BarnGamePart::CollectEggsToCompleteGame + farm.Rabbits().EggsPlaced();
        return farm.Barn().EggsCollected();
    };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(FarmAdventures, GamePlaythroughTest, ::testing::Values(FarmAdventures()));
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(FarmAdventures, GameWrongMovesTest, ::testing::Values(FarmAdventures()));

// The shipped data: every difficulty the levels name has settings a level can end with, and
// every colour has its name written in each language.
TEST(FarmAdventuresContent, ShippedDataCanEndEveryLevel) {
    auto difficulties = Content->Asset<FarmDifficultyConfig>("farm_adventures_difficulties");
    auto colors = Content->Asset<FarmColorsConfig>("farm_adventures_colors");
    ASSERT_TRUE(difficulties && colors);
    EXPECT_NO_THROW(CheckFarmData(*difficulties, *colors));
    for (DifficultyType difficulty : {DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard})
        EXPECT_NO_THROW(difficulties->Get(difficulty)) << engine::EnumName(difficulty);
    std::set<ColorsAudioEnum> names;
    for (const auto& color : colors->ColorHolders) names.insert(color.ColorAudioEnum);
    EXPECT_EQ(names.size(), colors->ColorHolders.size());
}

}  // namespace
}  // namespace games::farm_adventures::testing
