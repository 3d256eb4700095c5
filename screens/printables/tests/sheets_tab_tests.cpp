// The catalogue over pack buttons made from recipes: what each pack's button shows, what a tap
// hands on, what the analytics name, when the introduction goes, and what a failure leaves.
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_text.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/printables/sheets_tab.hpp"
#include "services/assets/assets_system.hpp"
#include "services/testing/service_test.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/core/testing/test_assets.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/localized_text.hpp"

#include <gtest/gtest.h>

namespace screens::printables {
namespace {

using services::localization::Language;

// Editions of ids "id1".."idN" for the pack "packN"; an unknown pack throws as the provider does.
struct Editions final : core::printables::IPrintablesProvider {
    // The number after "pack" is the size of the pack: "pack12" parses to 12 and gives an edition
    // of twelve ids, which its button then shows as "12 worksheets".
    std::shared_ptr<const core::printables::IPrintablesPack> GetPack(const std::string& packId) override {
        // "lost" in the last test fails here. An id such as "packs" passes this check and fails in
        // std::stoi instead, with std::invalid_argument.
        if (!packId.starts_with("pack")) throw std::runtime_error("Pack for: " + packId + ", not found");
        std::vector<std::string> ids;
        for (int i = 0; i < std::stoi(packId.substr(4)); ++i) ids.push_back("id" + std::to_string(i));
        return std::make_shared<core::printables::PrintablesPack>(packId, std::vector<Language>{Language::English},
                                                                  ids);
    }
    Language GetPackLanguage(const std::string&) override { return Language::English; }
};

// Keeps each event as one string, the name, a space and the dumped JSON, so one comparison covers
// the name, the fields and their order.
struct Events final : integrations::IAnalyticService {
    std::vector<std::string> lines;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        lines.push_back(name + " " + data.dump());
    }
    std::string TypeName() const override { return "Events"; }
};

// Runs the real controller and view in a small scene built by hand. Recipes stand in for the
// prefabs, and the tests reach the buttons through the children of sheetsRoot.
class SheetsTabTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        texts->texts["printables_worksheets_count_formatter"] = "{0} worksheets";
        scenes.emplace(*runtime);
        fonts = engine::New<engine::FontLibrary>();
        auto text = [this](engine::SceneObject& object) -> ui::tools::LocalizedText& {
            object.AddComponent<engine::UiText>(fonts);
            return object.AddComponent<ui::tools::LocalizedText>();
        };
        // The helper is captured by copy, because the recipe runs during Activate, when the locals
        // of SetUp are gone.
        instantiater->recipes[std::string(PrintablesConstants::PackSheetsViewId)] = [text](engine::SceneObject& root) {
            auto& scene = root.GetScene();
            auto& button = root.AddComponent<ui::buttons::UIButton>();
            auto view = engine::New<PackSheetView>();
            // The handles are filled before the view is attached, since attaching moves it out of
            // this local pointer.
            view->_button = engine::Handle<ui::buttons::UIButton>(&button);
            view->_description = engine::Handle<ui::tools::LocalizedText>(&text(scene.CreateObject("Count", &root)));
            view->_badgesRoot = engine::Handle<engine::SceneObject>(&scene.CreateObject("Badges", &root));
            root.AttachComponent(std::move(view), true);
        };
        instantiater->recipes[std::string(PrintablesConstants::BadgeTextId)] = [text](engine::SceneObject& root) {
            text(root.GetScene().CreateObject("Label", &root));
        };
        ui::testing::InitializeTestAssets(engine::New<ui::testing::HeldAssetsLoader>(), instantiater);
        // The registration is static and outlives the fixture unless TearDown undoes it.
        integrations::Statistic::AddAnalyticService(events);

        auto& scene = scenes->ActiveScene();
        auto& root = scene.CreateObject("Sheets");
        root.AddComponent<engine::Canvas>();
        auto made = engine::New<PrintablesSheetsTabScreenView>();
        sheetsRoot = &scene.CreateObject("Root", &root);
        description = &scene.CreateObject("Description", &root);
        made->SheetsRoot = engine::Handle<engine::SceneObject>(sheetsRoot);
        made->DescriptionText = engine::Handle<engine::SceneObject>(description);
        view = made.Raw();
        root.AttachComponent(std::move(made), true);
        tab = engine::New<PrintablesSheetsTabController>(engine::Ref<PrintablesSheetsTabScreenView>(view),
                                                         std::make_shared<Editions>(), texts);
        tab->PackSelected().Add([this](const core::printables::PackSettings& pack) { picked.push_back(*pack.PackId); });
    }
    // Undone from the top down: the controller goes while its view still exists, the static
    // analytics and assets are cleared for the next test, and the scenes go before the base
    // fixture takes down the runtime they were built on.
    void TearDown() override {
        tab->Dispose();
        tab = nullptr;
        integrations::Statistic::RemoveAnalyticService(events);
        services::assets::AssetsSystem::Reset();
        scenes.reset();
        fonts = nullptr;
        ServiceTest::TearDown();
    }
    // Derives the keys from the id, "pack3" giving "icon_pack3" and "title_pack3", and puts the
    // same badge list on every pack.
    static TabSettingsRef Packs(std::vector<std::string> ids, std::vector<std::string> badges = {}) {
        auto settings = std::make_shared<PrintablesSheetsTabSettings>();
        for (const auto& id : ids) {
            core::printables::PackSettings pack;
            pack.PackId = id;
            pack.PackIconId = "icon_" + id;
            pack.PackLocalizationKey = "title_" + id;
            pack.BadgesLocalizationKeys = badges;
            settings->PacksSettings.push_back(pack);
        }
        return TabSettingsRef(std::shared_ptr<const PrintablesSheetsTabSettings>(settings));
    }
    // Buttons are found by their place among the children, so the index matches a pack only while
    // they stand in the order of the settings; at() throws past the last one.
    PackSheetView& Button(size_t index) { return *sheetsRoot->Children().at(index)->GetComponent<PackSheetView>(); }

    std::optional<engine::SceneManager> scenes;
    engine::Ref<engine::FontLibrary> fonts;
    engine::Ref<ui::testing::RecipeInstantiater> instantiater = engine::New<ui::testing::RecipeInstantiater>();
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    std::shared_ptr<Events> events = std::make_shared<Events>();
    // The scene owns what these three point to, so they must not be used once scenes is reset.
    PrintablesSheetsTabScreenView* view = nullptr;
    engine::SceneObject* sheetsRoot = nullptr;
    engine::SceneObject* description = nullptr;
    engine::Ref<PrintablesSheetsTabController> tab;
    std::vector<std::string> picked;
};

TEST_F(SheetsTabTest, EachPackGetsAButtonThatHandsItOnAndTheAnalyticsListThemInOrder) {
    // The sizes 12, 3 and 5 are in no sorted order, so a catalogue that sorted its packs would
    // fail the checks below.
    tab->Activate("GameSelection", Packs({"pack12", "pack3", "pack5"}, {"badge_new"}));
    ASSERT_EQ(sheetsRoot->ChildCount(), 3u);
    EXPECT_TRUE(view->Root()->Enabled());
    EXPECT_EQ(Button(0)._description->Text().Text(), "12 worksheets");
    EXPECT_EQ(Button(1)._description->Text().Text(), "3 worksheets");
    EXPECT_EQ(Button(1).BadgeCount(), 1u);
    EXPECT_EQ(events->lines,
              std::vector<std::string>{
                  R"(printables_screen {"from":"GameSelection","type":"Sheets","packs_list":"pack12,pack3,pack5"})"});
    // Raised on the middle button, so that handing on the first or the last pack would be caught.
    Button(1)._button->Clicked.Raise();
    EXPECT_EQ(picked, std::vector<std::string>{"pack3"});

    // Left and come back to: every button made anew, the analytics sent again.
    tab->Deactivate();
    Step();  // objects go at the end of the frame
    EXPECT_EQ(sheetsRoot->ChildCount(), 0u);
    tab->Activate("Tests", Packs({"pack1"}));
    EXPECT_EQ(sheetsRoot->ChildCount(), 1u);
    EXPECT_EQ(events->lines.size(), 2u);
}

TEST_F(SheetsTabTest, TheIntroductionGoesForGoodOnceMoreThanThreePacksAreListed) {
    struct Case {
        std::vector<std::string> packs;
        bool introduced;
    };
    // All three cases run on the same controller, so their order counts. Three packs keep the
    // introduction, four remove it, and the single pack afterwards still finds it gone.
    for (const Case& each : {Case{{"pack1", "pack2", "pack3"}, true}, Case{{"pack1", "pack2", "pack3", "pack4"}, false},
                             Case{{"pack1"}, false}}) {
        tab->Activate("", Packs(each.packs));
        EXPECT_EQ(description->ActiveSelf(), each.introduced) << each.packs.size();
        tab->Deactivate();
        Step();
    }
}

TEST_F(SheetsTabTest, AnUnknownPackOrSettingsOfAnotherTypeEndTheActivationUnshown) {
    EXPECT_THROW(tab->Activate("", Packs({"pack2", "lost", "pack1"})), std::runtime_error);
    // The count takes in the entry that failed: one button for "pack2", one for "lost", and none
    // for "pack1", which is not reached.
    EXPECT_EQ(sheetsRoot->ChildCount(), 2u) << "the buttons before it stay until the tab is left";
    // Showing the view and sending the event both wait until the buttons are made, so neither has
    // happened here.
    EXPECT_FALSE(view->Root()->Enabled());
    EXPECT_TRUE(events->lines.empty());
    tab->Deactivate();
    Step();
    EXPECT_EQ(sheetsRoot->ChildCount(), 0u);
    // Caught by hand so that the message can be checked as well as the type. Only its beginning is
    // compared, which leaves the name of the received type open.
    try {
        tab->Activate("", TabSettingsRef(std::make_shared<const PrintablesTestsTabSettings>()));
        ADD_FAILURE() << "the tests' settings were taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_TRUE(
            std::string(error.what())
                .starts_with("Expected settings of type screens::printables::PrintablesSheetsTabSettings, but got "));
    }
}

}  // namespace
}  // namespace screens::printables
