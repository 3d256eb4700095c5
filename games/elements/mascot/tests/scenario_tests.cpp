/*
 * Checks how composites follow one another on a single skeleton: mix times, which tracks run on or
 * restart, when completion is reported, and what is undone when a playback ends or is replaced.
 * The tests start scenarios through Play, advance time with RunFor and read the result from the
 * animation state, the slots and the controller bones. Many expectations depend on the composite
 * played before, since the mix time and the tracks to fade out come from it.
 */
#include "mascot_fixture.hpp"

#include "games/elements/mascot/control_override_scenarios.hpp"
#include "games/elements/mascot/spine_controller_override.hpp"
#include "games/elements/mascot/tibo_skeleton_extensions.hpp"

namespace games::mascot::testing {
namespace {

using ScenarioTest = MascotTest;

TEST_F(ScenarioTest, MixTimesFollowTheTransitionTable) {
    struct Case {
        const char* current;
        const char* next;
        float seconds;
    };
    // The order of a pair matters: Walk to Idle takes 0.1 s, Idle to Walk 0.2 s. The empty current
    // name is the case of a skeleton that has played no composite yet.
    for (const auto& c : {Case{"Walk", "Idle", 0.1f}, Case{"Sit", "Walk", 0.4f}, Case{"Idle", "Idle", 0.5f},
                          Case{"Idle", "Walk", 0.2f}, Case{"", "Idle", 0.2f}})
        EXPECT_FLOAT_EQ(TiboSkeletonExtensions::GetAnimationMixDuration(c.current, c.next), c.seconds)
            << c.current << " -> " << c.next;

    auto& tibo = MakeTibo();
    Play(tibo, AnimationTibo::Walk);
    EXPECT_FLOAT_EQ(tibo.State().Current(0)->mixDuration, 0.2f);  // the first composite on a skeleton
    RunFor(0.5f, Step);
    Play(tibo, AnimationTibo::Idle);
    EXPECT_FLOAT_EQ(tibo.State().Current(0)->mixDuration, 0.1f);
    // Idle to Walk would mix for 0.2 s by the table; the immediate transition flag, the last but
    // one argument, brings that down to 0.
    auto immediate = engine::New<TiboAnimationScenario>(TiboAnimationScenarioData(
        engine::Handle<engine::SkeletonAnimation>(&tibo), AnimationTibo::Walk, false, -1, std::nullopt, true, false));
    immediate->StartScenario();
    EXPECT_FLOAT_EQ(tibo.State().Current(0)->mixDuration, 0.0f);
}

TEST_F(ScenarioTest, ALoopingCompositeReportsAtOnceAndTheSameBaseAnimationRunsOn) {
    auto& tibo = MakeTibo();
    Play(tibo, AnimationTibo::Idle);
    EXPECT_EQ(TrackName(tibo, 1), "Head_Serious");
    RunFor(1, Step);
    bool done = false;
    // Without waiting and with a duration of -1 the composite has no end to report, so the
    // callback runs inside Play. Both recipes put Idle on track 0, and that entry keeps its time
    // of about 1 s, while track 1 changes its head animation and starts from 0.
    Play(tibo, AnimationTibo::Idle_Talk, false, -1, {}, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(tibo.State().Current(0)->loop);
    EXPECT_NEAR(tibo.State().Current(0)->TrackTime(), 1.0f, 0.02f);  // Idle goes on
    EXPECT_EQ(TrackName(tibo, 1), "Head_Idle");
    EXPECT_FLOAT_EQ(tibo.State().Current(1)->TrackTime(), 0.0f);
    EXPECT_EQ(TrackName(tibo, 2), "Head_Talk");

    // Back to Idle: the talking track fades out to empty.
    Play(tibo, AnimationTibo::Idle);
    // Idle's recipe does not use track 2, yet the track still has a current entry: the empty
    // animation that the talking head mixes out to.
    EXPECT_EQ(TrackName(tibo, 2), "");
    EXPECT_FLOAT_EQ(tibo.State().Current(2)->mixDuration, 0.2f);
}

TEST_F(ScenarioTest, AWaitingPrimaryTrackNearItsEndRestartsInsteadOfRunningOn) {
    auto& tibo = MakeTibo();
    Play(tibo, AnimationTibo::Take_Glass, true);
    RunFor(1.3f, Step);  // Take lasts 1.4 s: 0.1 s left, less than the 0.2 s mix
    // If the entry ran on, the second composite would complete 0.1 s after its start, before its
    // own mix was over. That is why the waiting primary track, here track 1, starts again from 0.
    Play(tibo, AnimationTibo::Take_Glass, true);
    EXPECT_FLOAT_EQ(tibo.State().Current(1)->TrackTime(), 0.0f);
    EXPECT_NEAR(tibo.State().Current(0)->TrackTime(), 1.3f, 0.02f);  // Idle, not primary, runs on
}

TEST_F(ScenarioTest, TakeGlassShowsItsItemsLateAndGoesOnWithIdleWhenTakeCompletes) {
    auto& tibo = MakeTibo();
    bool done = false;
    Play(tibo, AnimationTibo::Take_Glass, true, -1, AnimationTibo::Idle, [&] { done = true; });
    // The two checks bracket the items' delay: nothing is shown at 0.25 s, both items are there at
    // 0.4 s.
    RunFor(0.25f, Step);
    EXPECT_EQ(SlotAttachment(tibo, "ITEMS_22_2"), "");
    RunFor(0.15f, Step);
    EXPECT_EQ(SlotAttachment(tibo, "ITEMS_22_2"), "ITEMS/juice");
    EXPECT_EQ(SlotAttachment(tibo, "ITEMS_44_2"), "ITEMS/glass");
    EXPECT_FALSE(done);
    // This brings the total to 1.5 s, just past the 1.4 s of Take, so the items are gone and the
    // transition to Idle has begun.
    RunFor(1.1f, Step);
    EXPECT_TRUE(done);
    EXPECT_EQ(SlotAttachment(tibo, "ITEMS_22_2"), "");
    EXPECT_FLOAT_EQ(tibo.GetSkeleton().FindSlot("ITEMS_22_2")->color.a, 0.0f);
    EXPECT_EQ(TrackName(tibo, 1), "Head_Serious");  // Idle's recipe
    // The follow-up is started without waiting for an end, hence it loops.
    EXPECT_TRUE(tibo.State().Current(0)->loop);
    EXPECT_FLOAT_EQ(tibo.State().Current(1)->mixDuration, 0.2f);
    EXPECT_EQ(SpineExtensions::GetCurrentMixAnimation(tibo, ""), "Idle");
}

TEST_F(ScenarioTest, AnInterruptedCompositeShowsNoLateItemAndStartsNoTransition) {
    auto& tibo = MakeTibo();
    bool done = false;
    Play(tibo, AnimationTibo::Take_Glass, true, -1, AnimationTibo::Idle, [&] { done = true; });
    RunFor(0.2f, Step);
    // Walk comes in at 0.2 s, before the items are due. The 2 s that follow outlast both their
    // delay and the length of Take, so a late item, callback or transition would have shown up by
    // the checks.
    Play(tibo, AnimationTibo::Walk);
    RunFor(2, Step);
    EXPECT_FALSE(done);
    EXPECT_EQ(SlotAttachment(tibo, "ITEMS_22_2"), "");
    EXPECT_EQ(TrackName(tibo, 0), "Walk");
    EXPECT_EQ(SpineExtensions::GetCurrentMixAnimation(tibo, ""), "Walk");
}

// A timed end and a delayed skin belong to their playback: once it has ended, neither may reach
// the skeleton and undo what a newer composite set.
TEST_F(ScenarioTest, TimedEndsAndDelayedSkinsDieWithTheirPlayback) {
    auto& tibo = MakeTibo();
    Play(tibo, AnimationTibo::Win, false, 2, AnimationTibo::Idle);
    RunFor(1, Step);
    Play(tibo, AnimationTibo::Walk);
    // Win's 2 s end falls within this run, 1 s after Walk began. Were it still pending, Idle would
    // have replaced Walk.
    RunFor(2, Step);
    EXPECT_EQ(TrackName(tibo, 0), "Walk");
    EXPECT_EQ(SpineExtensions::GetCurrentMixAnimation(tibo, ""), "Walk");

    auto skin = tibo.GetSkeleton().Skin().name;
    Play(tibo, AnimationTibo::Sweater);  // wears the sweater after 1 s
    RunFor(0.5f, Step);
    Play(tibo, AnimationTibo::Idle);
    // The total is 1.5 s after Sweater started, past the 1 s at which its skin was due.
    RunFor(1, Step);
    EXPECT_EQ(tibo.GetSkeleton().Skin().name, skin);

    auto terminated = Play(tibo, AnimationTibo::Win, false, 1, AnimationTibo::Sit);
    // Ending the scenario by hand must cancel its timed end as well: the switch to Sit, due after
    // 1 s, may not happen during the 2 s of Walk.
    terminated->TerminateScenario();
    Play(tibo, AnimationTibo::Walk);
    RunFor(2, Step);
    EXPECT_EQ(TrackName(tibo, 0), "Walk");
}

TEST_F(ScenarioTest, ATimedCompositePlaysOnceReportsAtOnceAndGoesOnAfterItsDuration) {
    auto& tibo = MakeTibo();
    bool done = false;
    Play(tibo, AnimationTibo::Win, false, 2, AnimationTibo::Idle, [&] { done = true; });
    // The report comes at the start and says nothing about the end: Win still plays at 1.9 s, and
    // Idle has taken over at 2.1 s.
    EXPECT_TRUE(done);
    EXPECT_FALSE(tibo.State().Current(0)->loop);
    RunFor(1.9f, Step);
    EXPECT_EQ(TrackName(tibo, 0), "Win");
    RunFor(0.2f, Step);
    EXPECT_EQ(TrackName(tibo, 0), "Idle");
}

TEST_F(ScenarioTest, WithHoldPreviousOnlyTracksLeavingWalkAreNotHeld) {
    auto& tibo = MakeTibo();
    Play(tibo, AnimationTibo::Walk);
    RunFor(0.5f, Step);
    // The outgoing entries are kept here because Current gives the new composite's entries after
    // the next Play, while the flag is checked on the old ones.
    engine::Ref<engine::TrackEntry> walk(tibo.State().Current(0));
    engine::Ref<engine::TrackEntry> head(tibo.State().Current(1));
    Play(tibo, AnimationTibo::Sit_Talk, false, -1, {}, {}, true);
    // The exemption goes by the base animation's name, so the head track of the same Walk
    // composite is held as usual.
    EXPECT_FALSE(walk->holdPrevious);
    EXPECT_TRUE(head->holdPrevious);
}

TEST_F(ScenarioTest, ANameWithoutRecipeFadesEveryTrackAndUnknownNamesThrow) {
    auto& tibo = MakeTibo();
    Play(tibo, AnimationTibo::Idle_Talk);
    bool done = false;
    Play(tibo, AnimationTibo::Intro_1, true, -1, {}, [&] { done = true; });
    EXPECT_TRUE(done);
    // Idle_Talk filled tracks 0 to 2, and a composite without recipe claims none of them, so each
    // one mixes out to empty.
    for (int track = 0; track < 3; ++track) {
        EXPECT_EQ(TrackName(tibo, track), "");
        EXPECT_FLOAT_EQ(tibo.State().Current(track)->mixDuration, 0.2f);
    }
    auto scenario = engine::New<TiboAnimationScenario>(TiboAnimationScenarioData(
        engine::Handle<engine::SkeletonAnimation>(&tibo), "Idle_Moonwalk", false, -1, "", false, false));
    // The data object accepts whatever name it is given; the name is checked only when the
    // scenario starts and mixes its animation.
    EXPECT_THROW(scenario->StartScenario(), std::invalid_argument);
}

TEST_F(ScenarioTest, ClipCombinesItsSkinKeepsItsBallAndPullsTheHand) {
    auto& tibo = MakeTibo();
    auto before = tibo.GetSkeleton().Skin().name;
    auto clip = Play(tibo, AnimationTibo::_Clip, true);
    EXPECT_EQ(tibo.GetSkeleton().Skin().name, "Combined skin " + before + " + _Winter");
    EXPECT_EQ(SlotAttachment(tibo, "hat"), "hat");
    EXPECT_EQ(SlotAttachment(tibo, "ITEMS_1"), "ITEMS/red ball");
    auto& overrides = SpineExtensions::GetSpineControllerOverride(tibo);
    EXPECT_TRUE(overrides.IsOverride(SkeletonControllerType::Hand));
    // As long as the fade of a pull that is not marked slow, so the override has reached full
    // strength.
    RunFor(0.3f, Step);
    auto* hand = tibo.GetSkeleton().FindBone("HAND_CONTROLLER");
    EXPECT_NEAR(hand->overrideAlpha, 1.0f, 1e-4f);
    EXPECT_EQ(hand->overridePosition, glm::vec2(43, 1));
    clip->TerminateScenario();
    EXPECT_EQ(tibo.GetSkeleton().Skin().name, before);
    // The skin is back as soon as the scenario is terminated, but the pull needs its 0.3 s fade
    // before the bone is free.
    RunFor(0.3f, Step);
    EXPECT_NEAR(hand->overrideAlpha, 0.0f, 1e-4f);
}

TEST_F(ScenarioTest, AGlobalOverrideWinsOverTheCompositesPulls) {
    auto& tibo = MakeTibo();
    ControlOverrideData look(glm::vec3(9, 9, 0), BoneOverrideSpace::Local, 0.3f, 0.3f, engine::Ease::InOutSine,
                             engine::Ease::InOutSine);
    StartControlOverrideScenario({engine::Handle<engine::SkeletonAnimation>(&tibo), SkeletonControllerType::Eyes, look})
        .StartScenario();
    auto wait = Play(tibo, AnimationTibo::Wait);  // pulls the eyes to (-4.71, -0.76), locally
    Play(tibo, AnimationTibo::Walk);              // and its end lets go, locally
    RunFor(0.5f, Step);
    auto& overrides = SpineExtensions::GetSpineControllerOverride(tibo);
    EXPECT_TRUE(overrides.IsOverride(SkeletonControllerType::Eyes));
    EXPECT_EQ(tibo.GetSkeleton().FindBone("EYES_CONTROLLER")->overridePosition, glm::vec2(9, 9));

    // Letting go clears the override flag at once, while the bone's alpha still fades over 0.3 s.
    // Halfway, at 0.15 s, InOutSine gives about 0.5, and the wide bounds leave room for step
    // rounding.
    HideControlOverrideScenario({engine::Handle<engine::SkeletonAnimation>(&tibo), SkeletonControllerType::Eyes})
        .StartScenario();
    EXPECT_FALSE(overrides.IsOverride(SkeletonControllerType::Eyes));
    EXPECT_FALSE(overrides.Descriptor(SkeletonControllerType::Eyes)->IsGlobal());
    RunFor(0.15f, Step);
    float half = tibo.GetSkeleton().FindBone("EYES_CONTROLLER")->overrideAlpha;
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
}

TEST_F(ScenarioTest, SlotVisibilityChangesActWhileTheRecipeIsBuilt) {
    auto& tibo = MakeTibo();
    auto& skeleton = tibo.GetSkeleton();
    skeleton.SetSlotColor("ITEMS_2", {1, 1, 1, 0.25f});
    // No time passes before the check, so the alpha has to go from 0.25 to 1 within Play itself.
    Play(tibo, AnimationTibo::Sit_Malina_Basket_Talk);
    EXPECT_FLOAT_EQ(skeleton.FindSlot("ITEMS_2")->color.a, 1.0f);
    EXPECT_EQ(SlotAttachment(tibo, "ITEMS_4"), "ITEMS/basket 2");
}

}  // namespace
}  // namespace games::mascot::testing
