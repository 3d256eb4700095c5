/*
 * Checks the scenery generator by the positions, sizes and tints of what it lays, without
 * comparing pictures. Each test builds inactive templates, hands them to a generator through the
 * Generator helper and then moves an imaginary camera by calling UpdateEnvironment with its x and
 * a width. The window filled reaches that width to each side of the camera, and an update runs
 * once the camera has moved two units since the last one. Pieces that fall behind are put away and
 * laid again, so the tests look at active pieces and at the total made.
 */
#include "engine/data/type_registry.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/ui/testing/ui_builder.hpp"
#include "games/elements/effects/environment_generation.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace games::effects {
namespace {

// Holds its own type registry, which the generator is given by pointer, so the fixture must keep
// it for as long as the generator works.
class EnvironmentTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        engine::RegisterSceneRenderTypes(registry);
        registry.Add<SerializableSizeChunk>("SerializableSizeChunk");
        registry.Add<RandomColorEnvironmentSprite>("RandomColorEnvironmentSprite");
    }
    Chunk& ChunkTemplate(const std::string& name, float width) {
        auto& object = Create(name);
        auto chunk = engine::New<SerializableSizeChunk>();
        chunk->horizontalSize = width;
        chunk->sortingGroup = &object.AddComponent<engine::SortingGroup>();
        // The reference is taken before the move empties the pointer; the chunk itself stays where
        // it is and now belongs to the object.
        auto& made = *chunk;
        object.AttachComponent(std::move(chunk), true);
        object.SetActive(false);
        return made;
    }
    EnvironmentElement& TreeTemplate() {
        auto& object = Create("Tree");
        auto tree = engine::New<RandomColorEnvironmentSprite>();
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::testing::RoundedSprite(32, 8);
        tree->spriteRenderer = &renderer;
        // Three tints that differ in every pair, so a set of the colours seen tells how many list
        // entries were used.
        tree->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        auto& made = *tree;
        object.AttachComponent(std::move(tree), true);
        object.SetActive(false);
        return made;
    }
    EnvironmentGenerator& Generator(std::vector<ChunksData> chunks, std::vector<EnvironmentLayerData> layers) {
        auto& generator = Create("Environment").AddComponent<EnvironmentGenerator>();
        // The layer data and the registry are all in place before Initialize, which refuses layers
        // that cannot work. That is why the refusal tests can expect the throw from this helper.
        generator.graphicLayerData = {.MinYPos = -5, .MaxYPos = 5, .SortingLayerStep = 1, .OrdersPerLayer = 50};
        generator.chunksData = std::move(chunks);
        generator.environmentLayersData = std::move(layers);
        generator.SetRegistry(&registry);
        generator.Initialize();
        // Nothing is laid outside 0 to 100, so a window starting at -10 is filled from 0.
        generator.SetGenerationLimitations(0, 100);
        return generator;
    }
    // The chunks in place, by their left edges.
    static std::vector<float> LeftEdges(const ChunksLayer& layer) {
        std::vector<float> edges;
        for (auto* chunk : layer.ActiveChunks())
            edges.push_back(chunk->GetTransform().Position().x - chunk->HorizontalSize() / 2);
        // Sorted, so that the tests do not depend on the order in which chunks were laid or
        // reused.
        std::ranges::sort(edges);
        return edges;
    }
    static std::vector<EnvironmentElement*> Active(const EnvironmentLayer& layer) {
        std::vector<EnvironmentElement*> active;
        // Elements() also holds the ones put away, which are told apart by their inactive owner.
        for (auto* element : layer.Elements())
            if (element->Owner().ActiveSelf()) active.push_back(element);
        return active;
    }

    engine::TypeRegistry registry;
};

TEST_F(EnvironmentTest, ChunksRunEndToEndAheadOfTheCameraOnceItHasMovedTwoUnits) {
    auto& generator = Generator({{.YPos = -2, .Chunks = {&ChunkTemplate("Ground", 4)}}}, {});
    auto& layer = *generator.ChunksLayers()[0];
    generator.UpdateEnvironment(10, 20);  // the first update always runs
    // The window is -10 to 30, cut to start at 0. Chunks of 4 are laid while their left edge is
    // below 30, so the last one starts at 28 and reaches 32.
    EXPECT_EQ(LeftEdges(layer), (std::vector<float>{0, 4, 8, 12, 16, 20, 24, 28}));
    for (auto* chunk : layer.ActiveChunks()) EXPECT_FLOAT_EQ(chunk->GetTransform().Position().y, -2);
    size_t made = layer.ActiveChunks().size();

    generator.UpdateEnvironment(11.9f, 20);  // 1.9 units: nothing
    EXPECT_EQ(LeftEdges(layer).back(), 28);
    generator.UpdateEnvironment(12, 20);  // 2 units: on to 32, and the first chunk is left behind
    EXPECT_EQ(LeftEdges(layer), (std::vector<float>{0, 4, 8, 12, 16, 20, 24, 28}));
    generator.UpdateEnvironment(22, 20);
    EXPECT_EQ(LeftEdges(layer).front(), 0) << "the chunk whose right edge is at 2 is still right of 2";
    // The window now ends at 42: 40 is laid and 44 is not.
    EXPECT_EQ(LeftEdges(layer).back(), 40);
    generator.UpdateEnvironment(30, 20);
    // The window is 10 to 50. The chunk at 4 ends at 8 and is put away; the one at 8 ends at 12
    // and stays.
    EXPECT_EQ(LeftEdges(layer).front(), 8);
    EXPECT_EQ(LeftEdges(layer).back(), 48);
    // Put-away chunks are laid again rather than new ones made.
    size_t copies = 0;
    // Children that are switched off count too, so this is the number of copies ever made: 8 at
    // first and 11 now.
    for (auto& child : layer.ActiveChunks().front()->Owner().Parent()->Children()) copies += child ? 1 : 0;
    EXPECT_EQ(copies, made + 3);  // 32, 36 and 40 were new; 44 and 48 took the two left behind

    generator.UpdateEnvironment(85, 20);  // its end, 105, is past the limit: nothing
    EXPECT_EQ(LeftEdges(layer).back(), 48);
    generator.Reset();
    EXPECT_TRUE(layer.ActiveChunks().empty());
    // The update at 85 laid nothing but still counts as the last position, so one unit more is not
    // enough even after the reset.
    generator.UpdateEnvironment(86, 20);  // has not moved two units since 85
    EXPECT_TRUE(layer.ActiveChunks().empty());
    generator.SetGenerationLimitations(0, 200);
    // Going back 25 units counts as movement as well; the window starts at 60 - 20 = 40.
    generator.UpdateEnvironment(60, 20);
    EXPECT_EQ(LeftEdges(layer).front(), 40) << "after a reset, laid from the window's start";
}

TEST_F(EnvironmentTest, ElementsScatterInTheirBandBiggerLowerDownAndComeBackWithANewColour) {
    EnvironmentLayerData trees{.MaxYPos = 3, .MinYPos = 1, .MinXStep = 2, .MaxXStep = 3};
    trees.Settings = {{.MinSize = 0.5f, .MaxSize = 1, .MinAngle = 0, .MaxAngle = 180, .Element = &TreeTemplate()}};
    auto& generator = Generator({}, {trees});
    auto& layer = *generator.EnvironmentLayers()[0];
    generator.UpdateEnvironment(10, 20);
    auto placed = Active(layer);
    // From 0 up to 30 in steps of 2 to 3 units there is room for at least 10 trees (0 to 27) and
    // at most 15 (0 to 28).
    ASSERT_GE(placed.size(), 10u);
    ASSERT_LE(placed.size(), 15u);
    std::ranges::sort(placed, {}, [](auto* e) { return e->GetTransform().Position().x; });
    EXPECT_FLOAT_EQ(placed.front()->GetTransform().Position().x, 0);
    for (size_t i = 0; i < placed.size(); ++i) {
        glm::vec3 p = placed[i]->GetTransform().Position();
        EXPECT_GE(p.y, 1);
        EXPECT_LE(p.y, 3);
        // The size runs from 1 at the band's bottom to 0.5 at its top: at y = 2 it is 0.5 + 0.5 *
        // 1 / 2 = 0.75.
        EXPECT_NEAR(placed[i]->GetTransform().LocalScale().x, 0.5f + 0.5f * (3 - p.y) / 2, 1e-4f);
        if (i > 0) {
            float gap = p.x - placed[i - 1]->GetTransform().Position().x;
            EXPECT_GE(gap, 2 - 1e-4f);
            EXPECT_LE(gap, 3 + 1e-4f);
        }
    }
    EXPECT_LT(placed.back()->GetTransform().Position().x, 30);

    // Cut at 20: later ones go; the next placement stays where it was.
    generator.ClearElementsAfter(20);
    for (auto* element : Active(layer)) EXPECT_LT(element->GetTransform().Position().x, 20);

    // Far on, every old tree is put away and used again, each taking a colour of the list anew.
    std::set<std::tuple<float, float, float>> colours;
    // Steps of 2.5 pass the two-unit threshold each time, and the last camera, 79.5, has its
    // window end at 99.5, just within the limit of 100.
    for (float camera = 12; camera <= 80; camera += 2.5f) {
        generator.UpdateEnvironment(camera, 20);
        for (auto* element : Active(layer)) {
            // Looser than the window's own start at camera - 20: it only shows that no tree is
            // left far behind.
            EXPECT_GE(element->GetTransform().Position().x, camera - 40);
            auto tint = static_cast<RandomColorEnvironmentSprite*>(element)->spriteRenderer->style.tint;
            colours.insert({tint.r, tint.g, tint.b});
        }
    }
    EXPECT_EQ(colours.size(), 3u);
    EXPECT_LE(layer.Elements().size(), 40u) << "trees are reused, not made without end";
}

TEST_F(EnvironmentTest, LayersThatCouldNeverAdvanceAreRefused) {
    EXPECT_THROW(Generator({{.YPos = 0, .Chunks = {}}}, {}), std::invalid_argument);
    EXPECT_THROW(Generator({}, {{.MaxYPos = 1, .MinYPos = 0, .MinXStep = 1, .MaxXStep = 2}}), std::invalid_argument);
    // Steps of zero would put each tree on the spot of the one before and never reach the window's
    // end.
    EnvironmentLayerData flat{.MaxYPos = 1, .MinYPos = 0, .MinXStep = 0, .MaxXStep = 0};
    flat.Settings = {{.Element = &TreeTemplate()}};
    EXPECT_THROW(Generator({}, {flat}), std::invalid_argument);

    auto& generator = Generator({{.YPos = 0, .Chunks = {&ChunkTemplate("Thin", 0)}}}, {});
    // A chunk's width is looked at only when it is laid, so a zero width passes the set-up and
    // throws at the first update.
    EXPECT_THROW(generator.UpdateEnvironment(10, 20), std::logic_error);
}

}  // namespace
}  // namespace games::effects
