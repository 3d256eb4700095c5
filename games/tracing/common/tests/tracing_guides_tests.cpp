// The guides of the tracing games and what surrounds them: facing, the pool that hands a guide out
// and takes it back as it was, the skeletal guides' walking and the hedgehog's settling, the
// scenery's random decorations, and the environment each game shows from level to level.

#include "engine/skeleton/skeleton_data.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "games/elements/paths/linear_paths.hpp"
#include "games/tracing/common/module.hpp"
#include "games/tracing/common/tracing_players.hpp"
#include "games/tracing/engine/tests/tracing_test_world.hpp"

namespace games::tracing::testing {
namespace {

// A one-bone skeleton with the four animations the guides play. The lengths matter to the timings
// below: Walk_Start lasts 0.3 seconds, Walk_End 0.4, Walk 0.6 and Idle 2.4.
const char* const Walker = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": [{"name": "default"}],
  "animations": {
    "Idle": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 2.4, "value": 0}]}}},
    "Walk": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.6, "value": 5}]}}},
    "Walk_Start": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.3, "value": 5}]}}},
    "Walk_End": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.4, "value": 5}]}}}
  }
})";

// Makes guides with or without a skeleton; each test wires up the pools or scenery it needs around
// them.
class GuidesTest : public TracingTestWorld {
protected:
    // The pool copies guides by their registered types.
    static void SetUpTestSuite() {
        TracingTestWorld::SetUpTestSuite();
        RegisterTracingCommonTypes(engine::TypeRegistry::Global());
    }

    // Builds a guide with its view as a child object, as the type asked for. A skeletal guide also
    // gets the walker skeleton on its view; the caller still has to call Initialize to start its
    // animation.
    template <class T = Player>
    T& MakeGuide(const std::string& name, bool skeletal = false) {
        auto& object = scene->CreateObject(name);
        auto& view = scene->CreateObject("View");
        view.SetParent(&object, false);
        auto& guide = object.AddComponent<T>();
        guide.ViewTransform = &view;
        if (skeletal) {
            auto& skeleton = view.AddComponent<engine::SkeletonAnimation>();
            skeleton.SetData(engine::ReadSkeletonData(Walker, "walker.json"));
            guide.SpineAnimationUsing = true;
            guide.SkeletonAnimation = &skeleton;
        }
        return guide;
    }
    // Names the animation on track 0, or gives an empty string when nothing plays there, so a
    // comparison fails cleanly instead of dereferencing null.
    static std::string Playing(Player& guide) {
        auto* entry = guide.SkeletonAnimation->State().Current(0);
        return entry ? entry->AnimationName() : std::string();
    }
};

// The scale's x is positive when exactly one of inverse and left is set, and negative otherwise.
// Unequal x and y show that the size is kept on each axis.
TEST_F(GuidesTest, AGuideFacesByItsArtworkAndKeepsItsSize) {
    auto& guide = MakeGuide("Guide");
    guide.GetTransform().SetLocalScale({1.5f, 2, 1});
    struct Case {
        bool inverse, left;
        float x;
    };
    // One guide goes through all the cases, so each starts from the last one's sign. The third
    // begins at -1.5 and must stay there, which a flip that merely toggled the sign would fail.
    for (auto [inverse, left, x] :
         {Case{false, true, 1.5f}, Case{false, false, -1.5f}, Case{true, true, -1.5f}, Case{true, false, 1.5f}}) {
        guide._inverseFlip = inverse;
        guide.FlipPlayer(left);
        EXPECT_EQ(guide.GetTransform().LocalScale(), glm::vec3(x, 2, 1)) << inverse << left;
    }
}

// Follows one guide through a level: handed out hidden at a small offset toward negative z,
// altered as a level would alter it, then given back. The pool must undo the changes, or the next
// level would start with a shrunken view or a misplaced guide.
TEST_F(GuidesTest, TheGuideSystemHandsOutTheGuideOfTheSetTypeAndTakesItBackAsItWas) {
    auto& saucer = MakeGuide("Saucer");
    auto& hedgehog = MakeGuide<HedgehogPlayer>("Hedgehog");
    hedgehog.GetTransform().SetLocalScale({0.8f, 0.8f, 1});
    auto& guides = scene->CreateObject("Guides");
    auto& pool = guides.AddComponent<foundation::PoolController>();
    auto& poolController = guides.AddComponent<PlayerPoolController>();
    poolController._pool = &pool;
    auto& system = guides.AddComponent<PlayerSystem>();
    system._playerPoolController = &poolController;
    auto& flight = scene->CreateObject("Flight").AddComponent<PlayerAnimation>();
    // Both types need an entry here, even though they can share one flight, because a guide is
    // refused when its type has none.
    system._playerAnimationData = {{PlayerType::Ufo, &flight}, {PlayerType::Hedgehog, &flight}};
    system.Initialize({}, {{PlayerType::Ufo, &saucer}, {PlayerType::Hedgehog, &hedgehog}}, {});

    system.SetPlayerType(PlayerType::Hedgehog);
    auto& taken = system.GetPlayer();
    ASSERT_NE(dynamic_cast<HedgehogPlayer*>(&taken), nullptr);
    EXPECT_FALSE(taken.Owner().ActiveSelf());
    EXPECT_EQ(taken.GetTransform().LocalPosition(), glm::vec3(0, 0, -0.1f));
    // A level moves it, shrinks its view in a hop, and gives it back.
    taken.GetTransform().SetLocalPosition({2, 1, 0});
    // The view's scale is separate from the guide's own, so the return has to reset both objects.
    taken.View()->GetTransform().SetLocalScale(glm::vec3(0.2f));
    taken.Owner().SetActive(true);
    system.DisposePlayer();
    EXPECT_FALSE(taken.Owner().ActiveSelf());
    EXPECT_EQ(taken.GetTransform().LocalScale(), glm::vec3(0.8f, 0.8f, 0));
    EXPECT_EQ(taken.GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(taken.View()->GetTransform().LocalScale(), glm::vec3(1));
    // Compares addresses: taking the guide again after its return gives the same object and not a
    // further copy.
    EXPECT_EQ(&system.GetPlayer(), &taken) << "one guide of each type";

    // A type without flights is an authoring fault, named.
    system._playerAnimationData.pop_back();
    // The entry just removed was the hedgehog's, the type still set, so the next request must
    // throw. Without ADD_FAILURE the test would pass silently if nothing were thrown.
    try {
        system.GetPlayer();
        ADD_FAILURE() << "a guide without flights was handed out";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Player animation for Hedgehog not found");
    }
}

// No type is set here, so each request draws from the list. Listing the saucer twice must raise
// its odds without creating a second saucer.
TEST_F(GuidesTest, AGuideTypeListedTwiceIsDrawnTwiceAsOftenFromItsOneGuide) {
    auto& saucer = MakeGuide("Saucer");
    auto& hedgehog = MakeGuide<HedgehogPlayer>("Hedgehog");
    auto& guides = scene->CreateObject("Guides");
    auto& pool = guides.AddComponent<foundation::PoolController>();
    auto& poolController = guides.AddComponent<PlayerPoolController>();
    poolController._pool = &pool;
    auto& system = guides.AddComponent<PlayerSystem>();
    system._playerPoolController = &poolController;
    auto& flight = scene->CreateObject("Flight").AddComponent<PlayerAnimation>();
    system._playerAnimationData = {{PlayerType::Ufo, &flight}, {PlayerType::Hedgehog, &flight}};
    // The saucer holds two of the three places, so its chance is 2/3 for each draw.
    system.Initialize({}, {{PlayerType::Ufo, &saucer}, {PlayerType::Hedgehog, &hedgehog}, {PlayerType::Ufo, &saucer}},
                      {});

    constexpr int Draws = 600;
    int saucers = 0;
    Player* firstSaucer = nullptr;
    for (int i = 0; i < Draws; ++i) {
        auto& taken = system.GetPlayer();
        if (dynamic_cast<HedgehogPlayer*>(&taken) == nullptr) {
            ++saucers;
            if (!firstSaucer) firstSaucer = &taken;
            EXPECT_EQ(&taken, firstSaucer) << "one saucer however often it is listed";
        }
        // Each guide goes back before the next draw, so a single copy of each type is enough for
        // all 600.
        system.DisposePlayer();
    }
    // Two thirds expected; the bounds lie more than five deviations out.
    EXPECT_GT(saucers, 340);
    // The mean is 400 and the deviation the square root of 600 * 2/3 * 1/3, about 11.5, so 60
    // either way is just over five. Counting each type once would average 300, which falls below
    // the lower bound.
    EXPECT_LT(saucers, 460);
}

// Compares the plain guide, which goes straight to Walk, with the hedgehog, which plays Walk_Start
// before it and Walk_End after it.
TEST_F(GuidesTest, ASkeletalGuideWalksWhileItMovesAndTheHedgehogSettlesOnceItHasIdled) {
    auto& crab = MakeGuide("Crab", true);
    // With no blending the animation changes at once, so the short waits below read the new name.
    crab.MixDuration = 0;
    crab.Initialize({});
    EXPECT_EQ(crab.CurrentAnimationName, "Idle");
    crab.Move({1, 0}, {2, 0});
    RunFor(0.05f);
    EXPECT_EQ(Playing(crab), "Walk");
    crab.StopMove();
    RunFor(0.05f);
    EXPECT_EQ(Playing(crab), "Idle");

    auto& hedgehog = MakeGuide<HedgehogPlayer>("Hedgehog", true);
    hedgehog.MixDuration = 0;
    hedgehog.Initialize({});
    RunFor(0.05f);
    EXPECT_EQ(Playing(hedgehog), "Idle") << "the first idle plays no settling";
    hedgehog.Move({1, 0}, {2, 0});
    RunFor(0.1f);
    // At 0.1 seconds the 0.3 second start is still playing; 0.4 later, at 0.5, it has given way to
    // Walk.
    EXPECT_EQ(Playing(hedgehog), "Walk_Start");
    RunFor(0.4f);
    EXPECT_EQ(Playing(hedgehog), "Walk");
    hedgehog.StopMove();
    RunFor(0.1f);
    EXPECT_EQ(Playing(hedgehog), "Walk_End");
    // Brings the time since the stop to 0.6 seconds, past the 0.4 of Walk_End.
    RunFor(0.5f);
    EXPECT_EQ(Playing(hedgehog), "Idle");
    // Taken again for the next level, it settles before it idles.
    hedgehog.Initialize({});
    RunFor(0.1f);
    EXPECT_EQ(Playing(hedgehog), "Walk_End");
}

// Uses fixed ranges in place of random ones, a wait of 1 second and a move of 2, so each check
// falls at a known moment. A full round takes 3 seconds.
TEST_F(GuidesTest, SceneryMovesItsDecorationAlongAPathNowAndThenAndRestsWhileHidden) {
    auto& scenery = scene->CreateObject("Scenery");
    // The scenery stays inactive while its component is added and filled in, so the first wait
    // begins only at SetActive(true) below, with every field set.
    scenery.SetActive(false);
    auto& comet = scene->CreateObject("Comet");
    comet.SetParent(&scenery, false);
    comet.SetActive(false);
    auto& from = scene->CreateObject("From");
    from.GetTransform().SetPosition({-4, 1, 0});
    auto& to = scene->CreateObject("To");
    to.GetTransform().SetPosition({4, 1, 0});
    auto& path = scene->CreateObject("Path").AddComponent<paths::LinearPath>();
    path.Points = {&from, &to};
    auto& move = scenery.AddComponent<RandomMove>();
    move._targetMovable = &comet;
    move._paths = {&path};
    move._interval = {1, 1};
    move._moveDuration = {2, 2};
    move._ease = engine::Ease::Linear;
    scenery.SetActive(true);

    RunFor(0.9f);
    EXPECT_FALSE(comet.ActiveSelf()) << "it waits its interval";
    RunFor(1.1f);
    ASSERT_TRUE(comet.ActiveSelf());
    // Two seconds have passed: one of waiting and one of the two-second move, so at a linear pace
    // from -4 to 4 the comet is at 0. At 4 units a second the tolerance covers 0.075 seconds.
    EXPECT_NEAR(comet.GetTransform().Position().x, 0, 0.3f) << "halfway along the path";
    RunFor(1.2f);
    // The time is now 3.2 seconds, and the move ended at 3.
    EXPECT_FALSE(comet.ActiveSelf()) << "hidden at the end";
    RunFor(1.0f);
    // At 4.2 seconds the second wait, from 3 to 4, is over.
    EXPECT_TRUE(comet.ActiveSelf()) << "and sent again";

    // Hidden scenery stops its move and sends nothing more until shown again.
    scenery.SetActive(false);
    comet.SetActive(false);
    // Longer than a full round, so a timer left running would have shown the comet again.
    // ActiveSelf reads the comet's own flag, which its hidden parent doesn't affect.
    RunFor(5);
    EXPECT_FALSE(comet.ActiveSelf());
    scenery.SetActive(true);
    // The wait starts afresh when the scenery is shown, so 1.2 seconds is enough for a new move to
    // begin.
    RunFor(1.2f);
    EXPECT_TRUE(comet.ActiveSelf());
}

// The position in the list must live in stored preferences and not in the cycle object, since each
// level builds a new one.
TEST_F(GuidesTest, AGameShowsItsEnvironmentsInTurnAcrossRestartsAndRestartsFromAStaleOne) {
    const std::vector<EnvironmentType> list{EnvironmentType::Beach, EnvironmentType::Meadow, EnvironmentType::Space};
    std::vector<EnvironmentType> shown;
    for (int level = 0; level < 4; ++level) {
        // A new cycle each level: the app restarted in between.
        TracingEnvironmentCycle cycle("Game", list);
        // Read before Advance, which stores the next environment for the following level. Four
        // levels over three environments bring the last back to Beach.
        shown.push_back(cycle.Current());
        cycle.Advance();
    }
    EXPECT_EQ(shown, (std::vector{EnvironmentType::Beach, EnvironmentType::Meadow, EnvironmentType::Space,
                                  EnvironmentType::Beach}));
    EXPECT_EQ(TracingEnvironmentCycle("Other", list).Current(), EnvironmentType::Beach) << "kept per game";

    // The list no longer has the stored environment: the first is shown, then the second.
    foundation::PlayerPrefsEnum<EnvironmentType>(TracingEnvironmentCycle::KeyOf("Game"), EnvironmentType::None)
        .SetValue(EnvironmentType::Space);
    // Space isn't in this list, so the cycle falls back to the first entry, and Advance goes on
    // from there to the second. The order also differs from the first list, so the result follows
    // the list given and not the enumeration.
    TracingEnvironmentCycle shorter("Game", {EnvironmentType::Meadow, EnvironmentType::Beach});
    EXPECT_EQ(shorter.Current(), EnvironmentType::Meadow);
    shorter.Advance();
    EXPECT_EQ(shorter.Current(), EnvironmentType::Beach);
}

}  // namespace
}  // namespace games::tracing::testing
