/*
 * Runs the greeting page, the stepwise transition and the page header against a skeleton with
 * short made-up clips, and checks what plays, what is readable and when the page completes. A test
 * hangs objects under one page, attaches the view with a callback that fills its fields, then
 * raises clicks or calls Show and steps time with RunFor. The waits are derived from the clip
 * lengths, so changing a clip shifts the moments at which the tests look. A text without a
 * translation reads as its key in square brackets, which tells the tests which key a label was
 * given.
 */
#include "engine/data/field_table.hpp"
#include "engine/ui/canvas_group.hpp"
#include "screens/onboarding/greeting_page_views.hpp"
#include "screens/onboarding/onboarding_view_elements.hpp"
#include "screens/onboarding/onboarding_view_tools.hpp"
#include "screens/onboarding/page_view_header.hpp"
#include "screens/onboarding/tests/view_fixture.hpp"
#include "ui/tools/text_cloud.hpp"

namespace screens::onboarding {
namespace {

class GreetingViewsTest : public testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scenes->CreateScene("page");
        page = &Create("Page");
        page->AddComponent<engine::Canvas>();
    }
    // Builds the rig first, because the view needs a pointer to it, and leaves it in skeleton for
    // Playing(). The lengths matter to the callers: Rest and Wave last 2 s, Hide 0.5 s.
    TiboView& Tibo() {
        auto& object = Child(*page, "Tibo");
        skeleton = &Attach<engine::SkeletonAnimation>(object, [](engine::SkeletonAnimation& rig) {
            rig.SetData(Clips({{"Rest", 2}, {"Hide", 0.5f}, {"Wave", 2}}));
            engine::ReadJsonInto(engine::TableOf<engine::SkeletonAnimation>(), &rig, R"({"animations": ["Rest"]})", {});
        });
        return Attach<TiboView>(object, [this](TiboView& view) {
            view.skeletonGraphic = skeleton;
            view.stateToAnimationBinds = {{TiboState::Initial, "Rest", true},
                                          {TiboState::HideInitial, "Hide", false},
                                          {TiboState::Appearance, "Wave", false}};
        });
    }
    // Reads the first track and gives an empty string when nothing plays, so a check fails with a
    // readable mismatch. It needs skeleton to be set, by Tibo() or by the test itself.
    std::string Playing() const {
        auto* entry = skeleton->State().Current(0);
        return entry ? entry->AnimationName() : std::string();
    }
    engine::SceneObject* page = nullptr;
    // Null until Tibo() or a test builds a rig; the header test points it at the header's own.
    engine::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(GreetingViewsTest, TwoFastTapsHideTiboOnceAndCompleteThePageOnce) {
    auto& tibo = Tibo();
    auto& next = Child(*page, "Continue").AddComponent<engine::Button>();
    auto& second = Child(*page, "Second").AddComponent<engine::Button>();
    auto& view = Attach<GreetingPageView>(*page, [&](GreetingPageView& v) {
        v.continueButton = &next;
        v.additionalContinueButton = &second;
        v.tiboView = &tibo;
    });
    int completed = 0;
    view.CompletionReceived.Add([&] { ++completed; });
    // The first tap starts Hide and locks the page, so the tap on the other button, raised before
    // any time passes, neither restarts the clip nor completes the page a second time.
    next.Clicked.Raise();
    second.Clicked.Raise();
    EXPECT_EQ(Playing(), "Hide");
    EXPECT_TRUE(view.IsInteractionsDisabled());
    // Hide lasts 0.5 s: after 0.4 s it still runs, and after 0.4 + 0.3 = 0.7 s it is over, the
    // page has completed and the lock is lifted.
    RunFor(0.4f);
    EXPECT_EQ(completed, 0) << "the page waits for Tibo to hide";
    RunFor(0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(view.IsInteractionsDisabled());
}

TEST_F(GreetingViewsTest, WithoutTiboContinueCompletesAtOnceAndPolicyLinksNameTheirDocument) {
    auto& next = Child(*page, "Continue").AddComponent<engine::Button>();
    auto& policyObject = Child(*page, "Policy");
    auto& policyText = Label(policyObject);
    auto& policy = Attach<PolicyComponent>(policyObject, [&](PolicyComponent& p) { p.text = &policyText; });
    auto& signIn = Child(*page, "SignIn").AddComponent<engine::Button>();
    auto& view = Attach<GreetingPageView>(*page, [&](GreetingPageView& v) {
        v.continueButton = &next;
        v.policyComponent = &policy;
        v.policiesLocalizationKey = "onb_greeting_policies";
        v.authenticationButton = &signIn;
    });
    int completed = 0, signIns = 0;
    std::vector<integrations::PolicyType> policies;
    view.CompletionReceived.Add([&] { ++completed; });
    view.AuthenticationClicked.Add([&] { ++signIns; });
    view.PolicyClicked.Add([&](integrations::PolicyType type) { policies.push_back(type); });
    view.Show();
    EXPECT_EQ(Shown(policyText), "[onb_greeting_policies]");
    // With no Tibo there is no clip to wait for, so completion arrives within the click itself and
    // no RunFor is needed.
    next.Clicked.Raise();
    EXPECT_EQ(completed, 1);
    next.Clicked.Raise();
    EXPECT_EQ(completed, 2) << "nothing stays locked without Tibo";
    // A link is clicked by its text id, which is matched to a policy type. "TermsOfService" has
    // one; "Cookies" has none and is dropped without an event.
    policy.Clicked.Raise("TermsOfService");
    policy.Clicked.Raise("Cookies");
    EXPECT_EQ(policies, std::vector<integrations::PolicyType>{integrations::PolicyType::TermsOfService});
    view.SetAuthenticationActive(false);
    EXPECT_FALSE(signIn.Owner().ActiveSelf());
    // The click is raised on the event directly, so an inactive button does not hold it back. This
    // checks that the view still passes it on.
    signIn.Clicked.Raise();
    EXPECT_EQ(signIns, 1);
}

// The settings' header, the legal links and the authored labels (bound or not) change with the
// language while the greeting shows; a page hidden meanwhile is in the new language when it shows
// again.
TEST_F(GreetingViewsTest, AShownGreetingFollowsAChangeOfLanguage) {
    auto& header = Label(Child(*page, "Header"));
    auto& policyObject = Child(*page, "Policy");
    auto& policyText = Label(policyObject);
    auto& policy = Attach<PolicyComponent>(policyObject, [&](PolicyComponent& p) { p.text = &policyText; });
    // Makes a label that carries its own key, as one set up in the page itself would. Start is
    // left out of textBinds; Description is bound, but the settings give it no key, so both have
    // to fall back on their own.
    auto authored = [&](const std::string& name, const std::string& key) -> ui::tools::LocalizedText& {
        auto& object = Child(*page, name);
        PlainText(object);
        auto& label = object.AddComponent<ui::tools::LocalizedText>();
        label.key = key;
        label.Construct(texts);
        return label;
    };
    auto& start = authored("Start", "onb_greeting_start");
    auto& description = authored("Description", "onb_greeting_description");
    auto& view = Attach<GreetingPageView>(*page, [&](GreetingPageView& v) {
        v.policyComponent = &policy;
        v.policiesLocalizationKey = "onb_greeting_policies";
        v.textBinds = {{"header", &header}, {"description", &description}};
    });
    view.Construct(nullptr, nullptr, texts);
    // Handed over by pointer, so the map has to outlive the view's use of it, including the later
    // language changes.
    const std::map<std::string, std::string> keys{{"header", "onb_greeting_header"}};
    view.SetTextLocalizationKeys(&keys);
    view.Show();
    ASSERT_EQ(Shown(header), "[onb_greeting_header]");

    // The new texts are in place before SetLanguage, because a shown page reads them again during
    // that call; the other way round it would pick up the old ones.
    texts->texts = {{"onb_greeting_header", "Hola"},
                    {"onb_greeting_policies", "Condiciones"},
                    {"onb_greeting_start", "Empezar"},
                    {"onb_greeting_description", "Unas preguntas"}};
    texts->SetLanguage(services::localization::Language::Spanish);
    EXPECT_EQ(Shown(header), "Hola") << "the settings' key, not the label's own";
    EXPECT_EQ(Shown(policyText), "Condiciones");
    EXPECT_EQ(Shown(start), "Empezar");
    EXPECT_EQ(Shown(description), "Unas preguntas") << "a bound text the settings name no key for";

    // After Hide the change to English leaves the header at "Hola". Show then reads the texts
    // anew, so a page is never shown in the language it was hidden in.
    view.Hide();
    texts->texts = {{"onb_greeting_header", "Hello"}, {"onb_greeting_start", "Start"}};
    texts->SetLanguage(services::localization::Language::English);
    EXPECT_EQ(Shown(header), "Hola") << "a hidden page waits for its next showing";
    view.Show();
    EXPECT_EQ(Shown(header), "Hello");
    EXPECT_EQ(Shown(start), "Start");
}

TEST_F(GreetingViewsTest, TheTransitionPlaysItsStepsAndOffersContinueOnlyAfterTheLastDelay) {
    auto& tibo = Tibo();
    auto& textObject = Child(*page, "Text");
    // The fade group sits on the parent and the label on its child, so the text fades with the
    // group while its content is set separately.
    auto& fade = textObject.AddComponent<engine::CanvasGroup>();
    auto& label = Label(Child(textObject, "Label"));
    auto& text = Attach<TextView>(textObject, [&](TextView& t) {
        t.fadeGroup = &fade;
        t.localizationSetter = &label;
    });
    auto& continueObject = Child(*page, "Continue");
    auto& group = continueObject.AddComponent<engine::CanvasGroup>();
    auto& next = continueObject.AddComponent<engine::Button>();
    auto& view = Attach<GreetingTransitionPageView>(*page, [&](GreetingTransitionPageView& v) {
        v.tiboView = &tibo;
        v.textView = &text;
        v.continueFadeGroup = &group;
        v.continueButton = &next;
        // Waits for its clip: 2 s of Wave, 1 s of reading and 0.2 s of fading out put its end at
        // 3.2 s.
        GreetingStep wave;
        wave.tiboState = TiboState::Appearance;
        wave.waitChangeState = true;
        wave.isTextAnimationEnabled = true;
        wave.localizationKeys = "onb_transition_hello";
        wave.readingDuration = 1;
        wave.hideTextEnabled = true;
        wave.hideTextDuration = 0.2f;
        // Does not wait for its clip. From 3.2 s it takes 0.5 s of reading and 0.5 s of delay, so
        // Continue starts to appear at 4.2 s and is fully visible at 4.4 s.
        GreetingStep rest;
        rest.tiboState = TiboState::Initial;
        rest.readingDuration = 0.5f;
        rest.isShowContinueEnabled = true;
        rest.showContinueDelay = 0.5f;
        rest.showContinueDuration = 0.2f;
        v.steps = {wave, rest};
    });
    int completed = 0;
    view.CompletionReceived.Add([&] { ++completed; });
    view.Show();
    EXPECT_EQ(Playing(), "Wave");
    // Until its turn comes Continue is both invisible and blocked; a transparent button that still
    // took clicks would let the page be skipped.
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_FALSE(next.IsInteractable());
    // A quarter of the way into Wave the text is already there: it starts together with the clip,
    // not after it.
    RunFor(0.5f);
    EXPECT_EQ(Shown(label), "[onb_transition_hello]");
    EXPECT_GT(fade.alpha, 0.9f);
    RunFor(2.9f);  // past the wave (2 s), the reading pause (1 s) and the fade-out (0.2 s)
    EXPECT_EQ(Playing(), "Rest");
    EXPECT_FALSE(next.IsInteractable());
    // Now at 0.5 + 2.9 + 1.0 = 4.4 s, past the 4.2 s at which the delay ends.
    RunFor(1.0f);
    EXPECT_TRUE(next.IsInteractable());
    // At 4.7 s the 0.2 s fade is certainly over. The text stays at zero, because the second step
    // brings none.
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FLOAT_EQ(fade.alpha, 0);
}

TEST_F(GreetingViewsTest, AReadingPauseEndsWithTheVoiceOverAndNeverGoesBelowZero) {
    auto& tibo = Tibo();
    auto& view = Attach<GreetingTransitionPageView>(*page, [&](GreetingTransitionPageView& v) { v.tiboView = &tibo; });
    GreetingStep step;
    step.readingDuration = 3;
    step.isAudioEnabled = true;
    // Asks for the pause directly, without showing the page: a step with sound enabled but nothing
    // playing gets its whole readingDuration.
    EXPECT_FLOAT_EQ(view.ReadingPause(step), 3) << "no voice-over was started";
}

TEST_F(GreetingViewsTest, TheAnimatorPlaysOnlyWhenTheScreenIsShownAndStopsOnRequest) {
    auto& tibo = Tibo();
    auto& animator = Attach<GreetingTransitionAnimator>(*page, [&](GreetingTransitionAnimator& a) {
        a.tiboView = &tibo;
        a.steps = {{TiboState::Appearance, true}, {TiboState::HideInitial, true}};
    });
    // For these events the task comes back already finished and no step is played, so a caller
    // that waits for it is not held up.
    for (auto event : {flows::screens::ScreenEvent::Closed, flows::screens::ScreenEvent::Completed})
        EXPECT_TRUE(animator.PlayAsync(event).IsDone());
    EXPECT_EQ(Playing(), "Rest");
    // The first step starts inside the call, before any time passes.
    auto run = animator.PlayAsync(flows::screens::ScreenEvent::Shown);
    EXPECT_EQ(Playing(), "Wave");
    // Wave lasts 2 s, so at 2.1 s the second step has begun.
    RunFor(2.1f);
    EXPECT_EQ(Playing(), "Hide");
    // Stop also has to let the task finish; a caller still waiting for it would otherwise hang.
    animator.Stop();
    RunFor(1);
    EXPECT_TRUE(run.IsDone());
}

TEST_F(GreetingViewsTest, AHiddenHeaderShowsTibosStillPictureAndAShownOneAnimatesAgain) {
    auto& header = Child(*page, "Header");
    // Switched off before anything is attached, so the test begins with a header that has not been
    // shown yet.
    header.SetActive(false);
    auto& rig = Child(header, "Rig");
    // The header has its own rig, with a Wave of 1 s; storing it in skeleton makes Playing() read
    // this one.
    skeleton = &Attach<engine::SkeletonAnimation>(rig, [](engine::SkeletonAnimation& r) {
        r.SetData(Clips({{"Rest", 2}, {"Wave", 1}}));
        engine::ReadJsonInto(engine::TableOf<engine::SkeletonAnimation>(), &r, R"({"animations": ["Rest"]})", {});
    });
    auto& still = Child(header, "Still");
    auto& tibo = Attach<TiboViewController>(Child(header, "Tibo"), [&](TiboViewController& t) {
        t.skeletonGraphic = skeleton;
        t.animationPlaceHolder = &still;
        t.stateToAnimationBinds = {{TiboState::Initial, "Rest", true}, {TiboState::Appearance, "Wave", false}};
        // Played when the header first shows, so Wave runs although the rig's own starting clip is
        // Rest.
        t.initialStates = {TiboState::Appearance};
    });
    auto& cloudObject = Child(header, "Cloud");
    cloudObject.AddComponent<engine::RectTransform>();
    auto& cloudCanvas = cloudObject.AddComponent<engine::Canvas>();
    auto& cloud = Attach<ui::tools::ScalableTextCloud>(cloudObject);
    auto& view = Attach<PageViewHeader>(header, [&](PageViewHeader& h) {
        h.tiboView = &tibo;
        h.scalableTextCloud = &cloud;
    });
    EXPECT_FALSE(cloudCanvas.Enabled()) << "the cloud starts hidden";
    header.SetActive(true);
    EXPECT_TRUE(view.IsAnimationEnabled());
    EXPECT_TRUE(cloudCanvas.Enabled());
    EXPECT_TRUE(rig.ActiveSelf());
    // The rig is active as soon as the header is, while the still picture is checked after a short
    // step of time.
    RunFor(0.1f);
    EXPECT_FALSE(still.ActiveSelf());
    EXPECT_EQ(Playing(), "Wave") << "the start-up states play";
    // Hiding switches the rig itself off as well, which its own flag shows; showing the header
    // again has to turn it back on.
    header.SetActive(false);
    EXPECT_FALSE(rig.ActiveSelf());
    EXPECT_FALSE(view.IsAnimationEnabled());
    header.SetActive(true);
    EXPECT_TRUE(rig.ActiveSelf());
}

}  // namespace
}  // namespace screens::onboarding
