/*
 * Checks skeletons at three levels: rigs and curves as plain data, an AnimationState posing a
 * Skeleton by hand, and the components running in a scene. The rigs are JSON texts read through
 * ReadSkeletonData, so the parser is exercised throughout. The fixture's tests step time
 * themselves and compare a log of the state's events and the posed bones with values worked out
 * from the keys. The pose rate tests move a clock by a sixtieth of a second a frame and count the
 * frames in which an arm's angle changed.
 */
#include "engine/skeleton/animation_state.hpp"

#include "engine/core/testing/hand_moved_clock.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The expected values below come from these numbers. With nothing turned, the body's origin lies
// at (0, 1), the head's at (0, 2) and the arm's at (0.5, 1). Keys without a curve run linearly, so
// idle turns the head 20 degrees a second and wave the arm 180. Idle and fade last 1 s and wave
// 0.5 s, by their last keys; blink lasts 0.2 s, by its own duration.
const char* const Rig = R"({
  "name": "puppet",
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "head", "parent": "body", "y": 1},
    {"name": "arm", "parent": "body", "x": 0.5, "rotation": 0}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "eyes", "bone": "head", "attachment": "open"},
    {"name": "hat", "bone": "head"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"body": {"picture": "puppet/body", "width": 2, "height": 2}},
      "eyes": {"open": {"picture": "puppet/eyes-open"}, "closed": {"picture": "puppet/eyes-closed"}}}},
    {"name": "party", "attachments": {"hat": {"hat": {"picture": "puppet/party-hat", "y": 0.5}}}},
    {"name": "sleepy", "attachments": {"eyes": {"open": {"picture": "puppet/eyes-sleepy"}}}}
  ],
  "events": {"step": {"int": 1}, "hi": {"string": "hello"}},
  "animations": {
    "idle": {"bones": {"head": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 20}]}},
             "events": [{"time": 0.5, "name": "step"}]},
    "wave": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]}},
             "events": [{"time": 0.25, "name": "hi", "string": "hi there"}]},
    "blink": {"slots": {"eyes": {"attachment": [{"time": 0, "name": "closed"}, {"time": 0.1, "name": "open"}]}},
              "duration": 0.2},
    "fade": {"slots": {"body": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffffff00"}]}}}
  }
})";

// Holds one rig, a skeleton and a state made for it, and a log of what the state reports, in
// order. A test sets animations, calls Step and then compares the pose or the log.
class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = ReadSkeletonData(Rig, "puppet.json");
        skeleton = New<Skeleton>(data);
        state = New<AnimationState>(data);
        // Changes of animation are cuts unless a test sets a mix of its own.
        state->defaultMix = 0;
        // The four signals share a handler type, so one loop subscribes to all of them and picks
        // the word for the log by comparing addresses.
        for (auto* event : {&state->Started, &state->Interrupted, &state->Ended, &state->Completed}) {
            const char* name = event == &state->Started       ? "start"
                               : event == &state->Interrupted ? "interrupt"
                               : event == &state->Ended       ? "end"
                                                              : "complete";
            // An empty entry has no animation name, so it is logged with nothing after the space,
            // as "start ".
            event->Add([this, name](TrackEntry& e) { log.push_back(fmt::format("{} {}", name, e.AnimationName())); });
        }
        state->EventFired.Add([this](TrackEntry& e, const SkeletonEvent& ev) {
            log.push_back(fmt::format("event {} {}", ev.data->name, ev.stringValue));
        });
    }
    void TearDown() override {
        // The references go first and the queue is drained last, so that what they leave there is
        // released within this test.
        state.Reset();
        skeleton.Reset();
        data.Reset();
        ReleaseQueue::Drain();
    }
    // The order matters: the state's time moves on, the pose is written to the bones, and only
    // then can world positions be worked out from it.
    void Step(float seconds) {
        state->Update(seconds);
        state->Apply(*skeleton);
        skeleton->UpdateWorldTransform();
    }
    // The bone's own angle, not its world one. The name must be a bone of the rig, since the
    // result is used unchecked.
    float Rotation(const char* bone) { return skeleton->FindBone(bone)->rotation; }

    Ref<SkeletonData> data;
    Ref<Skeleton> skeleton;
    Ref<AnimationState> state;
    std::vector<std::string> log;
};

TEST_F(SkeletonTest, AReplacedEntryEndsBeforeTheNewOneStartsAndNeverCompletes) {
    state->SetAnimation(0, "wave", false);
    // Passes wave's event at 0.25 but stops short of its end at 0.5.
    Step(0.3f);
    state->SetAnimation(0, "idle", true);
    Step(0.3f);  // wave's end would have passed here
    EXPECT_EQ(
        log, (std::vector<std::string>{"start wave", "event hi hi there", "interrupt wave", "end wave", "start idle"}));
}

TEST_F(SkeletonTest, LoopsCompleteEachCycleAndFireTheirEventsEachTime) {
    state->SetAnimation(0, "idle", true);
    // The event at 0.5 of each cycle is passed at 0.5, 1.5 and 2.5 s, and the loop ends at 1 and 2
    // s. The step event has no text, hence the space at the end of its lines.
    Step(2.6f);  // one long step crosses two loop ends
    EXPECT_EQ(log, (std::vector<std::string>{"start idle", "event step ", "complete idle", "event step ",
                                             "complete idle", "event step "}));
}

TEST_F(SkeletonTest, TracksLayerByAlphaAndEntriesMixIn) {
    state->SetAnimation(0, "idle", true);
    auto wave = state->SetAnimation(1, "wave", false);
    // Entries are adjusted through what SetAnimation returns, before the next step applies them.
    wave->alpha = 0.5f;
    // After 0.5 s idle has the head at 10 degrees, and wave has reached its 90 degrees, of which
    // half counts.
    Step(0.5f);
    EXPECT_NEAR(Rotation("head"), 10, 1e-3f);
    EXPECT_NEAR(Rotation("arm"), 45, 1e-3f) << "half weight over the setup pose";

    // Set before the change, because the new entry already has its mix duration when SetAnimation
    // returns, as the check below shows.
    state->SetMix("idle", "fade", 0.4f);
    auto fade = state->SetAnimation(0, "fade", false);
    EXPECT_FLOAT_EQ(fade->mixDuration, 0.4f);
    Step(0.2f);
    // Halfway through the mix the head, keyed only by idle (now at 14 degrees), is halfway back
    // to the setup pose.
    EXPECT_NEAR(Rotation("head"), 7, 1e-3f);
    // Now 0.5 s past the change: the 0.4 s mix is over, so idle's turn of the head is gone, and
    // fade is halfway from alpha 1 to 0.
    Step(0.3f);
    EXPECT_NEAR(Rotation("head"), 0, 1e-4f);
    EXPECT_NEAR(skeleton->FindSlot("body")->color.a, 0.5f, 1e-3f);
}

TEST_F(SkeletonTest, HoldPreviousKeepsTheOldPoseUntilTheMixEnds) {
    auto idle = state->SetAnimation(0, "idle", true);
    // Set on the entry that will be replaced, not on the one that replaces it.
    idle->holdPrevious = true;
    Step(0.5f);
    state->SetMix("idle", "wave", 0.4f);
    state->SetAnimation(0, "wave", false);
    // Idle is at 0.7 s, so 14 degrees. Without the hold the head would show 7, as in the test
    // before.
    Step(0.2f);
    EXPECT_NEAR(Rotation("head"), 14, 1e-3f) << "idle's head is held at full weight";
    // The mix ended at 0.4 s and wave does not key the head, so it falls back to the setup pose.
    Step(0.3f);
    EXPECT_NEAR(Rotation("head"), 0, 1e-3f);
}

// Wave loops every 0.5 s with its "hi" at 0.25, so 1.5 s of it pass three his; mixing in over
// idle, the first two are passed at mixes 0.25 and 0.75 of a 1 s mix.
TEST_F(SkeletonTest, AnEntryMixingInFiresItsEventsOnlyPastItsThreshold) {
    // One row of the table: the new entry's threshold and time scale, the length of the mix, the
    // size of a step, and how many events should be logged.
    struct Case {
        float threshold, mix, timeScale, step;
        int his;
    };
    const Case cases[] = {
        {0, 1, 1, 0.125f, 3},      // no threshold: every event
        {0.5f, 1, 1, 0.125f, 2},   // the early one is skipped, the later ones fire
        {0.5f, 1, 1, 1.5f, 2},     // one long step: judged at each event's time, not at the step's end
        {0.75f, 1, 1, 0.125f, 2},  // a mix that reaches the threshold exactly fires
        {0.8f, 1, 1, 0.125f, 1},   // the second falls short too; the one after the mix fires
        {0.5f, 1, 2, 0.125f, 4},   // twice as fast: six his, the mix at 0.125 and 0.375 for the first two
        {1, 0, 1, 0.125f, 3},      // a cut: nothing mixes in, so nothing is held back
    };
    // The trace names the row in a failure, since all rows share the same checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("threshold {} mix {} time scale {} step {}", c.threshold, c.mix, c.timeScale, c.step));
        state->SetAnimation(0, "idle", true);
        // Gives wave something to mix over.
        Step(0.5f);
        state->SetMix("idle", "wave", c.mix);
        auto wave = state->SetAnimation(0, "wave", true);
        wave->eventThreshold = c.threshold;
        wave->timeScale = c.timeScale;
        // Drops what earlier rows and the setup logged, so that only this row's events are
        // counted.
        log.clear();
        // 0.125 and 1.5 are exact in binary, so the sum has no rounding: twelve short steps or a
        // single long one, and 1.5 s in each case. The row that reaches its threshold exactly
        // depends on this.
        for (float passed = 0; passed < 1.5f; passed += c.step) Step(c.step);
        // Counts one kind of line only, since idle may log lines of its own while it mixes out.
        EXPECT_EQ(std::count(log.begin(), log.end(), "event hi hi there"), c.his);
        // Leaves no entry for the next row to mix from.
        state->ClearTracks();
    }
}

TEST_F(SkeletonTest, QueuedAndEmptyEntriesFollowInOrder) {
    state->SetAnimation(2, "blink", false);
    // With a delay of 0 each queued entry waits for the one before it on the track, so wave does
    // not cut blink short.
    state->AddAnimation(2, "wave", false, 0);
    state->AddEmptyAnimation(2, 0.2f, 0);
    Step(0.05f);
    EXPECT_EQ(skeleton->FindSlot("eyes")->attachment->picture, "puppet/eyes-closed");
    // 0.15 s in all: past the key at 0.1 that opens the eyes, but before blink's end at 0.2.
    Step(0.1f);
    EXPECT_EQ(skeleton->FindSlot("eyes")->attachment->picture, "puppet/eyes-open");
    // 0.25 s in all, so blink is over and wave has just begun.
    Step(0.1f);
    EXPECT_EQ(state->Current(2)->AnimationName(), "wave");
    Step(0.6f);
    EXPECT_EQ(state->Current(2)->Animation(), nullptr) << "the empty entry took over";
    EXPECT_EQ(log, (std::vector<std::string>{"start blink", "complete blink", "end blink", "start wave",
                                             "event hi hi there", "complete wave", "end wave", "start ", "complete "}));
    // The empty entry stays on its track until it is cleared, which ends it at once.
    state->ClearTracks();
    EXPECT_EQ(log.back(), "end ");
}

TEST_F(SkeletonTest, SkinsMergeAndAttachmentsFollowTheSkin) {
    skeleton->SetSkin(skeleton->MergeSkins({"party", "sleepy"}, "party-sleepy"));
    EXPECT_EQ(skeleton->FindSlot("eyes")->attachment->picture, "puppet/eyes-sleepy");
    // The merged skin has a hat, but the slot shows none in the setup pose, so it has to be put on
    // by name.
    skeleton->SetAttachment("hat", "hat");
    EXPECT_EQ(skeleton->FindSlot("hat")->attachment->picture, "puppet/party-hat");
    EXPECT_THROW(skeleton->SetAttachment("hat", "crown"), std::invalid_argument);
    EXPECT_THROW(skeleton->SetSkin("missing"), std::invalid_argument);
    // No Step runs in this test, so the world transforms that the bounds need are worked out here.
    skeleton->UpdateWorldTransform();
    glm::vec4 bounds = skeleton->Bounds();
    EXPECT_FLOAT_EQ(bounds.x, -1);
    EXPECT_FLOAT_EQ(bounds.y, 0);
    // The head is at y 2. The eyes, one unit high by default, reach 2.5; the hat, centred 0.5
    // above the head, reaches 3.
    EXPECT_GT(bounds.w, 2.5f) << "the hat reaches above the head";
}

TEST_F(SkeletonTest, OverridesPullABoneAndDataCanBeSwapped) {
    Bone& arm = *skeleton->FindBone("arm");
    arm.overridden = true;
    // Measured from the parent bone, as the checks show: x goes halfway from 0.5 to 2.5, which is
    // 1.5, while y stays at the body's 1 instead of being pulled towards 0.
    arm.overridePosition = {2.5f, 0};
    arm.overrideAlpha = 0.5f;
    skeleton->UpdateWorldTransform();
    EXPECT_NEAR(arm.WorldPosition().x, 1.5f, 1e-5f);
    EXPECT_NEAR(arm.WorldPosition().y, 1, 1e-5f);

    std::string swapped = Rig;
    // The first match is the body's entry, so the body rises to 3 while the head, still 1 above
    // it, ends at 4.
    swapped.replace(swapped.find("\"y\": 1}"), 7, "\"y\": 3}");
    auto other = ReadSkeletonData(swapped, "tall.json");
    // Chosen before the swap, to show that the skin is found again by name in the new data.
    skeleton->SetSkin("party");
    skeleton->SetData(other);
    // The skeleton and the state each hold the data, so both have to be given the new one.
    state->SetData(other);
    state->SetAnimation(0, "idle", true);
    Step(0.1f);
    EXPECT_NEAR(skeleton->FindBone("head")->WorldPosition().y, 4, 1e-4f);
    EXPECT_EQ(skeleton->Skin().name, "party");
}

TEST(SkeletonDataTest, FaultsNameTheFileAndThePlace) {
    // Declared first and so destroyed last: the queue is drained after the references made below
    // it are gone.
    struct DrainAtEnd {
        ~DrainAtEnd() { ReleaseQueue::Drain(); }
    } drain;
    // Each text has one fault that reading meets first: the row with a bad colour also lists no
    // skins, but slots are read before them.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"{", "broken.json: not valid JSON"},
        {R"({"bones": [{"name": "a", "parent": "b"}], "slots": [], "skins": [{"name": "default"}]})",
         "broken.json: bone 'a': its parent must be listed before it"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}], "skins": [{"name": "default"}]})",
         "broken.json: slot 's': names an unknown bone"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}], "skins": []})",
         "broken.json: slot 's': 'red' is not RRGGBB or RRGGBBAA"},
        {R"({"bones": [{"name": "a"}], "slots": [], "skins": [{"name": "default"}],
             "animations": {"x": {"bones": {"b": {"rotate": []}}}}})",
         "broken.json: animation 'x': keys an unknown bone 'b'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "hat"}],
             "skins": [{"name": "default"}, {"name": "party"}]})",
         "broken.json: slot 's': shows 'hat', which no skin has"},
    };
    for (const auto& [json, message] : cases) {
        try {
            ReadSkeletonData(json, "broken.json");
            // Reached only when no exception came, which is a failure too.
            ADD_FAILURE() << "accepted " << json;
        } catch (const std::runtime_error& error) {
            // Only the beginning is compared, because the JSON library adds its own details after
            // the first message.
            EXPECT_EQ(std::string(error.what()).substr(0, message.size()), message);
        }
    }
}

// Animation starts each frame from the slots as scripts left them, so an item shown or a slot
// tinted by code stays until an animation keys that slot or the slots go back to the setup pose.
TEST_F(SkeletonTest, SlotsKeepWhatScriptsSetWhereNoAnimationKeysThem) {
    // The hat comes from a script alone. Idle keys no slot, and blink keys the eyes' attachment
    // but not their colour, so the red tint must outlast the animation.
    skeleton->SetSkin("party");
    skeleton->SetAttachment("hat", "hat");
    skeleton->SetSlotColor("hat", {1, 1, 1, 0.5f});
    skeleton->SetSlotColor("eyes", {1, 0, 0, 1});
    state->SetAnimation(0, "idle", true);
    state->SetAnimation(1, "blink", true);
    Step(0.05f);
    EXPECT_EQ(skeleton->FindSlot("hat")->attachmentName, "hat");
    EXPECT_FLOAT_EQ(skeleton->FindSlot("hat")->color.a, 0.5f);
    EXPECT_EQ(skeleton->FindSlot("eyes")->attachmentName, "closed");  // keyed: the animation wins
    EXPECT_EQ(skeleton->FindSlot("eyes")->color, glm::vec4(1, 0, 0, 1));
    EXPECT_THROW(skeleton->SetSlotColor("tail", glm::vec4(1)), std::invalid_argument);

    // Drops the scripts' changes: the hat slot goes back to showing nothing at full alpha, and the
    // next step must not bring them back.
    skeleton->SetSlotsToSetupPose();
    Step(0.05f);
    EXPECT_EQ(skeleton->FindSlot("hat")->attachmentName, "");
    EXPECT_FLOAT_EQ(skeleton->FindSlot("hat")->color.a, 1.0f);
}

TEST(SkeletonDataTest, ASlotMayShowWhatOnlyAnOutfitHas) {
    struct DrainAtEnd {
        ~DrainAtEnd() { ReleaseQueue::Drain(); }
    } drain;
    auto data = ReadSkeletonData(R"({"bones": [{"name": "a"}],
        "slots": [{"name": "hat", "bone": "a", "attachment": "hat"}],
        "skins": [{"name": "default"}, {"name": "party", "attachments": {"hat": {"hat": {"picture": "p"}}}}]})",
                                 "outfit.json");
    auto skeleton = New<Skeleton>(data);
    // The skeleton starts in the default skin, which lacks the hat, so the slot is empty although
    // its setup pose names one.
    EXPECT_EQ(skeleton->Slots()[0].attachment, nullptr);
    skeleton->SetSkin("party");
    // Takes the attachments of the setup pose again, now from the party skin.
    skeleton->SetSlotsToSetupPose();
    ASSERT_NE(skeleton->Slots()[0].attachment, nullptr);
    EXPECT_EQ(skeleton->Slots()[0].attachment->picture, "p");
}

TEST(SkeletonDataTest, CurvesShapeTheInBetweens) {
    Curve stepped{CurveType::Stepped};
    EXPECT_EQ(stepped.Apply(0.99f), 0);
    EXPECT_EQ(stepped.Apply(1), 1);
    // Both x values lie late and the first y is 0, so the value lags behind the time: about 0.28
    // at half time.
    Curve easeIn{CurveType::Bezier, {0.5f, 0, 1, 1}};
    EXPECT_LT(easeIn.Apply(0.5f), 0.5f);
    EXPECT_NEAR(easeIn.Apply(1), 1, 1e-4f);
}

}  // namespace
}  // namespace engine

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/skeleton/skeleton_types.hpp"

namespace engine {
namespace {

// Takes a handle, since the skeleton may be destroyed while the script waits. `done` is written
// after each wait and must outlive the task.
Task<> WaveThenNod(Handle<SkeletonAnimation> puppet, std::vector<std::string>* done) {
    co_await puppet->PlayAsync(1, "wave");
    done->push_back("waved");
    co_await puppet->PlayAsync(0, "idle", true);  // resumes after the first loop
    done->push_back("idled");
}

TEST(SkeletonAnimationTest, ScriptsAwaitAnimationsAndFollowersTrackBones) {
    // Objects alive before the test. The inner block ends the runtime and the scene, the drain
    // releases what is left, and the count must then be the same again.
    int64_t live = Object::LiveCount();
    {
        Runtime runtime(New<SteppedClock>());
        SceneManager scenes(runtime);
        auto& object = scenes.ActiveScene().CreateObject("Puppet");
        object.GetTransform().SetLocalPosition({10, 0, 0});
        auto& puppet = object.AddComponent<SkeletonAnimation>();
        puppet.SetData(ReadSkeletonData(Rig, "puppet.json"));
        auto& hand = scenes.ActiveScene().CreateObject("Hand").AddComponent<BoneFollower>();
        hand.skeleton = Handle<SkeletonAnimation>(&puppet);
        hand.bone = "arm";

        std::vector<std::string> done;
        auto script = WaveThenNod(Handle<SkeletonAnimation>(&puppet), &done);
        // 40 frames are about 0.67 s: wave's 0.5 s are over, but idle's first loop of 1 s is not.
        for (int i = 0; i < 40; ++i) runtime.Step(1.0f / 60.0f);
        EXPECT_EQ(done, std::vector<std::string>{"waved"});
        // The object stands at x 10 and the arm's origin 0.5 beside it. Wave turns the arm about
        // that point and so does not move the follower.
        EXPECT_NEAR(hand.GetTransform().Position().x, 10.5f, 1e-4f);
        // About 1.67 s in all, past the end of idle's first loop at about 1.5 s.
        for (int i = 0; i < 60; ++i) runtime.Step(1.0f / 60.0f);
        EXPECT_EQ(done.size(), 2u);
        EXPECT_EQ(script.Status(), TaskStatus::Succeeded);

        // Leaving in the middle of an animation: the waiting script ends as cancelled.
        auto interrupted = WaveThenNod(Handle<SkeletonAnimation>(&puppet), &done);
        // One frame into wave, so the script is waiting in its first PlayAsync when the object
        // goes.
        runtime.Step(1.0f / 60.0f);
        object.Destroy();
        // Frames in which the destruction and the cancelling of the wait can take effect.
        runtime.Step(1.0f / 60.0f);
        runtime.Step(1.0f / 60.0f);
        EXPECT_EQ(interrupted.Status(), TaskStatus::Cancelled);
        EXPECT_EQ(runtime.Tasks().WaitingCount(), 0u) << "no wait is left behind on the gone skeleton";
    }
    ReleaseQueue::Drain();
    EXPECT_EQ(Object::LiveCount(), live);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A one-unit arm turned about its shoulder: its tip moves about 1.7 pixels a second (at 100 a unit) for each
// degree a second it turns, breathing 9, swaying 35 and swinging 105.
const char* const ArmRig = R"({
  "name": "arm",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"}],
  "skins": [{"name": "default", "attachments": {"arm": {"arm": {"picture": "arm", "x": 0.5, "width": 1, "height": 0.1}}}}],
  "animations": {
    "breathe": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 4, "value": 20}]}}},
    "sway": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 4, "value": 80}]}}},
    "swing": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 4, "value": 240}]}}}
  }
})";

TEST(SkeletonAnimationTest, SlowMotionIsPosedAtTheStepsItNeedsAndANewAnimationAtOnce) {
    struct Case {
        const char* animation;
        int poses;  // frames of 60 in which the arm moved: each beat of its rate, and the first
    };
    // The tips move at about 9, 35 and 105 pixels a second. The first is under SlowDriftSpeed, the
    // second under DriftSpeed and the third above both: 15 and 30 poses a second, and every frame.
    for (Case c : {Case{"breathe", 16}, Case{"sway", 30}, Case{"swing", 60}}) {
        auto clock = New<engine::testing::HandMovedClock>(10);
        Runtime runtime(clock);
        SceneManager scenes(runtime);
        auto& object = scenes.ActiveScene().CreateObject("Arm");
        auto& arm = object.AddComponent<SkeletonAnimation>();
        arm.SetData(ReadSkeletonData(ArmRig, "arm.json"));
        arm.State().SetAnimation(0, c.animation, true);
        // Reads the angle as it was last posed, so it stays the same in a frame that skips the
        // pose.
        auto turn = [&] { return arm.GetSkeleton().FindBone("arm")->WorldRotation(); };
        int poses = 0;
        for (int frame = 0; frame < 61; ++frame) {
            float before = turn();
            clock->seconds += 1.0 / 60;
            runtime.Frame();
            // Exact comparison is meant: an unposed frame leaves the very same number. The second
            // counted is too short for any of the 4 s loops to start over.
            if (frame > 0 && turn() != before) ++poses;  // the first poses and measures
        }
        EXPECT_EQ(poses, c.poses) << c.animation;

        // Another animation is shown in the frame it starts, and the motion stepped late is made up.
        arm.State().defaultMix = 0;
        // Breathing turns 5 degrees a second, so one frame in, the arm must stand at about 0.083
        // degrees, however slow the rate was before.
        arm.State().SetAnimation(0, "breathe", false);
        clock->seconds += 1.0 / 60;
        runtime.Frame();
        EXPECT_NEAR(turn(), 20.0f / 4 / 60, 1e-4f) << c.animation;
    }
}

// A slow pose falls on a beat of a faster one: a breathing arm beside a swaying one changes nothing
// in a frame that the swaying one leaves undrawn.
TEST(SkeletonAnimationTest, SlowAndFasterMotionsPoseInTheSameFrames) {
    auto clock = New<engine::testing::HandMovedClock>(10);
    Runtime runtime(clock);
    SceneManager scenes(runtime);
    std::vector<SkeletonAnimation*> arms;
    for (const char* animation : {"breathe", "sway"}) {
        auto& arm = scenes.ActiveScene().CreateObject(animation).AddComponent<SkeletonAnimation>();
        arm.SetData(ReadSkeletonData(ArmRig, "arm.json"));
        arm.State().SetAnimation(0, animation, true);
        arms.push_back(&arm);
    }
    auto turn = [](SkeletonAnimation* arm) { return arm->GetSkeleton().FindBone("arm")->WorldRotation(); };
    int changed = 0, slowAlone = 0;
    for (int frame = 0; frame < 61; ++frame) {
        // Both angles are taken before the frame, so that each arm's own change in it can be told
        // afterwards.
        const float slow = turn(arms[0]), fast = turn(arms[1]);
        clock->seconds += 1.0 / 60;
        runtime.Frame();
        if (frame == 0) continue;  // the first poses and measures
        const bool slowMoved = turn(arms[0]) != slow, fastMoved = turn(arms[1]) != fast;
        if (slowMoved || fastMoved) ++changed;
        if (slowMoved && !fastMoved) ++slowAlone;
    }
    // The sway's 30 poses account for every changed frame; a breath posed between them would raise
    // this and slowAlone alike.
    EXPECT_EQ(changed, 30);
    EXPECT_EQ(slowAlone, 0);
}

// A skeleton resting in its authored animation, looping, is an idle motion: an arm swung faster
// than a drift still poses 30 times a second; anything played on it besides poses at every frame.
TEST(SkeletonAnimationTest, ASkeletonRestingInItsAuthoredLoopPosesThirtyTimesASecond) {
    auto clock = New<engine::testing::HandMovedClock>(10);
    Runtime runtime(clock);
    SceneManager scenes(runtime);
    TypeRegistry registry;
    // The registry must know the component before the document that names it is loaded.
    RegisterSkeletonTypes(registry);
    SceneDocumentOptions options;
    options.registry = &registry;
    // The document names no skeleton, so its data is handed over while the scene loads. The cast
    // passes over components of other types.
    options.inject = [](Component& component) {
        if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(&component))
            skeleton->SetData(ReadSkeletonData(ArmRig, "arm.json"));
    };
    // Only the animation is authored; looping is left at its default of true, which resting
    // requires.
    auto roots = LoadSceneDocument(
        scenes.ActiveScene(),
        ObjectDocument::ParseYaml("- name: Arm\n  SkeletonAnimation: { animations: [swing] }\n", "arm.yaml"), nullptr,
        options);
    // Stops the test here if nothing was loaded, since the next line takes the first root.
    ASSERT_EQ(roots.size(), 1u);
    auto& arm = *roots[0]->GetComponent<SkeletonAnimation>();
    auto turn = [&] { return arm.GetSkeleton().FindBone("arm")->WorldRotation(); };
    // Each call runs one more second on the same clock, so the checks below follow on from each
    // other.
    auto posesInASecond = [&] {
        int poses = 0;
        for (int frame = 0; frame < 60; ++frame) {
            float before = turn();
            clock->seconds += 1.0 / 60;
            runtime.Frame();
            if (turn() != before) ++poses;
        }
        return poses;
    };
    posesInASecond();  // the first pose measures
    // The swing moves at about 105 pixels a second and would pose at every frame; resting is what
    // caps it at 30.
    EXPECT_EQ(posesInASecond(), 30) << "resting";
    arm.State().SetAnimation(1, "swing", true);
    EXPECT_EQ(posesInASecond(), 60) << "a track besides the authored one plays";
    arm.State().ClearTrack(1);
    // The authored animation on its authored track, but a single run of it does not count as
    // resting.
    arm.State().SetAnimation(0, "swing", false);
    EXPECT_EQ(posesInASecond(), 60) << "played once, not looping";
    // A long mix, so that the blend of the two swings still turns faster than a drift.
    arm.State().defaultMix = 10;
    // Everything is as authored again except that the entry is not mixed in whole: after this
    // second the 10 s mix is a tenth done.
    arm.State().SetAnimation(0, "swing", true);
    EXPECT_EQ(posesInASecond(), 60) << "mixing back in from what was played";
}

}  // namespace
}  // namespace engine
