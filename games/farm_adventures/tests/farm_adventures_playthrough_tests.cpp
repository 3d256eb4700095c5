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
#include "ui/tools/fader.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

namespace games::testing {
namespace {

using farm_adventures::FarmAdventuresGame;

// The adaptive difficulty hears of a completed level once per device: at the first level won,
// not at the next, nor after the game is entered again.
TEST_P(GamePlaythroughTest, FarmAdventuresReportsTheFirstCompletedLevelOnceEver) {
    auto completed = std::make_shared<int>(0);
    auto count = [&] {
        CurrentGameAs<FarmAdventuresGame>().RatePointReached().Add([completed](RateType rate) {
            if (rate == RateType::CompleteLevel) ++*completed;
        });
    };
    Open(DifficultyType::Easy);
    count();
    Play(2);
    EXPECT_EQ(*completed, 1);
    Leave();
    Open(DifficultyType::Easy);
    count();
    Play(1);
    EXPECT_EQ(*completed, 1);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The barn gives way to the rabbits' yard under the black fade, and the yard is there when it
// lifts.
TEST_P(GamePlaythroughTest, FarmAdventuresGoesToTheRabbitsUnderTheBlackFade) {
    Open(DifficultyType::Medium);
    auto& farm = CurrentGameAs<FarmAdventuresGame>();
    auto player = GetParam().MakePlayer();
    auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return farm.InRabbits(); }, 120));
    EXPECT_TRUE(ui::tools::Fader::IsShown());
    EXPECT_FALSE(farm.InBarn());
    ASSERT_TRUE(RunUntil([&] { return !ui::tools::Fader::IsShown(); }, 2));
    EXPECT_TRUE(farm.InRabbits());
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > 0; }, 60));
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The menu button in the barn stops the laying and hides every egg at once, the rolling ones too.
TEST_P(GamePlaythroughTest, FarmAdventuresMenuButtonInTheBarnHidesEveryEggAtOnce) {
    Open(DifficultyType::Hard);
    auto& barn = CurrentGameAs<FarmAdventuresGame>().Barn();
    auto rolling = [&] {
        return std::ranges::count_if(barn.Eggs().GetAllEggs(),
                                     [](auto* egg) { return egg->Owner().ActiveInHierarchy(); });
    };
    ASSERT_TRUE(RunUntil([&] { return rolling() >= 2; }, 30));
    // Seen as the game is left, before its scene goes.
    auto hidden = std::make_shared<std::optional<bool>>();
    auto& farm = CurrentGameAs<FarmAdventuresGame>();
    farm.GameInterrupted().Add([hidden, &barn](InterruptionReason) {
        *hidden = !barn.IsLaying() && std::ranges::all_of(barn.Eggs().GetAllEggs(), [](auto* egg) {
            return egg->GetTransform().LocalScale() == glm::vec3(0);
        });
    });
    foundation::FrameTaskExtensions::Run(touches->TapScreenAsync(MenuButtonPoint(), GameTouches::MenuFinger));
    ASSERT_TRUE(RunUntil([&] { return hidden->has_value(); }, 5));
    EXPECT_TRUE(**hidden);
    ASSERT_TRUE(RunUntil([&] { return sceneSystem->InMenu(); }, 10));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::testing
