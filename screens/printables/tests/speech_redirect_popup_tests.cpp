/*
 * Drives the speech test offer through opening, declining, accepting and opening again, with the
 * real controller and view set between fakes. The fixture puts one view with two buttons into a
 * live scene, and the fake factory hands that same view to the controller. Each test opens the
 * popup with Initialize, raises a button's or the form's click signal where it needs one, and then
 * reads what the fakes recorded and whether the view's root is enabled. Opening reports an event
 * of its own, so tests that count clicks clear the recorded lines first.
 */
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/printables/speech_redirect_popup.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/testing/service_test.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace screens::printables {
namespace {

// Constant answers, so nothing the popup builds from the device's data changes from one run to the
// next.
struct SpeechOfferDevice final : services::device_data::IDeviceData {
    std::string UserIdentifier() override { return "user 1"; }
    std::string DeviceIdentifier() override { return "device"; }
    bool AdvertisingTrackingEnabled() override { return false; }
    std::string SystemLanguage() override { return "en"; }
    std::string PackageName() override { return "pello.app"; }
    std::string ApplicationVersion() override { return "1.0"; }
    std::string BuildVersion() override { return "7"; }
    std::string InstallDate() override { return "2026-12-01"; }
    int64_t TimeStamp() override { return 1700000000000; }
    std::string DevicePlatform() override { return "Android"; }
    std::string DeviceOSVersion() override { return "14"; }
    std::string DeviceModel() override { return "Pixel"; }
    std::string DeviceManufacturer() override { return "Maker"; }
    std::string DeviceBrand() override { return "Brand"; }
};

// Reports the orientation it is given, and records each turn together with the popup's state then.
struct SpeechOfferTurns final : foundation::IScreenOrientationProvider {
    foundation::ScreenOrientation current = foundation::ScreenOrientation::Portrait;
    // Called from within SetOrientation, which lets a test look at the popup at the moment of the
    // turn.
    std::function<void()> onTurn;
    std::vector<foundation::ScreenOrientation> set;
    // SetOrientation leaves this value alone; a test that wants the screen turned sets it by hand.
    foundation::ScreenOrientation GetScreenOrientation() override { return current; }
    void SetOrientation(foundation::ScreenOrientation orientation) override {
        set.push_back(orientation);
        if (onTurn) onTurn();
    }
};

struct SpeechOfferEvents final : integrations::IAnalyticService {
    std::vector<std::string> lines;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        lines.push_back(name + " " + data.dump());
    }
    std::string TypeName() const override { return "SpeechOfferEvents"; }
};

// Hands out the one view made by the test, and counts the asks.
struct SpeechOfferViews final : ui::core::IViewFactory {
    PrintablesPopupSpeechRedirectView* view = nullptr;
    std::vector<std::string> keys;
    void Dispose() override {}

protected:
    // The parent and the lookup are ignored: the view already stands in the scene, and asking
    // twice gives the same pointer.
    engine::Component* CreateView(const std::string& key, engine::SceneObject*, const ui::core::ViewLookup&) override {
        keys.push_back(key);
        return view;
    }
};

class SpeechRedirectPopupTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        scenes.emplace(*runtime);
        auto& scene = scenes->ActiveScene();
        auto& root = scene.CreateObject("Popup");
        root.AddComponent<engine::Canvas>();
        auto made = engine::New<PrintablesPopupSpeechRedirectView>();
        take = &scene.CreateObject("TakeTest", &root).AddComponent<ui::buttons::UIButton>();
        next = &scene.CreateObject("NextTime", &root).AddComponent<ui::buttons::UIButton>();
        made->_takeTestButton = engine::Handle<ui::buttons::UIButton>(take);
        made->_nextTimeButton = engine::Handle<ui::buttons::UIButton>(next);
        // Copied before the move below hands the view to its scene object.
        views->view = made.Raw();
        view = made.Raw();
        root.AttachComponent(std::move(made), true);
        integrations::Statistic::AddAnalyticService(events);
        // The form's address and id are given to the popup through this source, so finding them in
        // the address later shows that the settings were used.
        configs->RegisterSource(
            std::make_shared<services::remote_configs::DefaultConfigsSource>(
                services::remote_configs::DefaultConfigsSource::ParseObject(
                    R"({"PrintablesSpeechTestSettings": {"FormUrl": "http://127.0.0.1:9/forms/speech?data=",
                        "FormId": "speech_check"}})"),
                "Default"),
            0);
        popup = engine::New<PrintablesPopupSpeechRedirectController>(views, texts, device, configs, turns);
    }
    // The popup lets go of its view before the scenes destroy it, and the scenes go before the
    // base fixture ends the runtime.
    void TearDown() override {
        integrations::Statistic::RemoveAnalyticService(events);
        popup->Dispose();
        popup = nullptr;
        scenes.reset();
        ServiceTest::TearDown();
    }
    bool Shown() const { return view->Root()->Enabled(); }

    std::optional<engine::SceneManager> scenes;
    PrintablesPopupSpeechRedirectView* view = nullptr;
    ui::buttons::UIButton* take = nullptr;
    ui::buttons::UIButton* next = nullptr;
    std::shared_ptr<SpeechOfferViews> views = std::make_shared<SpeechOfferViews>();
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    std::shared_ptr<SpeechOfferDevice> device = std::make_shared<SpeechOfferDevice>();
    std::shared_ptr<SpeechOfferTurns> turns = std::make_shared<SpeechOfferTurns>();
    std::shared_ptr<SpeechOfferEvents> events = std::make_shared<SpeechOfferEvents>();
    std::shared_ptr<services::remote_configs::ConfigsProvider> configs =
        std::make_shared<services::remote_configs::ConfigsProvider>();
    engine::Ref<PrintablesPopupSpeechRedirectController> popup;
};

TEST_F(SpeechRedirectPopupTest, OpeningShowsTheOfferFromItsTemplateAndReportsIt) {
    popup->Initialize(std::make_shared<ui::core::ScreenData>("Printables"));
    EXPECT_TRUE(Shown());
    // A single key also means a single ask: opening calls the factory once.
    EXPECT_EQ(views->keys, std::vector<std::string>{"popup_printables_speech_redirect"});
    EXPECT_EQ(events->lines, std::vector<std::string>{
                                 R"(information_pop_up {"type":"speech_test","message":"speech_test_proposal"})"});
}

TEST_F(SpeechRedirectPopupTest, NextTimeReportsOnceAndClosesWithoutOpeningTheForm) {
    popup->Initialize(std::make_shared<ui::core::ScreenData>("Printables"));
    events->lines.clear();
    next->Clicked.Raise();
    EXPECT_EQ(events->lines, std::vector<std::string>{R"(pop_up_click {"type":"speech_test","answer_0":"next_time"})"});
    EXPECT_FALSE(Shown());
    // No object of this name in the scene stands for the form not having been opened.
    EXPECT_EQ(scenes->ActiveScene().Find("WebView"), nullptr);
    // Closed, its buttons do nothing more.
    next->Clicked.Raise();
    // The other button is tried too, since a handler left on it would add a second line.
    take->Clicked.Raise();
    EXPECT_EQ(events->lines.size(), 1u);
}

TEST_F(SpeechRedirectPopupTest, TakingTheTestOpensTheSpeechFormAndTheClosedFormTurnsTheScreenBackBeforeClosing) {
    popup->Initialize(std::make_shared<ui::core::ScreenData>("Printables"));
    events->lines.clear();
    take->Clicked.Raise();
    // Both events come from one tap, the popup's answer first and the start of the test after it.
    EXPECT_EQ(events->lines,
              (std::vector<std::string>{
                  R"(pop_up_click {"type":"speech_test","answer_0":"take_test"})",
                  R"(test_start_click {"from":"popup","selected_topic":"speech","type":"start_test"})"}));
    // Null screen data carries no form id, so the id found in the address must be the controller's
    // default, here the one from the settings.
    auto address = popup->WebView()->FormAddress(nullptr);
    EXPECT_TRUE(address.starts_with("http://127.0.0.1:9/forms/speech?data=")) << "the settings' address";
    // The quotes of the JSON "form_ids":["speech_check"] are escaped as %22, while the colon and
    // the brackets stay as they are.
    EXPECT_NE(address.find("%22form_ids%22:[%22speech_check%22]"), std::string::npos) << address;
    EXPECT_TRUE(Shown());  // behind the form until it closes

    // The turn to landscape comes after the tap, so Portrait can only be the orientation noted
    // when the form was opened.
    turns->current = foundation::ScreenOrientation::LandscapeLeft;  // the form turned the screen
    std::vector<bool> shownAtTurn;
    // Notes whether the popup is visible during the turn: true means the screen was turned first
    // and the popup closed after it.
    turns->onTurn = [&] { shownAtTurn.push_back(Shown()); };
    popup->WebView()->OnCloseClicked.Raise();
    EXPECT_EQ(turns->set, std::vector<foundation::ScreenOrientation>{foundation::ScreenOrientation::Portrait});
    EXPECT_EQ(shownAtTurn, std::vector<bool>{true});
    EXPECT_FALSE(Shown());
}

TEST_F(SpeechRedirectPopupTest, OpeningAgainReusesTheFormsController) {
    popup->Initialize(std::make_shared<ui::core::ScreenData>("Printables"));
    auto* first = popup->WebView();
    next->Clicked.Raise();
    popup->Initialize(std::make_shared<ui::core::ScreenData>("Printables"));
    EXPECT_EQ(popup->WebView(), first);
    EXPECT_TRUE(Shown());
    // Subscribed once: one click, one report.
    events->lines.clear();
    // A second subscription left over from the first opening would make this two lines.
    next->Clicked.Raise();
    EXPECT_EQ(events->lines.size(), 1u);
}

}  // namespace
}  // namespace screens::printables
