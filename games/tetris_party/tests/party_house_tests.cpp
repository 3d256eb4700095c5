// The party: the house's animals dance as often as the house says, hidden ones included, and
// Tibo's introduction raises its events by name and ends.

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/tween/tween_system.hpp"
#include "games/tetris_party/party_house.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace games::tetris_party {
namespace {

// A skeleton with a single bone, just enough for animations that have a length: "dance" and
// "quiet" last 0.5 s, "hello" and "show" 1 s. The waits in the tests are worked out from these
// lengths and from the event times 0.5 and 0.2, so changing a key here means changing them too.
constexpr const char* Rig = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": [{"name": "default"}],
  "events": {"intro_1": {}, "intro_2": {}},
  "animations": {
    "dance": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}]}}},
    "hello": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}},
              "events": [{"time": 0.5, "name": "intro_1"}]},
    "show": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}},
             "events": [{"time": 0.2, "name": "intro_2"}]},
    "quiet": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}]}}}
  }
})";

class PartyTest : public engine::testing::TweenSceneTest {
protected:
    // As the loader is empty, the scene holds nothing but what a test creates.
    void SetUp() override {
        TweenSceneTest::SetUp();
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        scene = &scenes->LoadScene("Game");
    }
    // Adds a new component and reads the rig afresh at each call, so call it once per object and
    // keep the reference.
    engine::SkeletonAnimation& Skeleton(engine::SceneObject& object) {
        auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
        skeleton.SetData(engine::ReadSkeletonData(Rig, "rig.json"));
        return skeleton;
    }
    // Counts each start of the dance on the animal's track.
    int& Dances(engine::SkeletonAnimation& skeleton) {
        // The handler keeps a reference to this counter, so it must not move when another is
        // added. A deque leaves references to its elements valid on emplace_back; a vector could
        // reallocate and leave them dangling.
        auto& count = counts.emplace_back(0);
        // The comparison adds 1 for a start of "dance" and 0 for any other animation on the
        // skeleton.
        skeleton.State().Started.Add([&count](engine::TrackEntry& e) { count += e.AnimationName() == "dance"; });
        return count;
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) runtime->Step(0.05f);
    }

    engine::Scene* scene = nullptr;
    std::deque<int> counts;
};

TEST_F(PartyTest, AnimalsDanceOnceMoreForEachRepeatOrForEverHiddenOnesIncluded) {
    struct Case {
        int dancesCount;
        int expected;
    };
    // The house's count is of repeats, not of dances: 0 still dances once and 2 dances three
    // times. With -1 there is no end, and the expected 9 is simply what fits into the wait.
    for (Case c : {Case{0, 1}, Case{2, 3}, Case{-1, 9}}) {
        auto& container = scene->CreateObject("Animals");
        auto& zebra = scene->CreateObject("Zebra", &container);
        auto& skeleton = Skeleton(zebra);
        auto& animal = zebra.AddComponent<AnimalAnimationBehaviour>();
        animal.SetParts(skeleton, "dance");
        // Hidden before Initialize, so the house has to find inactive animals as well; the size of
        // Characters() below confirms that it did.
        zebra.SetActive(false);
        PartyHouse house;
        house.AnimalsContainer = engine::Handle<engine::SceneObject>(&container);
        house.DancesCount = c.dancesCount;
        house.Initialize();
        ASSERT_EQ(house.Characters().size(), 1u);
        // Subscribed before the party starts, otherwise the first dance would be missed and each
        // expected number would be one too high.
        int& dances = Dances(skeleton);
        house.StartParty();
        EXPECT_TRUE(zebra.ActiveSelf());
        // Endless dances start at 0, 0.5, 1 and so on up to 4.0 s, which makes nine; the extra 0.1
        // s clears the ninth start without reaching the tenth at 4.5 s.
        Wait(4.1f);  // room for nine half-second dances
        EXPECT_EQ(dances, c.expected) << "repeats " << c.dancesCount;
        house.EndParty();
        EXPECT_FALSE(zebra.ActiveSelf());
        // Each case builds its own container and zebra, so the old ones go before the next round.
        container.DestroyImmediate();
    }
}

TEST_F(PartyTest, PartySwitchesTheDecorationsOnAndItsEndSwitchesThemOffWhileTheLoopsRunFromSetUp) {
    auto& container = scene->CreateObject("Animals");
    auto& lamp = scene->CreateObject("Lamp");
    lamp.SetActive(false);
    auto& balloon = scene->CreateObject("Balloon");
    auto& pulse = balloon.AddComponent<ScaleAnimation>();
    pulse.TargetScale = glm::vec3(2);
    PartyHouse house;
    // The container is empty: this test is about the decorations, and the house still needs
    // somewhere to look for animals.
    house.AnimalsContainer = engine::Handle<engine::SceneObject>(&container);
    house.FunElements = {engine::Handle<engine::SceneObject>(&lamp)};
    house.AnimationObjects = {engine::Handle<AnimationObject>(&pulse)};
    house.Initialize();
    // Waits before StartParty on purpose, so that the growth seen next can come only from
    // Initialize. The lamp, in contrast, follows the party on and off.
    Wait(0.5f);
    EXPECT_GT(balloon.GetTransform().LocalScale().x, 1.01f);
    house.StartParty();
    EXPECT_TRUE(lamp.ActiveSelf());
    house.EndParty();
    EXPECT_FALSE(lamp.ActiveSelf());
}

TEST_F(PartyTest, IntroductionRaisesItsEventsByNameInOrderAndEnds) {
    auto& object = scene->CreateObject("Tibo");
    auto& tibo = object.AddComponent<TiboAnimationBehaviour>();
    // The introduction plays "hello" and then "show", 2 s together, so its lines are due at 0.5 s
    // and at 1 + 0.2 = 1.2 s.
    tibo.SetParts(Skeleton(object), "hello", "show", "dance", "cheer");
    std::vector<std::string> lines;
    tibo.LineRequiredAction.Add([&](std::string line) { lines.push_back(std::move(line)); });
    tibo.PlayIntro();
    EXPECT_TRUE(tibo.IntroIsPlaying());
    // At about 1.1 s "hello" is over and "show" has begun but has not reached its event: one line
    // so far, and the introduction still counts as playing.
    Wait(1.1f);
    EXPECT_EQ(lines, std::vector<std::string>{"intro_1"});
    EXPECT_TRUE(tibo.IntroIsPlaying());
    // At about 2.2 s both parts are over, so the second line has been raised and the introduction
    // has ended by itself.
    Wait(1.1f);
    EXPECT_EQ(lines, (std::vector<std::string>{"intro_1", "intro_2"}));
    EXPECT_FALSE(tibo.IntroIsPlaying());
    // The dance after it raises no lines.
    tibo.StartDance();
    Wait(1.1f);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(PartyTest, IntroductionWithoutEventsRaisesNoLineAndStillEnds) {
    auto& object = scene->CreateObject("Tibo");
    auto& tibo = object.AddComponent<TiboAnimationBehaviour>();
    // "quiet" and "dance" last 0.5 s each and hold no events, so the introduction takes 1 s and
    // its end has to come from the animations finishing, not from a last line. The wait of 1.2 s
    // is just past that.
    tibo.SetParts(Skeleton(object), "quiet", "dance", "dance", "dance");
    int lines = 0;
    tibo.LineRequiredAction.Add([&](const std::string&) { ++lines; });
    tibo.PlayIntro();
    Wait(1.2f);
    EXPECT_FALSE(tibo.IntroIsPlaying());
    EXPECT_EQ(lines, 0);
}

}  // namespace
}  // namespace games::tetris_party
