// Cooking played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorials on, and left at random
// moments.

#include "cmake/build_tree.hpp"
#include "engine/scene_render/shape_renderer.hpp"
#include "games/cooking/cooking_game.hpp"
#include "games/cooking/cooking_scene.hpp"
#include "games/cooking/meal_creation_tasks.hpp"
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

// The kitchen is whole from the level's first second, while Tibo introduces the dish before any
// food stands: each place a round's food will stand at already shows what it stands on, just
// under it and drawn behind it.
TEST_P(GamePlaythroughTest, TheStandingFoodsPlacesShowFromTheFirstSecond) {
    Open(DifficultyType::Easy);
    Frames(30);
    auto& scene = engine::SceneManager::Current().ActiveScene();
    auto* task = scene.FindObjectOfType<MealCreationCookingTaskWithStaticFood>();
    ASSERT_TRUE(task);
    ASSERT_FALSE(task->FoodPlaces().empty());
    const auto drawn = scene.FindObjectsOfType<engine::ShapeRenderer>();
    for (glm::vec3 place : task->FoodPlaces()) {
        const glm::vec2 under{place.x, place.y - 0.85f};
        const bool shown = std::ranges::any_of(drawn, [&](const engine::ShapeRenderer* shape) {
            if (!shape->IsActiveAndEnabled() || shape->Kind() != engine::ShapeKind::RoundedRect) return false;
            glm::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
            for (const auto& vertex : shape->Geometry().vertices) {
                glm::vec2 at = glm::vec2(shape->GetTransform().TransformPoint(vertex.position));
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
            const bool narrow = high.x - low.x < 4;
            return narrow && low.x <= under.x && under.x <= high.x && low.y <= under.y && under.y <= high.y;
        });
        EXPECT_TRUE(shown) << "nothing stands under the place at " << place.x << ", " << place.y;
    }
}

}  // namespace
}  // namespace games::cooking::testing
