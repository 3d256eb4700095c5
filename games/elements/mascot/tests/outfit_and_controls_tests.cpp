/*
 * Checks the mascot's outfit changes, slot setters, mask effects, object control and answer
 * reactions on the real rig. Each fixture test builds its own mascot, adds the components under
 * test and steps the frame loop where starting, fading or playing takes time. Results are read
 * from the skeleton, the renderer or lists filled by callbacks. Two helper classes record the
 * calls they get, so a test can count what was reached and in which order.
 */
#include "mascot_fixture.hpp"

#include "engine/core/log.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "games/elements/mascot/attachment_switcher.hpp"
#include "games/elements/mascot/base_tibo_behaviour.hpp"
#include "games/elements/mascot/module.hpp"
#include "games/elements/mascot/shadow_attachmen.hpp"
#include "games/elements/mascot/slot_visibility.hpp"
#include "games/elements/mascot/spine_effects_implementer.hpp"
#include "games/elements/mascot/spine_tibo_control.hpp"
#include "games/elements/mascot/tibo_skin_setter.hpp"

namespace games::mascot::testing {
namespace {

using OutfitTest = MascotTest;

// Counts its calls and can be told to fail. It counts before it throws, so a failing setter still
// shows that it was reached.
class CountingSetter final : public engine::Component, public ISkeletonSlotSetter {
public:
    void SetSlot() override {
        ++calls;
        if (fails) throw std::runtime_error("broken setter");
    }
    int calls = 0;
    bool fails = false;
};

TEST_F(OutfitTest, TheOutfitIsRebuiltWholeAtEachRealChangeAndSlotSettersApplyAgain) {
    auto& tibo = MakeTibo();
    auto& object = tibo.Owner();
    auto& broken = object.AddComponent<CountingSetter>();
    broken.fails = true;
    auto& counter = object.AddComponent<CountingSetter>();
    // Added after both counting setters, because the outfit put on at waking must already reach
    // them: the counter stands at 1 before any skin is appended.
    auto& setter = object.AddComponent<TiboSkinSetter>();  // puts the outfit on when it wakes
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(setter.BaseSkin(), "base");

    setter.AppendSkin(TiboSkinType::Headphones);
    setter.AppendSkin(TiboSkinType::Headphones);
    // One call came from waking and one from the first append.
    EXPECT_EQ(counter.calls, 2);  // the second append changed nothing
    EXPECT_EQ(tibo.GetSkeleton().Skin().name, "base skin");
    EXPECT_NE(tibo.GetSkeleton().FindSlot("hat")->attachment, nullptr);
    // Winter was never put on, so taking it off is no real change and the count stays at 2.
    setter.RemoveSkin(TiboSkinType::Winter);
    EXPECT_EQ(counter.calls, 2);
    setter.RemoveSkin(TiboSkinType::Headphones);
    EXPECT_EQ(tibo.GetSkeleton().FindSlot("hat")->attachment, nullptr);
    // Each rebuild reached both setters, although one of them threw every time.
    EXPECT_EQ(broken.calls, counter.calls);  // the failing setter never stopped the others

    setter.OverrideBaseSkin("_Cook");
    EXPECT_EQ(setter.BaseSkin(), "_Cook");
    setter.OverrideBaseSkin("");
    EXPECT_EQ(setter.BaseSkin(), "base");
}

// Hides or changes slots, then changes the skin and expects each component to restore its own
// state.
TEST_F(OutfitTest, SlotSettersPutTheirStateBackAfterASkinChange) {
    auto& tibo = MakeTibo();
    auto& object = tibo.Owner();
    auto& visibility = object.AddComponent<SlotVisibility>();
    // The rig has no slot for the second name, so only cheeks turns up in FoundSlots.
    visibility._slotNames = {"cheeks", "tail"};
    visibility._startValue = 0.5f;
    auto& shadow = object.AddComponent<ShadowAttachmen>();
    shadow.Slot = "ITEMS_5";
    shadow.Picture = "tibo/shadow";
    shadow.Size = {300, 40};
    auto& switcher = object.AddComponent<AttachmentSwitcher>();
    switcher._attachmentsData = {{"ITEMS_1", "ITEMS/red ball", ""}, {"ITEMS_9", "ITEMS/red ball", ""}};
    engine::Log::ResetCounts();
    // The fields above have to be set before this frame, since the components find and set up
    // their slots when they start.
    Frames(1);  // they start
    EXPECT_EQ(visibility.FoundSlots(), std::vector<std::string>{"cheeks"});
    EXPECT_FLOAT_EQ(tibo.GetSkeleton().FindSlot("cheeks")->color.a, 0.5f);
    EXPECT_EQ(SlotAttachment(tibo, "ITEMS_5"), ShadowAttachmen::AttachmentName);
    EXPECT_EQ(SlotAttachment(tibo, "ITEMS_1"), "ITEMS/red ball");

    visibility.SetIsVisible(false);
    shadow.SetIsVisible(false);
    EXPECT_FLOAT_EQ(tibo.GetSkeleton().FindSlot("ITEMS_5")->color.a, 0.0f);
    // A marker value written past the component: if the repeated call below touched the slot, its
    // alpha would be 0 and not 0.3.
    tibo.GetSkeleton().SetSlotColor("ITEMS_5", {1, 1, 1, 0.3f});
    shadow.SetIsVisible(false);  // the value it has: the slot is left alone
    EXPECT_FLOAT_EQ(tibo.GetSkeleton().FindSlot("ITEMS_5")->color.a, 0.3f);

    // Both components are hidden at this point. The skin change makes them apply again, which
    // brings cheeks back to 0.5 and the shadow back to visible.
    object.AddComponent<TiboSkinSetter>().AppendSkin(TiboSkinType::Winter);
    Frames(1);
    EXPECT_FLOAT_EQ(tibo.GetSkeleton().FindSlot("cheeks")->color.a, 0.5f);  // the start value again
    EXPECT_EQ(SlotAttachment(tibo, "ITEMS_5"), ShadowAttachmen::AttachmentName);
    EXPECT_TRUE(shadow.IsVisible());
    EXPECT_EQ(SlotAttachment(tibo, "ITEMS_1"), "ITEMS/red ball");
    switcher.SetEnable(false);
    EXPECT_EQ(SlotAttachment(tibo, "ITEMS_1"), "");

    // The fade runs from 0.5 to 0 in 0.4 seconds. At 0.2 seconds the test only asks for a value
    // strictly between the two, and at 0.5 seconds the fade is over.
    auto fade = visibility.Fade(0, 0.4f);
    RunFor(0.2f, Step);
    float halfway = tibo.GetSkeleton().FindSlot("cheeks")->color.a;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.5f);
    RunFor(0.3f, Step);
    EXPECT_FLOAT_EQ(tibo.GetSkeleton().FindSlot("cheeks")->color.a, 0.0f);
}

TEST_F(OutfitTest, MaskInteractionsSetTheStencilAndTheRenderer) {
    auto& tibo = MakeTibo();
    // The renderer must be there before the first mask call, because the helper added by that call
    // looks for it only once.
    auto& renderer = tibo.Owner().AddComponent<engine::SkeletonRenderer>();
    SpineExtensions::SetMaskInteraction(tibo, SpineMaskInteraction::IsMask);
    auto* effects = tibo.Owner().GetComponent<SpineEffectsImplementer>();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->AppliedStencil(), (StencilValues{2, 8, 2}));
    EXPECT_EQ(renderer.writesMask, 1);
    SpineExtensions::SetMaskInteraction(tibo, SpineMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(effects->AppliedStencil(), (StencilValues{1, 4, 0}));
    // Leaving the mask role has to switch mask writing off again.
    EXPECT_EQ(renderer.writesMask, -1);
    EXPECT_EQ(renderer.GetMaskInteraction(), engine::MaskInteraction::VisibleInside);
    SpineExtensions::SetMaskInteraction(tibo, SpineMaskInteraction::None);
    EXPECT_EQ(effects->AppliedStencil(), (StencilValues{1, 8, 0}));
    EXPECT_EQ(SpineEffectsImplementer::GetStencilCompValue(SpineMaskInteraction::VisibleOutsideMask), 5);
    // Three calls through the shortcut all used the one component that the first of them added.
    EXPECT_EQ(tibo.Owner().GetComponents<SpineEffectsImplementer>().size(), 1u);

    engine::Log::ResetCounts();
    SpineExtensions::SetShadowVisibility(tibo, false);  // no shadow: a warning, nothing else
    // The missing shadow is logged as a warning, which does not add to the error count.
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(OutfitTest, AnObjectControlHearsOnlyTheEventsEachSubscriptionNamed) {
    auto& tibo = MakeTibo();
    auto& control = tibo.Owner().AddComponent<SpineTiboControl>();
    std::vector<std::string> claps, taps;
    // Both subscriptions listen to the same control and differ only in the names they pass.
    control.SubscribeToEvent([&](const std::string& name) { claps.push_back(name); }, {"clap"});
    control.SubscribeToEvent([&](const std::string& name) { taps.push_back(name); }, {"tap", "knock"});
    int starts = 0;
    control.SubscribeToAnimationStart([&] { ++starts; });
    EXPECT_FLOAT_EQ(control.PlayAnimation("Clap", false, 0.5f)->eventThreshold, 0.5f);  // nothing to mix in from
    RunFor(1.3f, Step);
    // The clip sends clap three times within the 1.3 seconds, and none of them reaches the other
    // list.
    EXPECT_EQ(claps.size(), 3u);
    EXPECT_TRUE(taps.empty());
    control.PlayAnimation("Tap", false, 0);
    RunFor(0.9f, Step);
    EXPECT_EQ(taps, std::vector<std::string>{"tap"});
    // The callback was subscribed before both animations were played, yet one call is expected in
    // all.
    EXPECT_EQ(starts, 1);

    EXPECT_FLOAT_EQ(control.GetTimeBetweenTwoEvents("Knocks", "knock", "knock"), 0);
    EXPECT_FLOAT_EQ(control.GetTimeBetweenTwoEvents("Clap", "take", "clap"), 0.8f);  // no start event: 0
    // The result is signed: step comes 0.6 seconds before take, which gives -0.6.
    EXPECT_FLOAT_EQ(control.GetTimeBetweenTwoEvents("Take_Pockets", "take", "step"), -0.6f);
    // An unknown animation throws, while a missing start event merely counts as time 0.
    EXPECT_THROW(control.GetTimeBetweenTwoEvents("Moonwalk", "a", "b"), std::invalid_argument);

    control._colorizeSlots = {"body", "head"};
    control.SetSlotsColor({1, 0.5f, 0.5f, 1});
    // The colour has to survive several frames of the running skeleton, not just the call itself.
    RunFor(0.1f, Step);
    EXPECT_EQ(tibo.GetSkeleton().FindSlot("head")->color, glm::vec4(1, 0.5f, 0.5f, 1));
    // This slot is not in the list, so it keeps its white.
    EXPECT_EQ(tibo.GetSkeleton().FindSlot("cheeks")->color, glm::vec4(1));
    control.ChangeSlotVisibility("cheeks", false);
    EXPECT_FLOAT_EQ(tibo.GetSkeleton().FindSlot("cheeks")->color.a, 0);
    control.SetAnimationTimeScale(2);
    EXPECT_FLOAT_EQ(control.GetAnimationTimeScale(), 2);

    // Ends the subscriptions: Clap is played once more below, and the count stays at the 3 from
    // before.
    control.Dispose();
    control.PlayAnimation("Clap", false, 0);
    RunFor(1.3f, Step);
    EXPECT_EQ(claps.size(), 3u);
}

// Writes down each reaction in order, so the tests can compare whole sequences of calls.
class AnsweringTibo final : public BaseTiboBehaviour {
public:
    std::vector<std::string> calls;

protected:
    // One scenario of each kind. Win waits for its end and then goes over to Idle, while Sad does
    // not wait; the test relies on that difference.
    void CombineScenario() override {
        CombineCorrectTapScenario(AnimationTibo::Win, true, -1, AnimationTibo::Idle);
        CombineInCorrectTapScenario(AnimationTibo::Sad, false, -1);
        CombineBaseScenario(AnimationTibo::Idle_Hello, true, -1);
    }
    void PlayCorrectActionWithoutAnimation() override { calls.push_back("correct action"); }
    void PlayIncorrectActionWithoutAnimation() override { calls.push_back("incorrect action"); }
    void PlayCorrectAnimationInternal(AnimationTibo chosen) override {
        calls.push_back("correct " + engine::EnumName(chosen));
    }
    void PlayInCorrectAnimationInternal() override { calls.push_back("incorrect"); }
    void OnFingerDownInternalHandler() override { calls.push_back("finger down"); }
};

TEST_F(OutfitTest, AnswerReactionsWaitForAWaitingScenarioAndFinalEndsOnlyTouches) {
    auto& tibo = MakeTibo();
    auto& behaviour = tibo.Owner().AddComponent<AnsweringTibo>();
    behaviour._skeletonAnimation = &tibo;
    // A fixed seed keeps the choice repeatable. With a single correct scenario the choice is Win
    // in any case.
    behaviour.SetRandom(engine::Random(7));
    behaviour.Initialize();
    // Win already has its correct-tap scenario from CombineScenario, and this further one is
    // refused.
    EXPECT_THROW(behaviour.CombineCorrectTapScenario(AnimationTibo::Win, false, -1), std::invalid_argument);

    int done = 0;
    behaviour.PlayCorrectAnimation([&] { ++done; });
    EXPECT_TRUE(behaviour.IsScenarioPlaying());
    // This call's callback is dropped: after the run below done is 1, not 2.
    behaviour.PlayCorrectAnimation([&] { ++done; });  // Win waits for its end: only the action
    EXPECT_EQ(behaviour.calls, (std::vector<std::string>{"correct action", "correct Win", "correct action"}));
    RunFor(1.5f, Step);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(behaviour.IsScenarioPlaying());
    // The transition given with Win has brought the mascot back to Idle.
    EXPECT_EQ(TrackName(tibo, 0), "Idle");

    // The flag holds back touches, but the wrong answer below still gets its reaction and its
    // callback.
    behaviour.SetIsFinal(true);
    behaviour.OnFingerDownHandler();
    behaviour.PlayInCorrectAnimation([&] { ++done; });  // Sad does not wait: done at once
    EXPECT_EQ(done, 2);
    EXPECT_EQ(behaviour.calls.back(), "incorrect");
    EXPECT_EQ(std::count(behaviour.calls.begin(), behaviour.calls.end(), "finger down"), 0);
    behaviour.SetIsFinal(false);
    behaviour.OnFingerDownHandler();
    behaviour.OnFingerDownHandler();  // a scenario is under way now
    // Of the three touches, the first fell under the final flag and the last under a scenario,
    // which leaves one.
    EXPECT_EQ(std::count(behaviour.calls.begin(), behaviour.calls.end(), "finger down"), 1);

    // No scenario was combined for Jump, so asking for it throws.
    EXPECT_THROW(behaviour.PlayScenario(AnimationTibo::Jump), std::out_of_range);
    behaviour.PlayScenario(AnimationTibo::Idle_Hello, [&] { ++done; });
    RunFor(2.5f, Step);
    EXPECT_EQ(done, 3);
}

// A scene written as text can name the mascot's components and their fields.
TEST(MascotTypesTest, ComponentsAndEnumerationsAreKnownByName) {
    // A fresh registry, so the names can only be found if RegisterTypes put them there.
    engine::TypeRegistry registry;
    RegisterTypes(registry);
    for (const char* name : {"TiboAnimationPlayer", "TiboSkinSetter", "SlotVisibility", "SpineTiboControl"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    EXPECT_NE(registry.FindEnum("AnimationTibo"), nullptr);
}

}  // namespace
}  // namespace games::mascot::testing
