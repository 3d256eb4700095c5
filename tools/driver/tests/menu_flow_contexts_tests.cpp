// A flow opened from the menu by touch reaches the menu's two UI contexts through the menu's
// container: a tapped policy link opens the app's own legal texts screen in the main context on
// that text, its close button hides it again, and a sign-in button opens the sign-in screen in the
// accounts' context.
#include "app/app_fonts.hpp"
#include "app/testing/app_touch_test.hpp"
#include "engine/container/object_context.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "flows/bridge_screens/bridge_screen_host.hpp"
#include "flows/policies/policies_links.hpp"
#include "flows/sign_in/sign_in.hpp"
#include "menu/adjust_games/adjust_games_template.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/entry/menu_screens.hpp"
#include "menu/entry/menu_templates.hpp"
#include "menu/handlers/deep_link_handlers.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/policies/policies_screen.hpp"

#include <gtest/gtest.h>

namespace driver {
namespace {

using ui::core::ScreenType;

// A screen without a view that remembers what it was opened with.
class RecordedScreen final : public ui::core::ScreenController<ui::core::IView> {
public:
    explicit RecordedScreen(ScreenType key) : _key(key) {}
    ScreenType ScreenKey() const override { return _key; }
    // The screen data of each opening is kept in call order, so the last entry belongs to the
    // latest one. The pointer is stored as it came, without a look inside, and nothing is shown.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override { opened.push_back(screenData); }
    void Complete() override {}
    std::vector<ui::core::ScreenDataPtr> opened;

protected:
    void Subscribe() override {}
    void Unsubscribe() override {}

private:
    ScreenType _key;
};

// A fixture that launches the app, then registers two things of its own with the menu: a recorded
// sign-in screen and a small flow behind the adjust-games button. The flow's objects come into
// being only when the menu calls the registered builder, so its members are filled in during the
// test and not in SetUp.
class MenuFlowContextsTest : public app::testing::AppTouchTest {
protected:
    void SetUp() override {
        AppTouchTest::SetUp();
        options.width = 1280;
        options.height = 720;
        // Made here once and handed out by the factory below, so the test holds the very object
        // that the menu opens and can read its record.
        signIn = engine::New<RecordedScreen>(ScreenType::SignIn);
        Launch(5);
        // No module builds the sign-in screen yet: this one stands in for it until one registers it.
        using menu::entry::MenuContextKind;
        using menu::entry::MenuScreenKind;
        // A sign-in screen that is already registered for this context is left in place. The
        // recorder is then never opened and its list stays empty, which the test allows for before
        // it reads the list.
        if (!menu::entry::MenuScreens::Has(ScreenType::SignIn, MenuContextKind::Authentication))
            menu::entry::MenuScreens::Register(ScreenType::SignIn, MenuScreenKind::Window,
                                               MenuContextKind::Authentication,
                                               [this](menu::entry::MenuScreenSetup&) { return signIn; });
        // The grown-ups' flow behind the adjust-games button, here a legal note and a sign-in button.
        menu::entry::MenuTemplates::Register(
            std::string(menu::adjust_games::AdjustGamesTemplate::Key),
            [this](engine::SceneObject& parent) -> engine::SceneObject& { return BuildFlow(parent); });
        Steps(6);
    }
    // Builds the whole flow under the given parent and returns its root. The note and the button
    // carry their views before the installers are given the root to validate, and the host
    // receives those same installers last.
    engine::SceneObject& BuildFlow(engine::SceneObject& parent) {
        auto& scene = parent.GetScene();
        auto& root = scene.CreateObject("LegalFlow", &parent);
        root.AddComponent<engine::RectTransform>().Stretch();
        auto& canvas = root.AddComponent<engine::Canvas>();
        // The flow's canvas takes a sorting order of its own, 50, in place of its parent's.
        canvas.overrideSorting = true;
        canvas.sort.order = 50;
        root.AddComponent<engine::ObjectContext>();
        auto& card = scene.CreateObject("Card", &root);
        card.AddComponent<engine::RectTransform>().Stretch();
        card.AddComponent<engine::UiImage>().color = {1.0f, 0.976f, 0.925f, 1};

        auto& note = scene.CreateObject("Note", &root);
        auto& noteRect = note.AddComponent<engine::RectTransform>();
        // Note and button keep the same default anchors and pivot. With centred pivots the note
        // spans 20 to 140 in height and the button -168 to -72, so the two do not overlap and a
        // tap on one cannot land on the other.
        noteRect.SetSizeDelta({900, 120});
        noteRect.SetAnchoredPosition({0, 80});
        auto& text = note.AddComponent<engine::UiText>(fonts);
        engine::TextSettings settings;
        settings.font = "Andika";
        settings.size = 40;
        settings.color = {0.18f, 0.165f, 0.353f, 1};
        settings.horizontal = engine::HorizontalAlignment::Center;
        settings.vertical = engine::VerticalAlignment::Middle;
        text.SetSettings(settings);
        // The link's id is what the test later expects as the selected policy, and it is the only
        // link in the text, so LinkCentre can take the first.
        text.SetText("Read our <link=TermsOfService><b>terms of service</b></link> before going on.");
        text.raycastTarget = true;
        link = &note.AddComponent<flows::policies::PoliciesView>();

        auto& button = scene.CreateObject("SignInButton", &root);
        auto& buttonRect = button.AddComponent<engine::RectTransform>();
        buttonRect.SetSizeDelta({320, 96});
        buttonRect.SetAnchoredPosition({0, -120});
        button.AddComponent<engine::UiImage>().color = {0.608f, 0.486f, 1, 1};
        button.AddComponent<engine::Button>();
        button.AddComponent<flows::sign_in::SignInButtonView>();

        auto policiesInstaller = std::make_shared<flows::policies::PoliciesPresenterInstaller>();
        policiesInstaller->Validate(root);
        auto signInInstaller = std::make_shared<flows::sign_in::SignInPresenterInstaller>();
        signInInstaller->Validate(root);
        auto& host = root.AddComponent<flows::bridge_screens::BridgeScreenHost>();
        // The key of the screen the flow was opened from; the test expects it back as the sign-in
        // data's From().
        host.SourceScreenKey = ScreenType::GameSelection;
        host.Installers = {policiesInstaller, std::make_shared<flows::sign_in::SignInServiceInstaller>(),
                           signInInstaller};
        return root;
    }
    // The middle of the note's link, from the bottom left.
    glm::vec2 LinkCentre() {
        // One frame runs first, so that the layout read below is of a text that has been through
        // an update.
        app->Step(1 / 60.0f, true);
        auto& label = *link->text;
        // at() throws if the text has no link or the link has no box, so a broken layout fails the
        // test here. A link that wraps would have several boxes, and the first is used.
        auto box = label.Label().Layout().links.at(0).boxes.at(0);
        glm::vec2 origin = glm::vec2(label.Owner().RequireComponent<engine::RectTransform>().WorldCorners()[0]);
        // The box is measured from the label's corner: with the corner at (190, 380) and a box
        // from (200, 40) to (400, 80), the result is (490, 440). No scale is applied, so label
        // units have to match world units.
        return origin + (box.min + box.max) / 2.0f;
    }
    engine::Ref<engine::FontLibrary> fonts = app::LoadAppFonts();
    engine::Ref<RecordedScreen> signIn;
    // Points to a component of the flow without owning it. It is null until BuildFlow has run, so
    // LinkCentre may be called only once the flow has opened.
    flows::policies::PoliciesView* link = nullptr;
};

TEST_F(MenuFlowContextsTest, AFlowFromTheMenuOpensThePoliciesAndTheSignInScreensByTouch) {
    // The names of the screens each context shows, oldest first, from the moment of subscribing
    // below; screens shown during the launch are not among them.
    std::vector<std::string> main, accounts;
    auto& menu = Menu();
    menu.MainContext()->ScreenChanged().Add(
        [&](const ui::core::OptionalScreenKey&, const engine::EnumKey& shown) { main.push_back(shown.ToString()); });
    menu.AuthenticationContext()->ScreenChanged().Add(
        [&](const ui::core::OptionalScreenKey&, const engine::EnumKey& shown) {
            accounts.push_back(shown.ToString());
        });

    Tap(menu.GameSelection()->Header()->adjustGamesButton->Owner());
    // A birth year thirty years back is a grown-up's: in 2025 the test types 1995.
    TypeYear(CurrentYear() - 30);
    ASSERT_TRUE(Shown("LegalFlow")) << "the grown-ups' flow opens once the gate passes";

    TapAt(LinkCentre());
    // Asserted and not just expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.back(), "ScreenType.Policies");
    Steps(0.5f);
    auto* page = Shown("Policies");
    ASSERT_TRUE(page) << "the app's legal texts screen opens";
    auto* view = page->GetComponent<ui::policies::PoliciesScreenView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->SelectedPolicy(), integrations::PolicyType::TermsOfService) << "on the text the link names";
    auto* privacyTab = Search(*page, "PrivacyPolicyTab");
    ASSERT_TRUE(privacyTab);
    // Moving to the other tab shows that the page answers touch while the flow is still open
    // beneath it.
    Tap(*privacyTab);
    Steps(0.5f);
    EXPECT_EQ(view->SelectedPolicy(), integrations::PolicyType::PrivacyPolicy);
    auto* close = Search(*page, "CloseButton");
    ASSERT_TRUE(close);
    Tap(*close);
    Steps(0.5f);
    EXPECT_FALSE(Shown("Policies")) << "the close button hides the legal texts";
    ASSERT_TRUE(Shown("LegalFlow")) << "the flow stays under the legal texts";

    TapNamed("SignInButton");
    ASSERT_FALSE(accounts.empty());
    EXPECT_EQ(accounts.back(), "ScreenType.SignIn");
    if (!signIn->opened.empty()) EXPECT_EQ(signIn->opened.back()->From(), "GameSelection");
    // Closing the legal texts added no name to this list, so its last entry is still the one from
    // the link's tap; a sign-in screen opened in the main context would have replaced it.
    EXPECT_EQ(main.back(), "ScreenType.Policies") << "the sign-in screen opens over the flow, not in the main context";
}

}  // namespace
}  // namespace driver
