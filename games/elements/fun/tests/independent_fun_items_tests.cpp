/*
 * Checks scene items that start the effects found on and below their object when clicked or
 * touched, and the effects that move an object or play skeleton animations. An item goes through
 * Initialize, one play and Reset, and stays spent between the play and the Reset. CountingEffect
 * stands in for real effects where just the number of calls matters. A controller on a parent
 * object takes its items through the same cycle as it starts and is disabled.
 */
#include "engine/physics/rigidbody.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "games/elements/fun/independent_fun_items.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

namespace games::fun::items {
namespace {

// Counts what it is asked to do.
class CountingEffect final : public BaseFunEffect {
public:
    int initialized = 0, played = 0, reset = 0;
    void Initialize() override { ++initialized; }
    void Play() override { ++played; }
    void Reset() override { ++reset; }
};

class IndependentFunItemsTest : public games::testing::DrawnSceneTest {};

TEST_F(IndependentFunItemsTest, AClickedItemPlaysItsEffectsOnceUntilReset) {
    auto& bush = Create("Bush");
    auto& collider = bush.AddComponent<engine::BoxCollider2D>();
    auto& item = bush.AddComponent<ClickableFunItem>();
    // With true the collider is switched off by the click and back on by Reset, as checked below.
    item.SetClick(collider, true);
    auto& own = bush.AddComponent<CountingEffect>();
    auto& hidden = Create("Berry", &bush);
    hidden.SetActive(false);
    auto& below = hidden.AddComponent<CountingEffect>();
    item.Initialize();
    // Two effects: the item's own and the one on the inactive child, so the search must include
    // inactive objects.
    EXPECT_EQ(item.EffectCount(), 2u);
    item.OnClick();
    // OnClick is called directly and doesn't pass through the disabled collider, so it is the
    // item's own played state that holds back the second play.
    item.OnClick();
    EXPECT_EQ(own.played, 1);
    EXPECT_EQ(below.played, 1);
    EXPECT_FALSE(collider.Enabled());
    item.Reset();
    EXPECT_TRUE(collider.Enabled());
    EXPECT_FALSE(item.IsPlayed());
    item.OnClick();
    EXPECT_EQ(own.played, 2);
}

TEST_F(IndependentFunItemsTest, ATriggeredItemHearsOnlyItsLayers) {
    auto& puddle = Create("Puddle");
    puddle.GetTransform().SetLocalPosition({0, -1, 0});
    puddle.AddComponent<engine::BoxCollider2D>().SetSize({3, 0.5f});
    auto& item = puddle.AddComponent<TriggeredFunItem>();
    // The value is a bit mask: bit 3 stands for layer 3. The leaf on layer 2 has bit 2, which
    // isn't in the mask.
    item.SetTriggersLayers(1u << 3);
    auto& splash = puddle.AddComponent<CountingEffect>();
    item.Initialize();

    auto& leaf = Create("Leaf");
    leaf.SetLayer(2);
    leaf.GetTransform().SetLocalPosition({-1, 0, 0});
    leaf.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, 0.2f});
    leaf.AddComponent<engine::Rigidbody2D>();
    // The puddle's top is at -0.75 and the leaf's underside at -0.1, both over the same stretch of
    // x, so the leaf falls 0.65 onto it. The ball falls as far in the same time, leaving the layer
    // as the difference that counts.
    Seconds(1);
    EXPECT_FALSE(item.IsPlayed());

    auto& ball = Create("Ball");
    ball.SetLayer(3);
    ball.GetTransform().SetLocalPosition({1, 0, 0});
    ball.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, 0.2f});
    ball.AddComponent<engine::Rigidbody2D>();
    Seconds(1);
    EXPECT_EQ(splash.played, 1);
    // Once triggered, the item turns its collider off, so further bodies don't set it off again.
    EXPECT_FALSE(puddle.GetComponent<engine::Collider>()->Enabled());
}

TEST_F(IndependentFunItemsTest, TheControllerInitialisesAfterItsFirstFrameAndResetsWhenDisabled) {
    auto& field = Create("Station");
    auto& controller = field.AddComponent<IndependentFunItemsController>();
    auto& tree = Create("Tree", &field);
    auto& item = tree.AddComponent<ClickableFunItem>();
    item.SetClick(tree.AddComponent<engine::BoxCollider2D>(), false);
    auto& effect = tree.AddComponent<CountingEffect>();
    // The tree is added after the controller, yet is found, because the controller waits for its
    // first frame before it collects items. Two steps cover that wait.
    Step(2);
    EXPECT_EQ(controller.ItemCount(), 1u);
    EXPECT_EQ(effect.initialized, 1);
    item.OnClick();
    // Deactivating the parent disables the controller, which resets the item and, through it, the
    // effect.
    field.SetActive(false);
    EXPECT_EQ(effect.reset, 1);
    EXPECT_FALSE(item.IsPlayed());
}

TEST_F(IndependentFunItemsTest, AMoveWithoutPointsHidesAtOnceAndResetBringsItBack) {
    auto& bird = Create("Bird");
    bird.GetTransform().SetLocalPosition({1, 1, 0});
    auto& move = bird.AddComponent<MoveEffect>();
    move.Initialize();
    // With no points there is nothing to wait for: the bird is hidden within the call, before any
    // step.
    move.Play();
    EXPECT_FALSE(bird.ActiveSelf());
    move.Reset();
    EXPECT_TRUE(bird.ActiveSelf());

    auto& perch = Create("Perch");
    perch.GetTransform().SetLocalPosition({-1, 2, 0});
    // The points are set after Initialize, and the next Play takes them up without a second one.
    move.SetMove({&perch}, 0.5f);
    move.Play();
    Seconds(0.6f);
    EXPECT_FALSE(bird.ActiveSelf());
    EXPECT_NEAR(bird.GetTransform().Position().x, -1, 1e-4f);
    move.Reset();
    // Reset puts the bird back in one go, so the position is compared exactly and no time has to
    // pass.
    EXPECT_EQ(bird.GetTransform().Position(), glm::vec3(1, 1, 0));
}

// A one-bone rooster: idle, a 0.5 s crow and a 0.25 s flap.
constexpr const char* RoosterRig = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": [{"name": "default"}],
  "animations": {
    "idle": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 5}]}}},
    "crow": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 20}]}}},
    "flap": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.25, "value": 10}]}}}
  }
})";

TEST_F(IndependentFunItemsTest, ASkeletonListPlaysOnceThenLoopsTheLastOrIdles) {
    auto& rooster = Create("Rooster");
    auto& skeleton = rooster.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetData(engine::ReadSkeletonData(RoosterRig, "rooster.json"));
    auto& effect = rooster.AddComponent<SpineEffect>();
    // The last argument chooses the ending: false returns to idle after the list, true keeps
    // looping its last animation.
    effect.SetAnimations(skeleton, "idle", {"crow", "flap"}, false);
    effect.Initialize();
    auto current = [&] { return skeleton.State().Current(0)->Animation()->name; };
    EXPECT_EQ(current(), "idle");
    effect.Play();
    EXPECT_EQ(current(), "crow");
    effect.Play();  // running: ignored
    // The crow lasts 0.5 s, so at 0.55 s the flap is on. At 0.85 s the whole list, 0.5 + 0.25 =
    // 0.75 s, is over.
    Seconds(0.55f);
    EXPECT_EQ(current(), "flap");
    Seconds(0.3f);
    EXPECT_EQ(current(), "idle");
    EXPECT_FALSE(effect.IsPlaying());

    effect.SetAnimations(skeleton, "idle", {"crow", "flap"}, true);
    effect.Play();
    Seconds(0.2f);
    // Interrupts the crow at 0.2 s. Reset must also clear the running state, or the next Play
    // would be ignored like the second one above.
    effect.Reset();
    EXPECT_EQ(current(), "idle");
    effect.Play();
    // Again 0.85 s, past the list's 0.75 s, but now the flap is still current because it loops.
    Seconds(0.85f);
    EXPECT_EQ(current(), "flap");
    EXPECT_TRUE(skeleton.State().Current(0)->loop);
}

}  // namespace
}  // namespace games::fun::items
