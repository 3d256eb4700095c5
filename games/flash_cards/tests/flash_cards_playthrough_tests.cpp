// Flash cards played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch intro and tutorial on, and left at
// random moments.

#include "cmake/build_tree.hpp"
#include "core/audio/audio_enums.hpp"
#include "games/elements/cards/module.hpp"
#include "games/elements/decor/decor_item.hpp"
#include "games/elements/decor/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/flash_cards/flash_cards_game.hpp"
#include "games/flash_cards/flash_cards_scene.hpp"
#include "games/flash_cards/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

namespace games::flash_cards::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &decor::RegisterTypes, &cards::RegisterTypes, &RegisterTypes},
    &FlashCardsScene::ClipSource,
    {&engine::TableOfEnum<FlashCardsAudioEnum>(), &engine::TableOfEnum<FlashCardsWordsAudioEnum>(),
     &engine::TableOfEnum<core::audio::FunItemsAudioEnum>()});

games::testing::GameUnderTest FlashCards() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::FlashCards, PELLO_CONTENT_DIR);
    // A level's tasks are its pictures, each found once in the second scene.
    game.TasksGiven = [](Game& game) {
        const auto* level =
            Content->Asset<FlashCardsDataStorage>("flash_cards_levels")->FlashCardData.Find(game.CurrentLevel()->Id());
        return level ? static_cast<int>(level->CardsData.size()) : -1;
    };
    // The pictures found in the second scene.
    game.TasksDone = [](Game& game) { return dynamic_cast<FlashCardsGame&>(game).HideAndSeekPart().FoundCount(); };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(FlashCards, GamePlaythroughTest, ::testing::Values(FlashCards()));
INSTANTIATE_TEST_SUITE_P(FlashCards, GameWrongMovesTest, ::testing::Values(FlashCards()));

}  // namespace
}  // namespace games::flash_cards::testing

namespace games::testing {
namespace {

// The intro's skip button is a button of the world: a tap on it, given as a child gives it, stops
// Tibo and starts the row at once, where the intro alone holds the row back for several seconds more.
TEST_P(GamePlaythroughTest, FlashCardsSkipButtonEndsTheIntro) {
    Open(DifficultyType::Easy);
    auto& carousel = CurrentGameAs<flash_cards::FlashCardsGame>().CarouselPart();
    auto& skip = carousel._skipIntro->Owner();
    ASSERT_TRUE(RunUntil([&] { return skip.GetTransform().LocalScale().x > 0.8f; }, 10)) << "no skip button showed";
    ASSERT_EQ(carousel.CenterCard(), nullptr);
    auto tap = touches->TapAsync(skip.GetTransform().Position());
    constexpr float RowStartSeconds = 3;
    EXPECT_TRUE(RunUntil([&] { return carousel.CenterCard() != nullptr; }, RowStartSeconds))
        << "the row waited for the intro's end";
    EXPECT_EQ(errors, std::vector<std::string>{});
    Leave();
}

// A level after the first, its tutorial passed: a child who does nothing with the row sees the hand
// at the card to tap after the idle delay.
TEST_P(GamePlaythroughTest, FlashCardsIdleRowShowsTheHandInALaterLevel) {
    Open(DifficultyType::Easy);
    Play(1);
    auto& game = CurrentGameAs<flash_cards::FlashCardsGame>();
    auto& carousel = game.CarouselPart();
    ASSERT_TRUE(RunUntil([&] { return game.CurrentSceneNumber() == 1 && carousel.TakesTaps(); }, 30));
    EXPECT_TRUE(
        RunUntil([&] { return carousel.Hand().ActiveInHierarchy(); }, flash_cards::FlashCardsGamePart::IdleSeconds + 2))
        << "no hint after the idle delay";
    EXPECT_EQ(errors, std::vector<std::string>{});
    Leave();
}

}  // namespace
}  // namespace games::testing
