// The harvest played through the framework's playthrough, with the game's own entry of the game
// tables: the garden and the field won by touch from the first-launch tutorial on, and left at
// random moments; then the game's own moments in the same scene.

#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/harvest/harvest_game.hpp"
#include "games/harvest/harvest_player.hpp"
#include "games/harvest/harvest_scene.hpp"
#include "games/harvest/module.hpp"

namespace games::harvest::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes}, &HarvestScene::ClipSource,
    {&engine::TableOfEnum<HarvestAudioEnum>(), &engine::TableOfEnum<FruitAndVegetableAudioEnum>()});

}  // namespace

games::testing::GameUnderTest Harvest() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::Harvest, PELLO_CONTENT_DIR);
    // Seven crops a level, each lighting its star.
    game.TasksGiven = [](Game&) { return ItemToCollectCount; };
    game.TasksDone = [](Game& game) {
        return dynamic_cast<HarvestGameController&>(game).Part().ProgressBar().LitStars();
    };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(Harvest, GamePlaythroughTest, ::testing::Values(Harvest()));
INSTANTIATE_TEST_SUITE_P(Harvest, GameWrongMovesTest, ::testing::Values(Harvest()));

}  // namespace
}  // namespace games::harvest::testing

namespace games::testing {
namespace {

using harvest::HarvestGameController;
using harvest::HarvestPlayer;
using harvest::SpeedType;

class HarvestMoments : public GamePlaythroughTest {
protected:
    HarvestGameController& Harvest() { return CurrentGameAs<HarvestGameController>(); }
    harvest::MainGamePart& Part() { return Harvest().Part(); }
    void Tap(glm::vec3 world) {
        foundation::FrameTaskExtensions::Run(touches->TapAsync(world));
        Frames(GameTouches::TapFrames + 1);
    }
    // Runs until a crop of the kind (asked or not) is on the screen ahead of Tibo, and taps it.
    engine::Handle<harvest::Item> TapCrop(bool asked) {
        engine::Handle<harvest::Item> crop;
        EXPECT_TRUE(
            RunUntil([&] { return Part().TakesTaps() && (crop = HarvestPlayer::CropToTap(Part(), asked)); }, 30))
            << "no crop to tap came by; checker at " << Part().Tibo().GetTransform().Position().x << " parts laid "
            << (Part().Environment() ? Part().Environment()->Cycle().LaidParts().size() : 0) << " current "
            << (Part().Environment() ? Part().Environment()->Cycle().CurrentIndex() : -9) << " items "
            << (Part().Environment() ? Part().Environment()->Items().size() : 0) << " count "
            << Part().CollectedItemsCount();
        if (crop) Tap(crop->SpriteTransform().Position());
        return crop;
    }
};

TEST_P(HarvestMoments, TheFirstTutorialCollectsTheFirstCropItselfBeforeTheChildMayTap) {
    Open(DifficultyType::Easy);
    auto& part = Part();
    EXPECT_FALSE(part.TakesTaps());
    ASSERT_TRUE(RunUntil([&] { return part.Helpers().IsTutorialRunning(); }, 15)) << "no tutorial";
    EXPECT_FALSE(part.TakesTaps());
    // The hand shows the tap on the crop, above the dimming.
    auto& hand = *Harvest().Parts().Hand;
    EXPECT_TRUE(RunUntil([&] { return hand.ActiveInHierarchy() && hand.GetTransform().LocalScale().x > 0.5f; }, 5))
        << "the tutorial's hand never showed";
    ASSERT_TRUE(RunUntil([&] { return part.TakesTaps(); }, 30)) << "the walk never began";
    // The crop the tutorial showed counts as the first of seven, its star lit.
    EXPECT_EQ(part.CollectedItemsCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return part.ProgressBar().LitStars() == 1; }, 2));
    EXPECT_EQ(part.Basket().ShownPortions(), 1);
    EXPECT_FALSE(part.Helpers().IsTutorialRunning());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(HarvestMoments, RightTapsAheadSpeedTheWalkUpAndAWrongTapChangesNothing) {
    Open(DifficultyType::Easy);
    auto& part = Part();
    ASSERT_TRUE(RunUntil([&] { return part.TakesTaps(); }, 30));
    const int before = part.CollectedItemsCount();
    auto wrong = TapCrop(false);
    ASSERT_TRUE(wrong);
    Frames(2);
    EXPECT_EQ(part.CollectedItemsCount(), before);
    EXPECT_EQ(part.Speed().Type(), SpeedType::Slow);
    EXPECT_FALSE(wrong->IsTappable()) << "the wrong crop does not shake";
    ASSERT_TRUE(RunUntil([&] { return wrong && wrong->IsTappable(); }, 2)) << "the wrong crop stays untappable";

    auto right = TapCrop(true);
    ASSERT_TRUE(right);
    Frames(2);
    EXPECT_EQ(part.CollectedItemsCount(), before + 1);
    // The player taps crops ahead of Tibo, right of the view's centre as they come in.
    if (right->GetTransform().Position().x > Harvest().Camera().GetTransform().Position().x)
        EXPECT_EQ(part.Speed().Type(), SpeedType::Default);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(HarvestMoments, TheSeventhCropLocksTheCropsAndTheCombineMakesTheMealAtItsButton) {
    Open(DifficultyType::Easy);
    auto& part = Part();
    while (part.CollectedItemsCount() < harvest::ItemToCollectCount) {
        ASSERT_TRUE(TapCrop(true)) << part.CollectedItemsCount() << " crops collected";
        Frames(2);
    }
    EXPECT_FALSE(part.TakesTaps());
    EXPECT_EQ(part.Speed().Type(), SpeedType::SuperFast);
    // The button takes no press while the combine still takes the basket in.
    ASSERT_TRUE(RunUntil([&] { return part.Basket().Owner().Parent() == &part.Combine().ItemPivot().Owner(); }, 60))
        << "the basket never went into the combine";
    EXPECT_FALSE(part.Combine().IsWaitingForButton());
    Tap(part.Combine().CombineButton().Position());
    ASSERT_TRUE(RunUntil([&] { return part.Combine().IsWaitingForButton(); }, 60)) << "Tibo never reached the combine";
    EXPECT_EQ(part.Basket().ShownPortions(), harvest::ItemToCollectCount);
    // The combine waits for its button as long as the child waits.
    Frames(120);
    EXPECT_FALSE(part.IsPartFinished());
    Tap(part.Combine().CombineButton().Position());
    EXPECT_FALSE(part.Combine().IsWaitingForButton());
    ASSERT_TRUE(RunUntil([&] { return part.IsPartFinished() || !Harvest().IsLevelStarted(); }, 30))
        << "the meal never ended the level";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(HarvestMoments, AHandPointsAtTheAskedCropWhenTheChildWaitsAndATapTakesItAway) {
    Open(DifficultyType::Easy);
    auto& part = Part();
    ASSERT_TRUE(RunUntil([&] { return part.TakesTaps(); }, 30));
    auto& hand = *Harvest().Parts().Hand;
    ASSERT_TRUE(RunUntil([&] { return hand.ActiveInHierarchy(); }, 12)) << "no hand for a child who waits";
    // Over a crop of the kind asked for.
    bool overAsked = false;
    for (const auto& item : part.Environment()->Items())
        if (item && item->Type() == part.ItemToCollect() &&
            glm::distance(glm::vec2(item->SpriteTransform().Position()), glm::vec2(hand.GetTransform().Position())) < 1)
            overAsked = true;
    EXPECT_TRUE(overAsked);
    Tap(glm::vec3(Harvest().Camera().GetTransform().Position().x, 3, 0));
    EXPECT_FALSE(hand.ActiveInHierarchy()) << "the hand stayed after a tap";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(HarvestMoments, AtTheCombineAHandPointsAtItsButtonAndTheNextLevelStartsAfresh) {
    Open(DifficultyType::Easy);
    auto& part = Part();
    while (part.CollectedItemsCount() < harvest::ItemToCollectCount) {
        ASSERT_TRUE(TapCrop(true)) << part.CollectedItemsCount() << " crops collected";
        Frames(2);
    }
    ASSERT_TRUE(RunUntil([&] { return part.Combine().IsWaitingForButton(); }, 60));
    auto& hand = *Harvest().Parts().Hand;
    auto* handPicture = hand.GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(handPicture, nullptr);
    const int handOrder = handPicture->SortingOrder();
    ASSERT_TRUE(RunUntil([&] { return hand.ActiveInHierarchy(); }, 8)) << "no hand at the combine";
    // Above the combine's button, until the level is reset.
    EXPECT_EQ(handPicture->SortingOrder(), harvest::HarvestHelpersManager::CombineHandOrder);
    EXPECT_LT(
        glm::distance(glm::vec2(hand.GetTransform().Position()), glm::vec2(part.Combine().CombineButton().Position())),
        1);
    Tap(part.Combine().CombineButton().Position());
    EXPECT_FALSE(hand.ActiveInHierarchy());
    const int completed = counters->completedLevels;
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completed; }, 30));
    ASSERT_TRUE(RunUntil([&] { return Harvest().IsLevelStarted(); }, IGamePlayer::LevelStartTimeout));
    EXPECT_EQ(part.CollectedItemsCount(), 0);
    EXPECT_EQ(part.Speed().Type(), SpeedType::Slow);
    EXPECT_EQ(part.Basket().ShownPortions(), 0);
    EXPECT_EQ(Harvest().Camera().GetTransform().Position(), harvest::MainGamePart::CameraStart);
    EXPECT_EQ(handPicture->SortingOrder(), handOrder);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Each level lays the asked crop on its first part's near half: it is on the screen within three
// seconds of the level's start, on the first level and on the next one, in the other environment.
TEST_P(HarvestMoments, TheAskedCropComesIntoViewWithinThreeSecondsOfALevelsStart) {
    Open(DifficultyType::Easy);
    auto& part = Part();
    const auto askedInView = [&] {
        const auto* environment = part.Environment();
        return environment && std::ranges::any_of(environment->Items(), [&](const auto& item) {
                   return item && item->Type() == part.ItemToCollect() && part.IsVisible(item.Get());
               });
    };
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(fmt::format("level {}, {}", level + 1, Harvest().LevelId()));
        ASSERT_TRUE(RunUntil([&] { return Harvest().IsLevelStarted(); }, IGamePlayer::LevelStartTimeout));
        EXPECT_TRUE(RunUntil(askedInView, 3)) << "no asked crop came into view";
        if (level == 1) break;
        while (part.CollectedItemsCount() < harvest::ItemToCollectCount) {
            ASSERT_TRUE(TapCrop(true)) << part.CollectedItemsCount() << " crops collected";
            Frames(2);
        }
        ASSERT_TRUE(RunUntil([&] { return part.Combine().IsWaitingForButton(); }, 60));
        const int completed = counters->completedLevels;
        Tap(part.Combine().CombineButton().Position());
        ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completed; }, 30));
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(HarvestMoments, LongFramesOfTheRunToTheCombineStepOverNoTrigger) {
    Open(DifficultyType::Easy);
    auto& part = Part();
    while (part.CollectedItemsCount() < harvest::ItemToCollectCount) {
        ASSERT_TRUE(TapCrop(true)) << part.CollectedItemsCount() << " crops collected";
        Frames(2);
    }
    // A slow device's frames of a quarter of a second, at the run's full speed.
    for (int frame = 0; frame < 400 && !part.Combine().IsWaitingForButton(); ++frame) {
        touches->BeginFrame();
        runtime->Step(0.25f);
    }
    EXPECT_TRUE(part.Combine().IsWaitingForButton()) << "Tibo ran past the combine";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Harvest, HarvestMoments, ::testing::Values(harvest::testing::Harvest()));

}  // namespace
}  // namespace games::testing
