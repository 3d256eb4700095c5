#include "engine/scene_render/shape_renderer.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"

#include <gtest/gtest.h>

namespace games::fun {
namespace {

PELLO_ENUM(PropSound, int32_t, None = 0, Whoosh, Click_on, Click_off)

constexpr glm::vec4 Coral{1.0f, 0.478f, 0.420f, 1};
constexpr glm::vec4 Sun{1.0f, 0.831f, 0.286f, 1};
constexpr glm::vec4 Violet{0.608f, 0.482f, 1.0f, 1};

class FunItemsTest : public testing::FunSceneTest {
protected:
    // A prop of `T` on a disc of `colour`, its collider the disc; created inactive so that its path
    // is set before it wakes.
    template <class T>
    T& Disc(const std::string& name, glm::vec2 at, glm::vec4 colour, float radius = 0.4f) {
        auto& object = Create(name);
        object.GetTransform().SetLocalPosition({at, 0});
        object.AddComponent<engine::ShapeRenderer>().SetDisc({0, 0}, radius, colour);
        auto& collider = object.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(radius);
        auto& item = object.AddComponent<T>();
        item.SetCollider(collider);
        item.SetAudioController(&audio);
        return item;
    }
    testing::FakeAudioController audio;
};

// Taps through the window: the first sends the balloon along its path, with its sound, untouchable
// on the way; it hides at the end, and Reset then Activate bring it back.
TEST_F(FunItemsTest, ATapSendsAMoverAlongItsPathAndHidesIt) {
    auto& balloon = Disc<MovableFunItem>("Balloon", {-2, -1}, Coral);
    balloon.SetPath({{-2, 1, 0}, {2, 1, 0}}, 3, engine::Ease::Linear);  // legs of 2 and 4 units
    balloon.SetActionSound(PropSound::Whoosh, true);
    EXPECT_FLOAT_EQ(balloon.FullDistance(), 6);

    Tap({-2, -1});
    EXPECT_EQ(audio.played, std::vector<std::string>({"Effects.Whoosh"}));
    EXPECT_FALSE(balloon.Collider().Enabled());
    Seconds(1);
    EXPECT_NEAR(balloon.GetTransform().Position().y, 1, 0.05f);
    Seconds(0.5f);
    Save(Frame(), "fun_items_balloon_flying");
    Tap(glm::vec2(balloon.GetTransform().Position()));
    EXPECT_EQ(audio.played.size(), 1u);
    Seconds(1.6f);
    EXPECT_FALSE(balloon.Owner().ActiveSelf());

    balloon.Reset();
    EXPECT_FALSE(balloon.Owner().ActiveSelf());
    balloon.Activate();
    EXPECT_TRUE(balloon.Owner().ActiveSelf());
    EXPECT_EQ(balloon.GetTransform().Position(), glm::vec3(-2, -1, 0));
    EXPECT_TRUE(balloon.Collider().Enabled());
}

TEST_F(FunItemsTest, AMoverWithoutAPathHidesRightAfterTheTap) {
    auto& stone = Disc<MovableFunItem>("Stone", {0, 0}, Violet);
    Tap({0, 0});
    Step();
    EXPECT_FALSE(stone.Owner().ActiveSelf());
    EXPECT_TRUE(audio.played.empty());
}

// A lamp: each tap flips it and plays the new state's sound; the off object may be absent.
TEST_F(FunItemsTest, ASwitchFlipsOnEachTap) {
    auto& lamp = Disc<SwitchableFunItem>("Lamp", {0, 0}, Violet, 0.5f);
    auto& glow = Create("Glow", &lamp.Owner());
    glow.AddComponent<engine::ShapeRenderer>().SetDisc({0, 0}, 0.3f, Sun);
    lamp.SetStates(&glow, nullptr, PropSound::Click_on, PropSound::Click_off);
    lamp.Activate();
    EXPECT_TRUE(lamp.IsOn());
    Tap({0.1f, 0.1f});
    EXPECT_FALSE(lamp.IsOn());
    EXPECT_FALSE(glow.ActiveSelf());
    Tap({0.1f, 0.1f});
    EXPECT_TRUE(glow.ActiveSelf());
    Save(Frame(), "fun_items_lamp_on");
    EXPECT_EQ(audio.played, std::vector<std::string>({"Effects.Click_off", "Effects.Click_on"}));

    lamp.SetStates(&glow, nullptr, PropSound::None, PropSound::None);
    Tap({0.1f, 0.1f});
    EXPECT_EQ(audio.played.size(), 2u);
}

}  // namespace
}  // namespace games::fun
