// The toolkit's popups, overlays and widgets as the app draws them, over the menu of the running
// app, in landscape and portrait: the overlays from the app's own templates, the popups and the
// widget pages in English and in Arabic, with the pack's texts. Pictures go to $PELLO_PICTURES when
// set; each must differ from the menu behind it, and nothing may be logged as an error meanwhile.
#include "app/app_fonts.hpp"
#include "app/app_startup.hpp"
#include "app/application.hpp"
#include "app/testing/app_touch_test.hpp"
#include "cmake/build_tree.hpp"
#include "engine/core/log.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/window/window.hpp"
#include "screens/parental_gate/parental_gate.hpp"
#include "screens/parental_gate/parental_gate_view_builder.hpp"
#include "screens/rate_me/rate_me_registration.hpp"
#include "screens/rate_me/rate_me_screens.hpp"
#include "screens/survey/survey_popup.hpp"
#include "screens/survey/survey_registration.hpp"
#include "services/localization/localization_descriptors.hpp"
#include "services/localization/localization_system.hpp"
#include "services/web/connection_checker.hpp"
#include "services/web/testing/fixed_connection.hpp"
#include "ui/information/information_controllers.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/information/information_view_builder.hpp"
#include "ui/information/modal_dialog.hpp"
#include "ui/policies/policies_screen.hpp"
#include "ui/policies/policies_view_builder.hpp"
#include "ui/tools/fader.hpp"
#include "ui/tools/processing_view.hpp"
#include "widget_gallery.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>

namespace driver {
namespace {

namespace loc = services::localization;
using ui::information::InformationScreenDataFactory;

using Reachable = services::web::testing::FixedConnection;

// The pack's texts in English and Arabic, Arabic read from the right. The app itself offers only
// English, so the popups take their texts from here rather than from the app's language.
std::shared_ptr<loc::LocalizationSystem> EnglishAndArabic() {
    // Keyed by text key, so the two files meet in one list per key: English is read first, then
    // Arabic. A key found in only one file keeps a single member.
    std::map<std::string, std::vector<loc::LocalizationMember>> members;
    for (auto [code, language] : {std::pair{"en", loc::Language::English}, std::pair{"ar", loc::Language::Arabic}}) {
        std::ifstream file(std::filesystem::path(PELLO_CONTENT_DIR) / "texts" / (std::string(code) + ".json"));
        auto document = nlohmann::json::parse(file);
        for (const auto& [key, text] : document.at("texts").items())
            members[key].emplace_back(text.get<std::string>(), language);
    }
    // The lists are moved out of the map, which is not read again. The gallery's own texts join
    // the same list before the system is initialised from it, so the popups and the widget pages
    // can share one set of texts.
    auto descriptors = std::make_shared<loc::DescriptorList>();
    for (auto& [key, list] : members) descriptors->emplace_back(key, std::move(list));
    WidgetGallery::AddTexts(*descriptors);
    auto settings = std::make_shared<loc::LocalizationSettingsStorage>();
    // English gives only its name and takes the default alignment and direction, while Arabic sets
    // both. The reading order checks below depend on this entry being right to left.
    settings->Settings = {
        {loc::Language::English, {"English"}},
        {loc::Language::Arabic, {"Arabic"}, loc::HorizontalTextAlignment::Right, loc::TextDirectionRule::RightToLeft}};
    auto texts = std::make_shared<loc::LocalizationSystem>("English");
    texts->Initialize(settings, std::make_shared<loc::LocalizationDescriptorsProvider>(descriptors));
    return texts;
}

// Information views built on new roots of the active scene, for the screen's current shape.
class BuiltInformationViews final : public ui::core::IViewFactory {
public:
    // Both arguments are kept as references, so the builder and the window must outlive this
    // factory. The window's size is not read here but at each view made, which lets one factory
    // follow a change of shape.
    BuiltInformationViews(const ui::information::InformationViewBuilder& builder, engine::Window& window)
        : _builder(builder), _window(window) {}
    // The root made last.
    engine::SceneObject* Shown() const { return _made.empty() ? nullptr : _made.back().TryGet(); }
    // Destroys the roots that still exist and are not already queued to go, since a popup may have
    // taken its own root down. Clearing the list makes a second call do nothing and Shown() return
    // null until another view is made, so the factory can be used again afterwards.
    void Dispose() override {
        for (auto& made : _made)
            if (auto* object = made.TryGet(); object && !object->IsDestroyQueued()) object->Destroy();
        _made.clear();
    }

protected:
    // The parent passed in is ignored: each view gets a root of its own in the active scene, named
    // after its key. The lookup then picks from that root the component the caller asked for.
    engine::Component* CreateView(const std::string& key, engine::SceneObject*,
                                  const ui::core::ViewLookup& lookup) override {
        auto& root = engine::SceneManager::Current().ActiveScene().CreateObject(key);
        // Recorded before the build, so Dispose() finds the root even if building it throws.
        _made.emplace_back(&root);
        _builder.Build(key, root, _window.Size());
        return lookup.find(root);
    }

private:
    const ui::information::InformationViewBuilder& _builder;
    engine::Window& _window;
    // Handles rather than pointers, because a root can be destroyed elsewhere while it is still
    // listed here; TryGet() is checked for null before use.
    std::vector<engine::Handle<engine::SceneObject>> _made;
};

// Runs the app for real and lays interface pieces over its menu. A test calls Start() for a shape,
// takes a picture of the bare menu, builds a piece, lets some time pass with Steps(), and then
// hands the piece to Exhibit() and the Expect functions. Those judge the layout as it stands, so
// the piece has to be shown and drawn before they are called.
class ShowcaseTest : public app::testing::AppTouchTest {
protected:
    // The app at that size, in game selection. The offscreen surface keeps the size it started with.
    void Start(glm::ivec2 size) {
        // The app of the previous shape must be gone before the next launch, as a second one on
        // the same data folder refuses to start. On the first call there is none to drop.
        app.reset();
        options.width = size.x;
        options.height = size.y;
        Launch(7);
        Steps(6);  // the start-up, then game selection
        // The menu opens in landscape; a parent turns the device for the portrait pictures.
        if (size.y > size.x) {
            app->GetWindow().SetOrientation(engine::ScreenOrientation::Portrait);
            Steps(1);
        }
        // A frame is drawn at the final shape before the counts are cleared. Errors logged during
        // the launch are therefore left out, and the check at the end of a test's loop covers just
        // what was shown since this point.
        app->Step(1 / 60.0f, true);
        engine::Log::ResetCounts();
    }
    // Saves the picture and checks that it shows more than the menu behind.
    void Exhibit(const std::string& name, const engine::Image& behind) {
        app->Step(1 / 60.0f, true);  // canvases fit the window when a frame is drawn
        auto picture = app->Screenshot();
        // Saved before the comparison, so a picture that fails the check can still be looked at.
        // The comparison is byte by byte and one differing byte is enough; `behind` must come from
        // the same window shape, because pictures of different lengths also count as different.
        engine::testing::SaveTestPicture(picture, name);
        EXPECT_FALSE(std::ranges::equal(picture.Bytes(), behind.Bytes())) << name << " draws nothing over the menu";
    }
    // A finger moved over `by` screen pixels (up is positive) in half a second.
    void Drag(const engine::SceneObject& object, glm::vec2 by) {
        // Draws a frame first, so the corners read next belong to the current layout.
        app->Step(1 / 60.0f, true);
        auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
        glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
        float height = static_cast<float>(app->GetWindow().Size().y);
        // Corners count y from the bottom and touches count it from the top, hence the flip. In a
        // window 720 high, a centre at y 100 is touched at 620; a drag by {0, 160} ends at 260
        // from the bottom, which is 460 for the window, so the finger moves up.
        auto window = [&](glm::vec2 bottomLeft) { return glm::vec2{bottomLeft.x, height - bottomLeft.y}; };
        app->GetWindow().QueueTouch(engine::TouchPhase::Began, 1, window(centre));
        Steps(1 / 60.0f);
        // Thirty moves, one a frame, make the half second. A drag of 120 pixels advances 4 at a
        // time, and the last step lands exactly on `centre + by`. The division has to be in
        // floating point: whole numbers would give 0 until the final step.
        for (int step = 1; step <= 30; ++step) {
            app->GetWindow().QueueTouch(engine::TouchPhase::Moved, 1, window(centre + by * (step / 30.0f)));
            Steps(1 / 60.0f);
        }
        // Lifts the finger where the last move left it, so the release adds no movement of its
        // own.
        app->GetWindow().QueueTouch(engine::TouchPhase::Ended, 1, window(centre + by));
        Steps(2 / 60.0f);
    }
    // The midpoint between the bottom left corner (0) and the top right one (2), with y counted
    // from the bottom. It draws no frame itself, so the layout must already be up to date.
    static glm::vec2 Centre(const engine::SceneObject& object) {
        auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
    }
    // The named children of `parent` stand from left to right in English and from right to left in
    // Arabic.
    static void ExpectReadingOrder(const engine::SceneObject& parent, const std::vector<std::string>& names,
                                   loc::Language language, const std::string& name) {
        std::vector<float> xs;
        for (const auto& child : names) {
            const auto* object = parent.Find(child);
            // A missing child ends this function but not the test that called it, which carries on
            // with its next check.
            ASSERT_TRUE(object) << name << ": no " << child;
            xs.push_back(Centre(*object).x);
        }
        // Names are always given in the English order. For Arabic the positions are reversed and
        // held to the same rule: buttons found at 900, 640 and 380 become 380, 640 and 900, which
        // is sorted.
        if (language == loc::Language::Arabic) std::ranges::reverse(xs);
        EXPECT_TRUE(std::ranges::is_sorted(xs)) << name << ": " << parent.Name() << " does not read from the "
                                                << (language == loc::Language::Arabic ? "right" : "left");
    }
    // Every label fits its rectangle, and every rectangle outside a mask lies on the screen.
    static void ExpectFitted(engine::SceneObject& object, glm::ivec2 screen, const std::string& name) {
        // Leaves out the whole branch below an inactive object, not just the object.
        if (!object.ActiveInHierarchy()) return;
        // An object holding a canvas is not measured itself, but its children still are, through
        // the recursion at the end.
        if (auto* rect = object.GetComponent<engine::RectTransform>(); rect && !object.GetComponent<engine::Canvas>()) {
            auto corners = rect->WorldCorners();
            constexpr float Slack = 2;  // pixels of rounding
            bool masked = false;
            // The search starts at the parent, so a mask's own rectangle must still lie on the
            // screen; only what is inside it may reach beyond, as the rows of a scrolling list do.
            // The label check below is outside this condition and applies to masked text too.
            for (const auto* at = object.Parent(); at && !masked; at = at->Parent())
                masked = at->GetComponent<engine::RectMask>() != nullptr;
            if (!masked) {
                // Corner 0 is the bottom left and corner 2 the top right. With the slack, a
                // rectangle on a screen 1280 wide may run from -2 to 1282.
                EXPECT_GE(corners[0].x, -Slack) << name << ": " << object.Name() << " leaves the screen";
                EXPECT_GE(corners[0].y, -Slack) << name << ": " << object.Name() << " leaves the screen";
                EXPECT_LE(corners[2].x, screen.x + Slack) << name << ": " << object.Name() << " leaves the screen";
                EXPECT_LE(corners[2].y, screen.y + Slack) << name << ": " << object.Name() << " leaves the screen";
            }
            // Its lines, at the size it chose, are no wider or taller than its box.
            if (auto* text = object.GetComponent<engine::UiText>(); text && !text->Text().empty()) {
                const auto& layout = text->Label().Layout();
                EXPECT_FALSE(layout.overflows)
                    << name << ": the label of " << object.Parent()->Name() << "/" << object.Name()
                    << " runs past its box (" << layout.contentSize.x << "x" << layout.contentSize.y << " in "
                    << layout.boxSize.x << "x" << layout.boxSize.y << ")";
            }
        }
        for (const auto& child : object.Children()) ExpectFitted(*child, screen, name);
    }
};

// Launches the app once for each shape and goes through the same pieces in English and then in
// Arabic. The builders share one localization system, so switching its language is enough and they
// are not made again.
TEST_F(ShowcaseTest, EveryPopupAndOverlayIsDrawnInBothShapesAndBothLanguages) {
    auto fonts = app::LoadAppFonts();
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        Start(size);
        auto texts = EnglishAndArabic();  // keeps its language in the app's preferences
        ui::information::InformationViewBuilder builder(fonts, texts);
        ui::policies::PoliciesViewBuilder policiesBuilder(fonts, texts);
        // Holds references to the builder above and to the running app's window. Everything made
        // in this loop body is gone before the next Start() replaces the app, and that order has
        // to stay.
        auto views = std::make_shared<BuiltInformationViews>(builder, app->GetWindow());
        // The automatic and the action controllers share one view factory, so `views->Shown()`
        // finds the popup whichever of the two made it.
        auto mediator = engine::New<ui::information::InformationScreenControllerMediator>(
            std::make_shared<ui::information::NativeInformationScreenController>(texts),
            engine::New<ui::information::AutoInformationScreenController>(views),
            engine::New<ui::information::ActionInformationScreenController>(views), engine::New<Reachable>());
        // The dialog gets a function rather than a size, so it can ask for the window's shape when
        // it needs it.
        ui::information::ModalDialog dialog(fonts, [this] { return app->GetWindow().Size(); }, texts);
        screens::parental_gate::ParentalGateViewBuilder gateBuilder(fonts, texts);
        screens::rate_me::CustomReviewViewBuilder reviewBuilder(fonts, texts);
        screens::survey::ProposalViewBuilder surveyBuilder(fonts, texts);
        for (auto language : {loc::Language::English, loc::Language::Arabic}) {
            // Ends the picture names and the failure messages: 1280 by 720 in Arabic gives
            // "landscape_ar".
            std::string suffix = fmt::format("{}_{}", size.x > size.y ? "landscape" : "portrait",
                                             language == loc::Language::Arabic ? "ar" : "en");
            SCOPED_TRACE(suffix);
            texts->SetLanguage(language);
            // Taken anew for each language, before anything is opened, as the background every
            // Exhibit() below compares with.
            auto menu = app->Screenshot();

            // The overlays speak the app's language.
            if (language == loc::Language::English) {
                ui::tools::ProcessingView::Show();
                Steps(0.5f);
                Exhibit("showcase_busy_" + suffix, menu);
                ui::tools::ProcessingView::Hide();

                // The fade is asked to last one second. The picture at 0.5 s catches it halfway;
                // another 0.6 s makes 1.1 s, just past the end, so it must be done. It is hidden
                // before the next piece so that later pictures again have the plain menu behind
                // them.
                auto fade = ui::tools::Fader::ShowWhiteAsync(1);
                Steps(0.5f);
                Exhibit("showcase_fader_half_" + suffix, menu);
                Steps(0.6f);
                EXPECT_TRUE(fade.IsDone());
                ui::tools::Fader::Hide();
            }

            auto& policiesRoot = app->Scenes().ActiveScene().CreateObject("Policies");
            auto& policies = policiesBuilder.Build(policiesRoot, app->GetWindow().Size());
            policies.Show();
            // The body is put together from two of the pack's texts, so it changes with the
            // language like the rest of the screen.
            policies.SetPolicy({texts->GetText("remove_child_message") + "\n\n" + texts->GetText("are_you_shure")},
                               integrations::PolicyType::TermsOfService);
            Steps(0.5f);
            Exhibit("showcase_policies_" + suffix, menu);
            ExpectFitted(policiesRoot, app->GetWindow().Size(), "policies_" + suffix);
            ExpectReadingOrder(*policiesRoot.Find("Tabs"), {"PrivacyPolicyTab", "TermsOfServiceTab"}, language, suffix);
            // Destruction is queued, so a short step follows to let the screen go before the next
            // piece is pictured.
            policiesRoot.Destroy();
            Steps(0.1f);

            struct Popup {
                const char* name;
                std::shared_ptr<ui::information::InformationScreenData> data;
            };
            // The factory functions want callbacks, but no button of these popups is tapped here;
            // the test looks only at how they are drawn.
            auto nothing = [] {};
            for (const auto& popup :
                 {Popup{"no_internet", InformationScreenDataFactory::CreateNoInternetScreenData("Showcase", nothing)},
                  Popup{"gallery",
                        InformationScreenDataFactory::CreateGalleryPermissionWithOpenSettingsData("Showcase")},
                  Popup{"saved_download",
                        InformationScreenDataFactory::CreateSavedToGalleryWithDownloadNowScreenData(nothing, nothing)},
                  Popup{"cross_promo", InformationScreenDataFactory::CreateCrossPromoRedirectionData(nothing, nothing)},
                  Popup{"note", InformationScreenDataFactory::CreateThanksForYourFeedbackAutoData()}}) {
                // Each popup goes through the whole cycle before the next: initialise, wait,
                // picture, measure, complete, wait. `Shown()` returns the root made last, so the
                // checks must come before another popup is initialised.
                mediator->Initialize(popup.data);
                Steps(0.6f);
                Exhibit(fmt::format("showcase_information_{}_{}", popup.name, suffix), menu);
                ExpectFitted(*views->Shown(), app->GetWindow().Size(), fmt::format("{}_{}", popup.name, suffix));
                // Compared as a string_view because `name` is a plain character pointer, and `==`
                // on two of those would compare addresses instead of text.
                if (std::string_view(popup.name) == "cross_promo")
                    ExpectReadingOrder(*views->Shown()->Find("Card/Buttons"), {"SkipButton", "NoButton", "YesButton"},
                                       language, suffix);
                mediator->Complete();
                Steps(0.5f);
            }

            // The labels are given in reading order, cancel first, and the check below expects
            // Button0 and Button1 to follow it: left to right in English, right to left in Arabic.
            // The chosen index is ignored, as nothing is tapped.
            dialog.Present(texts->GetText("are_you_shure"), texts->GetText("remove_child_message"),
                           {texts->GetText("button_cancel"), texts->GetText("delete_button")}, [](size_t) {});
            Steps(0.3f);
            Exhibit("showcase_dialog_" + suffix, menu);
            ExpectFitted(*dialog.Open(), app->GetWindow().Size(), "dialog_" + suffix);
            ExpectReadingOrder(*dialog.Open()->Find("Card/Buttons"), {"Button0", "Button1"}, language, suffix);
            // The update proposal is the system's dialog, with the remote settings' texts.
            dialog.Present(texts->GetText("app_update_title"), texts->GetText("app_update_message"),
                           {texts->GetText("app_update_update"), texts->GetText("app_update_cancel")}, [](size_t) {});
            Steps(0.3f);
            Exhibit("showcase_app_update_" + suffix, menu);
            ExpectFitted(*dialog.Open(), app->GetWindow().Size(), "app_update_" + suffix);
            // Closes the dialog only after both sets of texts are checked, since `Open()` is
            // dereferenced for the measurements above.
            dialog.Close();
            Steps(0.3f);

            // The gate and the survey's proposal: cards whose close button sits at the corner where
            // reading starts.
            auto closable = [&](const std::string& name, const auto& builder) {
                // One name serves the root object, the picture and the messages. The builder's
                // type is left open because the gate and the survey share only the shape of the
                // call: Build() on a root and a size, then Show().
                auto& root = app->Scenes().ActiveScene().CreateObject(name);
                builder.Build(root, app->GetWindow().Size()).Show();
                Steps(0.5f);
                Exhibit("showcase_" + name + "_" + suffix, menu);
                ExpectFitted(root, app->GetWindow().Size(), name + "_" + suffix);
                auto* close = root.Find("Card/CloseButton");
                ASSERT_TRUE(close) << name;
                // Two truth values are compared: in Arabic the button's centre must be left of the
                // card's, in English it must not be. With the card centred at 640, a button at 900
                // passes in English and one at 380 in Arabic.
                EXPECT_EQ(Centre(*close).x < Centre(*root.Find("Card")).x, language == loc::Language::Arabic)
                    << name << ": the close button sits at the corner where reading starts";
                root.Destroy();
            };
            closable("parental_gate", gateBuilder);
            closable("survey", surveyBuilder);

            auto& reviewRoot = app->Scenes().ActiveScene().CreateObject("Review");
            auto& review = reviewBuilder.Build(reviewRoot, app->GetWindow().Size());
            // As the popup opens for a child without a name of its own, after twelve games.
            review.SetTextLocalizationKeys(nullptr,
                                           std::vector<foundation::FormatArgument>{std::string(), int64_t{12}});
            // The child has no name here, so the description that would use one is switched off
            // before the popup is shown.
            review.SetPersonalizedDescriptionActive(false);
            review.Show();
            Steps(0.5f);
            Exhibit("showcase_rate_me_" + suffix, menu);
            ExpectFitted(reviewRoot, app->GetWindow().Size(), "rate_me_" + suffix);
            ExpectReadingOrder(*reviewRoot.Find("Content/Card"), {"LaterButton", "LeaveReviewButton"}, language,
                               suffix);
            reviewRoot.Destroy();
            Steps(0.1f);
            // Clears the information popups' roots at the end of a language; the same factory then
            // serves the next one.
            views->Dispose();
        }
        mediator->Dispose();
        // Covers both languages of this shape, as the counts were last cleared in Start().
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
    }
}

// Builds each gallery page afresh for every shape and language, pictures and measures it, and then
// works its widgets with simulated touches. The touches come last, so the first picture shows the
// page in its initial state.
TEST_F(ShowcaseTest, EveryWidgetIsDrawnFitsAndAnswersTouchInBothShapesAndBothLanguages) {
    auto fonts = app::LoadAppFonts();
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        Start(size);
        auto texts = EnglishAndArabic();
        for (auto language : {loc::Language::English, loc::Language::Arabic}) {
            texts->SetLanguage(language);
            for (auto page : {WidgetGallery::Page::Controls, WidgetGallery::Page::Views}) {
                std::string name = fmt::format(
                    "showcase_widgets_{}_{}_{}", page == WidgetGallery::Page::Controls ? "controls" : "views",
                    size.x > size.y ? "landscape" : "portrait", language == loc::Language::Arabic ? "ar" : "en");
                SCOPED_TRACE(name);
                // Taken for every page, after the previous gallery has been removed, so a page is
                // never compared with another one.
                auto menu = app->Screenshot();
                auto& root = app->Scenes().ActiveScene().CreateObject("Gallery");
                WidgetGallery gallery(fonts, texts);
                gallery.Build(root, page, app->GetWindow().Size());
                Steps(0.3f);
                Exhibit(name, menu);
                ExpectFitted(root, app->GetWindow().Size(), name);

                if (page == WidgetGallery::Page::Controls) {
                    // Stops the test here if the count is wrong, because toggles 1, 3 and 5 are
                    // used by index below.
                    ASSERT_EQ(gallery.toggles.size(), 6u);
                    auto& music = *gallery.toggles[1];
                    // This tap lands on the toggle's box and the later one on the toggle as a
                    // whole, so both places are shown to answer.
                    Tap(*music.Owner().Find("Box"));
                    EXPECT_TRUE(music.IsOn()) << "a tap turns music on";
                    // Toggles 3 and 5 belong to one choice of age: turning on the last must leave
                    // the other off.
                    auto& six = *gallery.toggles[5];
                    EXPECT_FALSE(six.IsOn());
                    Tap(six.Owner());
                    EXPECT_TRUE(six.IsOn());
                    EXPECT_FALSE(gallery.toggles[3]->IsOn()) << "one age at a time";
                    // Dragging the handle towards the reading side's end raises the volume.
                    float before = gallery.slider->Value();
                    // In Arabic the slider fills towards the left, so the same gain in volume
                    // needs a drag of -120 pixels instead of 120.
                    float towardsEnd = language == loc::Language::Arabic ? -120.0f : 120.0f;
                    Drag(gallery.slider->handleRect->Owner(), {towardsEnd, 0});
                    EXPECT_GT(gallery.slider->Value(), before);
                } else {
                    auto& content = gallery.list->content.Get();
                    float top = content.AnchoredPosition().y;
                    Drag(gallery.list->Owner(), {0, 160});
                    // Gives the list a second to come to rest after the finger lifts, so the
                    // position read next is not one in passing.
                    Steps(1);
                    // Asks for a clear move of more than 20, not for the full 160 of the drag.
                    EXPECT_GT(content.AnchoredPosition().y, top + 20) << "the list scrolls up under a finger";
                    Tap(gallery.dropdown->Owner());
                    Steps(0.3f);
                    // Must hold before the third option is reached by index below.
                    ASSERT_EQ(gallery.dropdown->Items().size(), 3u) << "the dropdown opens its list";
                    Exhibit(name + "_dropdown", menu);
                    for (const auto& item : gallery.dropdown->Items()) {
                        // Only top and bottom are checked, and without the slack of
                        // ExpectFitted(): the opened list must not run off the screen in height.
                        auto corners = item->Owner().GetComponent<engine::RectTransform>()->WorldCorners();
                        EXPECT_GE(corners[0].y, 0) << "every option is on the screen";
                        EXPECT_LE(corners[2].y, app->GetWindow().Size().y);
                    }
                    // Options count from zero, so tapping the third one makes the value 2.
                    Tap(gallery.dropdown->Items()[2]->Owner());
                    Steps(0.3f);
                    EXPECT_EQ(gallery.dropdown->Value(), 2);
                }
                root.Destroy();
                // Lets the queued destruction happen before the next round takes its picture of
                // the menu; otherwise this page would still be in it.
                Steps(0.1f);
            }
        }
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
    }
}

}  // namespace
}  // namespace driver
