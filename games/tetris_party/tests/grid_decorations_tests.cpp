// The bamboo frame around a grid: a long bamboo on each edge sticking out past the corners, two
// cross pieces on each, a rope at each corner, all pooled and reused by the next task.

#include "engine/data/type_registry.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "games/tetris_party/grid_decorations.hpp"
#include "games/tetris_party/module.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace games::tetris_party {
namespace {

// Pieces whose pictures are 0.4 units thick; a 3 x 2 grid of unit cells from the origin.
class GridDecorationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = engine::TypeRegistry::Global();
        if (!registry.Find("SpriteRenderer")) engine::RegisterSceneRenderTypes(registry);
        if (!registry.Find("TetrisGridDecorations")) RegisterTypes(registry);
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        scene = &scenes->LoadScene("Game");
        frame = &scene->CreateObject("Frame");
        decorations.HorizontalBamboo = Piece("Horizontal", {2, 0.4f});
        decorations.VerticalBamboo = Piece("Vertical", {0.4f, 2});
        decorations.Rope = Piece("Rope", {0.5f, 0.5f});
        decorations.SmallBamboo = Piece("Small", {0.4f, 0.8f});
        decorations.Parent = engine::Handle<engine::SceneObject>(frame);
    }
    void TearDown() override {
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    engine::Handle<SpriteRendererController> Piece(const std::string& name, glm::vec2 size) {
        auto& object = scene->CreateObject(name);
        auto& sprite = scene->CreateObject("Sprite", &object).AddComponent<engine::SpriteRenderer>();
        sprite.picture = name;
        sprite.style.size = size;
        auto& piece = object.AddComponent<SpriteRendererController>();
        object.SetActive(false);
        return engine::Handle<SpriteRendererController>(&piece);
    }
    // The frame's active pieces made from a template, in the order they were made.
    std::vector<SpriteRendererController*> Active(const std::string& name) const {
        std::vector<SpriteRendererController*> pieces;
        for (const auto& child : frame->Children())
            if (child->ActiveSelf() && child->Name().rfind(name, 0) == 0)
                pieces.push_back(child->GetComponent<SpriteRendererController>());
        return pieces;
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    engine::Scene* scene = nullptr;
    engine::SceneObject* frame = nullptr;
    GridDecorations decorations;
    TetrisGrid grid{{3, 2}, {1, 1}, {0, 0}};
};

TEST_F(GridDecorationsTest, EachEdgeHasABambooPastBothCornersWithTwoCrossPiecesAndEachCornerARope) {
    decorations.ApplyDecorations(grid);
    auto vertical = Active("Vertical");
    auto horizontal = Active("Horizontal");
    ASSERT_EQ(vertical.size(), 2u);
    ASSERT_EQ(horizontal.size(), 2u);
    EXPECT_EQ(Active("Small").size(), 8u);
    auto ropes = Active("Rope");
    ASSERT_EQ(ropes.size(), 4u);

    // Left (mirrored) and right bamboos: the grid's height and one unit past each end.
    auto left = std::ranges::find_if(vertical, [](auto* b) { return b->GetTransform().LocalScale().x < 0; });
    auto right = std::ranges::find_if(vertical, [](auto* b) { return b->GetTransform().LocalScale().x > 0; });
    ASSERT_TRUE(left != vertical.end() && right != vertical.end());
    EXPECT_EQ((*left)->Size(), glm::vec2(0.4f, 4));
    EXPECT_EQ((*right)->GetTransform().Position(), glm::vec3(3, 2, 0));
    EXPECT_EQ((*right)->SpriteTransform().LocalPosition(), glm::vec3(0.2f, -1, 0));
    for (auto* bamboo : horizontal) EXPECT_EQ(bamboo->Size(), glm::vec2(5, 0.4f));

    // A cross piece of the right bamboo, 0.35 of the height above its middle, turned upright.
    glm::vec3 middle = (*right)->SpriteTransform().Position();
    auto smalls = Active("Small");
    EXPECT_TRUE(std::ranges::any_of(smalls, [&](auto* s) {
        glm::vec3 p = s->GetTransform().Position();
        return std::abs(p.x - middle.x) < 1e-4f && std::abs(p.y - (middle.y + 0.7f)) < 1e-4f &&
               std::abs(s->GetTransform().LocalEulerAngles().z - 90) < 1e-3f;
    }));

    // Ropes: top right, bottom right, bottom left, top left, each turned to its corner.
    std::vector<std::pair<glm::vec3, glm::vec3>> expected = {
        {{3, 2, 0}, {-1, 1, 0}}, {{3, 0, 0}, {-1, -1, 0}}, {{0, 0, 0}, {1, -1, 0}}, {{0, 2, 0}, {1, 1, 0}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        auto found =
            std::ranges::find_if(ropes, [&](auto* r) { return r->GetTransform().Position() == expected[i].first; });
        ASSERT_NE(found, ropes.end()) << "rope " << i;
        EXPECT_EQ((*found)->GetTransform().LocalScale(), expected[i].second) << "rope " << i;
    }
}

TEST_F(GridDecorationsTest, NextTasksFrameReusesThePiecesOfTheLast) {
    decorations.ApplyDecorations(grid);
    decorations.ResetDecorations();
    EXPECT_TRUE(Active("Rope").empty());
    EXPECT_TRUE(Active("Small").empty());
    decorations.ApplyDecorations(TetrisGrid({2, 2}, {1, 1}, {1, 1}));
    EXPECT_EQ(Active("Rope").size(), 4u);
    EXPECT_EQ(decorations.Ropes()->Pool().AllObjects().size(), 4u);
    EXPECT_EQ(decorations.SmallBamboos()->Pool().AllObjects().size(), 8u);
    // A returned rope stands at its template's scale again before it is placed.
    for (auto* rope : Active("Rope")) EXPECT_EQ(std::abs(rope->GetTransform().LocalScale().x), 1);
}

}  // namespace
}  // namespace games::tetris_party
