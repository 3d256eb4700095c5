// Candy counting played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first launch on, and left at random moments;
// then the behaviours that need its scene.

#include "games/candy_counting/candy_counting_game.hpp"
#include "games/candy_counting/candy_counting_scene.hpp"
#include "games/candy_counting/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/elements/layout/module.hpp"
#include "games/elements/mascot/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace games::candy_counting::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR,
    {&fun::RegisterTypes, &effects::RegisterTypes, &layout::RegisterTypes, &mascot::RegisterTypes, &RegisterTypes},
    &CandyCountingScene::ClipSource,
    {&engine::TableOfEnum<CandyCountingAudioEnum>(), &engine::TableOfEnum<NumbersAudioEnum>()});

games::testing::GameUnderTest CandyCounting() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::CandyCounting, PELLO_CONTENT_DIR);
    // A level is one sum: the holder with its number of candies, chosen once.
    game.TasksGiven = [](Game&) { return 1; };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(CandyCounting, GamePlaythroughTest, ::testing::Values(CandyCounting()));
INSTANTIATE_TEST_SUITE_P(CandyCounting, GameWrongMovesTest, ::testing::Values(CandyCounting()));

}  // namespace
}  // namespace games::candy_counting::testing

namespace games::testing {
namespace {

using candy_counting::CandyChoiseItem;
using candy_counting::CandyCountingGame;

engine::Handle<CandyChoiseItem> WrongHolder(const CandyCountingGame& game) {
    for (const auto& holder : game.Generator().CandyHolders())
        if (holder->SavedKey() != game.Generator().GuessedDigit()) return holder;
    return {};
}

std::string TextOf(const engine::TextRenderer& text) { return text.Label().Text(); }

// A new player on Easy meets the ten beginner steps of the level in turn, then the level itself;
// the step and the end of the sequence are kept.
TEST_P(GamePlaythroughTest, CandyCountingBeginnerStepsComeInTurnThenThePlainLevel) {
    Open(DifficultyType::Easy);
    std::vector<std::string> keys;
    for (int level = 0; level < 11; ++level) {
        ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 10));
        keys.push_back(CurrentGameAs<CandyCountingGame>().CurrentRecordKey());
        Play(1);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"1_1", "1_2", "1_3", "1_4", "1_5", "1_6", "1_7", "1_8", "1_9", "1_10", "1"}));
    EXPECT_EQ(CurrentGameAs<CandyCountingGame>().NumbersSequenceStep(), 12);
    EXPECT_TRUE(CurrentGameAs<CandyCountingGame>().IsNumbersSequencePassed());
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(GamePlaythroughTest, CandyCountingALevelOnAnotherDifficultyEndsTheBeginnerSteps) {
    Open(DifficultyType::Medium);
    EXPECT_EQ(CurrentGameAs<CandyCountingGame>().CurrentRecordKey(), "1");
    EXPECT_TRUE(CurrentGameAs<CandyCountingGame>().IsNumbersSequencePassed());
    Leave();
    Open(DifficultyType::Easy);
    EXPECT_EQ(CurrentGameAs<CandyCountingGame>().CurrentRecordKey(), "1");
    Leave();
}

// A wrong tray: a mistake is rated, its candies fade, taps wait for the fade, and it cannot be
// chosen again; the right tray then wins the level.
TEST_P(GamePlaythroughTest, CandyCountingAWrongTrayFadesAndCannotBeChosenAgain) {
    Open(DifficultyType::Easy);
    // A tap at a world point, played to its end.
    auto tap = [this](glm::vec3 world) {
        auto task = touches->TapAsync(world);
        RunUntil([&] { return task.IsDone(); }, 2);
    };
    auto& game = CurrentGameAs<CandyCountingGame>();
    std::vector<RateType> rates;
    game.RatePointReached().Add([&](RateType rate) { rates.push_back(rate); });
    ASSERT_TRUE(RunUntil([&] { return game.IsChoosing(); }, 20));
    auto wrong = WrongHolder(game);
    ASSERT_TRUE(wrong.IsAlive());
    tap(wrong->GetTransform().Position());
    EXPECT_EQ(rates, std::vector<RateType>{RateType::DoMistake});
    EXPECT_FALSE(game.IsChoosing());
    EXPECT_FALSE(wrong->Collider().Enabled());
    ASSERT_TRUE(RunUntil([&] { return game.IsChoosing(); }, 5));
    for (const auto& candy : wrong->Items()) EXPECT_FLOAT_EQ(candy->SpriteRenderer().style.tint.a, 0);
    tap(wrong->GetTransform().Position());
    EXPECT_EQ(rates.size(), 1u);
    Play(1);
    EXPECT_EQ(rates, (std::vector<RateType>{RateType::DoMistake, RateType::DoCorrect}));
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The third tap on nothing shows the hint: the hand points at the right tray for 2.5 s; ten idle
// seconds show it again.
TEST_P(GamePlaythroughTest, CandyCountingThirdTapOnNothingPointsTheHandAtTheRightTray) {
    Open(DifficultyType::Easy);
    // A tap at a world point, played to its end.
    auto tap = [this](glm::vec3 world) {
        auto task = touches->TapAsync(world);
        RunUntil([&] { return task.IsDone(); }, 2);
    };
    auto& game = CurrentGameAs<CandyCountingGame>();
    ASSERT_TRUE(RunUntil([&] { return game.IsChoosing(); }, 20));
    auto* hand = game.DataHolder().Owner().GetScene().Find("HelpHand")->GetComponent<effects::HintHand>();
    ASSERT_NE(hand, nullptr);
    const glm::vec3 nothing{-3.0f, 2.9f, 0};
    tap(nothing);
    tap(nothing);
    EXPECT_FALSE(hand->IsOpen());
    tap(nothing);
    Frames(2);
    ASSERT_TRUE(hand->IsOpen());
    glm::vec2 centre = game.Generator().GuessedHolder()->CentrePosition();
    EXPECT_NEAR(hand->finger->GetTransform().Position().x, centre.x, 1e-4);
    EXPECT_NEAR(hand->finger->GetTransform().Position().y, centre.y, 1e-4);
    // The hint starts the idle clock again: ten seconds after it showed, it shows again.
    EXPECT_FALSE(RunUntil([&] { return !hand->IsOpen(); }, 2.4f));
    EXPECT_TRUE(RunUntil([&] { return !hand->IsOpen(); }, 0.3f));
    EXPECT_FALSE(RunUntil([&] { return hand->IsOpen(); }, 7.2f));
    EXPECT_TRUE(RunUntil([&] { return hand->IsOpen(); }, 0.6f));
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A tap on the idle monster makes it react and is never judged.
TEST_P(GamePlaythroughTest, CandyCountingATapOnTheMonsterIsAReactionNotAChoice) {
    Open(DifficultyType::Easy);
    // A tap at a world point, played to its end.
    auto tap = [this](glm::vec3 world) {
        auto task = touches->TapAsync(world);
        RunUntil([&] { return task.IsDone(); }, 2);
    };
    auto& game = CurrentGameAs<CandyCountingGame>();
    auto& monster = *game.DataHolder().gameCharacterBehaviour;
    std::vector<RateType> rates;
    game.RatePointReached().Add([&](RateType rate) { rates.push_back(rate); });
    ASSERT_TRUE(RunUntil([&] { return game.IsChoosing() && monster.IsClickable(); }, 20));
    tap(monster.GetTransform().Position() + glm::vec3(0, 1, 0));
    EXPECT_FALSE(monster.IsClickable());
    EXPECT_TRUE(rates.empty());
    EXPECT_TRUE(game.IsChoosing());
    EXPECT_TRUE(RunUntil([&] { return monster.IsClickable(); }, 3));
    Leave();
}

// Every count a tray can be dealt is laid out as a block centred in the tray: the rows stand
// centred one under the other, a short last row in the middle, and no candy leaves the tray.
TEST_P(GamePlaythroughTest, CandyCountingTheCandiesStandCentredInTheirTray) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<CandyCountingGame>();
    ASSERT_TRUE(RunUntil([&] { return game.IsChoosing(); }, 20));
    auto& data = game.DataHolder();
    candy_counting::CandyFactory factory(
        foundation::BasePoolTask(data.candyPoolTask.Prefab.TryGet(), data.candyPoolTask.Capacity),
        *data.poolObjectsHolder);
    auto sprite = engine::ObjectOf(data.candyItemsSprites.front());
    for (const auto& holder : game.Generator().CandyHolders()) {
        glm::vec2 tray(holder->GetTransform().Position());
        glm::vec2 half = holder->Collider().Size() / 2.0f;
        for (int count = 1; count <= 9; ++count) {
            holder->RemoveVariableItems();
            holder->AddVariableItems(factory.CreateItems(sprite, count), count);
            ASSERT_EQ(holder->Items().size(), static_cast<size_t>(count));
            glm::vec2 cell = holder->Grid().CellSize();
            std::map<float, std::vector<float>> rows;  // y -> the xs of its candies
            for (const auto& candy : holder->Items()) {
                glm::vec2 at = candy->Position();
                EXPECT_LE(std::abs(at.x - tray.x) + cell.x / 2, half.x) << count;
                EXPECT_LE(std::abs(at.y - tray.y) + cell.y / 2, half.y) << count;
                rows[std::round(at.y * 1000) / 1000].push_back(at.x);
            }
            EXPECT_NEAR((rows.begin()->first + rows.rbegin()->first) / 2, tray.y, 1e-3f) << count;
            for (const auto& [y, xs] : rows) {
                auto [low, high] = std::minmax_element(xs.begin(), xs.end());
                EXPECT_NEAR((*low + *high) / 2, tray.x, 1e-3f) << count << " row " << y;
            }
        }
    }
    Leave();
}

// A sum cloud used for a longer task and then a shorter one shows only the shorter one: the
// blocks and signs beyond it would read as a false sum.
TEST_P(GamePlaythroughTest, CandyCountingTheSumCloudHidesWhatALongerTaskLeft) {
    Open(DifficultyType::Easy);
    auto& clouds = *CurrentGameAs<CandyCountingGame>().DataHolder().cloudController;
    auto& sum = clouds.MultipleVariablesCloud();
    sum.Initialize({1, 2, 3});
    sum.Initialize({4, -1});
    ASSERT_EQ(sum.Blocks().size(), 3u);
    ASSERT_EQ(sum.Signs().size(), 2u);
    EXPECT_EQ(TextOf(sum.Blocks()[0]->VariableText()), "4");
    EXPECT_EQ(TextOf(sum.Blocks()[1]->VariableText()), "1");
    EXPECT_EQ(TextOf(*sum.Signs()[0]), "-");
    EXPECT_FALSE(sum.Blocks()[2]->Owner().ActiveSelf());
    EXPECT_FALSE(sum.Signs()[1]->Owner().ActiveSelf());
    EXPECT_EQ(TextOf(sum.AnswerBlock().VariableText()), "3");
    EXPECT_EQ(sum.AnswerText().GetTransform().LocalScale(), glm::vec3(0));
    sum.ShowAnswer()->Kill(true);
    EXPECT_EQ(TextOf(sum.AnswerText()), "3");
    EXPECT_FLOAT_EQ(sum.QuestionMark().Label().Settings().color.a, 0);

    auto& one = clouds.OneVariableCloud();
    one.Initialize({4});
    auto* block = one.Owner().Find("Row/Block")->GetComponent<candy_counting::NumberBlock>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(TextOf(block->VariableText()), "4");
    int shown = 0;
    for (const auto& dot : block->Dots()) shown += dot->Owner().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    Leave();
}

}  // namespace
}  // namespace games::testing
