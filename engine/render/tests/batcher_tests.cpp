/*
 * Checks how draws are ordered, grouped and merged into draw calls, mostly by rendering small
 * overlapping quads and reading back pixels or the draw statistics. Colours tell which quad ended
 * on top, and the sizes are chosen so that each probed pixel lies under a known set of quads. The
 * room-keeping case drives a DrawBatcher directly, without rendering, and others check texture
 * memory and the errors for misuse.
 */
#include "render_fixture.hpp"

namespace engine::testing {
namespace {

using BatcherTest = RenderTest;

// One quad of an ordering case; z may be left out where it plays no part.
struct Layered {
    glm::u8vec4 color;
    SortKey key;
    float z = 0;
};

// Which of two overlapping quads ends up on top.
TEST_F(BatcherTest, LayerThenOrderThenZThenSubmissionDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        Layered first, second;
        glm::u8vec4 top;
    };
    // In the first three cases the quad submitted first must win, so drawing in plain submission
    // order would fail them. Only the full tie leaves it to submission, and there the later one
    // wins.
    const Case cases[] = {
        {"higher layer wins over order", {Red, {1, -50}}, {Blue, {0, 90}}, Red},
        {"higher order in the same layer", {Red, {0, 5}}, {Blue, {0, 4}}, Red},
        {"nearer z breaks a tie", {Red, {0, 0}, -1}, {Blue, {0, 0}, 2}, Red},
        {"later submission breaks a full tie", {Red, {0, 0}}, {Blue, {0, 0}}, Blue},
    };
    for (const Case& c : cases) {
        Image image = Render([&](Renderer& r) {
            for (const Layered& item : {c.first, c.second}) {
                DrawSettings settings;
                settings.sort = item.key;
                Mesh tinted = Quad({100, 60}, item.color);
                r.Draw(tinted, AtPixels(100, 50, item.z), settings);
            }
        });
        EXPECT_TRUE(PixelNear(image, 100, 50, c.top)) << c.name;
    }
}

// Outside the group only the group's own order, 1, is compared: its red member at -100 still
// covers the white quad at 0. Inside, the members' orders decide, so green lies over red although
// it was submitted first.
TEST_F(BatcherTest, SortingGroupSortsAsOneUnitAndItsMembersWithin) {
    Image image = Render([&](Renderer& r) {
        // The group sits at order 1; its member at order 100 still stays under the item at order 2.
        SortingGroupId group = r.AddSortingGroup({0, 1});
        DrawSettings inGroupHigh{.sort = {0, 100}, .group = group};
        DrawSettings inGroupLow{.sort = {0, -100}, .group = group};
        DrawSettings outside{.sort = {0, 2}};
        DrawSettings below{.sort = {0, 0}};
        r.Draw(Quad({60, 60}, Green), AtPixels(50, 50), inGroupHigh);  // over its sibling
        r.Draw(Quad({100, 100}, Red), AtPixels(50, 50), inGroupLow);
        r.Draw(Quad({20, 20}, Blue), AtPixels(50, 50), outside);    // over the whole group
        r.Draw(Quad({200, 100}, White), AtPixels(100, 50), below);  // under the whole group
    });
    EXPECT_TRUE(PixelNear(image, 50, 50, Blue));
    // Each probe moves out past one more quad: blue spans 40 to 60 across, green 20 to 80, red 0
    // to 100, and white reaches 150.
    EXPECT_TRUE(PixelNear(image, 30, 50, Green));
    EXPECT_TRUE(PixelNear(image, 5, 50, Red));
    EXPECT_TRUE(PixelNear(image, 150, 50, White));
}

// The inner group stands in the outer one as a single item of order 5, between blue at 4 and green
// at 6.
TEST_F(BatcherTest, NestedGroupsKeepTheirMembersTogether) {
    Image image = Render([&](Renderer& r) {
        SortingGroupId outer = r.AddSortingGroup({0, 0});
        SortingGroupId inner = r.AddSortingGroup({0, 5}, 0, outer);
        r.Draw(Quad({80, 80}, Red), AtPixels(100, 50), {.sort = {0, -7}, .group = inner});
        r.Draw(Quad({40, 40}, Blue), AtPixels(100, 50), {.sort = {0, 4}, .group = outer});   // under inner (5)
        r.Draw(Quad({20, 20}, Green), AtPixels(100, 50), {.sort = {0, 6}, .group = outer});  // over inner
    });
    EXPECT_TRUE(PixelNear(image, 100, 50, Green));
    // Red spans 60 to 140, blue 80 to 120 and green 90 to 110, so pixel 85 has red and blue only.
    // Red wins by its group's 5 against 4; by its own -7 it would lose.
    EXPECT_TRUE(PixelNear(image, 85, 50, Red));
    EXPECT_THROW(Draw().AddSortingGroup({}), std::logic_error);  // no pass open
}

TEST_F(BatcherTest, NeighboursSharingStateMergeIntoOneDrawCall) {
    auto a = SolidTexture({4, 4}, Red), b = SolidTexture({4, 4}, Blue);
    struct Case {
        const char* name;
        std::vector<std::pair<const Texture*, Material>> items;  // in sort order
        int drawCalls;
    };
    Material fillA = Material::Fill({1, 1, 1, 1}, 0.3f), fillB = Material::Fill({0, 1, 0, 1}, 0.8f);
    Material shineA = Material::Shine({1, 1, 1, 1}, 0.2f), shineB = Material::Shine({1, 1, 1, 1}, 0.6f);
    // Only neighbours in sort order merge. Textures a, a, b, a take three calls, because the last
    // a may not be moved ahead of b. Different fill values still share a call, while a shine with
    // another value starts a new one.
    const Case cases[] = {
        {"one texture", {{a.Raw(), {}}, {a.Raw(), {}}, {a.Raw(), {}}}, 1},
        {"texture changes", {{a.Raw(), {}}, {a.Raw(), {}}, {b.Raw(), {}}, {a.Raw(), {}}}, 3},
        {"fill values ride in the vertices",
         {{a.Raw(), fillA}, {a.Raw(), fillB}, {a.Raw(), Material::Silhouette({0, 0, 0, 1})}},
         1},
        {"moving materials batch only when equal", {{a.Raw(), shineA}, {a.Raw(), shineA}, {a.Raw(), shineB}}, 2},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the counts below belong to its own render.
        Draw().ResetStats();
        Render([&](Renderer& r) {
            int order = 0;
            for (auto& [texture, material] : c.items) {
                // The rising order makes the sort order equal the order of the list.
                r.Draw(Quad({10, 10}), AtPixels(20.0f + float(order) * 10, 50),
                       {.texture = texture, .material = material, .sort = {0, order}});
                ++order;
            }
        });
        EXPECT_EQ(Draw().Stats().drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(Draw().Stats().items, int(c.items.size())) << c.name;
    }
}

// The i % 4 that picks the atlas also picks its band of orders, 0 to 2, 100 to 102 and so on, so
// sorting gathers each atlas into one run. Sprite 5 uses atlas 1 at order 102.
TEST_F(BatcherTest, ThreeHundredSpritesFromFourAtlasesTakeFourDrawCalls) {
    std::vector<Ref<Texture>> atlases;
    for (int t = 0; t < 4; ++t) atlases.push_back(SolidTexture({256, 256}, {50 * t, 100, 200, 255}));
    std::vector<Ref<Sprite>> sprites;
    // Varies the region as well, to show that different rectangles of one texture still merge:
    // sprite 5 takes the 64 pixel square at (64, 64).
    for (int i = 0; i < 300; ++i)
        sprites.push_back(New<Sprite>(atlases[size_t(i % 4)], PixelRect{(i % 4) * 64, (i / 4 % 4) * 64, 64, 64}));
    Draw().ResetStats();
    Render([&](Renderer& r) {
        // Submitted interleaved, as a scene tree yields them; each atlas has its own band of orders.
        for (int i = 0; i < 300; ++i)
            r.DrawSprite(*sprites[size_t(i)], {}, AtPixels(float(i % 20) * 10, float(i / 20) * 6),
                         {.sort = {0, (i % 4) * 100 + i % 3}});
    });
    EXPECT_EQ(Draw().Stats().drawCalls, 4);
    EXPECT_EQ(Draw().Stats().items, 300);
}

TEST_F(BatcherTest, AWhollyClearItemIsLeftOutButAClearMaskStillMasks) {
    auto texture = SolidTexture({4, 4}, Blue);
    Draw().ResetStats();
    Image image = Render([&](Renderer& r) {
        r.Draw(Quad({200, 100}, Red), AtPixels(100, 50), {});
        // A faded-out overlay through each kind of material: nothing to draw.
        for (const Material& material : {Material{}, Material::Fill({1, 1, 1, 1}, 1),
                                         Material::Silhouette({0, 0, 0, 1}), Material::Shine({1, 1, 1, 1}, 0.5f)})
            r.Draw(Quad({200, 100}, glm::u8vec4(0)), AtPixels(100, 50),
                   {.texture = texture.Raw(), .material = material, .sort = {0, 1}});
        // A clear mask with no cutoff still takes its channel: the green inside it shows.
        r.Draw(Quad({40, 40}, glm::u8vec4(0)), AtPixels(40, 50), {.writesMask = 0, .maskAlphaCutoff = -1});
        r.Draw(Quad({200, 100}, Green), AtPixels(100, 50),
               {.sort = {0, 2}, .maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1});
    });
    // The red quad, the mask and the green quad; the four clear overlays are not counted.
    EXPECT_EQ(Draw().Stats().items, 3);
    // The mask covers 20 to 60 across, so pixel 150 lies outside it and keeps the red, while pixel
    // 40 shows the green.
    EXPECT_TRUE(PixelNear(image, 150, 50, Red));
    EXPECT_TRUE(PixelNear(image, 40, 50, Green));
    // Leaving out clear items must not skip the index check, or a bad mesh would go unnoticed
    // until it faded in.
    Mesh broken = Quad({1, 1}, glm::u8vec4(0));
    broken.indices.push_back(9);
    Draw().BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize));
    EXPECT_THROW(Draw().Draw(broken, glm::mat4(1), {}), std::out_of_range) << "a bad mesh is reported, clear or not";
    Draw().End();
}

TEST_F(BatcherTest, TexturesAreCountedWhileAlive) {
    // Other textures may be alive already, so only the change from this count is compared.
    int64_t before = Texture::AliveBytes();
    {
        auto texture = SolidTexture({64, 64}, Red);  // with mip levels: 64*64*4 * about 4/3
        // The levels from 64 by 64 down to 1 by 1 hold 4096 + 1024 + 256 + 64 + 16 + 4 + 1 = 5461
        // pixels, at 4 bytes each.
        EXPECT_EQ(Texture::AliveBytes() - before, 21844);
    }
    // Drained before counting, so that a release still waiting in the queue is not taken for a
    // texture kept alive.
    ReleaseQueue::Drain();
    EXPECT_EQ(Texture::AliveBytes(), before);
    EXPECT_GT(RenderStats::TextureMiB(), 0.0);
}

// A batcher keeps the room its passes use, and lets go of what none has used for a while: the
// confetti of one celebration, a game's scene left for the menu.
TEST_F(BatcherTest, RoomNoPassUsesForAWhileIsLetGo) {
    DrawBatcher batcher;
    const Mesh quad = Quad({10, 10});
    auto pass = [&](int quads) {
        for (int i = 0; i < quads; ++i) batcher.Add(quad.vertices, quad.indices, glm::mat4(1), {}, nullptr);
        batcher.Build();
        batcher.Clear();
    };
    pass(3000);
    const size_t grown = batcher.HeldBytes();
    // Stops here if the room did not grow past 1 MiB, since the comparisons below would then prove
    // little.
    ASSERT_GT(grown, size_t(1) << 20);
    // A large pass in every stretch of passes keeps the room it needs.
    for (int stretch = 0; stretch < 3; ++stretch) {
        pass(3000);
        for (int i = 1; i < DrawBatcher::ClearsBetweenLooks; ++i) pass(10);
    }
    EXPECT_EQ(batcher.HeldBytes(), grown);
    // Two stretches, so that wherever the count of clears stands, at least one full stretch has
    // only small passes.
    for (int i = 0; i < 2 * DrawBatcher::ClearsBetweenLooks; ++i) pass(10);
    EXPECT_LT(batcher.HeldBytes(), DrawBatcher::SpareBytesLetGo * 2) << "of " << grown;
    // Grown again, it batches as before.
    for (int i = 0; i < 3000; ++i) batcher.Add(quad.vertices, quad.indices, glm::mat4(1), {}, nullptr);
    batcher.Build();
    // Six indices for each quad, and one batch because all share the same settings and texture.
    EXPECT_EQ(batcher.SortedIndices().size(), 3000u * 6);
    EXPECT_EQ(batcher.Batches().size(), 1u);
}

// The first two calls fail because no pass is open. The later ones fail inside an open pass, which
// outlasts each exception, so the End at the bottom still has a pass to close.
TEST_F(BatcherTest, MisuseIsReported) {
    EXPECT_THROW(Draw().Draw(Quad({1, 1}), glm::mat4(1), {}), std::logic_error);
    EXPECT_THROW(Draw().End(), std::logic_error);
    Draw().BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize));
    EXPECT_THROW(Draw().BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize)), std::logic_error);
    Mesh broken = Quad({1, 1});
    // Index 9 points past the quad's vertices.
    broken.indices.push_back(9);
    EXPECT_THROW(Draw().Draw(broken, glm::mat4(1), {}), std::out_of_range);
    EXPECT_THROW(Draw().Draw(Quad({1, 1}), glm::mat4(1), {.writesMask = 8}), std::out_of_range);
    Draw().End();
}

}  // namespace
}  // namespace engine::testing
