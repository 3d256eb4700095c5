/*
 * Exercises a spawn system and a fade inside an entered game scene. The first test follows copies
 * between the spawner's own object and a chosen parent. The second shows that a fade started with
 * BeginFade makes no progress until drawing is switched on.
 */
#include "engine/data/type_registry.hpp"
#include "engine/scene_render/shape_renderer.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/testing/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "games/elements/fun/fading.hpp"
#include "games/elements/fun/spawn_system.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

namespace games::fun {
namespace {

using engine::TaskStatus;

class ToolkitTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
    }
};

TEST_F(ToolkitTest, TheSpawnSystemParksInactiveCopies) {
    engine::TypeRegistry registry;
    auto& spawner = Create("Spawner").AddComponent<SpawnSystem>();
    auto& prefab = Create("Basket");
    auto& shelf = Create("Shelf");
    // Without a parent callback the copy waits, inactive, under the spawner itself; with one it
    // goes under whatever object the callback returns.
    auto& parked = spawner.Create(prefab, {}, &registry);
    EXPECT_EQ(parked.Parent(), &spawner.Owner());
    EXPECT_FALSE(parked.ActiveSelf());
    auto& placed = spawner.Create(prefab, [&] { return &shelf; }, &registry);
    EXPECT_EQ(placed.Parent(), &shelf);
    placed.SetActive(true);
    spawner.ReleaseObject(placed);
    // A released copy is moved and switched off, not destroyed, so the reference stays usable
    // here.
    EXPECT_EQ(placed.Parent(), &spawner.Owner());
    EXPECT_FALSE(placed.ActiveSelf());
}

TEST_F(ToolkitTest, AFadeAdvancesOnlyWhileDrawn) {
    auto& holder = AddOverlayCanvas().Owner();
    auto& cover = Create("Cover", &holder);
    cover.AddComponent<engine::RectTransform>().Stretch();
    auto& image = cover.AddComponent<engine::UiImage>();
    image.sprite = engine::testing::RoundedSprite();
    auto& fading = holder.AddComponent<Fading>();
    fading.SetImage(image);
    fading.SetFadingTime(0.5f);
    int ended = 0;
    fading.BeginFade(+1, [&] { ++ended; });
    // Twice the fading time passes, yet neither the alpha nor the callback moves.
    Seconds(1);
    EXPECT_EQ(ended, 0);
    EXPECT_FLOAT_EQ(fading.Alpha(), 0);
    EXPECT_FALSE(cover.ActiveSelf());
    fading.SetIsDraw(true);
    Seconds(0.25f);
    // 0.25 s of a 0.5 s fade gives half alpha; the tolerance leaves room for whole frames.
    EXPECT_NEAR(image.color.a, 0.5f, 0.05f);
    Seconds(0.3f);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(fading.Alpha(), 1);
    Seconds(0.5f);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace games::fun
