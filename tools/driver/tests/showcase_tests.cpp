// The toolkit's popups and overlays as the app draws them, over the menu of the running app, in
// landscape and portrait: the overlays from the app's own templates, the popups in English and in
// Arabic, with the pack's texts. Pictures go to $PELLO_PICTURES when set; each must differ from the
// menu behind it, and nothing may be logged as an error meanwhile.
#include "app/app_fonts.hpp"
#include "app/app_startup.hpp"
#include "app/application.hpp"
#include "app/testing/returning_user.hpp"
#include "engine/core/log.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/window/window.hpp"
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
    std::map<std::string, std::vector<loc::LocalizationMember>> members;
    for (auto [code, language] : {std::pair{"en", loc::Language::English}, std::pair{"ar", loc::Language::Arabic}}) {
        std::ifstream file(std::filesystem::path(PELLO_CONTENT_FOLDER) / "texts" / (std::string(code) + ".json"));
        auto document = nlohmann::json::parse(file);
        for (const auto& [key, text] : document.at("texts").items())
            members[key].emplace_back(text.get<std::string>(), language);
    }
    auto descriptors = std::make_shared<loc::DescriptorList>();
    for (auto& [key, list] : members) descriptors->emplace_back(key, std::move(list));
    auto settings = std::make_shared<loc::LocalizationSettingsStorage>();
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
    BuiltInformationViews(const ui::information::InformationViewBuilder& builder, engine::Window& window)
        : _builder(builder), _window(window) {}
    void Dispose() override {
        for (auto& made : _made)
            if (auto* object = made.TryGet(); object && !object->IsDestroyQueued()) object->Destroy();
        _made.clear();
    }

protected:
    engine::Component* CreateView(const std::string& key, engine::SceneObject*,
                                  const ui::core::ViewLookup& lookup) override {
        auto& root = engine::SceneManager::Current().ActiveScene().CreateObject(key);
        _made.emplace_back(&root);
        _builder.Build(key, root, _window.Size());
        return lookup.find(root);
    }

private:
    const ui::information::InformationViewBuilder& _builder;
    engine::Window& _window;
    std::vector<engine::Handle<engine::SceneObject>> _made;
};

class ShowcaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-showcase-{}", ::getpid());
        std::filesystem::remove_all(folder);
        options.dataFolder = folder;
        // A later launch: the questionnaire was finished before, so the menu opens at game selection.
        app::testing::FinishOnboarding(folder);
    }
    // The app at that size, in game selection. The offscreen surface keeps the size it started with.
    void Start(glm::ivec2 size) {
        app.reset();
        options.width = size.x;
        options.height = size.y;
        app.emplace(options,
                    app::Environment{
                        .offscreen = true, .steppedClock = true, .seed = 7, .contentFolder = PELLO_CONTENT_FOLDER});
        Steps(6);  // the start-up, then game selection
        app->Step(1 / 60.0f, true);
        engine::Log::ResetCounts();
    }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(folder);
    }
    void Steps(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) app->Step(1 / 60.0f, false);
    }
    // Saves the picture and checks that it shows more than the menu behind.
    void Exhibit(const std::string& name, const engine::Image& behind) {
        app->Step(1 / 60.0f, true);  // canvases fit the window when a frame is drawn
        auto picture = app->Screenshot();
        engine::testing::SaveTestPicture(picture, name);
        EXPECT_FALSE(std::ranges::equal(picture.Bytes(), behind.Bytes())) << name << " draws nothing over the menu";
    }

    std::filesystem::path folder;
    app::AppOptions options;
    std::optional<app::Application> app;
};

TEST_F(ShowcaseTest, EveryPopupAndOverlayIsDrawnInBothShapesAndBothLanguages) {
    auto fonts = app::LoadAppFonts();
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        Start(size);
        auto texts = EnglishAndArabic();  // keeps its language in the app's preferences
        ui::information::InformationViewBuilder builder(fonts, texts);
        ui::policies::PoliciesViewBuilder policiesBuilder(fonts, texts);
        auto views = std::make_shared<BuiltInformationViews>(builder, app->GetWindow());
        auto mediator = engine::New<ui::information::InformationScreenControllerMediator>(
            std::make_shared<ui::information::NativeInformationScreenController>(texts),
            engine::New<ui::information::AutoInformationScreenController>(views),
            engine::New<ui::information::ActionInformationScreenController>(views), engine::New<Reachable>());
        ui::information::ModalDialog dialog(fonts, [this] { return app->GetWindow().Size(); });
        for (auto language : {loc::Language::English, loc::Language::Arabic}) {
            std::string suffix = fmt::format("{}_{}", size.x > size.y ? "landscape" : "portrait",
                                             language == loc::Language::Arabic ? "ar" : "en");
            SCOPED_TRACE(suffix);
            texts->SetLanguage(language);
            auto menu = app->Screenshot();

            // The overlays speak the app's language.
            if (language == loc::Language::English) {
                ui::tools::ProcessingView::Show();
                Steps(0.5f);
                Exhibit("showcase_busy_" + suffix, menu);
                ui::tools::ProcessingView::Hide();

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
            policies.SetPolicy({texts->GetText("remove_child_message") + "\n\n" + texts->GetText("are_you_shure")},
                               integrations::PolicyType::TermsOfService);
            Steps(0.5f);
            Exhibit("showcase_policies_" + suffix, menu);
            policiesRoot.Destroy();
            Steps(0.1f);

            struct Popup {
                const char* name;
                std::shared_ptr<ui::information::InformationScreenData> data;
            };
            auto nothing = [] {};
            for (const auto& popup :
                 {Popup{"no_internet", InformationScreenDataFactory::CreateNoInternetScreenData("Showcase", nothing)},
                  Popup{"gallery",
                        InformationScreenDataFactory::CreateGalleryPermissionWithOpenSettingsData("Showcase")},
                  Popup{"saved_download",
                        InformationScreenDataFactory::CreateSavedToGalleryWithDownloadNowScreenData(nothing, nothing)},
                  Popup{"cross_promo", InformationScreenDataFactory::CreateCrossPromoRedirectionData(nothing, nothing)},
                  Popup{"note", InformationScreenDataFactory::CreateThanksForYourFeedbackAutoData()}}) {
                mediator->Initialize(popup.data);
                Steps(0.6f);
                Exhibit(fmt::format("showcase_information_{}_{}", popup.name, suffix), menu);
                mediator->Complete();
                Steps(0.5f);
            }

            dialog.Present(texts->GetText("are_you_shure"), texts->GetText("remove_child_message"),
                           {texts->GetText("button_cancel"), texts->GetText("delete_button")}, [](size_t) {});
            Steps(0.3f);
            Exhibit("showcase_dialog_" + suffix, menu);
            dialog.Close();
            Steps(0.3f);
            views->Dispose();
        }
        mediator->Dispose();
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
    }
}

}  // namespace
}  // namespace driver
