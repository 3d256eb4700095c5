// Tibo's kitchen animations on a small rig of the kitchen's clips: a chewing that a sneeze
// replaces still ends its bite once, he goes back to waiting or cooking only after a clip that
// ended, and his delayed sounds (the chew, the squat's garbage) end with the game.

#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "games/cooking/cooking_mascot.hpp"
#include "games/cooking/cooking_mascot_clips.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace games::cooking {
namespace {

// Runs the kitchen's animation controllers on a SkeletonAnimation in a drawn scene, with a fake
// host that records the sounds played. A test starts a clip through a controller, lets time pass
// with Seconds, then reads the clip on track 0 and the count of a sound. The waits in the tests
// are measured against the clip lengths and event times written in this rig, so changing one here
// can move a check from before a clip's end to after it. Controllers made in one test share the
// same skeleton and host.
constexpr const char* KitchenRig = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": [{"name": "default", "attachments": {}}],
  "events": {"kiaaa": {}, "step": {}, "sneezing_1": {}},
  "animations": {
    "Tibo_cooking_idle_1": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}},
    "Tibo_cooking_yes": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 5}]}}},
    "Tibo_beats_head": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.6, "value": 5}]}},
                        "events": [{"time": 0.1, "name": "step"}, {"time": 0.3, "name": "kiaaa"}]},
    "Tibo_beats_spoon": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.6, "value": 5}]}},
                         "events": [{"time": 0.3, "name": "kiaaa"}]},
    "Tibo_squats": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1.4, "value": 5}]}}},
    "Tibo_cooking_idle_2": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}},
    "Tibo_chew": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 2, "value": 2}]}}},
    "Tibo_tastes_spicy": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 2, "value": 2}]}}},
    "Tibo_sneezes": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.8, "value": 3}]}},
                     "events": [{"time": 0.3, "name": "sneezing_1"}]}
  }
})";

class CookingMascotTest : public games::testing::DrawnSceneTest {
public:
    // The game is entered before the host is made, because the host is built on the running game's
    // task scope.
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
        host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()), "cooking");
        tibo = &Create("Tibo").AddComponent<engine::SkeletonAnimation>();
        tibo->SetData(engine::ReadSkeletonData(KitchenRig, "kitchen.json"));
    }
    // The fixture lets go of the host before the base tears down the game whose task scope the
    // host was built on.
    void TearDown() override {
        host = {};
        DrawnSceneTest::TearDown();
    }

    // Gives an empty string when track 0 has no entry, so a comparison with a clip name fails
    // instead of reading a null entry.
    std::string Playing() const {
        const auto* entry = tibo->State().Current(0);
        return entry ? entry->AnimationName() : std::string();
    }
    // Recorded names carry the prefix "Effects." and are matched whole, so callers pass the bare
    // sound name. The count covers everything since the host was made or its list was last
    // cleared.
    int Played(const std::string& sound) const {
        const auto& played = host->audio->played;
        return static_cast<int>(std::count(played.begin(), played.end(), "Effects." + sound));
    }

    engine::Ref<games::testing::FakePartHost> host;
    engine::SkeletonAnimation* tibo = nullptr;
};

TEST_F(CookingMascotTest, AChewingASneezeReplacesStillEndsItsBiteOnce) {
    auto eating = engine::New<TiboEatingAnimationController>(*tibo, engine::Handle<GamePartHost>(host.Raw()));
    int ends = 0;
    eating->PlayChewingAnimation([&ends] { ++ends; });
    Seconds(0.5f);
    EXPECT_TRUE(eating->Taste().Apply(CondimentType::Pepper));
    eating->PlaySneezingAnimation();
    Seconds(0.1f);
    // The chewing is 0.6 s into its 2 s here, so this end can come only from being replaced, not
    // from the clip running out.
    EXPECT_EQ(ends, 1) << "the last bite's end, and with it the meal's, waits on no chewing";
    // The sneeze has now run 1.1 s, past its event at 0.3 s and its end at 0.8 s.
    Seconds(1.0f);
    EXPECT_EQ(Played("Sneezing_1"), 1);
    EXPECT_EQ(Playing(), clips::EatingIdle) << "the sneeze goes back to waiting";
    Seconds(3);
    EXPECT_EQ(ends, 1);

    // A chewing that ends runs its end once and waits again; the owed taste replaces the chew.
    eating->Taste().Apply(CondimentType::Ketchup);
    eating->PlayChewingAnimation([&ends] { ++ends; });
    EXPECT_EQ(Playing(), clips::TastesSpicy);
    Seconds(2.2f);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(Playing(), clips::EatingIdle);
    EXPECT_EQ(Played("Chew"), 2) << "the chewing sound plays under a taste too";
}

TEST_F(CookingMascotTest, DelayedSoundsEndWithTheGame) {
    auto eating = engine::New<TiboEatingAnimationController>(*tibo, engine::Handle<GamePartHost>(host.Raw()));
    auto cooking = engine::New<TiboCookingAnimationController>(*tibo, engine::Handle<GamePartHost>(host.Raw()));
    engine::Random random(11);
    // No time passes between the draws, so the squat found last starts at the same moment as the
    // chewing below.
    while (cooking->PlayTiboWrongProductAnimation(random).AnimationType != CookingAnimationTypes::Squats) {
    }
    eating->PlayChewingAnimation({});
    // Must stay shorter than both sounds' delays (the squat's is half a second); otherwise they
    // would already have played before the game is left.
    Seconds(0.25f);
    LeaveGame();
    Seconds(2);
    EXPECT_EQ(Played("Disposal_garbage_1"), 0) << "the squat's sound outlived the game";
    EXPECT_EQ(Played("Chew"), 0);
}

TEST_F(CookingMascotTest, ASquatSoundsAfterHalfASecondEvenWhenReplaced) {
    auto cooking =
        engine::New<TiboCookingAnimationControllerVariation>(*tibo, engine::Handle<GamePartHost>(host.Raw()));
    engine::Random random(5);
    while (cooking->PlayTiboWrongProductAnimation(random).AnimationType != CookingAnimationTypes::Squats) Seconds(1);
    // Earlier draws may have been counted already, so the check below compares with this number
    // instead of with one.
    const int before = Played("Disposal_garbage_1");
    Seconds(0.3f);
    // The nod replaces the squat 0.3 s in, before its sound is due; the next 0.3 s carries the
    // time past the half second.
    cooking->PlayTiboCorrectProductAnimation();
    Seconds(0.3f);
    EXPECT_EQ(Played("Disposal_garbage_1"), before + 1);
    Seconds(1);
    EXPECT_EQ(Playing(), clips::CookingIdle);
}

TEST_F(CookingMascotTest, AReplacedReactionDoesNotGoBackToIdleAndEventsSoundByTheFood) {
    struct Case {
        bool standingFood;
        int punches;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases) {
        // Both cases use one host, so the counts of the first would otherwise add to the second.
        host->audio->played.clear();
        const engine::Handle<GamePartHost> part(host.Raw());
        engine::Ref<TiboCookingAnimationController> cooking =
            c.standingFood ? engine::Ref<TiboCookingAnimationController>(
                                 engine::New<TiboCookingAnimationControllerVariation>(*tibo, part))
                           : engine::New<TiboCookingAnimationController>(*tibo, part);
        // The rig's clip fires "step" at 0.1 s and "kiaaa" at 0.3 s, both inside the 0.7 s waited.
        // Only the step's punch depends on the controller: one over falling food, none over
        // standing food.
        cooking->Play(clips::BeatsHead, false);
        Seconds(0.7f);
        EXPECT_EQ(Played("Karate_kick"), 1) << c.standingFood;
        EXPECT_EQ(Played("Punch_02"), c.punches) << c.standingFood;

        cooking->PlayTiboCorrectProductAnimation();
        Seconds(0.2f);
        cooking->PlayTiboCorrectProductAnimation();  // the second nod replaces the first
        Seconds(0.1f);
        // Just 0.3 s have passed since the first nod began, less than its 0.5 s, so an idle here
        // would mean that being replaced was taken for ending.
        EXPECT_EQ(Playing(), clips::CookingYes) << "no idle between the two";
        Seconds(0.6f);
        EXPECT_EQ(Playing(), clips::CookingIdle);
        // Lets go of this case's controller before the next one is made on the same skeleton.
        cooking = {};
    }
}

}  // namespace
}  // namespace games::cooking
