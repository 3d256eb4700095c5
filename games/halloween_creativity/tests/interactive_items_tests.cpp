/*
 * Drives InteractiveItem props in a drawn scene and checks what a tap changes: which look is
 * active, how opaque the eyes are and which sounds were played. Each test builds a prop with one
 * kind of actor, gives the actor its child objects, steps the scene once and then calls the tap
 * handler directly. Fades are checked at moments reached with Step and Seconds.
 */
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/halloween_creativity/interactive_items.hpp"
#include "games/halloween_creativity/tests/halloween_fixture.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::halloween_creativity {
namespace {

class InteractiveItemsTest : public games::testing::DrawnSceneTest {
public:
    void SetUp() override {
        testing::RegisterTestTypes();
        DrawnSceneTest::SetUp();
        EnterGame();
    }
    // A prop with its actor, tapped through its collider.
    template <class Actor>
    InteractiveItem& Prop(Actor*& actor, HalloweenCreativityAudioEnum sound = HalloweenCreativityAudioEnum::None) {
        // Collider, actor and sound are all in place before Initialize runs. The actor comes back
        // through the reference parameter, since the return value is the item.
        auto& object = Create("Prop");
        auto& collider = object.AddComponent<engine::BoxCollider2D>();
        actor = &object.AddComponent<Actor>();
        auto& item = object.AddComponent<InteractiveItem>();
        item.SetCollider(collider);
        item.SetActor(*actor);
        item.InteractSound = sound;
        item.Initialize(audio);
        return item;
    }
    engine::SpriteRenderer& Eyes(engine::SceneObject& parent) {
        return Create("Eyes", &parent).AddComponent<engine::SpriteRenderer>();
    }

    // gtest builds a new fixture for each test, so the list of played sounds starts empty.
    fun::testing::FakeAudioController audio;
};

TEST_F(InteractiveItemsTest, ASwitchShowsItsOffLookFirstAndItsLooksInTurn) {
    SwitchStateActor* actor = nullptr;
    auto& prop = Prop(actor, HalloweenCreativityAudioEnum::Lightning_0);
    auto& on = Create("On", &prop.Owner());
    auto& off = Create("Off", &prop.Owner());
    actor->SetLooks(on, off);
    // No tap has been made yet, so the off look must come from the actor's own start.
    Step();
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
    prop.OnSingleTapHandler();
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    prop.OnSingleTapHandler();
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_EQ(audio.played, (std::vector<std::string>{"Effects.Lightning_0", "Effects.Lightning_0"}));
    // The second tap left the on look inactive, so a tap that still got through would turn it on
    // and fail the last check.
    prop.SetInteractable(false);
    prop.OnSingleTapHandler();
    EXPECT_FALSE(on.ActiveSelf()) << "switched off with the house, it takes no tap";
}

TEST_F(InteractiveItemsTest, EyesComeWithTheOnLookAndGoWithTheOffLookAtOnce) {
    SingleEyesActor* actor = nullptr;
    auto& prop = Prop(actor);
    auto& on = Create("On", &prop.Owner());
    auto& off = Create("Off", &prop.Owner());
    auto& eyes = Eyes(prop.Owner());
    actor->SetLooks(on, off);
    actor->SetEyes(eyes);
    Step();
    prop.OnSingleTapHandler();
    EXPECT_TRUE(eyes.Owner().ActiveSelf());
    Seconds(1);
    EXPECT_FLOAT_EQ(eyes.Color().a, 1);
    prop.OnSingleTapHandler();
    EXPECT_FALSE(eyes.Owner().ActiveSelf()) << "hidden with the off look";
    // The first show had reached alpha 1, so a 0 right after this tap means its progress was not
    // carried over.
    prop.OnSingleTapHandler();
    EXPECT_FLOAT_EQ(eyes.Color().a, 0) << "the show starts again from transparent";
    Seconds(3.2f);
    EXPECT_FLOAT_EQ(eyes.Color().a, 0) << "faded out after two seconds";
    EXPECT_TRUE(audio.played.empty()) << "a prop without a sound acts silently";
}

TEST_F(InteractiveItemsTest, EachTapShowsOneMoreOfTheEyesUntilAllAreShowing) {
    MultipleEyesActor* actor = nullptr;
    auto& prop = Prop(actor);
    std::vector<engine::SpriteRenderer*> all;
    for (int i = 0; i < 3; ++i) {
        all.push_back(&Eyes(prop.Owner()));
        actor->Eyes.emplace_back(all.back());
    }
    Step();
    // Four taps for three eyes, so the count must stop at 3. The steps after each tap let the
    // newest show rise above alpha 0 while the earlier ones still run.
    for (int tap = 0; tap < 4; ++tap) {
        prop.OnSingleTapHandler();
        Step(3);
    }
    EXPECT_EQ(actor->RunningShows(), 3u) << "the fourth tap shows nothing";
    for (auto* eyes : all) EXPECT_GT(eyes->Color().a, 0) << "three different eyes";
    Seconds(3.2f);
    EXPECT_EQ(actor->RunningShows(), 0u);
    // With every show over, eyes that were already used can be picked again.
    prop.OnSingleTapHandler();
    EXPECT_EQ(actor->RunningShows(), 1u);
}

}  // namespace
}  // namespace games::halloween_creativity
