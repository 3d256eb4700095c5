// The barn's half of a level on a scene with physics: the chickens' eggs fall into Tibo's bucket
// until seven of its colour end the part, the first egg of the game is of the bucket's colour and
// shows the hint at its haystack, mistakes are reported, the menu button hides every egg, and Tibo
// walks between his four places by swipes and touches.

#include "engine/skeleton/skeleton_data.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"
#include "games/farm_adventures/barn_part.hpp"
#include "games/farm_adventures/tests/farm_scene_types.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <optional>

namespace games::farm_adventures {
namespace {

// Builds a whole barn in code and plays it against a fake host that records sounds, ratings and
// mistakes. The parts hang under one object that stays inactive until they are wired, and then the
// barn part is initialized. StartLevel gives the part its colours and settings and starts its
// routine; the tests let time pass with Seconds and read the part and the host. This one-bone rig
// serves Tibo, the hen and the rooster alike, so it holds the animations of all three, and its
// crow raises three events.
constexpr const char* BarnRig = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": [{"name": "default", "attachments": {}}],
  "events": {"wings": {}, "step": {}, "cry": {}},
  "animations": {
    "animation": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.3, "value": 4}]}}},
    "idle": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}},
    "crow": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 3}]}},
             "events": [{"time": 0.1, "name": "wings"}, {"time": 0.2, "name": "step"}, {"time": 0.3, "name": "cry"}]},
    "tibo_walk_garbage_bag": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 2}]}}},
    "tibo_idle_garbage_bag": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}}
  }
})";

// Set both on the floor object and in the egg template's _floorLayer, which must agree.
constexpr int BarnFloorLayer = 8;

class BarnPartTest : public games::testing::DrawnSceneTest {
public:
    void SetUp() override {
        testing::RegisterFarmSceneTypes();
        DrawnSceneTest::SetUp();
        EnterGame();
        colors.ColorHolders.resize(2);
        colors.ColorHolders[0].ColorAudioEnum = ColorsAudioEnum::Red;
        colors.ColorHolders[1].ColorAudioEnum = ColorsAudioEnum::Blue;
        host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()),
                                                         "farm_adventures");
        host->input = std::make_shared<AutoTestGamePlayInput>([] { return ScreenSize; });
        auto rig = engine::ReadSkeletonData(BarnRig, "barn.json");

        auto& partObject = Create("Barn");
        // Kept inactive while children are added and fields filled, so that whatever the
        // components do on activation finds its references in place.
        partObject.SetActive(false);
        part = &partObject.AddComponent<BarnGamePart>();
        part->_audioController = &Create("Audio", &partObject).AddComponent<core::audio::AudioController>();
        part->_swipeDetector = &Create("Swipes", &partObject).AddComponent<cards::TouchSwipeDetector>();
        auto& bar = Create("Bar", &partObject);
        bar.AddComponent<engine::RectTransform>().SetAnchoredPosition({0, 40});
        part->_progressBar = &bar.AddComponent<engine::Slider>();
        // The hand moves its finger, as the scenes' hands do.
        part->_helperHand = &Create("Hand", &partObject).AddComponent<effects::HintHand>();
        part->_helperHand->finger = &Create("Finger", &part->_helperHand->Owner());

        // Tibo's four places under the chutes, 2 units apart; he starts at the last.
        auto& tiboObject = Create("Tibo", &partObject);
        tiboObject.GetTransform().SetPosition({3, -1, 0});
        tibo = &tiboObject.AddComponent<TiboController>();
        part->_tiboController = tibo;
        auto& tiboSkeleton = tiboObject.AddComponent<engine::SkeletonAnimation>();
        tiboSkeleton.SetData(rig);
        tibo->_skeletonAnimation = &tiboSkeleton;
        // Fast enough for the longest walk of the swipe test, 4 units from 1.3 to -2.7, to end
        // within the one second that test waits.
        tibo->_movementSpeed = 20;
        for (int i = 0; i < 4; ++i) {
            // The places lie at x -3, -1, 1 and 3 for i from 0 to 3, so Tibo's start at x 3 is
            // place 3.
            const float x = -3.0f + 2.0f * static_cast<float>(i);
            auto point = [&](const char* name, float at) -> engine::SceneObject& {
                auto& made = Create(name + std::to_string(i), &partObject);
                made.GetTransform().SetPosition({at, 0, 0});
                return made;
            };
            // Each place has its hatch point and a standing point 0.3 to either side. The braces
            // fill the fields by order, so swapping Left and Right would swap the sides he stops
            // at.
            tibo->_tiboPositionsToMove.push_back(
                {&point("Hatch", x), &point("Left", x - 0.3f), &point("Right", x + 0.3f)});
        }
        auto& bucketObject = Create("Bucket", &tiboObject);
        // As a child of Tibo the bucket walks with him. Its x offset is 0, so mirroring him to
        // face the other way does not shift it.
        bucketObject.GetTransform().SetLocalPosition({0, 0.5f, 0});
        bucketObject.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
        auto& bucket = bucketObject.AddComponent<Bucket>();
        bucket._bucketMainPart = &Create("Main", &bucketObject).AddComponent<engine::SpriteRenderer>();
        bucket._bucketGripPart = &Create("Grip", &bucketObject).AddComponent<engine::SpriteRenderer>();
        part->_bucket = &bucket;

        // One chicken right above the bucket, its chute running a unit to the right.
        ChickenInfo chicken;
        auto& hen = Create("Hen", &partObject);
        hen.GetTransform().SetPosition({3, 1.5f, 0});
        auto& henSkeleton = hen.AddComponent<engine::SkeletonAnimation>();
        henSkeleton.SetData(rig);
        chicken.ChickenSpine = &henSkeleton;
        chicken.EggSpawnTransform = &Create("Spawn", &hen);
        chicken.EndChuteTransform = &Create("ChuteEnd", &hen);
        // Spawn and chute end are children of the hen at x 3, so an egg starts at x 3 and its
        // chute ends at x 4.
        chicken.EndChuteTransform->GetTransform().SetLocalPosition({1, 0, 0});
        chicken.HayStackUnderChute = &Create("Hay", &partObject);
        chicken.HayStackUnderChute->GetTransform().SetPosition({3.5f, -1.2f, 0});
        // The local chicken is moved away here, so tests must reach its haystack through
        // _chickensInfo.
        part->_chickensInfo.push_back(std::move(chicken));

        auto& floor = Create("Floor", &partObject);
        floor.SetLayer(BarnFloorLayer);
        // Lies below Tibo and his bucket, so it is reached by the eggs that the bucket does not
        // catch.
        floor.GetTransform().SetPosition({0, -2.5f, 0});
        floor.AddComponent<engine::BoxCollider2D>().SetSize({10, 0.2f});
        floor.AddComponent<engine::Rigidbody2D>().SetType(engine::BodyType::Static);

        auto& eggs = Create("Eggs", &partObject);
        auto& egg = Create("EggTemplate", &partObject);
        // The template has an inactive flag of its own, so switching the barn on below does not
        // wake it.
        egg.SetActive(false);
        auto& component = egg.AddComponent<DynamicEgg>();
        component._rigidbody2D = &egg.AddComponent<engine::Rigidbody2D>();
        component._polygonCollider2D = &egg.AddComponent<engine::PolygonCollider2D>();
        // The field's type is more general than a polygon and has to be cast back to set the
        // points. The cast holds because the line above has just stored a PolygonCollider2D.
        static_cast<engine::PolygonCollider2D&>(*component._polygonCollider2D)
            .SetPoints({{-0.15f, -0.2f}, {0.15f, -0.2f}, {0.15f, 0.2f}, {-0.15f, 0.2f}});
        component._smashedEgg = &Create("Smashed", &egg);
        component._smallChicken = &Create("Chick", &egg);
        component._eggShellParticles = &Create("Shells", &egg).AddComponent<engine::ParticleSystem>();
        component._floorLayer = BarnFloorLayer;
        part->_eggTemplate = &egg;
        part->_eggsParent = &eggs;

        auto& cockObject = Create("Cock", &partObject);
        cock = &cockObject.AddComponent<CockFunItem>();
        auto& cockSkeleton = cockObject.AddComponent<engine::SkeletonAnimation>();
        cockSkeleton.SetData(rig);
        cock->_skeletonAnimation = &cockSkeleton;
        // The crow also raises "step", which gets no entry here, so the rooster's test covers an
        // event without a sound as well.
        cock->_soundsForSpineEvents.InsertOrAssign("wings", engine::EnumKey(FarmAdventuresAudioEnum::Wing_flap));
        cock->_soundsForSpineEvents.InsertOrAssign("cry", engine::EnumKey(FarmAdventuresAudioEnum::Chicken_4));
        part->_cockFunItems.push_back(cock);

        // The wiring is complete, so the barn may wake; one frame then passes before Initialize is
        // called.
        partObject.SetActive(true);
        Step();
        part->Initialize(engine::Handle<GamePartHost>(host.Raw()));
    }

    void StartLevel() {
        std::vector<const FarmColorHolder*> level{&colors.ColorHolders[0], &colors.ColorHolders[1]};
        // Two colours, with the bucket's being holder 0, an OverallTimeToMove of 1, and pauses
        // between eggs of 0.3 to 0.5 seconds, short enough for seven catches within the test's
        // time.
        part->StartLevel(level, &colors.ColorHolders[0], FarmDifficultyData{2, 0, 1, 0.3f, 0.5f});
        // Kept in the fixture so that the routine lives on between frames and a test can ask
        // whether it is done.
        routine = part->GameRoutineAsync();
    }
    void TearDown() override {
        // The routine works on the scene's objects, so it is destroyed before the base class takes
        // them down.
        routine.reset();
        DrawnSceneTest::TearDown();
    }
    int Count(RateType type) const { return static_cast<int>(std::ranges::count(host->ratePoints, type)); }

    FarmColorsConfig colors;
    engine::Ref<games::testing::FakePartHost> host;
    BarnGamePart* part = nullptr;
    TiboController* tibo = nullptr;
    CockFunItem* cock = nullptr;
    std::optional<engine::Task<>> routine;
};

TEST_F(BarnPartTest, SevenEggsOfTheBucketsColourEndThePartAndTheWrongOnesAreMistakes) {
    StartLevel();
    Seconds(1.5f);
    ASSERT_EQ(part->Eggs().GetAllEggs().size(), 1u);
    EXPECT_EQ(part->Eggs().GetAllEggs().front()->Color(), part->RightColor()) << "the game's first egg";
    EXPECT_EQ(part->HintTarget(), part->_chickensInfo.front().HayStackUnderChute.TryGet());
    const auto& finger = part->_helperHand->Finger().GetTransform();
    EXPECT_TRUE(part->_helperHand->Owner().ActiveSelf());
    // It is the finger's tip object that must meet the haystack, not the origin of the hand that
    // carries it.
    EXPECT_NEAR(glm::distance(finger.Position(), part->HintTarget()->GetTransform().Position()), 0, 1e-3f);
    // The finger is a child of the hand, so its visible size is the product of both scales; either
    // one near zero would hide it.
    EXPECT_GT(part->_helperHand->GetTransform().LocalScale().x * finger.LocalScale().x, 0.5f) << "the hand is seen";
    // Stops at the first whole second after the routine ends. The limit of 40 turns a part that
    // never ends into a failure instead of a hang.
    for (int second = 0; second < 40 && !routine->IsDone(); ++second) Seconds(1);
    ASSERT_TRUE(routine->IsDone());
    // An egg still falling as the part ends counts too.
    EXPECT_GE(part->EggsCollected(), BarnGamePart::CollectEggsToCompleteGame);
    // Compared with the real count and not with seven: if an eighth egg drops in late, there must
    // be eight ratings.
    EXPECT_EQ(Count(RateType::DoCorrect), part->EggsCollected());
    EXPECT_FALSE(part->IsLaying());
    const auto& played = host->audio->played;
    EXPECT_EQ(played.back(), "Voice.You_are_doing_greate_job_lets_move_on_v2");
    EXPECT_GT(Count(RateType::DoMistake), 0) << "the eggs of the other colour fell into the bucket too";
    EXPECT_EQ(host->errorVibrations, Count(RateType::DoMistake));
    EXPECT_EQ(host->mistakes, Count(RateType::DoMistake)) << "each counted for the difficulty as well as rated";

    part->Owner().SetActive(false);
    part->ResetValues();
    EXPECT_EQ(part->EggsCollected(), 0);
    EXPECT_EQ(part->_progressBar->Value(), 0);
    // The list still holds the eggs after a reset, so what is checked is that each is inactive,
    // not that the list is empty.
    for (auto* egg : part->Eggs().GetAllEggs()) EXPECT_FALSE(egg->Owner().ActiveSelf());
}

TEST_F(BarnPartTest, TheMenuButtonStopsTheLayingAndHidesEveryEgg) {
    StartLevel();
    Seconds(3);
    part->HideEggsOnExit();
    const size_t laid = part->Eggs().GetAllEggs().size();
    ASSERT_GT(laid, 0u);
    // Eggs are hidden by a scale of zero, so the list keeps its size and can be compared again
    // below.
    for (auto* egg : part->Eggs().GetAllEggs()) EXPECT_EQ(egg->GetTransform().LocalScale(), glm::vec3(0));
    // Far longer than the longest pause of 0.5 seconds, so laying that had gone on would have had
    // its turn.
    Seconds(3);
    EXPECT_EQ(part->Eggs().GetAllEggs().size(), laid);
    EXPECT_FALSE(part->IsLaying());
}

TEST_F(BarnPartTest, TiboStepsOnePlaceASwipeWithinHisPlacesAndWalksToThePlaceNearestATouch) {
    struct Case {
        const char* what;
        // Empty means that the case is a touch, and then the touch point below is used.
        std::optional<cards::Direction> swipe;
        glm::vec2 touch;
        int place;
        // He stops on the side he comes from: walking right to place 3 he stands at 3 - 0.3 = 2.7,
        // walking left to place 2 at 1 + 0.3 = 1.3. Facing is the sign of his x scale, 1 for right
        // and -1 for left.
        float standX, facing;
    } cases[] = {
        {"right at the last place, from just left of it", cards::Direction::Right, {}, 3, 2.7f, 1},
        {"left", cards::Direction::Left, {}, 2, 1.3f, -1},
        {"a touch nearest the first place", std::nullopt, {-2.2f, 0.4f}, 0, -2.7f, -1},
        {"left at the first place", cards::Direction::Left, {}, 0, -2.7f, -1},
        {"a touch between two places takes the nearer", std::nullopt, {-0.1f, -3}, 1, -1.3f, 1},
    };
    tibo->GetTransform().SetPosition({2.9f, -1, 0});  // just left of his place, so that the first swipe walks
    // The cases build on each other, each starting where the last one left him. The touch at x
    // -2.2 is 0.8 from place 0 and 1.2 from place 1; the one at -0.1 is 0.9 from place 1 and 1.1
    // from place 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.swipe)
            tibo->SetNewPosition(*c.swipe);
        else
            tibo->SetNewPosition(c.touch);
        Seconds(1);
        EXPECT_EQ(tibo->CurrentPlace(), c.place);
        EXPECT_NEAR(tibo->GetTransform().Position().x, c.standX, 1e-3f);
        EXPECT_EQ(tibo->GetTransform().Position().y, -1) << "his height never changes";
        EXPECT_EQ(tibo->GetTransform().LocalScale().x, c.facing);
    }
    tibo->ResetValues();
    EXPECT_EQ(tibo->CurrentPlace(), 3);
    // He returns to x 3, where SetUp put him, not to the 2.9 this test moved him to nor to a
    // standing point beside the hatch.
    EXPECT_EQ(glm::vec2(tibo->GetTransform().Position()), glm::vec2(3, -1));
}

TEST_F(BarnPartTest, TheRoosterSoundsTheEffectOfEachEventItsTableNames) {
    cock->_skeletonAnimation->State().SetAnimation(0, "crow", false);
    // Longer than the crow's 0.5 seconds, so its events at 0.1, 0.2 and 0.3 have all been raised.
    Seconds(0.6f);
    // The whole list is compared, so both the order and the silence of "step" are checked. No
    // level is started here that could add other sounds.
    EXPECT_EQ(host->audio->played, (std::vector<std::string>{"Effects.Wing_flap", "Effects.Chicken_4"}));
}

}  // namespace
}  // namespace games::farm_adventures
