// The task area on screen: its rectangle around the centre point, the highlight of the landing
// cells, and the grid cells' pool made once.

#include "engine/data/type_registry.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "games/tetris_party/module.hpp"
#include "games/tetris_party/task_view.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace games::tetris_party {
namespace {

// Fixture that builds a runtime, a scene and one task view afresh for each test. The view gets a
// centre point at (1, 0.5), a size of 8 by 5, a cell template and a capacity of 6, and the tests'
// expected numbers follow from these.
class TaskViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = engine::TypeRegistry::Global();
        // The registry is global and outlives a single test, so types are registered only when a
        // lookup does not find them; the second and later tests in the process skip this step.
        if (!registry.Find("SpriteRenderer")) engine::RegisterSceneRenderTypes(registry);
        if (!registry.Find("TetrisTaskView")) RegisterTypes(registry);
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        auto& scene = scenes->LoadScene("Game");
        auto& area = scene.CreateObject("Task");
        auto& centre = scene.CreateObject("Centre", &area);
        centre.GetTransform().SetPosition({1, 0.5f, 0});
        auto& cell = scene.CreateObject("Cell");
        cell.AddComponent<GridTileBehaviour>();
        // The template cell and the selector start inactive, so a test that sees the selector
        // active knows that the view switched it on.
        cell.SetActive(false);
        selector = &scene.CreateObject("Selector", &area);
        selector->SetActive(false);
        view = &area.AddComponent<TaskView>();
        view->SetParts(centre, {8, 5}, cell, 6, *selector);
    }
    void TearDown() override {
        // The scene manager was built on the runtime, so it goes first; the release queue is
        // drained last, once both are gone.
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    TaskView* view = nullptr;
    engine::SceneObject* selector = nullptr;
};

TEST_F(TaskViewTest, AreaLiesAroundTheCentrePointAndTheHighlightCoversTheLandingCells) {
    // The size is centred on the point: 1 - 8/2 = -3 and 0.5 - 5/2 = -2, and adding (8, 5) gives
    // the end at (5, 3).
    EXPECT_EQ(view->StartPoint(), glm::vec2(-3, -2));
    EXPECT_EQ(view->EndPoint(), glm::vec2(5, 3));
    TaskArea area = view->Area();
    EXPECT_EQ(area.StartPoint, glm::vec2(-3, -2));
    EXPECT_EQ(area.ActiveAnimalTileOrder, 40);

    TetrisGrid grid({4, 3}, {0.5f, 0.5f}, {-1, -1});
    view->VisualisePlacing(grid, {2, 1}, {2, 1});
    EXPECT_TRUE(selector->ActiveSelf());
    // The highlight sits on the bottom-left corner of cell (2, 1): -1 + 2 * 0.5 = 0 across and -1
    // + 1 * 0.5 = -0.5 up.
    EXPECT_EQ(selector->GetTransform().Position(), glm::vec3(0, -0.5f, 0));
    EXPECT_EQ(selector->GetTransform().LocalScale(), glm::vec3(2, 1, 0));
    view->HidePlacing();
    EXPECT_FALSE(selector->ActiveSelf());
}

TEST_F(TaskViewTest, GridCellsPoolIsMadeOnceWithItsCapacity) {
    auto& pool = view->GridTilesPoolFactory();
    EXPECT_EQ(pool.AllObjects().size(), 6u);
    // Compares addresses, so a second pool with equal contents would still fail.
    EXPECT_EQ(&view->GridTilesPoolFactory(), &pool);
}

}  // namespace
}  // namespace games::tetris_party
