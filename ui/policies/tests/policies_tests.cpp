#include "engine/data/type_registry.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_types.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/outbox/outbox.hpp"
#include "services/localization/localization_descriptors.hpp"
#include "services/testing/service_test.hpp"
#include "ui/core/testing/offscreen_window.hpp"
#include "ui/policies/policies_screen.hpp"
#include "ui/policies/policies_view_builder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace ui::policies {
namespace {

namespace loc = services::localization;
using Names = std::vector<std::string>;

// Keeps each event as one line, the name, a space and the JSON dump, so a test compares whole
// strings such as policies_screen_view {"from":"Settings"} and sees extra or missing parameters
// too.
class Events final : public integrations::IAnalyticService {
public:
    Names lines;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        lines.push_back(name + " " + data.dump());
    }
    std::string TypeName() const override { return "Events"; }
};

// A provider whose list the tests overwrite in place. Changing the list tells nobody, so
// PoliciesUpdated has to be raised by hand after it.
class Texts final : public integrations::IPoliciesProvider {
public:
    integrations::Policies policies;
    const integrations::Policies& GetPolicies() const override { return policies; }
};

// The in-app view as the app draws it, made once.
class BuiltView final : public core::IScreenViewFactory {
public:
    BuiltView(const PoliciesViewBuilder& builder, glm::ivec2 screen) : _builder(builder), _screen(screen) {}
    void Dispose() override {}
    // Counts the views built, which lets the opening test show that a second Initialize of the
    // same controller reuses the first view.
    int made = 0;

protected:
    // Puts the view on a new object in the active scene, so a scene manager has to exist before a
    // controller opens the screen.
    engine::Component* CreateScreenView(core::ScreenType type, const core::ViewLookup&) override {
        EXPECT_EQ(type, core::ScreenType::Policies);
        ++made;
        return &_builder.Build(engine::SceneManager::Current().ActiveScene().CreateObject("Policies"), _screen);
    }

private:
    // Held by reference, so the builder has to outlive the creation of views. TearDown therefore
    // drops the controller before the builder.
    const PoliciesViewBuilder& _builder;
    glm::ivec2 _screen;
};

class PoliciesTest : public services::testing::ServiceTest {
protected:
    static engine::Window& SharedWindow() { return ui::testing::OffscreenWindow(); }
    // The order matters: the window's context is made current and the UI types are registered
    // before scenes exist, and the builder comes after the fonts and texts it is given. The model
    // and controller are last because they take the provider and the view factory.
    void SetUp() override {
        ServiceTest::SetUp();
        SharedWindow().MakeCurrent();
        engine::RegisterUiTypes(engine::TypeRegistry::Global());  // the text cells are copies
        tools::RegisterTextTypes(engine::TypeRegistry::Global());
        scenes.emplace(*runtime);
        tweens.emplace(*runtime);
        auto descriptors = std::make_shared<loc::DescriptorList>(loc::DescriptorList{
            {"policies_privacy_tab",
             {{"Privacy policy", loc::Language::English}, {"سياسة الخصوصية", loc::Language::Arabic}}},
            {"policies_terms_tab",
             {{"Terms of service", loc::Language::English}, {"شروط الخدمة", loc::Language::Arabic}}},
            {"policies_loading", {{"Loading...", loc::Language::English}, {"جارٍ التحميل...", loc::Language::Arabic}}}});
        auto storage = std::make_shared<loc::LocalizationSettingsStorage>();
        // English keeps the default alignment and direction; Arabic sets both, which lets the
        // picture test show the mirrored case.
        storage->Settings = {{loc::Language::English, {"English"}},
                             {loc::Language::Arabic,
                              {"Arabic"},
                              loc::HorizontalTextAlignment::Right,
                              loc::TextDirectionRule::RightToLeft}};
        texts->Initialize(storage, std::make_shared<loc::LocalizationDescriptorsProvider>(descriptors));
        fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf",
                          PELLO_FONT_DIR "/andika/Andika-Bold.ttf");
        fonts->LoadFamily("Noto Sans Arabic", PELLO_FONT_DIR "/noto/NotoSansArabic-Regular.ttf",
                          PELLO_FONT_DIR "/noto/NotoSansArabic-Bold.ttf");
        // Characters that the main family has no glyph for, here the Arabic ones, are looked up in
        // this family.
        fonts->SetFallbacks({"Noto Sans Arabic"});
        builder.emplace(fonts, texts);
        views = std::make_shared<BuiltView>(*builder, glm::ivec2{1280, 720});
        // One short text for each type; the opening test compares the shown text with these
        // literally.
        provider->policies = {std::make_shared<integrations::Policy>(integrations::PolicyType::PrivacyPolicy,
                                                                     "What we keep: nothing beyond the device."),
                              std::make_shared<integrations::Policy>(integrations::PolicyType::TermsOfService,
                                                                     "Use Pello with your child.")};
        // No web settings here: these tests use the in-app view. The web page test makes its own
        // model with settings.
        model = engine::New<PoliciesScreenModel>(provider, std::nullopt);
        controller = engine::New<PoliciesScreenController>(views, model);
        // Statistic is shared by the whole process, so TearDown resets it; otherwise the next test
        // would also report to this recorder.
        integrations::Statistic::AddAnalyticService(events);
    }
    // Takes things down from the user to the used: the controller before its model, both before
    // the tweens and scenes, and the scenes before the builder. The global type registry is
    // emptied so that the next SetUp can register again, and the base goes last because the scenes
    // and tweens were made on its runtime.
    void TearDown() override {
        controller->Dispose();
        controller.Reset();
        model.Reset();
        integrations::Statistic::Reset();
        tweens.reset();
        scenes.reset();
        builder.reset();
        engine::TypeRegistry::Global().Reset();
        ServiceTest::TearDown();
    }
    // Takes the first view in the active scene. A view exists only after a controller's
    // Initialize, and front() on an empty result is undefined, so open the screen before calling
    // this.
    PoliciesScreenView& View() const {
        return *scenes->ActiveScene().FindObjectsOfType<PoliciesScreenView>(true).front();
    }
    // A long text is spread over several cells, so the parts are joined in cell order to get the
    // whole back. A cell whose object is inactive adds nothing.
    std::string Shown() const {
        std::string text;
        for (auto& cell : View().policiesText->Cells())
            if (cell->Owner().ActiveSelf()) text += cell->Text().Text();
        return text;
    }

    // Optional because they need the runtime, which is there only after the base SetUp, and have
    // to be gone before the base TearDown.
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::TweenSystem> tweens;
    std::shared_ptr<loc::LocalizationSystem> texts = std::make_shared<loc::LocalizationSystem>("English");
    engine::Ref<engine::FontLibrary> fonts;
    std::optional<PoliciesViewBuilder> builder;
    std::shared_ptr<BuiltView> views;
    engine::Ref<Texts> provider = engine::New<Texts>();
    engine::Ref<PoliciesScreenModel> model;
    engine::Ref<PoliciesScreenController> controller;
    std::shared_ptr<Events> events = std::make_shared<Events>();
};

TEST_F(PoliciesTest, LongTextsArePartsCutAtLineBreaksAndFollowTheProvider) {
    std::string lines;
    // Each line is 99 letters and a line break, so 200 of them give 200 * 100 = 20000 characters
    // with a place to cut every 100.
    for (int i = 0; i < 200; ++i) lines += std::string(99, 'a') + "\n";  // 20 000 characters of short lines
    std::string oneLine(12000, 'b');
    // Two entries share the privacy type, so three policies should leave two keys in the map, with
    // "old" replaced.
    provider->policies = {std::make_shared<integrations::Policy>(integrations::PolicyType::PrivacyPolicy, "old"),
                          std::make_shared<integrations::Policy>(integrations::PolicyType::PrivacyPolicy, lines),
                          std::make_shared<integrations::Policy>(integrations::PolicyType::TermsOfService, oneLine)};
    provider->PoliciesUpdated.Raise();
    const auto& map = model->PoliciesContentMap();
    ASSERT_EQ(map.size(), 2u);
    const auto& privacy = map.at(integrations::PolicyType::PrivacyPolicy);  // the later text of a type wins
    EXPECT_GT(privacy.size(), 1u);
    std::string joined;
    for (auto& part : privacy) {
        joined += part;
        // A cut waits for a line break, so a part may run past the limit; twice the limit is the
        // room allowed here.
        EXPECT_LE(part.size(), 2u * PoliciesScreenModel::MaxCharactersPerTextPart);
    }
    // Joining the parts has to give the very same text, which shows that no line break is lost or
    // doubled at a cut.
    EXPECT_EQ(joined, lines);
    EXPECT_EQ(map.at(integrations::PolicyType::TermsOfService), (TextParts{oneLine}));  // one line: one part
}

TEST_F(PoliciesTest, OpeningShowsThePrivacyPolicyUnlessTheTermsAreAskedFor) {
    // The data names no policy, so the privacy policy is the one chosen.
    controller->Initialize(std::make_shared<PoliciesScreenData>("Settings"));
    EXPECT_EQ(View().SelectedPolicy(), integrations::PolicyType::PrivacyPolicy);
    // The loading view covers the screen right after opening and goes once some frames have run,
    // which is why the text is checked only after the step.
    EXPECT_TRUE(View().loadingView->ActiveSelf());
    StepFor(0.2f);
    EXPECT_FALSE(View().loadingView->ActiveSelf());
    EXPECT_EQ(Shown(), "What we keep: nothing beyond the device.");
    EXPECT_EQ(events->lines, (Names{R"(policies_screen_view {"from":"Settings"})"}));

    View().selectionButtons[1]->stateButton->Button().Clicked.Raise();  // the terms tab
    StepFor(0.2f);
    EXPECT_EQ(Shown(), "Use Pello with your child.");
    // Asks for the text on screen, then for the other one; the selection has to follow the second
    // call and not be upset by the first.
    View().OnLinkClicked("TermsOfService");  // already shown: nothing
    View().OnLinkClicked("PrivacyPolicy");
    StepFor(0.2f);
    EXPECT_EQ(View().SelectedPolicy(), integrations::PolicyType::PrivacyPolicy);

    // Closing disables the root but keeps the view, so the reopening below works on the same
    // object and the count of views stays at 1.
    View().closeButton->Button().Clicked.Raise();
    EXPECT_FALSE(View().Root()->Enabled());
    controller->Initialize(std::make_shared<PoliciesScreenData>("", integrations::PolicyType::TermsOfService));
    EXPECT_EQ(View().SelectedPolicy(), integrations::PolicyType::TermsOfService);
    EXPECT_TRUE(Logged("From"));  // no origin: logged, still reported
    EXPECT_EQ(events->lines.back(), R"(policies_screen_view {"from":""})");
    EXPECT_EQ(views->made, 1);
}

TEST_F(PoliciesTest, LinksOpenTextsOrWebPagesAndAnythingElseIsRefused) {
    controller->Initialize(std::make_shared<PoliciesScreenData>("Settings"));
    View().OnLinkClicked("https://pello.test/contact");
    View().OnLinkClicked("file:///etc/passwd");
    // The refused links have to leave the selection alone as well, which the last check of this
    // test confirms.
    View().OnLinkClicked("3");  // a number is no policy name
    // Opened addresses are written to this outbox file, one JSON line for each call. Comparing the
    // full list proves that the two refused links were not opened.
    std::ifstream opened(integrations::Outbox("url_opening").Path());
    std::string line;
    Names urls;
    while (std::getline(opened, line)) urls.push_back(line);
    EXPECT_EQ(urls, (Names{R"({"call":"OpenURL","url":"https://pello.test/contact"})"}));
    EXPECT_TRUE(Logged(R"(String "file:///etc/passwd" cannot be converted to PolicyType)"));
    EXPECT_TRUE(Logged(R"(String "3" cannot be converted to PolicyType)"));
    EXPECT_EQ(View().SelectedPolicy(), integrations::PolicyType::PrivacyPolicy);
}

TEST_F(PoliciesTest, OpeningFailsWithoutTextsOrWithoutTheChosenOne) {
    provider->policies = {std::make_shared<integrations::Policy>(integrations::PolicyType::PrivacyPolicy, "p")};
    provider->PoliciesUpdated.Raise();
    // Caught by hand because the message is compared, not just the type. FAIL() returns from the
    // test, so the empty list below is not tried when nothing is thrown.
    try {
        controller->Initialize(
            std::make_shared<PoliciesScreenData>("Settings", integrations::PolicyType::TermsOfService));
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Policies content map not found for TermsOfService");
    }
    // With no texts at all even the default choice has nothing to show, so opening without a named
    // policy throws too.
    provider->policies.clear();
    provider->PoliciesUpdated.Raise();
    EXPECT_THROW(controller->Initialize(std::make_shared<PoliciesScreenData>("Settings")), std::logic_error);
}

TEST_F(PoliciesTest, ThePageGetsTheChosenTextAndPlatformOnceAndClosesWithoutGoingBack) {
    // Only the platform matters to this test: "Android" has to reach the address as "android". The
    // rest are fillers that the interface demands.
    class Platform final : public services::device_data::IDeviceData {
    public:
        std::string UserIdentifier() override { return ""; }
        std::string DeviceIdentifier() override { return ""; }
        bool AdvertisingTrackingEnabled() override { return false; }
        std::string SystemLanguage() override { return "English"; }
        std::string PackageName() override { return ""; }
        std::string ApplicationVersion() override { return ""; }
        std::string BuildVersion() override { return ""; }
        std::string InstallDate() override { return ""; }
        int64_t TimeStamp() override { return 0; }
        std::string DevicePlatform() override { return "Android"; }
        std::string DeviceOSVersion() override { return ""; }
        std::string DeviceModel() override { return ""; }
        std::string DeviceManufacturer() override { return ""; }
        std::string DeviceBrand() override { return ""; }
    };
    integrations::PoliciesSettings settings;
    // Ends in "data=" because the encoded JSON is appended directly to it.
    settings.WebViewUrl = "https://pello.test/legal?data=";
    auto configured = engine::New<PoliciesScreenModel>(provider, settings);
    // The enum name TermsOfService is sent as terms_of_service and the platform in lower case.
    EXPECT_EQ(PoliciesWebViewController::InitializationData(
                  std::make_shared<PoliciesScreenData>("x", integrations::PolicyType::TermsOfService), "Android"),
              R"({"selected_policy_type":"terms_of_service","device_platform":"android"})");
    // Plain screen data carries no policy type, so the privacy policy is sent.
    EXPECT_EQ(PoliciesWebViewController::InitializationData(std::make_shared<core::ScreenData>("x"), "iOS"),
              R"({"selected_policy_type":"privacy_policy","device_platform":"ios"})");

    // The real controller with only its page replaced, so the address building and the handling of
    // messages under test stay the real ones.
    class Page final : public PoliciesWebViewController {
    public:
        using PoliciesWebViewController::PoliciesWebViewController;
        Names loads;

    protected:
        std::unique_ptr<web_view::IWebViewPage> CreatePage() override {
            class Silent final : public web_view::IWebViewPage {
            public:
                // Writes into the list of the Page that creates it, so the test can read the loads
                // without reaching the inner object.
                explicit Silent(Names& loads) : _loads(loads) {}
                void Load(const std::string& url) override { _loads.push_back(url); }
                void Reload() override {}
                void Show() override {}
                void Hide() override {}
                void SetFrame(const web_view::WebViewFrame&) override {}
                void CleanCache() override {}
                // Sends the close message once, and only after something was loaded, so the close
                // comes in on a polled frame and not while the page is still being opened. Without
                // the flag each later poll would close the page again.
                void Poll(const web_view::WebViewPageEvents& events) override {
                    if (!closeSent && !_loads.empty()) {
                        closeSent = true;
                        events.message("pello://legal?on_close_click");
                    }
                }
                bool closeSent = false;

            private:
                Names& _loads;
            };
            return std::make_unique<Silent>(loads);
        }
    };
    auto page = engine::New<Page>(configured, controller, std::make_shared<Platform>());
    int backs = 0;
    // Counts requests to go back to the previous window; closing the page is expected to make
    // none.
    page->PreviousWindowRequested().Add([&](core::ScreenDataPtr) { ++backs; });
    auto data = std::make_shared<PoliciesScreenData>("Settings", integrations::PolicyType::TermsOfService);
    page->Initialize(data);
    // A second opening loads again. Both addresses have to be equal, so the data must not pile up
    // on the configured address.
    page->Initialize(data);
    // Braces and quotes are percent-encoded (%7B, %22, %7D), while the colon, comma and
    // underscores stay as they are.
    const std::string expected =
        "https://pello.test/legal?data="
        "%7B%22selected_policy_type%22:%22terms_of_service%22,%22device_platform%22:%22android%22%7D";
    EXPECT_EQ(page->loads, (Names{expected, expected}));  // never repeated
    // Runs the frame in which the page is polled and its close message arrives.
    Step();
    EXPECT_FALSE(page->CurrentWebView()->IsShown());  // the page's close message hid it
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(events->lines.back(), R"(policies_screen_view {"from":"Settings"})");
    // The page goes before the model it uses.
    page->Dispose();
    configured->Dispose();
}

TEST_F(PoliciesTest, TapsChangeTheTextAndCloseTheScreenInBothShapesAndLanguages) {
    auto render = std::make_unique<engine::RenderSystem>(*runtime, SharedWindow());
    // The frames are read back from the renderer for the pictures, so none has to be presented to
    // the window.
    render->SetPresents(false);
    auto input = std::make_unique<engine::EventSystem>(*runtime, &SharedWindow());
    const std::string privacy =
        "<b>Privacy policy</b>\n\nPello keeps your child's progress on this device. Nothing leaves it unless you "
        "sign in, and then only what is needed to keep the progress in your account.\n\nYou can delete the "
        "account and everything in it from the parents' area at any time. Questions: see the "
        "<link=TermsOfService><color=#7557DB>terms of service</color></link>.";
    const std::string privacyArabic =
        "<b>سياسة الخصوصية</b>\n\nيحفظ Pello تقدّم طفلك على هذا الجهاز. لا يغادره شيء إلا إذا سجّلت الدخول، "
        "وعندها فقط ما يلزم لحفظ التقدّم في حسابك.\n\nيمكنك حذف الحساب وكل ما فيه من ركن الوالدين في أي وقت.";
    struct Shape {
        const char* name;
        glm::ivec2 size;
    };
    // Two shapes by two languages make four rounds, with suffixes such as landscape_en and
    // portrait_ar that name both the trace and the pictures.
    for (auto shape : {Shape{"landscape", {1280, 720}}, Shape{"portrait", {720, 1280}}})
        for (auto language : {loc::Language::English, loc::Language::Arabic}) {
            bool arabic = language == loc::Language::Arabic;
            std::string suffix = std::string(shape.name) + (arabic ? "_ar" : "_en");
            SCOPED_TRACE(suffix);
            texts->SetLanguage(language);
            // The events are polled right after the resize so that the window has taken in its new
            // size before the view is built for it.
            SharedWindow().SetSize(shape.size);
            SharedWindow().PollEvents();
            provider->policies = {
                std::make_shared<integrations::Policy>(integrations::PolicyType::PrivacyPolicy,
                                                       arabic ? privacyArabic : privacy),
                std::make_shared<integrations::Policy>(
                    integrations::PolicyType::TermsOfService,
                    arabic ? "<b>شروط الخدمة</b>\n\nاستخدم Pello مع طفلك، وشاركه اللعب متى استطعت."
                           : "<b>Terms of service</b>\n\nUse Pello together with your child, and play along "
                             "whenever you can.")};
            provider->PoliciesUpdated.Raise();
            // The builder lays the view out for a given size and the fixture's factory is fixed at
            // 1280 by 720, so each round has its own factory and controller. The model is shared
            // and has just been given this round's texts.
            auto shaped = std::make_shared<BuiltView>(*builder, shape.size);
            auto screen = engine::New<PoliciesScreenController>(shaped, model);
            screen->Initialize(std::make_shared<PoliciesScreenData>("Settings"));
            StepFor(0.5f);
            // The fixture's controller is not opened in this test and each round destroys its view
            // at the end, so this finds the view of the present round.
            auto view = scenes->ActiveScene().FindObjectsOfType<PoliciesScreenView>(true).back();
            // Steps once before reading, so the picture shows the state after the latest change.
            auto shot = [&](const std::string& name) {
                Step();
                engine::testing::SaveTestPicture(render->GetRenderer().ReadScreen(shape.size), name + "_" + suffix);
            };
            shot("policies_privacy");
            // Taps the middle of the object, found from two opposite corners: (100, 50) and (300,
            // 90) give (200, 70). The tap goes through the event system, so a button that is
            // covered or misplaced in one of the shapes fails here, which raising Clicked directly
            // would not show.
            auto tapOn = [&](engine::SceneObject& object) {
                auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
                input->Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
                Step();
            };
            tapOn(view->selectionButtons[1]->stateButton->Owner());
            StepFor(0.5f);
            EXPECT_EQ(view->SelectedPolicy(), integrations::PolicyType::TermsOfService);
            shot("policies_terms");
            tapOn(view->closeButton->Owner());
            EXPECT_FALSE(view->Root()->Enabled());
            // Removes the controller and then the view's object, and runs a frame so that the
            // removal is done before the next round looks for its view.
            screen->Dispose();
            view->Owner().Destroy();
            Step();
        }
    // Both use the runtime and the shared window, so they are released here, in reverse order of
    // creation, before TearDown takes the runtime's other systems down.
    input.reset();
    render.reset();
}

}  // namespace
}  // namespace ui::policies
