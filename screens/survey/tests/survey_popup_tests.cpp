// The survey popup over a stepped frame loop, its proposal drawn by the app's builder and answered
// by taps: closed, confirmed past a refused or passed gate, offline, and a web form that closes
// itself into the thank-you note. The form's page is one the test speaks for. Then the parents'
// content survey: when its proposal shows, and its form opened from a screen already in portrait.
#include "core/conditions/survey_register.hpp"
#include "core/startup/testing/startup_fakes.hpp"
#include "integrations/analytics/statistic.hpp"
#include "menu/game_selection/menu_screen_data.hpp"
#include "menu/video/testing/json_configs.hpp"
#include "screens/survey/parents_content_survey.hpp"
#include "screens/survey/survey_popup.hpp"
#include "screens/survey/survey_registration.hpp"
#include "screens/survey/tests/reward_fakes.hpp"
#include "services/assets/assets_system.hpp"
#include "services/web/testing/fixed_connection.hpp"
#include "ui/core/testing/tap_fixture.hpp"
#include "ui/core/testing/test_assets.hpp"
#include "ui/information/information_screen_data.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/fader.hpp"
#include "ui/tools/processing_view.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace screens::survey {
namespace {

using core::conditions::SurveyRegister;
using core::conditions::SurveyStatus;
using ui::core::ScreenType;
using Events = core::startup::testing::RecordedEvents;

// Fixed answers, so the address built from them can be compared as text. The identifier holds a
// space on purpose of the check on escaping: it must arrive as user%201.
struct Device final : services::device_data::IDeviceData {
    int64_t stamp = 1700000000000;
    std::string UserIdentifier() override { return "user 1"; }
    std::string DeviceIdentifier() override { return "device"; }
    bool AdvertisingTrackingEnabled() override { return false; }
    std::string SystemLanguage() override { return "en"; }
    std::string PackageName() override { return "pello.app"; }
    std::string ApplicationVersion() override { return "1.0"; }
    std::string BuildVersion() override { return "7"; }
    std::string InstallDate() override { return "2026-12-01"; }
    // Gives the current value and then adds one, so no two readings are equal: the first is
    // 1700000000000, the second 1700000000001.
    int64_t TimeStamp() override { return stamp++; }
    std::string DevicePlatform() override { return "Android"; }
    std::string DeviceOSVersion() override { return "14"; }
    std::string DeviceModel() override { return "Pixel"; }
    std::string DeviceManufacturer() override { return "Maker"; }
    std::string DeviceBrand() override { return "Brand"; }
};

// A page that records what it was asked and reports what the test queues.
struct PageLog {
    // The log belongs to the fixture and is shared by the pages it makes, so it carries on when a
    // second form gets a page of its own.
    std::vector<std::string> loaded;
    // Handed to whichever page polls first, and to that page alone.
    std::vector<std::function<void(const ui::web_view::WebViewPageEvents&)>> queued;
};
class ScriptedPage final : public ui::web_view::IWebViewPage {
public:
    explicit ScriptedPage(std::shared_ptr<PageLog> log) : _log(std::move(log)) {}
    void Load(const std::string& url) override { _log->loaded.push_back(url); }
    void Reload() override {}
    void Show() override {}
    void Hide() override {}
    void SetFrame(const ui::web_view::WebViewFrame&) override {}
    void CleanCache() override {}
    // The queue is taken out before the events run, so one that queues another leaves it for the
    // next poll.
    void Poll(const ui::web_view::WebViewPageEvents& events) override {
        auto queued = std::move(_log->queued);
        _log->queued.clear();
        for (auto& event : queued) event(events);
    }

private:
    std::shared_ptr<PageLog> _log;
};

// The proposal drawn by the app's builder, the note as a plain view, on new roots.
class Views final : public ui::core::IViewFactory {
public:
    // Keeps a reference to the builder, which therefore has to outlive this factory.
    Views(const ProposalViewBuilder& builder, glm::ivec2 screen) : _builder(builder), _screen(screen) {}
    void Dispose() override {}
    // Gains one key for each view created, so a view that is kept and shown again does not add to
    // it.
    std::vector<std::string> made;

protected:
    // The three survey keys go to the app's builder and any other key gets the plain information
    // note. The wanted parent is ignored: each root is put in the active scene under its key,
    // which is how tests find it by name. The note is handed out only if the lookup accepts its
    // type, otherwise the answer is null.
    engine::Component* CreateView(const std::string& key, engine::SceneObject*,
                                  const ui::core::ViewLookup& lookup) override {
        made.push_back(key);
        auto& root = engine::SceneManager::Current().ActiveScene().CreateObject(key);
        if (key == ProposalViewBuilder::ViewKey) return &_builder.Build(root, _screen);
        if (key == ParentsContentSurveyScreenAdapter::ViewId) return &_builder.BuildParentsContent(root, _screen);
        if (key == PrintablesPackScreenController::ViewKey) return &_builder.BuildReward(root, _screen);
        root.AddComponent<engine::Canvas>();
        auto& note = root.AddComponent<ui::information::AutoInformationScreenView>();
        note.Validate();
        return lookup.is(&note) ? &note : nullptr;
    }

private:
    const ProposalViewBuilder& _builder;
    glm::ivec2 _screen;
};

// Searches from the end, so of several events with this name the latest is given. The reference
// points into the log and is good until the log is cleared or grows. A name that was never sent
// throws, which fails the test at the place that asked.
const integrations::EventData& Last(const Events& events, const std::string& name) {
    for (auto at = events.events.rbegin(); at != events.events.rend(); ++at)
        if (at->first == name) return at->second;
    throw std::out_of_range("no " + name);
}

// The id, condition and section are forced, because the tests look up "parents_1" in the register
// and in events. Orientation and gate are just defaults: a test that passes UseParentalGate as
// true keeps it. The survey then goes through the app's own reader, so its parsing is exercised as
// well.
std::shared_ptr<const ui::survey::Survey> Read(nlohmann::ordered_json json) {
    json["Id"] = "parents_1";
    json["ConditionId"] = "at_menu";
    json["LaunchSection"] = "TallyGameSelection";
    if (!json.contains("ScreenOrientation")) json["ScreenOrientation"] = "LandscapeLeft";
    if (!json.contains("UseParentalGate")) json["UseParentalGate"] = false;
    return ui::survey::SurveySettingsReader::ReadSurvey(json);
}

// The title key leads to "Hello {0}" in the fixture's texts, and the popup's proposalArguments
// supply "Mia" for it.
nlohmann::ordered_json Proposal() {
    return {{"PrefabId", ProposalViewBuilder::ViewKey}, {"TextLocalizationKeys", {{"title", "proposal_title"}}}};
}

// Wires the popup to fakes and watches it from outside. Views made are listed in views, form
// controllers in forms, addresses loaded in page, analytics in events and screens asked for in
// requests. No other screen is present here, so a test plays the gate or the note itself by
// calling the action found in the request.
class SurveyPopupTest : public ui::testing::TapTest {
protected:
    void SetUp() override {
        TapTest::SetUp();
        events = std::make_shared<Events>();
        integrations::Statistic::AddAnalyticService(events);
        // The register is static, so a status left by the previous test would otherwise decide
        // this one.
        SurveyRegister::SetSurveyStatus("parents_1", SurveyStatus::None);
        texts->texts = {{"proposal_title", "Hello {0}"}};
        // Needs the fonts prepared by the base SetUp, and must exist before Views takes its
        // reference.
        builder.emplace(fonts, texts);
        views = std::make_shared<Views>(*builder, SharedWindow().Size());
        SurveyPopupServices services;
        services.configs = &configs;
        services.localization = texts;
        services.deviceData = device;
        services.connection = connection;
        services.viewFactory = views;
        services.proposalArguments = [] {
            return ui::localization::Formatters{std::vector<foundation::FormatArgument>{std::string("Mia")}};
        };
        // Logs an address for each controller made, while page->loaded grows with each load.
        // Comparing the two shows whether a form was reused: one form shown twice gives 1 here and
        // 2 there.
        services.makeWebSurvey = [this](const std::string& url) {
            forms.push_back(url);
            return engine::New<WebSurveyViewController>("", url, nullptr, texts, device,
                                                        [this] { return std::make_unique<ScriptedPage>(page); });
        };
        // Kept in the fixture as well as in the services, so that tests can reach the reward's
        // view.
        reward = engine::New<PrintablesPackScreenController>(
            views, engine::New<DownloadPrintablesPackController>(loader, gallery, connection, books));
        services.reward = reward;
        popup = engine::New<SurveyScreenController>(std::move(services));
        popup->ScreenRequested().Add(
            [this](engine::EnumKey key, ui::core::ScreenDataPtr data) { requests.emplace_back(key, std::move(data)); });
        auto instantiater = engine::New<ui::testing::RecipeInstantiater>();
        // The busy indicator needs an asset to be created from; an empty recipe is enough, since
        // tests only ask whether it is shown.
        instantiater->recipes[std::string(ui::tools::ProcessingView::AssetKey)] = [](engine::SceneObject&) {};
        ui::testing::InitializeTestAssets(engine::New<ui::testing::HeldAssetsLoader>(), instantiater);
    }
    // The popup goes first, while its views, reward and assets still exist. The indicator and the
    // asset system are static and are reset by hand, and the base comes last because the objects
    // live in its scene.
    void TearDown() override {
        popup->Dispose();
        popup.Reset();
        reward.Reset();
        loader.Reset();
        gallery.Reset();
        views.reset();
        ui::tools::ProcessingView::Reset();
        services::assets::AssetsSystem::Reset();
        integrations::Statistic::RemoveAnalyticService(events);
        TapTest::TearDown();
    }
    // May be called again in one test: the popup is kept, as a menu would keep it, and shown with
    // the next survey. The two frames let it put its view up and let the page be polled.
    void Open(std::shared_ptr<const ui::survey::Survey> survey) {
        popup->Initialize(std::make_shared<SurveyScreenData>("GameSelection", std::move(survey)));
        Step(2);
    }
    // The tap goes to the middle of two opposite corners: with corners at (100, 50) and (300, 150)
    // that is (200, 100). It passes through the input instead of calling the button. A path that
    // is not found ends this helper but not the test that called it.
    void TapOn(const std::string& path) {
        auto* object = popup->Proposal().CurrentView()->Owner().Find(path);
        ASSERT_TRUE(object) << path;
        auto corners = object->GetComponent<engine::RectTransform>()->WorldCorners();
        Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    void TapOnReward(const std::string& path) {
        // The reward has no view until a survey has been completed, so this is checked before the
        // path is searched.
        ASSERT_TRUE(reward->CurrentView());
        auto* object = reward->CurrentView()->Owner().Find(path);
        ASSERT_TRUE(object) << path;
        auto corners = object->GetComponent<engine::RectTransform>()->WorldCorners();
        Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    // A view may be kept while hidden, so its existence alone does not mean that it is shown.
    bool ProposalShown() {
        auto* view = popup->Proposal().CurrentView();
        return view && view->Root()->Enabled();
    }
    // Gives the action the gate would call with its verdict, true for passed and false for
    // refused. It looks at the latest request; if that is not for the gate, an action that does
    // nothing comes back, and the test's next expectations then fail instead of the call itself.
    std::function<void(bool)> Gate() {
        EXPECT_FALSE(requests.empty());
        if (requests.empty() || requests.back().first != ScreenType::ParentalGate) return [](bool) {};
        auto data = std::dynamic_pointer_cast<const menu::ParentalScreenData>(requests.back().second);
        EXPECT_EQ(data->From(), "Survey");
        EXPECT_EQ(data->MaxWrongAnswersCount, SurveyScreenController::ParentalGateMaxWrongAnswersCount);
        return data->ConfirmAction;
    }
    std::vector<std::string> Sent() { return events->Names(); }

    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    std::optional<ProposalViewBuilder> builder;
    std::shared_ptr<Views> views;
    std::shared_ptr<Events> events;
    std::shared_ptr<Device> device = std::make_shared<Device>();
    engine::Ref<services::web::testing::FixedConnection> connection =
        engine::New<services::web::testing::FixedConnection>();
    menu::video::testing::JsonConfigs configs;
    std::shared_ptr<PageLog> page = std::make_shared<PageLog>();
    std::vector<std::string> forms;
    engine::Ref<testing::RewardLoader> loader = engine::New<testing::RewardLoader>();
    engine::Ref<testing::RewardGallery> gallery = engine::New<testing::RewardGallery>();
    std::shared_ptr<testing::RewardBooks> books = std::make_shared<testing::RewardBooks>();
    engine::Ref<PrintablesPackScreenController> reward;
    engine::Ref<SurveyScreenController> popup;
    // In the order they were asked for: front is the first request and back the latest.
    std::vector<std::pair<engine::EnumKey, ui::core::ScreenDataPtr>> requests;
};

TEST_F(SurveyPopupTest, ClosingTheProposalKeepsTheSurveyClosedAndGoesBackToTheGames) {
    Open(Read({{"FormUrl", "https://forms.test/s?d="}, {"ProposalSettings", Proposal()}}));
    ASSERT_TRUE(ProposalShown());
    EXPECT_EQ(Last(*events, "proposal_screen"), (integrations::EventData{{"flow_id", "parents_1"},
                                                                         {"type", "Popup"},
                                                                         {"launch_section", "TallyGameSelection"},
                                                                         {"view_id", ProposalViewBuilder::ViewKey}}));
    TapOn("Card/CloseButton");
    EXPECT_EQ(SurveyRegister::GetSurveyStatus("parents_1"), SurveyStatus::Closed);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, ScreenType::GameSelection);
    // The popup was opened from "GameSelection", but the request it makes names no origin.
    EXPECT_EQ(requests[0].second->From(), "");
    EXPECT_TRUE(forms.empty()) << "the survey does not open";
    // Completing the popup lets the proposal go.
    popup->Complete();
    EXPECT_FALSE(ProposalShown());
}

TEST_F(SurveyPopupTest, TheGateComesAfterTheProposalARefusalStartsOverAndOfflineOpensNothing) {
    Open(Read({{"FormUrl", "https://forms.test/s?d="}, {"ProposalSettings", Proposal()}, {"UseParentalGate", true}}));
    TapOn("Card/ConfirmButton");
    EXPECT_FALSE(ProposalShown()) << "the proposal hides once confirmed";
    EXPECT_EQ(Sent().back(), "take_survey_button_tap");
    // Taken after the tap, because confirming the proposal is what asks for the gate.
    auto refuse = Gate();
    refuse(false);
    EXPECT_EQ(requests.back().first, ScreenType::GameSelection);
    EXPECT_TRUE(ProposalShown()) << "the showing starts over";
    EXPECT_EQ(views->made, std::vector<std::string>{ProposalViewBuilder::ViewKey}) << "one proposal view";

    // The connection matters after the gate: the parent confirms and passes it, and only then is
    // the note asked for. The status stays None, so being offline does not use the survey up.
    connection->reachable = false;
    TapOn("Card/ConfirmButton");
    Gate()(true);
    EXPECT_EQ(requests.back().first, ScreenType::Information);
    EXPECT_EQ(requests.back().second->From(), "Survey");
    EXPECT_EQ(SurveyRegister::GetSurveyStatus("parents_1"), SurveyStatus::None);
    EXPECT_TRUE(forms.empty());

    // The note's OK starts the showing over.
    auto note = std::dynamic_pointer_cast<const ui::information::InformationScreenData>(requests.back().second);
    ASSERT_TRUE(note && note->ButtonActions() && !note->ButtonActions()->empty());
    // Restored before the note's action runs, so the next try can go through.
    connection->reachable = true;
    note->ButtonActions()->front().Action();
    EXPECT_TRUE(ProposalShown());
    TapOn("Card/ConfirmButton");
    Gate()(true);
    EXPECT_EQ(SurveyRegister::GetSurveyStatus("parents_1"), SurveyStatus::Started);
    // One form after three confirmations: the refused and the offline one made none.
    EXPECT_EQ(forms, std::vector<std::string>{"https://forms.test/s?d="});
}

TEST_F(SurveyPopupTest, ARefusedGateWithoutAProposalEndsOnTheGamesInsteadOfAskingAgain) {
    auto survey = Read({{"FormUrl", "https://forms.test/s?d="}, {"UseParentalGate", true}});
    Open(survey);
    // With no proposal to show, the gate is already asked for when Open returns.
    Gate()(false);
    // Starting over here would mean asking the gate again at once, since no proposal stands in
    // between. These frames give such a repeat time to appear, and the count of 2 rules it out.
    Step(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].first, ScreenType::ParentalGate);
    EXPECT_EQ(requests[1].first, ScreenType::GameSelection);
    EXPECT_EQ(requests[1].second->From(), "");
    EXPECT_TRUE(forms.empty());
    EXPECT_EQ(SurveyRegister::GetSurveyStatus("parents_1"), SurveyStatus::None);

    // A later showing asks the gate again, and passing it opens the form.
    Open(survey);
    // The games request from before is no longer the latest, so Gate finds the new one.
    Gate()(true);
    EXPECT_EQ(forms, std::vector<std::string>{"https://forms.test/s?d="});
}

TEST_F(SurveyPopupTest, AWebFormOpensAtOnceAndItsCloseCompletesTheSurveyWithThanks) {
    Open(Read({{"FormUrl", "https://forms.test/s?d="}, {"FormIds", {"f1", "f2"}}}));
    auto names = Sent();
    auto start = std::find(names.begin(), names.end(), "survey_start");
    ASSERT_NE(start, names.end());
    EXPECT_EQ(Last(*events, "survey_start").at("type"), "None") << "no proposal";
    EXPECT_EQ(SurveyRegister::GetSurveyStatus("parents_1"), SurveyStatus::Started);
    ASSERT_EQ(page->loaded.size(), 1u);
    const std::string& url = page->loaded[0];
    // Braces, quotes and spaces are escaped, while brackets, colons and commas stay as they are:
    // {"form_ids":["f1","f2"] begins with %7B%22form_ids%22:[%22f1%22.
    EXPECT_TRUE(url.starts_with("https://forms.test/s?d=%7B%22form_ids%22:[%22f1%22,%22f2%22],%22hidden%22:%7B"))
        << url;
    EXPECT_NE(url.find("%22uid%22:%22user%201%22"), std::string::npos) << url;
    // The device counts up from 1700000000000, so this address carries the second reading.
    EXPECT_TRUE(url.ends_with("&timestamp=1700000000001&locale=English")) << url;

    // The page cannot be tapped, so its close control is played by the message it would send. The
    // message arrives when the controller next polls, hence the frames after it.
    page->queued.push_back(
        [](const ui::web_view::WebViewPageEvents& page) { page.message("pello://x?on_close_click"); });
    Step(2);
    EXPECT_EQ(SurveyRegister::GetSurveyStatus("parents_1"), SurveyStatus::Completed);
    EXPECT_EQ(Sent().back(), "survey_completed");
    // Without a proposal, the thank-you note is the first view this test makes.
    EXPECT_EQ(views->made, std::vector<std::string>{SurveyScreenController::ThankYouViewKey});
    EXPECT_TRUE(requests.empty()) << "closing the form asks for no screen";

    // Shown again in the same menu: a fresh address; another form address gets its own page.
    texts->language = services::localization::Language::Arabic;
    Open(Read({{"FormUrl", "https://forms.test/s?d="}}));
    // The second showing loads again through the first controller, which is why forms stays at 1
    // below.
    ASSERT_EQ(page->loaded.size(), 2u);
    EXPECT_NE(page->loaded[1].find("%7B%22form_ids%22:[%22%22]"), std::string::npos) << "the default form id";
    EXPECT_TRUE(page->loaded[1].ends_with("&locale=Arabic")) << page->loaded[1];
    EXPECT_EQ(forms.size(), 1u);
    Open(Read({{"FormUrl", "https://other.test/?d="}}));
    EXPECT_EQ(forms.size(), 2u);
}

// A survey with a reward offers its printables where thanks would come: the download keeps the busy
// indicator up until every sheet is saved, then the saved note opens and the popup goes.
TEST_F(SurveyPopupTest, ARewardedSurveyOffersItsPrintablesAndSavesThemBehindTheBusyIndicator) {
    // No proposal and no gate, so the form is open as soon as Open returns and the queued close
    // ends it.
    Open(Read({{"FormUrl", "https://forms.test/s?d="}, {"RewardSetting", {{"PrintablesPackId", "reward"}}}}));
    page->queued.push_back(
        [](const ui::web_view::WebViewPageEvents& page) { page.message("pello://x?on_close_click"); });
    Step(2);
    EXPECT_EQ(views->made, std::vector<std::string>{PrintablesPackScreenController::ViewKey}) << "no thanks note";
    auto* view = reward->CurrentView();
    ASSERT_TRUE(view && view->Root()->Enabled());

    // Set before the tap, because the downloads are answered at once: within the tap the run asks
    // for all three sheets and reaches its first save, which now stays open. That holds the state
    // with the indicator up long enough to check it.
    gallery->hold = true;
    TapOnReward("Card/ConfirmButton");
    EXPECT_FALSE(view->Root()->Enabled());
    EXPECT_TRUE(ui::tools::ProcessingView::IsShown());
    EXPECT_EQ(loader->asked.size(), 3u);
    EXPECT_TRUE(requests.empty());
    // Also clears hold, so the saves of r2 and r3 that follow the first are answered without
    // another call.
    gallery->AnswerHeld();
    Step(2);
    EXPECT_EQ(gallery->saved.size(), 3u);
    EXPECT_FALSE(ui::tools::ProcessingView::IsShown());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, ScreenType::Information);
    auto note = std::dynamic_pointer_cast<const ui::information::InformationScreenData>(requests[0].second);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->MessageTextKey(), "saved_to_gallery");
    EXPECT_EQ(Last(*events, "download_printables_result").at("status"), "success");
}

TEST_F(SurveyPopupTest, ClosingTheRewardDownloadsNothingAndGoesBackToTheGames) {
    Open(Read({{"FormUrl", "https://forms.test/s?d="}, {"RewardSetting", {{"PrintablesPackId", "reward"}}}}));
    page->queued.push_back(
        [](const ui::web_view::WebViewPageEvents& page) { page.message("pello://x?on_close_click"); });
    Step(2);
    // Closing is the parent's own choice, so no download starts and no note is shown, just the
    // games.
    TapOnReward("Card/CloseButton");
    // The view is hidden but kept, ready for a later reward.
    EXPECT_FALSE(reward->CurrentView()->Root()->Enabled());
    EXPECT_TRUE(loader->asked.empty());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, ScreenType::GameSelection);
}

// A run that faults rather than answers, here for a pack the settings do not hold, is a failed
// download: the busy indicator goes and the parent is told, rather than waiting for ever.
TEST_F(SurveyPopupTest, ARewardWhoseDownloadFaultsEndsAsFailedWithoutTheBusyIndicator) {
    // The fake settings know "reward" alone, so asking for "missing" throws inside the run and no
    // result is ever returned.
    Open(Read({{"FormUrl", "https://forms.test/s?d="}, {"RewardSetting", {{"PrintablesPackId", "missing"}}}}));
    page->queued.push_back(
        [](const ui::web_view::WebViewPageEvents& page) { page.message("pello://x?on_close_click"); });
    Step(2);
    TapOnReward("Card/ConfirmButton");
    Step(2);
    EXPECT_FALSE(ui::tools::ProcessingView::IsShown());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, ScreenType::Information);
    auto note = std::dynamic_pointer_cast<const ui::information::InformationScreenData>(requests[0].second);
    ASSERT_TRUE(note);
    // The parent gets the general failure text through the same Information screen that reports a
    // success.
    EXPECT_EQ(note->MessageTextKey(), "something_wrong_header");

    // Offered again after the next survey, the kept popup downloads afresh.
    requests.clear();
    Open(Read({{"FormUrl", "https://forms.test/s?d="}, {"RewardSetting", {{"PrintablesPackId", "reward"}}}}));
    page->queued.push_back(
        [](const ui::web_view::WebViewPageEvents& page) { page.message("pello://x?on_close_click"); });
    Step(2);
    TapOnReward("Card/ConfirmButton");
    Step(2);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(
        std::dynamic_pointer_cast<const ui::information::InformationScreenData>(requests[0].second)->MessageTextKey(),
        "saved_to_gallery");
    // Shows also that neither run made a thank-you note, since that would be a second view.
    EXPECT_EQ(views->made.size(), 1u) << "one reward view for the menu";
}

// A form whose page ends, or whose host cannot start, is left as the parent backing out leaves it:
// the survey stays started, nobody is thanked, and game selection opens.
TEST_F(SurveyPopupTest, AWebFormWhosePageEndsGoesBackToTheGamesUnthanked) {
    Open(Read({{"FormUrl", "https://forms.test/s?d="}}));
    ASSERT_EQ(page->loaded.size(), 1u);
    page->queued.push_back([](const ui::web_view::WebViewPageEvents& page) { page.terminated(); });
    // More frames than the usual two, because the last check looks at the fader: a fade still
    // under way would say nothing about whether it ends.
    Step(120);
    // Started was set when the form opened. The end of the page does not count as completing the
    // survey.
    EXPECT_EQ(SurveyRegister::GetSurveyStatus("parents_1"), SurveyStatus::Started);
    EXPECT_TRUE(views->made.empty()) << "no thanks";
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().first, ScreenType::GameSelection);
    EXPECT_FALSE(ui::tools::Fader::IsShown());
}

TEST_F(SurveyPopupTest, AnInAppSurveyWithoutItsQuestionFlowFails) {
    // Caught by hand to compare the text, which must name the flow that is absent. No question
    // settings are put in configs, so no flow can be found.
    try {
        Open(Read({{"QuestionsFlowId", "parents_questions"}}));
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "QuestionsFlow with Id 'parents_questions' not found in QuestionSurveySettings.");
    }
    // Screen data that is not a survey's is refused at once, before a view is made.
    EXPECT_THROW(popup->Initialize(std::make_shared<ui::core::ScreenData>("x")), std::invalid_argument);
}

TEST(WebSurveyAddress, KeepsWhatAnAddressAllowsAndEncodesTheRest) {
    // Escaping works on UTF-8 bytes, so é, which is two of them, becomes %C3%A9. The percent sign
    // turns into %25, which keeps it from being read as the start of an escape. Brackets, colon
    // and comma pass unchanged.
    EXPECT_EQ(WebSurveyViewController::EscapeForAddress(R"({"a":[1, "é%"]})"), "%7B%22a%22:[1,%20%22%C3%A9%25%22]%7D");
}

// The screen as the test turns it; turning is at once.
class HeldOrientation final : public foundation::IScreenOrientationProvider {
public:
    // A test may set this directly to choose the starting position; that leaves no trace in the
    // list below.
    foundation::ScreenOrientation now = foundation::ScreenOrientation::Portrait;
    // Holds the turns requested by the code under test, so an empty list means the screen was left
    // alone.
    std::vector<foundation::ScreenOrientation> asked;
    foundation::ScreenOrientation GetScreenOrientation() override { return now; }
    void SetOrientation(foundation::ScreenOrientation orientation) override {
        asked.push_back(orientation);
        now = orientation;
    }
};

// Adds an adapter of its own to the popup's fixture and shares its builder, page and logs, so
// views made and events sent are read in the same way.
class ParentsContentSurveyTest : public SurveyPopupTest {
protected:
    void SetUp() override {
        SurveyPopupTest::SetUp();
        // The providers are static. They are set here and reset in TearDown so that the held
        // orientation does not reach other tests.
        foundation::ScreenUtils::SetProviders(nullptr, orientation);
        SurveyRegister::SetSurveyStatus("content_1", SurveyStatus::None);
        SurveyRegister::SetSurveyStatus("content_2", SurveyStatus::None);
    }
    void TearDown() override {
        // Disposed before the base takes down the views and assets it uses, and null if the test
        // never opened one.
        if (adapter) adapter->Dispose();
        adapter.Reset();
        foundation::ScreenUtils::Reset();
        SurveyPopupTest::TearDown();
    }
    // A new adapter over these settings (none: no record), shown as the profiles ask for it.
    void Open(std::optional<nlohmann::ordered_json> settings) {
        if (adapter) adapter->Dispose();
        // Erased first, so that passing no settings really leaves no record behind from an earlier
        // call.
        configs.values.erase(std::string(ParentsContentSurveySettings::Key));
        if (settings) configs.values[std::string(ParentsContentSurveySettings::Key)] = *settings;
        SurveyPopupServices services;
        services.configs = &configs;
        services.localization = texts;
        services.deviceData = device;
        services.connection = connection;
        services.viewFactory = views;
        services.makeWebSurvey = [this](const std::string& url) {
            forms.push_back(url);
            return engine::New<WebSurveyViewController>("", url, nullptr, texts, device,
                                                        [this] { return std::make_unique<ScriptedPage>(page); });
        };
        // The model is made from configs, so the record has to be in place by now.
        adapter = engine::New<ParentsContentSurveyScreenAdapter>(
            std::move(services), std::make_shared<const ParentsContentSurveyScreenModel>(configs));
        adapter->ScreenRequested().Add(
            [this](engine::EnumKey key, ui::core::ScreenDataPtr data) { requests.emplace_back(key, std::move(data)); });
        adapter->Initialize(std::make_shared<ui::core::ScreenData>("ProfilesManager"));
        Step(2);
    }
    // No form ids are named, which the form's address shows as a list with one empty id.
    static nlohmann::ordered_json Settings(const std::string& id, bool enable = true) {
        return {{"Enable", enable}, {"Id", id}, {"FormUrl", "https://forms.test/c?d="}};
    }
    // Counts over the whole log, so earlier showings are included unless the events were cleared.
    int Proposals() {
        auto names = Sent();
        return static_cast<int>(std::count(names.begin(), names.end(), "proposal_screen"));
    }

    std::shared_ptr<HeldOrientation> orientation = std::make_shared<HeldOrientation>();
    engine::Ref<ParentsContentSurveyScreenAdapter> adapter;
};

// Only enabled settings of a survey never answered show the proposal; a new id asks again.
TEST_F(ParentsContentSurveyTest, TheProposalShowsOnlyForEnabledSettingsOfASurveyNeverAnswered) {
    SurveyRegister::SetSurveyStatus("content_1", SurveyStatus::Closed);
    struct Case {
        const char* name;
        std::optional<nlohmann::ordered_json> settings;
        int proposals;
    };
    // Each row that shows nothing has one reason for it. The disabled one uses content_2, which is
    // unanswered, so just the switch holds it back; the closed one is enabled, so just its status
    // does. The last row differs from each of these in that one point.
    for (const auto& c : std::vector<Case>{{"no settings", std::nullopt, 0},
                                           {"disabled", Settings("content_2", false), 0},
                                           {"closed before", Settings("content_1"), 0},
                                           {"a new id", Settings("content_2"), 1}}) {
        events->events.clear();
        Open(c.settings);
        EXPECT_EQ(Proposals(), c.proposals) << c.name;
    }
    // The log was cleared for each case, so this event comes from the last one.
    EXPECT_EQ(Last(*events, "proposal_screen").at("flow_id"), "content_2");
    EXPECT_EQ(Last(*events, "proposal_screen").at("type"), "Popup");
    EXPECT_TRUE(requests.empty()) << "showing asks for no screen";
}

// Already in portrait the form opens at once, unturned and unfaded, with the one empty form id of
// settings that name none; its close thanks the parent. Confirming answers the survey for good.
TEST_F(ParentsContentSurveyTest, ConfirmedInPortraitTheFormOpensAtOnceAndItsCloseThanks) {
    Open(Settings("content_2"));
    // Looked up by name in the scene, where Views puts a root under its key. TapOn cannot serve
    // here, as it searches the popup's own proposal.
    auto* confirm = views->made.empty() ? nullptr
                                        : engine::SceneManager::Current().ActiveScene().Find(
                                              std::string(ParentsContentSurveyScreenAdapter::ViewId));
    ASSERT_NE(confirm, nullptr);
    auto* button = confirm->Find("Card/ConfirmButton");
    ASSERT_NE(button, nullptr);
    auto corners = button->GetComponent<engine::RectTransform>()->WorldCorners();
    Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Step(2);
    // Set by confirming, while the form is still open. The popup's survey differs: it is Started
    // at this point and Completed when its form closes.
    EXPECT_EQ(SurveyRegister::GetSurveyStatus("content_2"), SurveyStatus::Completed);
    ASSERT_FALSE(requests.empty());
    // The profiles are asked for first, so they are in place behind the form.
    EXPECT_EQ(requests.front().first, ScreenType::ProfilesManager);
    EXPECT_EQ(requests.front().second->From(), "");
    EXPECT_TRUE(orientation->asked.empty()) << "no turn";
    EXPECT_FALSE(ui::tools::Fader::IsShown()) << "no fade";
    ASSERT_EQ(page->loaded.size(), 1u);
    EXPECT_TRUE(page->loaded[0].starts_with("https://forms.test/c?d=%7B%22form_ids%22:[%22%22],")) << page->loaded[0];
    EXPECT_EQ(Last(*events, "survey_start").at("flow_id"), "content_2");

    page->queued.push_back(
        [](const ui::web_view::WebViewPageEvents& page) { page.message("pello://x?on_close_click"); });
    Step(2);
    EXPECT_EQ(Sent().back(), "survey_completed");
    EXPECT_EQ(views->made, (std::vector<std::string>{ParentsContentSurveyScreenAdapter::ViewId,
                                                     SurveyScreenController::ThankYouViewKey}));
    // A new adapter over the same settings: the status in the register alone keeps the proposal
    // away. The count of 1 is the first showing, as the events were not cleared.
    Open(Settings("content_2"));
    EXPECT_EQ(Proposals(), 1) << "answered, it never shows again";
}

// Confirmed in landscape, a form whose page ends turns the screen back and lifts the white, with
// no thanks: the profiles are there to touch again.
TEST_F(ParentsContentSurveyTest, AFormWhosePageEndsTurnsBackUnthanked) {
    // Set directly, so it is the position the screen had before the form and the one it has to
    // come back to.
    orientation->now = foundation::ScreenOrientation::LandscapeLeft;
    Open(Settings("content_2"));
    auto* proposal =
        engine::SceneManager::Current().ActiveScene().Find(std::string(ParentsContentSurveyScreenAdapter::ViewId));
    ASSERT_NE(proposal, nullptr);
    auto corners = proposal->Find("Card/ConfirmButton")->GetComponent<engine::RectTransform>()->WorldCorners();
    Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Step(2);
    ASSERT_EQ(page->loaded.size(), 1u);
    // The turn has to be seen while the form is open; without this check, a screen that never
    // turned would pass the last one.
    EXPECT_EQ(orientation->now, foundation::ScreenOrientation::Portrait);
    page->queued.push_back([](const ui::web_view::WebViewPageEvents& page) { page.terminated(); });
    // Long enough for both the turn back and the fade to finish before they are checked.
    Step(120);
    EXPECT_EQ(orientation->now, foundation::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(ui::tools::Fader::IsShown());
    EXPECT_EQ(views->made, std::vector<std::string>{ParentsContentSurveyScreenAdapter::ViewId}) << "no thanks";
}

}  // namespace
}  // namespace screens::survey
