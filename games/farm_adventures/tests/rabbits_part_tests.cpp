// The rabbits' half of a level on a scene with physics and the game's input: deliveries to the
// rabbit of the egg's colour, a wrong rabbit, an egg let go beside them going back a second later
// (or at once when another is picked up), and the end of the part after three deliveries.

#include "engine/skeleton/skeleton_data.hpp"
#include "engine/text/font_library.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"
#include "games/farm_adventures/rabbits_part.hpp"
#include "games/farm_adventures/tests/farm_scene_types.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>
#include <set>

namespace games::farm_adventures {
namespace {

// Given both to the part and to each egg object; the two must agree for the part to look for eggs
// on the right layer.
constexpr int EggsLayer = 9;

// The smallest rig with the animations the rabbits are given here: one bone, no slots and so
// nothing to draw. Moves and reactions last half a second and idles one second, which keeps the
// waits in the tests short.
constexpr const char* RabbitRig = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": [{"name": "default", "attachments": {}}],
  "animations": {
    "rabbit_move": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 2}]}}},
    "rabbit_reaction_1": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 5}]}}},
    "rabbit_reaction_2": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": -5}]}}},
    "idle_1": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}},
    "idle_2": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}},
    "idle_3": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}}
  }
})";

// Builds the whole part in code, filling by hand the fields a scene would give it, and starts the
// level before each test. The tests then drag eggs through the input and let scene time pass.
class RabbitsPartTest : public games::testing::DrawnSceneTest {
public:
    void SetUp() override {
        testing::RegisterFarmSceneTypes();
        DrawnSceneTest::SetUp();
        EnterGame();
        for (int i = 0; i < 3; ++i) {
            FarmColorHolder color;
            color.EggsColorLocalizationKey = "color_" + std::to_string(i);
            // The enum values run from 1 to 3 for the indices 0 to 2, so no colour gets the value
            // 0.
            color.ColorAudioEnum = static_cast<ColorsAudioEnum>(i + 1);
            colors.ColorHolders.push_back(color);
        }
        draw.emplace(colors);
        auto input = std::make_shared<AutoTestGamePlayInput>([] { return ScreenSize; });
        host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()),
                                                         "farm_adventures");
        host->input = input;

        auto& partObject = Create("Rabbits");
        // The object stays inactive while its children and fields are put together, and is
        // activated below once they are all in place.
        partObject.SetActive(false);
        part = &partObject.AddComponent<RabbitsGamePart>();
        part->_eggsLayer = EggsLayer;
        auto& label = Create("Label", &partObject);
        part->_colorTextHolder = &label.AddComponent<engine::RectTransform>();
        part->_colorText = &label.AddComponent<engine::UiText>();
        auto fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        part->_colorText->SetFontLibrary(fonts);
        auto& hand = Create("Hand", &partObject);
        part->_helperHand = &hand.AddComponent<effects::HintHand>();
        for (int i = 0; i < 3; ++i) {
            // The columns stand at x = -2, 0 and 2. Rabbits, places and eggs share them, but
            // colours need not follow the columns, so the tests look a rabbit up by colour.
            const float x = -2.0f + 2.0f * static_cast<float>(i);
            auto& rabbitObject = Create("Rabbit" + std::to_string(i), &partObject);
            // The rabbits begin at y = 4, above their places at y = 0.8, so standing at a place
            // later shows that the drive-in took place.
            rabbitObject.GetTransform().SetPosition({x, 4, 0});
            auto& rabbit = rabbitObject.AddComponent<RabbitController>();
            auto& skeleton = rabbitObject.AddComponent<engine::SkeletonAnimation>();
            skeleton.SetData(engine::ReadSkeletonData(RabbitRig, "rabbit.json"));
            rabbit._skeletonAnimation = &skeleton;
            rabbit._centerPosition = &Create("Center", &rabbitObject);
            rabbit._wheel = &Create("Wheel", &rabbitObject).AddComponent<engine::SpriteRenderer>();
            auto& body = rabbitObject.AddComponent<engine::BoxCollider2D>();
            // Boxes 1.2 wide in columns 2 apart leave a gap of 0.8, and an egg of radius 0.3 is
            // 0.6 across at scale 1, so it can pass between two rabbits without touching either.
            body.SetSize({1.2f, 1});
            body.SetIsTrigger(true);
            part->_rabbitControllers.push_back(&rabbit);
            auto& place = Create("Place" + std::to_string(i), &partObject);
            place.GetTransform().SetPosition({x, 0.8f, 0});
            part->_rabbitPositions.push_back(&place);

            auto& eggObject = Create("Egg" + std::to_string(i), &partObject);
            // Eggs begin inactive and at zero scale, the state from which the level's start pops
            // them up.
            eggObject.SetActive(false);
            eggObject.SetLayer(EggsLayer);
            eggObject.GetTransform().SetPosition({x, -1.2f, 0});
            eggObject.GetTransform().SetLocalScale(glm::vec3(0));
            auto& egg = eggObject.AddComponent<RabbitEgg>();
            egg._sprite = &eggObject.AddComponent<engine::SpriteRenderer>();
            auto& collider = eggObject.AddComponent<engine::CircleCollider2D>();
            collider.SetRadius(0.3f);
            collider.SetIsTrigger(true);
            egg._collider2D = &collider;
            // A trigger meets a static shape only on a dynamic body: one that floats.
            eggObject.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
            egg._spawnParticles = &Create("Sparkles", &eggObject);
            part->_eggs.push_back(&egg);
        }
        partObject.SetActive(true);
        Step();
        part->Initialize(engine::Handle<GamePartHost>(host.Raw()));
        // One colour is drawn before the level begins, so the part has to fill the level's colours
        // up to three by itself.
        draw->GetColorHolders(1);
        // The task is kept in the fixture so that a test can ask whether the level has ended.
        level = part->StartLevelAsync(*draw);
        Seconds(4.5f);  // three pop-ups and the drive-in
    }
    void TearDown() override {
        // The level's task goes before the scene, since it works on objects that the base teardown
        // takes away.
        level.reset();
        DrawnSceneTest::TearDown();
    }

    RabbitEgg& Egg(int i) const { return *part->_eggs[i]; }
    // Returns the first rabbit whose match with the egg's colour equals the flag: with false, the
    // first one of another colour. It throws when there is none, so a test cannot go on with a
    // wrong rabbit.
    RabbitController& RabbitOf(const RabbitEgg& egg, bool right = true) const {
        for (auto& rabbit : part->_rabbitControllers)
            if ((rabbit->CurrentColor() == egg.Color()) == right) return *rabbit;
        throw std::logic_error("no rabbit");
    }
    // A drag with the game's input from the egg to the point, let go there.
    void DragTo(const RabbitEgg& egg, glm::vec2 to) {
        // The start is read from the egg on each call, so an egg still on its way back would be
        // grabbed at the point it has reached.
        const glm::vec2 from(egg.GetTransform().Position());
        host->input->GetMouseButtonDown(Pixel(from));
        Step();
        // A short move of 0.2 comes before the jump to the target, so the input sees the press
        // turn into a drag.
        host->input->GetMouseButton(Pixel(from + glm::vec2(0.2f, 0)));
        Step();
        host->input->GetMouseButton(Pixel(to));
        // The egg is held at the target for three steps, giving physics time to report the contact
        // before the release is judged.
        Step(3);
        host->input->GetMouseButtonUp(Pixel(to));
        Step();
    }
    static glm::vec2 At(const engine::Component& c) { return glm::vec2(c.GetTransform().Position()); }
    static glm::vec2 At(const engine::SceneObject& o) { return glm::vec2(o.GetTransform().Position()); }

    FarmColorsConfig colors;
    std::optional<FarmColorDraw> draw;
    engine::Ref<games::testing::FakePartHost> host;
    RabbitsGamePart* part = nullptr;
    std::optional<engine::Task<>> level;
};

TEST_F(RabbitsPartTest, EggsAndRabbitsCarryTheLevelsColoursFilledUpToThree) {
    std::set<const FarmColorHolder*> eggs, rabbits;
    for (int i = 0; i < 3; ++i) {
        // Holders are compared by address. Three different addresses among the eggs, and the same
        // set among the rabbits, mean that each egg has exactly one rabbit of its colour.
        eggs.insert(Egg(i).Color());
        rabbits.insert(part->_rabbitControllers[i]->CurrentColor());
        EXPECT_NEAR(glm::distance(At(*part->_rabbitControllers[i]), At(*part->_rabbitPositions[i])), 0, 1e-3f);
    }
    EXPECT_EQ(eggs.size(), 3u);
    EXPECT_EQ(eggs, rabbits);
    // The hint carries an egg to its rabbit as the rabbits arrive, where the child sees it.
    EXPECT_TRUE(part->_helperHand->Owner().ActiveSelf());
    EXPECT_GT(part->_helperHand->GetTransform().LocalScale().x, 0.5f);
}

TEST_F(RabbitsPartTest, AnEggLetGoBesideTheRabbitsGoesBackASecondLaterOrAtOnceWhenAnotherIsPicked) {
    // Read after the level's start has finished, so this is the place the egg should return to.
    const glm::vec2 start = At(Egg(0));
    DragTo(Egg(0), {0, -0.2f});
    EXPECT_NEAR(glm::distance(At(Egg(0)), {0, -0.2f}), 0, 0.05f) << "the egg stays where it was let go";
    Seconds(0.8f);
    // At 0.8 seconds the egg must still be away. After another 0.7 the total is 1.5, which leaves
    // time for the one-second wait and the way back.
    EXPECT_GT(glm::distance(At(Egg(0)), start), 0.5f);
    Seconds(0.7f);
    EXPECT_NEAR(glm::distance(At(Egg(0)), start), 0, 1e-3f);

    DragTo(Egg(0), {0, -0.2f});
    // The second drag starts while the first egg is still waiting. Only 0.4 seconds follow, so
    // finding the first egg home shows that the pick-up cut its wait short.
    DragTo(Egg(1), {1, -0.3f});
    Seconds(0.4f);
    EXPECT_NEAR(glm::distance(At(Egg(0)), start), 0, 1e-3f) << "the first egg went back as the second was picked";
    // The second egg's own wait is still running, so it lies where it was dropped.
    EXPECT_NEAR(glm::distance(At(Egg(1)), {1, -0.3f}), 0, 0.05f);
    EXPECT_EQ(part->EggsPlaced(), 0);
}

TEST_F(RabbitsPartTest, AWrongRabbitShakesItsHeadAndTheRightOneTakesTheEggUntilThreeEndThePart) {
    DragTo(Egg(0), At(RabbitOf(Egg(0), false)));
    EXPECT_EQ(part->EggsPlaced(), 0);
    EXPECT_EQ(host->errorVibrations, 1);
    EXPECT_EQ(host->audio->played.back(), "Effects.Mistake_3");
    // Lets the refused egg get home before the loop drags it again from there.
    Seconds(1.5f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Egg(i).Owner().ActiveSelf());
        DragTo(Egg(i), At(RabbitOf(Egg(i))));
        // The delivery counts as soon as the egg is let go, while its object is hidden only later,
        // within the 1.5 seconds that follow.
        EXPECT_EQ(part->EggsPlaced(), i + 1);
        Seconds(1.5f);
        EXPECT_FALSE(Egg(i).Owner().ActiveSelf()) << "delivered into the wheelbarrow";
    }
    EXPECT_EQ(host->vibrations, 3);
    // The third delivery does not end the level at once: the closing voice and the win sound come
    // first, and the next five seconds leave room for them.
    EXPECT_FALSE(level->IsDone());
    Seconds(5);
    EXPECT_TRUE(level->IsDone());
    const auto& played = host->audio->played;
    EXPECT_NE(std::ranges::find(played, "Voice.Thanks_for_helping_you_are_doing_greate"), played.end());
    EXPECT_EQ(played.back(), "Effects.Win_3");
}

// An egg carried over a neighbour onto its own rabbit, touching both on the way, is still on its
// own rabbit when the neighbour is left behind: the drop there is a delivery.
TEST_F(RabbitsPartTest, AnEggCarriedOverANeighbourOntoItsRabbitIsDelivered) {
    auto& right = RabbitOf(Egg(0));
    auto& other = RabbitOf(Egg(0), false);
    const glm::vec2 home = At(right);
    // With the neighbour 1.0 to the right, the two boxes overlap: the own rabbit covers -0.6 to
    // 0.6 around home and the neighbour 0.4 to 1.6.
    other.GetTransform().SetPosition({home + glm::vec2(1.0f, 0), 0});
    const glm::vec2 from = At(Egg(0));
    host->input->GetMouseButtonDown(Pixel(from));
    Step();
    // At offset 1.0 the egg covers 0.7 to 1.3 and touches the neighbour alone; at 0.5 it covers
    // 0.2 to 0.8 and touches both; at 0 it covers -0.3 to 0.3 and only its own rabbit is left.
    for (glm::vec2 at : {from + glm::vec2(0.2f, 0), home + glm::vec2(1.0f, 0), home + glm::vec2(0.5f, 0), home}) {
        host->input->GetMouseButton(Pixel(at));
        Step(2);
    }
    // Leaving the neighbour must not clear the contact with the rabbit still underneath.
    EXPECT_TRUE(Egg(0).InCollision());
    host->input->GetMouseButtonUp(Pixel(home));
    Step();
    EXPECT_EQ(part->EggsPlaced(), 1);
}

TEST_F(RabbitsPartTest, LeavingTheGameLeavesALetGoEggWhereItLies) {
    DragTo(Egg(0), {0, -0.2f});
    // The game is left while the egg's one-second wait is running. Two seconds would be enough for
    // the return, so an egg that has not moved shows that the wait ended with the game.
    LeaveGame();
    Seconds(2);
    EXPECT_NEAR(glm::distance(At(Egg(0)), {0, -0.2f}), 0, 0.05f);
}

}  // namespace
}  // namespace games::farm_adventures
