// Legal notes of a flow whose policy names are links, tapped on a drawn canvas.
#include "engine/container/object_context.hpp"
#include "flows/bridge/bridge_host.hpp"
#include "flows/policies/policies_links.hpp"
#include "flows/screens/testing/tap_fixture.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/testing/recorded_ui_context.hpp"
#include "ui/policies/policies_screen.hpp"

namespace flows::policies {
namespace {

using integrations::PolicyType;
using ui::testing::Hex;

using RecordedContext = ui::testing::RecordedUIContext;

// An empty payload: the host needs some type to be initialised with, and these tests pass no data
// through it.
struct Opened {};
class FlowHost final : public BridgeHost<Opened> {};

// Builds a flow canvas whose container has a stand-alone menu container as its parent. The menu
// supplies the UI context, which records the screens asked for, and the source screen key.
class PoliciesLinksTest : public screens::testing::TapFlowTest {
protected:
    void SetUp() override {
        TapFlowTest::SetUp();
        context = std::make_shared<RecordedContext>();
        menu.Bind<std::shared_ptr<ui::core::IUIContext>>().FromInstance(std::shared_ptr<ui::core::IUIContext>(context));
        // The source key the presenter receives; its name comes back as From() in the recorded
        // screen data.
        menu.Bind<engine::EnumKey>().FromInstance(engine::EnumKey(ui::core::ScreenType::OnBoarding));
        root = &ScreenCanvas("Flow", nullptr, Hex(0xFFF4D6), "Before you start");
        // The parent is set before a test initialises the host, so that the presenter's arguments
        // can be resolved from the menu.
        root->AddComponent<engine::ObjectContext>().SetParentContainer(menu);
        host = &root->AddComponent<FlowHost>();
    }
    // Adds a label with a policies view on the same object. The view's text is not assigned here,
    // so it is filled by the view's own creation step.
    PoliciesView& Note(const std::string& text, glm::vec2 position) {
        auto& label = Label(*root, text, 26, Hex(0x2E2A5A), position, {560, 80});
        // Lets the label be hit by pointer events; the taps below have to reach it.
        label.raycastTarget = true;
        return label.Owner().AddComponent<PoliciesView>();
    }
    // The middle of the link's first box, in pixels from the top left.
    glm::vec2 LinkCentre(PoliciesView& view, size_t link) {
        auto& label = *view.text;
        const auto& layout = label.Label().Layout();
        auto box = layout.links.at(link).boxes.at(0);
        // Link boxes are relative to this corner of the text's rectangle, so the corner is added
        // to the middle of the box. A box from x 10 to x 50 under a corner at x 100 gives x 130.
        glm::vec2 origin = glm::vec2(label.Owner().RequireComponent<engine::RectTransform>().WorldCorners()[0]);
        glm::vec2 point = origin + (box.min + box.max) / 2.0f;
        // World y grows upwards and tap y downwards, hence the flip: in a window 800 high, a point
        // at y 300 is tapped at y 500.
        return {point.x, SharedWindow().Size().y - point.y};
    }
    std::shared_ptr<RecordedContext> context;
    engine::Container menu;
    engine::SceneObject* root = nullptr;
    FlowHost* host = nullptr;
};

// Two notes with three links in all are served by one presenter. Each link must open its own
// policy, and the taps must keep their order in the record.
TEST_F(PoliciesLinksTest, ATappedLinkOpensThePoliciesScreenOnItsPolicyFromEveryNote) {
    auto& first =
        Note("By going on you accept our <link=TermsOfService><color=#1BA094><b>terms of service</b></color></link>.",
             {0, 40});
    auto& second = Note(
        "Read our <link=PrivacyPolicy><color=#1BA094><b>privacy policy</b></color></link> and "
        "<link=SubscriptionTerms><color=#1BA094><b>subscription terms</b></color></link>.",
        {0, -80});
    auto installer = std::make_shared<PoliciesPresenterInstaller>();
    installer->Validate(*root);
    // Validate found both notes by itself, because the installer's list was empty.
    ASSERT_EQ(installer->_policiesViews.size(), 2u);
    host->Installers = {installer};
    host->InitializeAsync(Opened{}).Result();
    int requested = 0;
    // The presenter exists only after the host is initialised, so the counter is attached here,
    // before the first tap.
    host->Context().Resolve<PoliciesViewPresenter>()->PolicyRequested.Add([&] { ++requested; });
    Shot("flow_policies_links");

    TapAt({330, 140});  // "By": plain text
    EXPECT_TRUE(context->shown.empty());
    TapAt(LinkCentre(first, 0));
    TapAt(LinkCentre(second, 0));
    TapAt(LinkCentre(second, 1));
    ASSERT_EQ(context->shown.size(), 3u);
    std::vector<PolicyType> opened;
    // The key is compared by name, and the data is cast to the policies screen's own type before
    // its fields are read.
    for (const auto& [key, data] : context->shown) {
        EXPECT_EQ(key, "Policies");
        auto policies = std::dynamic_pointer_cast<const ui::policies::PoliciesScreenData>(data);
        ASSERT_TRUE(policies);
        EXPECT_EQ(policies->From(), "OnBoarding");
        opened.push_back(policies->OverridenSelectedPolicyType());
    }
    // Compared as a sequence: the first note's link, then the second note's two links from left to
    // right in the source text.
    EXPECT_EQ(opened, (std::vector<PolicyType>{PolicyType::TermsOfService, PolicyType::PrivacyPolicy,
                                               PolicyType::SubscriptionTerms}));
    // One request per link; the tap on plain text added none.
    EXPECT_EQ(requested, 3);

    engine::Ref<PoliciesView> kept(&first);  // outlives its object, to be tapped from code
    root->Destroy();
    Step();
    // Raised directly, since a destroyed label can't be tapped. A listener still attached would
    // add a fourth screen.
    kept->Clicked.Raise("TermsOfService");
    EXPECT_EQ(context->shown.size(), 3u);  // the template is gone: nobody listens
}

// In right-to-left text the order of links in the string differs from their order on screen.
// Tapping the middle of the drawn boxes checks that the hit test follows the layout and not the
// string.
TEST_F(PoliciesLinksTest, ALinkInAnArabicNoteIsFoundWhereItIsDrawn) {
    fonts->LoadFamily("Noto Sans Arabic", PELLO_FONT_DIR "/noto/NotoSansArabic-Regular.ttf");
    // A fallback is used for characters the label's own font lacks, so the labels need no font
    // change.
    fonts->SetFallbacks({"Noto Sans Arabic"});
    SharedWindow().SetSize(Portrait);
    root->GetComponent<engine::Canvas>()->Fit(Portrait);
    root->GetComponentInChildren<engine::UiText>()->SetText("قبل أن تبدأ");
    // Kept in reading order: the text layer lays it out from the right.
    auto& note = Note(
        "بالمتابعة أنت توافق على <link=TermsOfService><color=#1BA094><b>شروط الخدمة</b></color></link> "
        "و<link=PrivacyPolicy><color=#1BA094><b>سياسة الخصوصية</b></color></link>.",
        {0, 0});
    // Note makes labels 560 by 80; this one becomes narrower and taller. It has to happen before
    // LinkCentre is called, as the boxes come from the layout.
    note.text->Owner().RequireComponent<engine::RectTransform>().SetSizeDelta({320, 160});
    auto installer = std::make_shared<PoliciesPresenterInstaller>();
    installer->Validate(*root);
    host->Installers = {installer};
    host->InitializeAsync(Opened{}).Result();
    Shot("flow_policies_links_arabic_portrait");
    // Link 1 is tapped before link 0, so the first recorded screen is the privacy policy and the
    // second the terms of service.
    TapAt(LinkCentre(note, 1));
    TapAt(LinkCentre(note, 0));
    ASSERT_EQ(context->shown.size(), 2u);
    auto first = std::dynamic_pointer_cast<const ui::policies::PoliciesScreenData>(context->shown[0].second);
    auto second = std::dynamic_pointer_cast<const ui::policies::PoliciesScreenData>(context->shown[1].second);
    EXPECT_EQ(first->OverridenSelectedPolicyType(), PolicyType::PrivacyPolicy);
    EXPECT_EQ(second->OverridenSelectedPolicyType(), PolicyType::TermsOfService);
}

// Covers the refusals: a link id that names no policy, a refresh without a root, an empty list, a
// list with a missing reference, and a presenter without a context.
TEST_F(PoliciesLinksTest, AnUnknownLinkFailsAndAnEmptyOrBrokenListIsRefused) {
    auto& note = Note("See <link=Cookies>cookies</link>.", {0, 0});
    auto installer = std::make_shared<PoliciesPresenterInstaller>();
    EXPECT_THROW(installer->RefreshPolicyComponents(), std::logic_error);  // no root yet
    installer->Validate(*root);
    host->Installers = {installer};
    host->InitializeAsync(Opened{}).Result();
    // Raised from code, so that the presenter's exception reaches the expectation directly.
    EXPECT_THROW(note.Clicked.Raise("Cookies"), std::invalid_argument);
    // The id is compared as text with the member names, so a digit is never read as an enum value.
    EXPECT_THROW(note.Clicked.Raise("3"), std::invalid_argument);  // names only
    EXPECT_TRUE(context->shown.empty());

    engine::Container container;
    auto empty = std::make_shared<PoliciesPresenterInstaller>();
    // Validate was not called, so the list is still empty when the bindings are installed.
    EXPECT_THROW(empty->Install(container), std::invalid_argument);
    auto broken = std::make_shared<PoliciesPresenterInstaller>();
    // One good reference beside a missing one: a single gap is enough to make the whole list
    // invalid.
    broken->_policiesViews = {ComponentInterfaceReference<IPoliciesView>(note), std::nullopt};
    EXPECT_FALSE(PoliciesPresenterInstaller::IsValid(broken->_policiesViews));
    engine::Container other;
    EXPECT_THROW(broken->Install(other), std::invalid_argument);

    auto presenter = engine::New<PoliciesViewPresenter>();
    // The view is valid on purpose. Views are checked first and throw the same exception type, so
    // a missing view would hide whether the null context is refused.
    EXPECT_THROW(presenter->Construct({{engine::Ref<IPoliciesView>(&note)}}, nullptr, std::nullopt),
                 std::invalid_argument);
}

// The note starts active, is switched off once, and is then told the same again; the second call
// finds the state equal and leaves the object alone.
TEST_F(PoliciesLinksTest, AHiddenNoteTurnsOnlyWhenItsStateDiffers) {
    auto& note = Note("<link=PrivacyPolicy>Privacy</link>", {0, 0});
    EXPECT_TRUE(note.IsEnabled());
    note.SetIsEnabled(false);
    EXPECT_FALSE(note.Owner().ActiveSelf());
    note.SetIsEnabled(false);
    EXPECT_FALSE(note.IsEnabled());
}

}  // namespace
}  // namespace flows::policies
