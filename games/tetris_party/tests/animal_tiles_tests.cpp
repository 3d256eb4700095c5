// The block puzzle's tiles on screen: handed out by size from groups made on first request, sized
// by the task's cells, pictures kept in proportion, and a drag that ends where it began.

#include "engine/data/type_registry.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "games/tetris_party/animal_tiles.hpp"
#include "games/tetris_party/module.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace games::tetris_party {
namespace {

// Templates of 1 x 1 and 2 x 1 tiles, each drawn 0.9 of a cell wide with a picture box of 0.8 x 0.6.
class AnimalTilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = engine::TypeRegistry::Global();
        // The registry outlives each test while SetUp runs before every one, so types are
        // registered only when they are not yet known.
        if (!registry.Find("SpriteRenderer")) engine::RegisterSceneRenderTypes(registry);
        if (!registry.Find("AnimalTileBehaviour")) RegisterTypes(registry);
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        scene = &scenes->LoadScene("Game");
        auto& poolObject = scene->CreateObject("Pool");
        pool = &poolObject.AddComponent<foundation::PoolController>();
        factory = &poolObject.AddComponent<AnimalTilesFactory>();
        auto wide = Task({2, 1}, 0);
        // The template is noted before the task goes to the factory, because the pool finds a
        // group by the template object it was made from.
        wideTemplate = wide.ItemPrefab();
        // The 2 x 1 task has capacity 0 and the 1 x 1 task capacity 2, so both an unfilled and a
        // prefilled setting are used.
        factory->SetParts(*pool, {Task({1, 1}, 2), wide});
    }
    void TearDown() override {
        // The scenes were built on the runtime, so they go before it; the release queue is drained
        // last, when both have let go of their objects.
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    // Builds one template: the tile with its sorting group and back renderer, and a child object
    // with the animal's renderer. The scale of 0.9 leaves a gap between neighbouring tiles, and
    // the picture box of 0.8 x 0.6 is what the size checks below start from.
    AnimalTilePoolTask Task(glm::ivec2 size, int capacity) {
        auto& object = scene->CreateObject("Tile");
        object.GetTransform().SetLocalScale({0.9f, 0.9f, 1});
        auto& group = object.AddComponent<engine::SortingGroup>();
        auto& back = object.AddComponent<engine::SpriteRenderer>();
        auto& animation = scene->CreateObject("Animation", &object);
        auto& animal = animation.AddComponent<engine::SpriteRenderer>();
        animal.style.size = glm::vec2(0.8f, 0.6f);
        auto& tile = object.AddComponent<AnimalTileBehaviour>();
        tile.SetParts(group, animal, back, animation);
        // The template stays in the scene as something to copy, so it is switched off and is not
        // shown itself.
        object.SetActive(false);
        AnimalTilePoolTask task;
        task.TileSize = size;
        task.AnimalTile = engine::Handle<AnimalTileBehaviour>(&tile);
        task.PoolCapacity = capacity;
        return task;
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    engine::Scene* scene = nullptr;
    foundation::PoolController* pool = nullptr;
    AnimalTilesFactory* factory = nullptr;
    const engine::SceneObject* wideTemplate = nullptr;
};

TEST_F(AnimalTilesTest, TilesOfASizeComeFromOneGroupMadeOnTheFirstRequest) {
    auto& first = factory->GetAnimalTile({2, 1});
    auto& second = factory->GetAnimalTile({2, 1});
    // Neither tile has been returned, so the second request may not hand out the first one again.
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.TileSize, glm::vec2(2, 1));
    auto* group = pool->GetPoolItemGroup(wideTemplate);
    ASSERT_NE(group, nullptr);
    // With a capacity of 0 the group holds just what was asked for: two tiles here, three after
    // the next request.
    EXPECT_EQ(group->AllObjects().size(), 2u);
    factory->GetAnimalTile({2, 1});
    // The same group address means the third tile came from the existing group, not from a second
    // one made for the same template.
    EXPECT_EQ(pool->GetPoolItemGroup(wideTemplate), group);
    EXPECT_EQ(group->AllObjects().size(), 3u);
    auto& small = factory->GetAnimalTile({1, 1});
    EXPECT_EQ(small.TileSize, glm::vec2(1, 1));
    // EXPECT_THROW checks only the type, so the message is compared inside and the exception
    // thrown on for the outer check to see.
    EXPECT_THROW(
        {
            try {
                factory->GetAnimalTile({3, 2});
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "There is no matching pool task for tile with shape (3, 2)");
                throw;
            }
        },
        std::invalid_argument);
}

TEST_F(AnimalTilesTest, ShownTileIsSizedByTheCellsWithItsPictureInProportionAndItsColour) {
    auto& tile = factory->GetAnimalTile({2, 1});
    tile.SetSize({2.0f, 1.5f});
    glm::vec3 scale = tile.GetTransform().LocalScale();
    // The template's scale times the cell: 0.9 * 2.0 = 1.8 across and 0.9 * 1.5 = 1.35 up. The
    // number of cells the tile covers is not part of the scale.
    EXPECT_NEAR(scale.x, 1.8f, 1e-5f);
    EXPECT_NEAR(scale.y, 1.35f, 1e-5f);
    EXPECT_EQ(scale.z, 0);
    // Here the cells do count: a tile two cells wide measures 2 * 1.8 = 3.6.
    EXPECT_NEAR(tile.Size().x, 3.6f, 1e-5f);

    // Without a picture the renderer keeps its box.
    tile.SetTile({}, {1, 0, 0, 1}, 20);
    EXPECT_EQ(*tile.AnimalRenderer()->style.size, glm::vec2(0.8f, 0.6f));
    EXPECT_TRUE(tile.Owner().ActiveSelf());
    EXPECT_EQ(tile.GetComponent<engine::SpriteRenderer>()->Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(tile.GetComponent<engine::SortingGroup>()->sort.order, 20);
}

TEST(AnimalTilePicture, KeepsItsProportionsFillingTheBoxsWidthWhenWiderElseItsHeight) {
    struct Case {
        glm::vec2 picture;
        glm::vec2 drawn;
    };
    // The box is 4:3. A 2:1 picture is wider, so it takes the width 0.8 and 0.8 / 2 = 0.4 of
    // height; a 1:2 picture takes the height 0.6 and 0.6 / 2 = 0.3 of width; a 4:3 picture fills
    // the box exactly.
    for (Case c : {Case{{2, 1}, {0.8f, 0.4f}}, Case{{1, 2}, {0.3f, 0.6f}}, Case{{4, 3}, {0.8f, 0.6f}}}) {
        glm::vec2 drawn = FitInBox(c.picture, {0.8f, 0.6f});
        EXPECT_NEAR(drawn.x, c.drawn.x, 1e-5f) << c.picture.x << "x" << c.picture.y;
        EXPECT_NEAR(drawn.y, c.drawn.y, 1e-5f) << c.picture.x << "x" << c.picture.y;
    }
}

TEST_F(AnimalTilesTest, DragThatEndsWhereItBeganIsNoMove) {
    auto& tile = factory->GetAnimalTile({1, 1});
    tile.SetPosition({1, 1});
    // The cached position is what later positions are compared with, so it has to be taken before
    // the tile moves.
    tile.CachePreMovedPosition();
    tile.SetPosition({2, 1});
    EXPECT_TRUE(tile.IsPositionChanged());
    tile.SetPosition({1, 1});
    // What counts is where the tile ends, not that it was at (2, 1) in between.
    EXPECT_FALSE(tile.IsPositionChanged());
}

}  // namespace
}  // namespace games::tetris_party
