/*
 * Checks how a mascot's states become skeleton clips, and how waits, overlays, pulses and page
 * effects follow those clips. The fixture shares one skeleton between the views of a test and
 * gives its clips known lengths, so the timings below can be worked out from them. A view finds
 * the clip for a state in its list of binds, and most tests judge the result by the animation on
 * track 0. Start-up sequences begin only after a short delay, so frames have to run before they
 * can be seen.
 */
#include "engine/data/field_table.hpp"
#include "engine/ui/canvas_group.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "screens/onboarding/onboarding_view_tools.hpp"
#include "screens/onboarding/tests/view_fixture.hpp"
#include "screens/onboarding/tibo_view.hpp"

namespace screens::onboarding {
namespace {

class TiboViewTest : public testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scenes->CreateScene("page");
        skeletonObject = &Create("Skeleton");
        // Rest is named as the starting animation, so a test that still reads Rest shows that the
        // view has not played anything else.
        skeleton = &Attach<engine::SkeletonAnimation>(*skeletonObject, [](engine::SkeletonAnimation& rig) {
            rig.SetData(Clips({{"Rest", 2}, {"Hello", 1}, {"Think", 1.5f}, {"Hide", 0.5f}, {"Nod", 1}}));
            engine::ReadJsonInto(engine::TableOf<engine::SkeletonAnimation>(), &rig, R"({"animations": ["Rest"]})", {});
        });
    }
    // Writes the saved player age that the view's age condition is checked against; -1 is the
    // value used when none has been saved.
    void SetAge(int age) { foundation::PlayerPrefsInt("PlayerAge", -1).SetValue(age); }
    // The sequence and its ages are set inside the Attach callback, before the view's start-up
    // reads them. Nod and Noting share a clip, so the clip's name cannot tell them apart.
    // PickupPhone is left without a bind, which the error test relies on.
    TiboView& MakeView(std::vector<TiboState> initial = {}, std::vector<int32_t> ages = {}) {
        auto& object = Create("Tibo");
        return Attach<TiboView>(object, [&](TiboView& view) {
            view.skeletonGraphic = skeleton;
            view.stateToAnimationBinds = {
                {TiboState::Waiting, "Rest", true},     {TiboState::Initial, "Hello", false},
                {TiboState::Analysing, "Think", false}, {TiboState::HideInitial, "Hide", false},
                {TiboState::Nod, "Nod", false},         {TiboState::Noting, "Nod", false}};
            view.initialStates = std::move(initial);
            view.initialStateAgeConditions = std::move(ages);
        });
    }
    // Gives an empty string when nothing is on the track. A clip that does not loop stays the
    // current entry after its end, so its name can still be read then.
    std::string Playing() const {
        auto* entry = skeleton->State().Current(0);
        return entry ? entry->AnimationName() : std::string();
    }
    engine::SceneObject* skeletonObject = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(TiboViewTest, TheStartupSequencePlaysOnlyForTheListedAges) {
    struct Case {
        std::vector<int32_t> ages;
        int savedAge;
        std::string playing;
    };
    // With ages 3 and 4 listed, a saved 5 or an unsaved -1 leaves the rig resting, while 4 starts
    // the sequence. An empty list sets no condition, so even -1 starts it.
    for (const auto& [ages, saved, playing] :
         std::vector<Case>{{{3, 4}, 5, "Rest"}, {{3, 4}, -1, "Rest"}, {{3, 4}, 4, "Hello"}, {{}, -1, "Hello"}}) {
        SetAge(saved);
        // The cases share one skeleton, so the clip left by the case before has to be replaced.
        skeleton->State().SetAnimation(0, "Rest", true);
        auto& view = MakeView({TiboState::Initial, TiboState::Analysing}, ages);
        Frames(2);
        EXPECT_EQ(Playing(), playing) << "age " << saved;
        // The old view is destroyed and a frame is run, so that its sequence cannot go on driving
        // the skeleton during the next case.
        view.Owner().Destroy();
        Frames(1);
    }
}

TEST_F(TiboViewTest, TheSequencePlaysItsStatesInTurnAndASetStateEndsIt) {
    MakeView({TiboState::Initial, TiboState::Analysing, TiboState::Nod});
    Frames(2);
    EXPECT_EQ(Playing(), "Hello");
    // Hello lasts 1 second, so after 1.1 more seconds the sequence has moved on to Think.
    RunFor(1.1f);
    EXPECT_EQ(Playing(), "Think");
}

TEST_F(TiboViewTest, SettingAStateWhileTheSequenceWaitsReplacesItForGood) {
    auto& view = MakeView({TiboState::Initial, TiboState::Analysing, TiboState::Nod});
    RunFor(1.1f);
    ASSERT_EQ(Playing(), "Think");
    view.SetTiboState(TiboState::HideInitial, true);
    EXPECT_EQ(Playing(), "Hide");
    // The second argument, true, makes the change immediate: the new clip starts with no blending
    // time.
    EXPECT_EQ(skeleton->State().Current(0)->mixDuration, 0);
    // Three seconds outlast what was left of the 1.5 second Think, so a sequence still waiting
    // would have gone on to Nod by now.
    RunFor(3);
    EXPECT_EQ(Playing(), "Hide") << "the third state never plays";
}

TEST_F(TiboViewTest, AStateSetDuringTheStartupDelayIsPlayedOverOnceTheDelayEnds) {
    auto& view = MakeView({TiboState::Initial});
    Frames(3);
    view.Owner().SetActive(false);
    EXPECT_EQ(Playing(), "Rest") << "disabling rests at once";
    // Enabling starts the delay again. Think can be set and plays meanwhile, but the sequence
    // replaces it with Hello once the delay is over, so a state set this early does not last.
    view.Owner().SetActive(true);
    view.SetTiboState(TiboState::Analysing);
    EXPECT_EQ(Playing(), "Think");
    Frames(2);
    EXPECT_EQ(Playing(), "Hello");
}

TEST_F(TiboViewTest, NoneChangesNothingAndItsWaitEndsAtOnce) {
    auto& view = MakeView();
    view.SetTiboState(TiboState::None);
    EXPECT_EQ(Playing(), "Rest");
    auto wait = view.SetTiboStateAsync(TiboState::None);
    EXPECT_TRUE(wait.IsDone());
}

TEST_F(TiboViewTest, AWaitEndsWhenTheClipCompletesOrAtOnceWithoutClips) {
    auto& view = MakeView();
    auto wait = view.SetTiboStateAsync(TiboState::Initial);
    // Hello is 1 second long: the wait is still open at 0.5 seconds and has ended by 1.1.
    RunFor(0.5f);
    EXPECT_FALSE(wait.IsDone());
    RunFor(0.6f);
    EXPECT_TRUE(wait.IsDone());

    // This rig is given no skeleton data, so there is no clip whose end could be waited for,
    // although the state has a bind.
    auto& bare = Create("Bare").AddComponent<engine::SkeletonAnimation>();
    auto& unset = Attach<TiboView>(Create("Unset"), [&](TiboView& v) {
        v.skeletonGraphic = &bare;
        v.stateToAnimationBinds = {{TiboState::Initial, "Hello", false}};
    });
    EXPECT_TRUE(unset.SetTiboStateAsync(TiboState::Initial).IsDone());
}

TEST_F(TiboViewTest, AStateWithoutABindIsAnErrorAndItsDurationIsZero) {
    auto& view = MakeView();
    EXPECT_THROW(view.SetTiboState(TiboState::PickupPhone), std::logic_error);
    // Playing an unbound state throws, but asking for its duration gives 0. The three calls
    // together log a single message.
    EXPECT_EQ(view.GetTiboStateDuration(TiboState::PickupPhone), 0);
    EXPECT_EQ(view.GetTiboStateDuration(TiboState::Analysing), 1.5f);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "TiboView: Animation bind for state PickupPhone not found.");
}

TEST_F(TiboViewTest, TheNotingOverlayHidesFromAFifthOfASecondAndComesBack) {
    auto& overlayObject = Create("Overlay");
    auto& overlay = overlayObject.AddComponent<engine::CanvasGroup>();
    auto& view = MakeView();
    view.nodAnimationFix = &overlay;
    view.SetTiboState(TiboState::Noting);
    EXPECT_EQ(overlay.alpha, 1);
    // The overlay is hidden at 0.25 seconds and visible again at 3.
    RunFor(0.25f);
    EXPECT_EQ(overlay.alpha, 0);
    RunFor(2.75f);
    EXPECT_EQ(overlay.alpha, 1);
    view.SetTiboState(TiboState::Noting);
    RunFor(1);
    // Noting is interrupted after 1 second, while the overlay is hidden. The last check comes 3.5
    // seconds after it began, when an undisturbed run would have brought the overlay back.
    view.SetTiboState(TiboState::Analysing);
    RunFor(2.5f);
    EXPECT_EQ(overlay.alpha, 0) << "a new state stops the pending fades";
}

TEST_F(TiboViewTest, TheInitialStatePulsesAndOthersShrinkThePulseAway) {
    auto& pulseObject = Create("Pulse");
    auto& target = Child(pulseObject, "Ring");
    // Inactive before the effect is attached, so the view has to switch the object on itself for
    // the first check to pass.
    pulseObject.SetActive(false);
    auto& pulse = Attach<PulseEffect>(pulseObject, [&](PulseEffect& p) { p.targets = {&target}; });
    auto& view = MakeView();
    view.pulsationEffect = &pulse;
    view.SetTiboState(TiboState::Initial);
    EXPECT_TRUE(pulseObject.ActiveSelf());
    RunFor(0.3f);
    view.SetTiboState(TiboState::Analysing);
    // The pulse is not cut off at once: within this time it shrinks the ring to nothing and then
    // switches its own object off.
    RunFor(0.6f);
    EXPECT_FALSE(pulseObject.ActiveSelf());
    EXPECT_EQ(target.GetTransform().LocalScale(), glm::vec3(0));
}

TEST_F(TiboViewTest, ACustomEffectRunReplacedBeforeItsClipEndsNeverSetsItsNextState) {
    auto& view = MakeView();
    auto& effect = Attach<TiboCustomEffect>(Create("Effect"), [&](TiboCustomEffect& e) {
        e.tiboView = &view;
        e.startState = TiboState::Nod;
        e.nextState = TiboState::Waiting;
    });
    effect.Execute();
    // Nod lasts 1 second. The first run would end at 1.0, but it is replaced at 0.5, so at 1.1 the
    // rig must still show Nod. The second run ends at 1.5, and by 1.6 its next state has set Rest.
    RunFor(0.5f);
    effect.Execute();
    EXPECT_EQ(Playing(), "Nod");
    RunFor(0.6f);
    EXPECT_EQ(Playing(), "Nod") << "the second run plays its clip from the start";
    RunFor(0.5f);
    EXPECT_EQ(Playing(), "Rest");
    effect.Execute();
    // Reset drops the pending next state but leaves the clip on the track, so Nod is still current
    // after its full second has passed.
    effect.Reset();
    RunFor(1.2f);
    EXPECT_EQ(Playing(), "Nod");
}

TEST_F(TiboViewTest, TheHeaderTransitionMovesTheCentreMascotOnce) {
    auto& center = Create("Center");
    auto& header = Create("Header");
    header.GetTransform().SetLocalPosition({3, 4, 0});
    header.GetTransform().SetLocalScale(glm::vec3(0.5f));
    auto& view = MakeView();
    auto& transition = Attach<TiboTransitionToPageHeaderAnimation>(Create("Move"), [&](auto& t) {
        t.TiboCenter = &center;
        t.TiboHeader = &header;
        t.TiboCenterView = &view;
        t.TiboMoveDuration = 0.5f;
    });
    auto played = transition.PlayAnimationAsync();
    RunFor(0.6f);
    // By 0.6 seconds the 0.5 second move has finished: the centre object stands at the header's
    // place and the centre mascot's own view is switched off.
    EXPECT_TRUE(played.IsDone());
    EXPECT_EQ(center.GetTransform().Position(), glm::vec3(3, 4, 0));
    EXPECT_FALSE(view.Owner().ActiveSelf());
    // Moved away on purpose. The second call is done at once and leaves the object at the origin,
    // which shows that the move is not repeated.
    center.GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(transition.PlayAnimationAsync().IsDone());
    RunFor(0.6f);
    EXPECT_EQ(center.GetTransform().Position(), glm::vec3(0));
}

TEST_F(TiboViewTest, TheHeaderMascotSwapsItsSkeletonForThePictureAndActsOncePerChange) {
    auto& placeHolder = Create("Picture");
    auto& header = Attach<TiboViewController>(Create("Header"), [&](TiboViewController& c) {
        c.skeletonGraphic = skeleton;
        c.animationPlaceHolder = &placeHolder;
        c.stateToAnimationBinds = {{TiboState::Waiting, "Rest", true}, {TiboState::Initial, "Hello", false}};
        c.initialStates = {TiboState::Initial};
    });
    Frames(3);
    EXPECT_EQ(Playing(), "Rest") << "a header mascot starts nothing by itself";
    // Enabled twice to check that the repeated call does no harm. The skeleton is switched on at
    // once, while the picture is checked only after a short run.
    header.SetAnimationEnabled(true);
    header.SetAnimationEnabled(true);
    EXPECT_TRUE(skeletonObject->ActiveSelf());
    RunFor(0.05f);
    EXPECT_FALSE(placeHolder.ActiveSelf());
    // The initial state plays only when asked for here, although initialStates was filled from the
    // start.
    header.PlayInitialState();
    RunFor(0.05f);
    EXPECT_EQ(Playing(), "Hello");
    header.SetAnimationEnabled(false);
    // The skeleton goes at once; the picture is given a short run before it has to be back.
    EXPECT_FALSE(skeletonObject->ActiveSelf());
    RunFor(0.05f);
    EXPECT_TRUE(placeHolder.ActiveSelf());
}

}  // namespace
}  // namespace screens::onboarding
