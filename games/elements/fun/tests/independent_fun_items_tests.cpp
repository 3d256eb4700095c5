#include "engine/physics/rigidbody.hpp"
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
    item.SetClick(collider, true);
    auto& own = bush.AddComponent<CountingEffect>();
    auto& hidden = Create("Berry", &bush);
    hidden.SetActive(false);
    auto& below = hidden.AddComponent<CountingEffect>();
    item.Initialize();
    EXPECT_EQ(item.EffectCount(), 2u);
    item.OnClick();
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
    item.SetTriggersLayers(1u << 3);
    auto& splash = puddle.AddComponent<CountingEffect>();
    item.Initialize();

    auto& leaf = Create("Leaf");
    leaf.SetLayer(2);
    leaf.GetTransform().SetLocalPosition({-1, 0, 0});
    leaf.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, 0.2f});
    leaf.AddComponent<engine::Rigidbody2D>();
    Seconds(1);
    EXPECT_FALSE(item.IsPlayed());

    auto& ball = Create("Ball");
    ball.SetLayer(3);
    ball.GetTransform().SetLocalPosition({1, 0, 0});
    ball.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, 0.2f});
    ball.AddComponent<engine::Rigidbody2D>();
    Seconds(1);
    EXPECT_EQ(splash.played, 1);
    EXPECT_FALSE(puddle.GetComponent<engine::Collider>()->Enabled());
}

TEST_F(IndependentFunItemsTest, TheControllerInitialisesAfterItsFirstFrameAndResetsWhenDisabled) {
    auto& field = Create("Station");
    auto& controller = field.AddComponent<IndependentFunItemsController>();
    auto& tree = Create("Tree", &field);
    auto& item = tree.AddComponent<ClickableFunItem>();
    item.SetClick(tree.AddComponent<engine::BoxCollider2D>(), false);
    auto& effect = tree.AddComponent<CountingEffect>();
    Step(2);
    EXPECT_EQ(controller.ItemCount(), 1u);
    EXPECT_EQ(effect.initialized, 1);
    item.OnClick();
    field.SetActive(false);
    EXPECT_EQ(effect.reset, 1);
    EXPECT_FALSE(item.IsPlayed());
}

TEST_F(IndependentFunItemsTest, AMoveWithoutPointsHidesAtOnceAndResetBringsItBack) {
    auto& bird = Create("Bird");
    bird.GetTransform().SetLocalPosition({1, 1, 0});
    auto& move = bird.AddComponent<MoveEffect>();
    move.Initialize();
    move.Play();
    EXPECT_FALSE(bird.ActiveSelf());
    move.Reset();
    EXPECT_TRUE(bird.ActiveSelf());

    auto& perch = Create("Perch");
    perch.GetTransform().SetLocalPosition({-1, 2, 0});
    move.SetMove({&perch}, 0.5f);
    move.Play();
    Seconds(0.6f);
    EXPECT_FALSE(bird.ActiveSelf());
    EXPECT_NEAR(bird.GetTransform().Position().x, -1, 1e-4f);
    move.Reset();
    EXPECT_EQ(bird.GetTransform().Position(), glm::vec3(1, 1, 0));
}

}  // namespace
}  // namespace games::fun::items
