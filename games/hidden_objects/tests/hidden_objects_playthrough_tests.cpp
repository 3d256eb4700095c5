// Hidden objects played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments.

#include "cmake/build_tree.hpp"
#include "engine/animator/animator_types.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/hidden_objects/hidden_objects_game.hpp"
#include "games/hidden_objects/hidden_objects_scene.hpp"
#include "games/hidden_objects/module.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace games::hidden_objects::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&engine::RegisterAnimatorTypes, &fun::RegisterTypes, &effects::RegisterTypes, &RegisterTypes},
    &HiddenObjectsScene::ClipSource,
    {&engine::TableOfEnum<HiddenObjectsAudioEnum>(), &engine::TableOfEnum<HiddenObjectsWordsAudioEnum>(),
     &engine::TableOfEnum<NumbersAudioEnum>(), &engine::TableOfEnum<LetterAudioEnum>()});

games::testing::GameUnderTest HiddenObjects() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::HiddenObjects, PELLO_CONTENT_DIR);
    // A level asks for every target its level id names in the items, each of which its location
    // has room for.
    game.TasksGiven = [](Game& game) {
        auto& hidden = dynamic_cast<HiddenObjectsGameController&>(game);
        const auto& items = *Content->Asset<GameItemsConfig>("hidden_objects_items");
        const auto& id = hidden.TaskLevelId();
        return static_cast<int>(GetGameItems(items.GetTaskItemData(id), id, hidden.GameLanguage()).Targets.size());
    };
    game.TasksDone = [](Game& game) { return dynamic_cast<HiddenObjectsGameController&>(game).ProcessedItemsCount(); };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(HiddenObjects, GamePlaythroughTest, ::testing::Values(HiddenObjects()));
INSTANTIATE_TEST_SUITE_P(HiddenObjects, GameWrongMovesTest, ::testing::Values(HiddenObjects()));

}  // namespace
}  // namespace games::hidden_objects::testing

namespace games::testing {
namespace {

using hidden_objects::HiddenObjectsGameController;

// On the first launch the letters are played at the first of their locations, which is kept; the
// panel waits above the screen until the tap tutorial brings it in; the tutorial then finds one
// target for the child, who has not touched the screen, and the child finds the rest.
TEST_P(GamePlaythroughTest, HiddenObjectsFirstLaunchTutorialBringsThePanelAndFindsATarget) {
    Open(DifficultyType::Easy);
    auto* game = &CurrentGameAs<HiddenObjectsGameController>();
    EXPECT_EQ(game->LevelId(), "LettersFromAToE_Beach");
    EXPECT_EQ(
        foundation::PlayerPrefs::Store().GetString(std::string(HiddenObjectsGameController::LastPlayedLocationKey)),
        "Beach");
    auto* panel = game->CurrentItemsPanel();
    ASSERT_NE(panel, nullptr);
    const float shownAt = panel->PanelShownPoint->GetTransform().Position().y;
    RunUntil([] { return false; }, HiddenObjectsGameController::IntroDelay / 2);
    EXPECT_GT(panel->GetTransform().Position().y, shownAt + 1) << "the panel came in by itself";
    ASSERT_TRUE(RunUntil([&] { return game->ProcessedItemsCount() == 1; }, 30)) << "the tutorial found nothing";
    EXPECT_NEAR(panel->GetTransform().Position().y, shownAt, 1e-3f);
    EXPECT_EQ(game->FoundedItemsCount(), 1);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A child who waits gets the hand over a target still on the field, and a touch anywhere, on
// nothing, takes it away again.
TEST_P(GamePlaythroughTest, HiddenObjectsIdleHandPointsAtATargetAndATouchHidesIt) {
    Open(DifficultyType::Easy);
    auto* game = &CurrentGameAs<HiddenObjectsGameController>();
    ASSERT_TRUE(RunUntil([&] { return game->ProcessedItemsCount() == 1 && game->IsPlaying(); }, 30));
    auto* hand = engine::SceneManager::Current().ActiveScene().Find("ObjectsHand");
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(RunUntil([&] { return hand->ActiveSelf(); }, 20)) << "no hand for a child who waits";
    bool overTarget = false;
    for (const auto& spot : game->CurrentGameField()->ActivePlaceholders())
        if (auto* view = spot->ItemView(); view != nullptr && view->IsCorrect())
            overTarget |= glm::distance(view->GetTransform().Position(), hand->GetTransform().Position()) < 0.01f;
    EXPECT_TRUE(overTarget);
    auto tap = touches->TapAsync({4.2f, -0.6f, 0});
    ASSERT_TRUE(RunUntil([&] { return tap.IsDone(); }, 5));
    Frames(2);
    EXPECT_FALSE(hand->ActiveSelf());
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// What a child may tap at a location's sides (a palm, a radio, a crown, a seagull) stands whole in
// the camera's view, clear of its edges, at each location a run of levels takes the child to.
TEST_P(GamePlaythroughTest, HiddenObjectsPropsStandWholeInTheView) {
    Open(DifficultyType::Easy);
    auto* game = &CurrentGameAs<HiddenObjectsGameController>();
    std::set<std::string> seen;
    for (int level = 0; level < 16; ++level) {
        auto* field = game->CurrentGameField();
        ASSERT_NE(field, nullptr);
        SCOPED_TRACE(field->Owner().Name());
        if (!seen.insert(field->Owner().Name()).second) {
            Play(1);
            continue;
        }
        Frames(2);
        auto* camera = engine::SceneCamera::Main();
        ASSERT_NE(camera, nullptr);
        const float halfWidth = camera->WorldUnitsPerPixel(ScreenSize) * static_cast<float>(ScreenSize.x) / 2;
        const float centre = camera->GetTransform().Position().x;
        auto* props = field->Owner().Find("Props");
        ASSERT_NE(props, nullptr);
        for (auto* collider : props->GetComponentsInChildren<engine::Collider>()) {
            const engine::WorldShape shape = collider->ComputeWorldShape();
            float left = INFINITY, right = -INFINITY;
            if (shape.isCircle) {
                left = shape.centre.x - shape.radius;
                right = shape.centre.x + shape.radius;
            }
            for (const auto& part : shape.convexParts)
                for (auto point : part) {
                    left = std::min(left, point.x);
                    right = std::max(right, point.x);
                }
            EXPECT_GE(left, centre - halfWidth) << collider->Owner().Path();
            EXPECT_LE(right, centre + halfWidth) << collider->Owner().Path();
        }
        Play(1);
    }
    EXPECT_GE(seen.size(), 5u) << "locations played";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::testing
