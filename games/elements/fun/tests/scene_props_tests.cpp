/*
 * Drives each interactive prop by taps and by the clock, and checks its animation, collider,
 * sounds and events. The fixture builds props from generated one-bone rigs whose clips last 0.5 s,
 * so most waits are chosen to fall just before or just after a clip's end. Props that take part in
 * one story are linked by the test through their events, as with the cactus and the tentacle.
 * Sounds go to a fake controller whose list of played keys shows how often a prop really reacted.
 */
#include "engine/data/enum_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene_render/shape_renderer.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "games/elements/fun/scene_props.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace games::fun {
namespace {

// The keys a game would author on its props.
PELLO_ENUM(ScenePropSound, int32_t, None = 0, Egg_cracks = 1, Contact_1 = 2, Volcano_1 = 3, Volcano_2 = 4, Plop = 5)

// A one-bone rig with the named animations, each `seconds` long; "animation" and the fisherman's
// clips fire "sound" (and "throw") halfway.
std::string RigWith(const std::vector<std::string>& names, float seconds = 0.5f) {
    // The last rotate key lies at `seconds`, which gives the clip its length, and the event lies
    // at half of it: 0.25 s for the default of 0.5. The doubled braces are fmt's escapes for
    // single ones in the JSON.
    std::string animations;
    for (const auto& name : names) {
        if (!animations.empty()) animations += ",";
        animations += fmt::format(
            R"("{}": {{"bones": {{"root": {{"rotate": [{{"time": 0, "value": 0}}, {{"time": {}, "value": 4}}]}}}},
               "events": [{{"time": {}, "name": "sound"}}]}})",
            name, seconds, seconds / 2);
    }
    return fmt::format(R"({{"bones": [{{"name": "root"}}], "slots": [], "skins": [{{"name": "default"}}],
        "events": {{"sound": {{}}}}, "animations": {{{}}}}})",
                       animations);
}

// Tests create their props through this fixture, which gives them the same fake audio controller,
// so one list records the sounds in the order they were played.
class ScenePropsTest : public testing::FunSceneTest {
protected:
    // A prop of `T` with a 1 x 1 box collider at `at` and, given names, a skeleton with them.
    template <class T>
    T& Prop(const std::string& name, glm::vec2 at, const std::vector<std::string>& animations = {}) {
        // The base class must be named here: this template hides the base's Prop, and its T could
        // not be deduced from a plain call.
        auto& object = FunSceneTest::Prop(name, at);
        auto& item = object.AddComponent<T>();
        item.SetCollider(*object.GetComponent<engine::BoxCollider2D>());
        item.SetAudioController(&audio);
        // Without names the item gets no skeleton at all, which is how the coconut tree and the
        // radio run.
        if (!animations.empty()) {
            auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
            skeleton.SetData(engine::ReadSkeletonData(RigWith(animations), name + ".json"));
            item.SetSkeleton(skeleton);
        }
        return item;
    }
    // Points serve as places to move to and also as things that move, such as the wheel and the
    // coconuts.
    engine::SceneObject& Point(const std::string& name, glm::vec2 at) {
        auto& point = Create(name);
        point.GetTransform().SetLocalPosition({at, 0});
        return point;
    }
    testing::FakeAudioController audio;
};

TEST_F(ScenePropsTest, TheEggCracksStageByStageAndBreaksForGoodAtTheFourthTap) {
    auto& egg = Prop<DinoEggFunItem>("Egg", {0, 0},
                                     {"egg_transform_1", "egg_transform_2", "egg_transform_3", "egg_transform_4"});
    egg._crackSound = ScenePropSound::Egg_cracks;
    int broken = 0;
    egg.EggBroken.Add([&] { ++broken; });
    for (int stage = 1; stage <= 3; ++stage) {
        Tap({0, 0});
        // The tap that raises the count to N also starts clip N, so the two always agree in this
        // loop.
        EXPECT_EQ(egg.CurrentAnimation(), fmt::format("egg_transform_{}", stage));
        Tap({0, 0});  // the stage plays: no tap is taken
        EXPECT_EQ(egg.Clicks(), stage);
        // 0.6 s lets the 0.5 s clip end, after which the egg takes taps again.
        Seconds(0.6f);
        EXPECT_TRUE(egg.Collider().Enabled());
    }
    Tap({0, 0});
    // The event comes with the fourth tap itself, before its clip has played.
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(egg.CurrentAnimation(), "egg_transform_4");
    Seconds(1);
    EXPECT_FALSE(egg.Collider().Enabled());
    // Seven taps were made, but the three during a running stage were ignored and left no sound.
    EXPECT_EQ(audio.played, std::vector<std::string>(4, "Effects.Egg_cracks"));
}

// The first tap only starts the count; ten more within 0.2 s of each other drop the coconuts.
TEST_F(ScenePropsTest, FastTapsDropTheCoconutsAndResetHangsThemBack) {
    // The tree is driven with Act directly, so tap positions and the collider play no part in the
    // counting.
    auto& tree = Prop<Coconuts>("Tree", {0, 0});
    std::vector<engine::Rigidbody2D*> bodies;
    for (int i = 0; i < 3; ++i) {
        auto& coconut = Point("Coconut", {-0.5f + 0.5f * float(i), 1});
        coconut.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
        auto& body = coconut.AddComponent<engine::Rigidbody2D>();
        // A disabled body keeps the coconut hanging; the fall is seen by the body being enabled
        // and its height dropping.
        body.SetEnabled(false);
        bodies.push_back(&body);
        tree._coconuts.emplace_back(&body);
    }
    tree.Activate();
    // Ten taps are one too few: one starts the count and nine add to it. Six frames between them
    // are 0.1 s, well within the period.
    for (int i = 0; i < 10; ++i) {
        tree.Act();
        Step(6);
    }
    EXPECT_FALSE(tree.IsFalling());
    // With the six frames after the last tap this makes 26 frames, about 0.43 s, against the 0.2 s
    // allowed.
    Step(20);  // too slow: the count starts again
    for (int i = 0; i < 11; ++i) {
        tree.Act();
        Step(6);
    }
    EXPECT_TRUE(tree.IsFalling());
    Seconds(2);
    // The falling state ends by itself within the 2 s, but the collider stays off, so the bare
    // tree takes no further taps until it is set up again.
    EXPECT_FALSE(tree.IsFalling());
    EXPECT_FALSE(tree.Collider().Enabled());
    for (auto* body : bodies) {
        EXPECT_TRUE(body->Enabled());
        EXPECT_LT(body->GetTransform().Position().y, 0);
    }
    // Reset followed by Activate has to disable the bodies, put them back at y = 1 and open the
    // collider. If a body stayed enabled, its coconut would drop again.
    tree.Reset();
    tree.Activate();
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_FALSE(bodies[i]->Enabled());
        EXPECT_NEAR(bodies[i]->GetTransform().Position().y, 1, 1e-4f);
    }
    EXPECT_TRUE(tree.Collider().Enabled());
}

// The stepped clock's frames are float steps: twelve of them make 0.2 s give or take a rounding.
TEST_F(ScenePropsTest, CoconutTapsExactlyAPeriodApartCountAndOneFrameMoreDoesNot) {
    // The limit is inclusive. Without some tolerance, float rounding of the twelve frame times
    // could push a gap of exactly 0.2 s over it.
    for (auto [frames, falls] : {std::pair{12, true}, std::pair{13, false}}) {
        SCOPED_TRACE(frames);
        auto& tree = Prop<Coconuts>("Tree", {0, 0});
        auto& coconut = Point("Coconut", {0, 1});
        coconut.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
        auto& body = coconut.AddComponent<engine::Rigidbody2D>();
        body.SetEnabled(false);
        tree._coconuts.emplace_back(&body);
        tree.Activate();
        for (int i = 0; i < Coconuts::ClicksToActivate + 1; ++i) {
            // Steps come between taps and not before the first, so each gap is exactly `frames`
            // long.
            if (i > 0) Step(frames);
            tree.Act();
        }
        EXPECT_EQ(tree.IsFalling(), falls);
        tree.Reset();
        // Both rounds reuse the same place and names, so the first tree and its coconut are
        // destroyed and given a frame before the next are made.
        tree.Owner().Destroy();
        coconut.Destroy();
        Step();
    }
}

TEST_F(ScenePropsTest, ThePoopCharacterWaitsOutItsIdlesAndFallsBackToTheFirst) {
    auto& poop =
        Prop<PoopFunItem>("Poop", {0, 0}, {"brownie_idle_1", "brownie_idle_2", "brownie_idle_3", "brownie_fell"});
    poop._squishSound = ScenePropSound::Contact_1;
    Step();
    EXPECT_EQ(poop.CurrentAnimation(), "brownie_idle_1");
    // From the first idle the tap acts at once. In the later idles it has to wait out the rest of
    // the idle's 1.5 s.
    poop.Act();
    EXPECT_EQ(poop.CurrentAnimation(), "brownie_idle_2");
    Seconds(1.4f);
    poop.Act();  // 1.4 s into the second idle: the third follows 0.1 s later
    Seconds(0.05f);
    // This is 1.45 s into the second idle and the next check is at 1.55 s, which puts the change
    // at 1.5 s between them.
    EXPECT_EQ(poop.CurrentAnimation(), "brownie_idle_2");
    Seconds(0.1f);
    EXPECT_EQ(poop.CurrentAnimation(), "brownie_idle_3");
    // The previous tap is 1.75 s back by the end of this wait, which keeps clear of the 2.5 s
    // without taps that would send the character back to the first idle.
    Seconds(1.6f);
    poop.Act();  // past 1.5 s: a full 1.5 s wait, not none
    Seconds(1.4f);
    EXPECT_EQ(poop.CurrentAnimation(), "brownie_idle_3");
    Seconds(0.2f);
    EXPECT_EQ(poop.CurrentAnimation(), "brownie_fell");
    // The fall clip lasts 0.5 s. Its end brings back the first idle and sets the count to 0, ready
    // for a new run.
    Seconds(0.6f);
    EXPECT_EQ(poop.CurrentAnimation(), "brownie_idle_1");
    EXPECT_EQ(poop.Clicks(), 0);
    EXPECT_FALSE(audio.played.empty());  // its "sound" events
    EXPECT_EQ(audio.played.front(), "Effects.Contact_1");

    poop.Act();
    EXPECT_EQ(poop.CurrentAnimation(), "brownie_idle_2");
    Seconds(2.6f);  // no tap for 2.5 s
    EXPECT_EQ(poop.CurrentAnimation(), "brownie_idle_1");
    EXPECT_EQ(poop.Clicks(), 0);
}

// The dinosaur world's chain: the cactus rolls the wheel into the lake, the tentacle throws it back.
TEST_F(ScenePropsTest, TheWheelGoesRoundTheLakeOnceForEachRoll) {
    // The wheel is the one object both props move, so each must let go of it before the other
    // takes over. The events mark those moments.
    auto& wheel = Point("Wheel", {-1, 0});
    auto& cactus = Prop<CactusFunItem>("Cactus", {-2, 0},
                                       {"cactus_interaction", "cactus_idle_1", "cactus_idle_2", "cactus_surprised"});
    cactus._wheel = &wheel;
    cactus._pointNearLake = &Point("Shore", {1, 0});
    cactus._sinkPoint = &Point("Sink", {2, -1});
    cactus._splashSound = ScenePropSound::Plop;
    auto& tentacle = Prop<TentacleFunItem>("Tentacle", {3, 0}, {"animation"});
    tentacle._wheel = &wheel;
    tentacle._boneToStickWheel = &Point("Bone", {3, 1});
    tentacle._wheelJumpEndPosition = &Point("Jump", {0, 0});
    tentacle._wheelIntermidiatePosition = &Point("Hop", {-0.5f, 0});
    tentacle._wheelEndPosition = &Point("Home", {-1, 0});
    std::vector<std::string> events;
    cactus.WheelStartedMovement.Add([&] { events.push_back("started"); });
    // The handlers close the circle: drowning starts the tentacle, its throw surprises the cactus,
    // and the wheel's return makes the cactus ready again. If one link were missing, the second
    // round's tap would find the collider still off.
    cactus.WheelDrown.Add([&] {
        events.push_back("drown");
        tentacle.PlayWheelAnimation();
    });
    tentacle.WheelThrow.Add([&] {
        events.push_back("throw");
        cactus.PlaySurprisedAnimation();
    });
    tentacle.WheelReturnedToStartPlace.Add([&] {
        events.push_back("back");
        cactus.SetReadyForAnimation();
    });
    // A second round shows that the chain leaves nothing behind. An event raised twice, or a wheel
    // not quite home, would show in the list or in the positions.
    for (int round = 0; round < 2; ++round) {
        Tap({-2, 0});
        EXPECT_FALSE(cactus.Collider().Enabled());
        Seconds(3);
        EXPECT_NEAR(wheel.GetTransform().Position().x, 2, 0.01f);  // sunk
        Seconds(1.3f);
        EXPECT_NEAR(wheel.GetTransform().Position().x, 3, 0.01f);  // on the tentacle's bone
        // A round takes 3 + 1.3 + 2.6 = 6.9 s in all, and the wheel ends where it began, at x =
        // -1.
        Seconds(2.6f);
        EXPECT_TRUE(cactus.Collider().Enabled());
        EXPECT_NEAR(wheel.GetTransform().Position().x, -1, 0.01f);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"started", "drown", "throw", "back", "started", "drown", "throw", "back"}));
    EXPECT_EQ(std::count(audio.played.begin(), audio.played.end(), "Effects.Plop"), 2);
}

TEST_F(ScenePropsTest, TheRadioStopsItsTuneAtASecondTapAndPlaysAgainAtAThird) {
    auto& radio = Prop<RadioFunItem>("Radio", {0, 0});
    auto& notes = Create("Notes").AddComponent<engine::ParticleSystem>();
    radio._particleSystem = &notes;
    radio._audioKeys = {ScenePropSound::Plop};
    // Held sounds last until they are finished or stopped, which lets the test catch the radio in
    // the middle of its tune.
    audio.holdSounds = true;
    radio.Act();
    EXPECT_TRUE(radio.IsPlaying());
    EXPECT_TRUE(notes.IsPlaying());
    radio.Act();
    EXPECT_FALSE(radio.IsPlaying());
    EXPECT_FALSE(notes.IsPlaying());
    // The tap has to stop the sound itself, not just the notes and the radio's own state.
    EXPECT_TRUE(audio.held.back()->stopped);
    radio.Act();
    EXPECT_TRUE(radio.IsPlaying());
    audio.held.back()->Finish();  // the tune ends by itself
    // The radio learns of the tune's end when the scene runs on, so a frame is needed before the
    // checks.
    Step();
    EXPECT_FALSE(radio.IsPlaying());
    EXPECT_FALSE(notes.IsPlaying());
}

TEST_F(ScenePropsTest, TheVolcanoRumblesAndEruptsOnlyAtATapDuringTheRumble) {
    auto& volcano = Prop<VolcanoFunItem>("Volcano", {0, 0}, {"volcano_idle", "volcano_idle_2", "volcano_eruption_fix"});
    volcano._rumbleSound = ScenePropSound::Volcano_1;
    volcano._eruptionSound = ScenePropSound::Volcano_2;
    // A tap on the idle volcano starts the rumble at once; its clip lasts 0.5 s.
    volcano.Act();
    EXPECT_EQ(volcano.CurrentAnimation(), "volcano_idle_2");
    Seconds(0.6f);  // the rumble ends unanswered
    EXPECT_EQ(volcano.CurrentAnimation(), "volcano_idle");
    volcano.Act();
    Seconds(0.2f);
    volcano.Act();
    Seconds(0.5f);
    // This is 0.7 s after the second rumble began, so the tap at 0.2 s has led on to the eruption
    // instead of back to idle.
    EXPECT_EQ(volcano.CurrentAnimation(), "volcano_eruption_fix");
    volcano.Act();  // erupting: nothing
    Seconds(0.6f);
    EXPECT_EQ(volcano.CurrentAnimation(), "volcano_idle");
    // Two rumbles and one eruption for four taps: the tap during the rumble adds no second rumble,
    // and the one during the eruption adds nothing.
    EXPECT_EQ(audio.played, (std::vector<std::string>{"Effects.Volcano_1", "Effects.Volcano_1", "Effects.Volcano_2"}));
}

TEST_F(ScenePropsTest, TheMotherSwallowsAWholeEggAndGoesHomeOnceItBroke) {
    auto& mom = Prop<DinoMomFunItem>("Mom", {0, 0}, {"dino_mom_idle", "dino_mom_smile", "dino_mom_swallow"});
    mom._leftStartPosition = &Point("Home", {0, 0});
    mom._leftEndPosition = &Point("Out", {-2, 0});
    mom.Activate();
    // She cannot be tapped while she is waiting at home or walking out.
    EXPECT_FALSE(mom.Collider().Enabled());
    Seconds(11.2f);
    EXPECT_NEAR(mom.GetTransform().Position().x, -2, 0.01f);
    // She is at her outer point but still closed to taps in this clip; the collider is seen open
    // 0.6 s later.
    EXPECT_EQ(mom.CurrentAnimation(), "dino_mom_idle");
    Seconds(0.6f);
    EXPECT_TRUE(mom.Collider().Enabled());
    mom.Act();
    EXPECT_EQ(mom.CurrentAnimation(), "dino_mom_swallow");
    // This covers the 0.5 s swallow clip and the way home.
    Seconds(1.7f);
    EXPECT_NEAR(mom.GetTransform().Position().x, 0, 0.01f);
    EXPECT_EQ(mom.CurrentStage(), DinoMomFunItem::Stage::Waiting);

    // From here on the egg counts as broken. Activate is not called again: after going home she
    // sets out by herself.
    mom.SetEggState(true);
    Seconds(11.2f);
    EXPECT_EQ(mom.CurrentAnimation(), "dino_mom_smile");
    EXPECT_TRUE(mom.Collider().Enabled());
    mom.Act();
    EXPECT_FALSE(mom.Collider().Enabled());
    // With the egg broken she is checked 0.5 s sooner than after the swallow, the length of one
    // clip.
    Seconds(1.2f);
    EXPECT_NEAR(mom.GetTransform().Position().x, 0, 0.01f);
    EXPECT_EQ(mom.CurrentStage(), DinoMomFunItem::Stage::Waiting);
}

TEST_F(ScenePropsTest, TheFishermanCatchesAFishThenALetter) {
    auto& tibo = Prop<TiboFishermanFunItem>("Fisherman", {0, 0},
                                            {"Tibo_fisherman_idle", "Tibo_fisherman_fish", "Tibo_fisherman_letter"});
    tibo._plopSound = ScenePropSound::Plop;
    auto& letter = Point("Letter", {0, 1});
    // The letter starts hidden, so that it can be seen to appear during the catch and to vanish
    // after it.
    letter.SetActive(false);
    tibo._letterTransform = &letter;
    auto& a = Point("A", {0, 1});
    auto& b = Point("B", {0, 1});
    tibo._randomLetters = {{"a", &a}, {"b", &b}};
    int letters = 0;
    // The event leaves the choice of letter to its listener. It is raised inside Act, so the
    // chosen object is already active when Act returns.
    tibo.StartCatchLetter.Add([&] {
        ++letters;
        tibo.SetActiveLetter("b");
    });
    // One frame is run before the first tap, so the idle is in place for the catch to interrupt.
    Step();
    tibo.Act();
    EXPECT_EQ(tibo.CurrentAnimation(), "Tibo_fisherman_fish");
    Seconds(0.6f);
    EXPECT_EQ(tibo.CurrentAnimation(), "Tibo_fisherman_idle");
    EXPECT_EQ(letters, 0);
    tibo.Act();
    EXPECT_EQ(letters, 1);
    // Choosing "b" also switches "a" off, which was active until then.
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    // At 0.45 s the 0.5 s clip is still running and the letter shows; at 0.65 s the clip is over
    // and it is hidden again.
    Seconds(0.45f);
    EXPECT_TRUE(letter.ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(letter.ActiveSelf());
    // The turns alternate: after the letter it is a fish again.
    EXPECT_FALSE(tibo.CatchesLetterNext());
    EXPECT_EQ(audio.played, std::vector<std::string>(2, "Effects.Plop"));  // one "sound" event a clip
    auto types = tibo.AvailableLetters();
    // Sorted first, so the test does not depend on the order in which the letters are listed.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace games::fun
