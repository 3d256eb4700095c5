// Memory cards played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments.

#include "cmake/build_tree.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/memory_cards/memory_cards_game.hpp"
#include "games/memory_cards/memory_cards_scene.hpp"
#include "games/memory_cards/module.hpp"

namespace games::memory_cards::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&RegisterTypes}, &MemoryCardsScene::ClipSource,
    {&engine::TableOfEnum<MemoryCardsAudioEnum>(), &engine::TableOfEnum<MemoryCardsWordsAudioEnum>(),
     &engine::TableOfEnum<NumbersAudioEnum>(), &engine::TableOfEnum<LetterAudioEnum>()});

games::testing::GameUnderTest MemoryCards() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::MemoryCards, PELLO_CONTENT_DIR);
    // A level deals the pairs its difficulty's record gives, and is won once all are found.
    game.TasksGiven = [](Game& game) {
        return Content->Asset<DifficultyConfigs>("memory_cards_difficulties")
            ->GetDifficultyData(game.CurrentDifficulty())
            .PairsAmount;
    };
    // The pairs dealt: the cards in play, halved, at their most.
    game.TasksDone = [](Game& game) {
        return static_cast<int>(dynamic_cast<MemoryCardsGame&>(game).CurrentCards().size() / 2);
    };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(MemoryCards, GamePlaythroughTest, ::testing::Values(MemoryCards()));
INSTANTIATE_TEST_SUITE_P(MemoryCards, GameWrongMovesTest, ::testing::Values(MemoryCards()));

}  // namespace
}  // namespace games::memory_cards::testing

namespace games::testing {
namespace {

// Taps every closed card, again and again, while a pair is open.
engine::Task<> TapWhilePaired(engine::Ref<GameTouches> touches, engine::Handle<memory_cards::MemoryCardsGame> game) {
    while (game.IsAlive() && !game->PickedCards().empty()) {
        auto cards = game->CurrentCards();
        for (const auto& card : cards) {
            const auto& picked = game->PickedCards();
            if (picked.empty()) break;
            if (card.IsAlive() && card->Owner().ActiveInHierarchy() &&
                std::find(picked.begin(), picked.end(), card) == picked.end())
                co_await touches->TapAsync(card->GetTransform().Position());
        }
        co_await engine::NextFrame();
    }
}

// The first-launch tutorial opens a pair for the child; taps during it, the pair's judgement
// included, open nothing, so that no third card can strand the level.
TEST_P(GamePlaythroughTest, MemoryCardsTutorialHoldsTheBoardUntilItsPairIsPutAway) {
    Open(DifficultyType::Easy);
    auto* game = &CurrentGameAs<memory_cards::MemoryCardsGame>();
    size_t board = game->CurrentCards().size();
    ASSERT_TRUE(RunUntil([&] { return game->PickedCards().size() == 1; }, 30)) << "the tutorial opened no card";
    size_t mostOpen = 0;
    auto tapping = TapWhilePaired(touches, game);
    ASSERT_TRUE(RunUntil(
        [&] {
            mostOpen = std::max(mostOpen, game->PickedCards().size());
            return game->PickedCards().empty() && game->IsBoardInteractive();
        },
        30));
    ASSERT_TRUE(RunUntil([&] { return tapping.IsDone(); }, 5));
    EXPECT_LE(mostOpen, 2u);
    EXPECT_EQ(game->CurrentCards().size(), board - 2);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The last pair sets the confetti off while it still shows, so that the confetti has fallen into
// view by the time the card goes: the board is never bare while the win sounds.
TEST_P(GamePlaythroughTest, MemoryCardsConfettiIsFallingWhenTheLastCardGoes) {
    Open(DifficultyType::Easy);
    auto* game = &CurrentGameAs<memory_cards::MemoryCardsGame>();
    auto* confetti = engine::SceneManager::Current().ActiveScene().Find("WinConfetti");
    ASSERT_NE(confetti, nullptr);
    // The cards as drawn: a matched pair leaves the game's list before it flies away.
    auto cardShows = [] {
        auto cards = engine::SceneManager::Current().ActiveScene().FindObjectsOfType<memory_cards::BaseCardItem>();
        return std::any_of(cards.begin(), cards.end(), [](auto* card) { return card->Owner().ActiveInHierarchy(); });
    };
    ASSERT_TRUE(RunUntil([&] { return cardShows() && game->IsBoardInteractive(); }, 30));
    int completedBefore = counters->completedLevels;
    auto task = GetParam().MakePlayer()->WinLevelAsync(touches, sceneSystem->CurrentGame());
    int confettiFrames = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (confetti->ActiveSelf()) ++confettiFrames;
        return !cardShows() || counters->completedLevels > completedBefore;
    }));
    constexpr float FallSeconds = 1;
    EXPECT_GE(static_cast<float>(confettiFrames) * FrameSeconds, FallSeconds);
    RunUntil([&] { return task.IsDone(); }, 10);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::testing
