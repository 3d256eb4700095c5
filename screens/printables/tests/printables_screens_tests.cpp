// The printables area's coordinator over tabs and screens that record what they are asked: which
// layout it chooses, which tab opens first and with what origin, where the bar's buttons lead, and
// where a picked pack or test goes; then the test screen's form address.
#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/printables/printables_screens.hpp"
#include "screens/printables/tests_tab.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/testing/service_test.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace screens::printables {
namespace {

using ui::core::ScreenType;

// Fits the conditions whose ids it holds; remembers every id it was asked about.
struct Conditions final : core::condition_checker::IConditionChecker {
    std::set<std::string> fitting;
    std::vector<std::string> asked;
    // The id is noted before the answer is given, so `asked` shows which conditions were
    // consulted, and in what order, even when none of them fits.
    bool IsFit(const core::conditions::Condition& condition, bool) override {
        asked.push_back(condition.Id);
        return fitting.count(condition.Id) > 0;
    }
};

// Shared by the fake tabs and screens, so the order of calls across different objects can be read
// from one list.
struct Log {
    std::vector<std::string> lines;
};

// Offers both pack and test selection whatever its type, so one class can stand in for either tab.
// The events are public members, which lets a test raise a pick as if a user had made it.
class FakeTab final : public ITabController, public IPackSelector, public ITestSelector {
public:
    FakeTab(TabType type, std::shared_ptr<Log> log) : _type(type), _log(std::move(log)) {}
    void Activate(const std::string& from, const TabSettingsRef& settings) override {
        // As throws when the settings are not of the asked type. A coordinator that hands a tab
        // the settings of another one therefore fails here, before any "activate" line is written.
        switch (_type) {
            case TabType::Sheets:
                settings.As<PrintablesSheetsTabSettings>("sheets");
                break;
            case TabType::Tests:
                settings.As<PrintablesTestsTabSettings>("tests");
                break;
            default:
                break;
        }
        _log->lines.push_back("activate " + engine::EnumName(_type) + " from '" + from + "'");
    }
    void Deactivate() override { _log->lines.push_back("deactivate " + engine::EnumName(_type)); }
    void Dispose() override { _log->lines.push_back("dispose " + engine::EnumName(_type)); }
    engine::Event<const core::printables::PackSettings&>& PackSelected() override { return packSelected; }
    engine::Event<const TestSettings&, const std::string&>& TestSelected() override { return testSelected; }
    engine::Event<const core::printables::PackSettings&> packSelected;
    engine::Event<const TestSettings&, const std::string&> testSelected;

private:
    TabType _type;
    std::shared_ptr<Log> _log;
};

class FakePackScreen final : public IPrintablesPackScreenController {
public:
    explicit FakePackScreen(std::shared_ptr<Log> log) : _log(std::move(log)) {}
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr>& RequestScreen() override { return request; }
    // Writes for example "pack animals from 'Sheets' redirect GameSelection", with an empty id
    // when the pack has none and "none" when there is no redirect.
    void Initialize(const std::string& from, const core::printables::PackSettings& pack,
                    std::optional<ScreenType> redirect) override {
        _log->lines.push_back("pack " + pack.PackId.value_or("") + " from '" + from + "' redirect " +
                              (redirect ? engine::EnumName(*redirect) : std::string("none")));
    }
    void Complete() override {}
    void Dispose() override {}
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr> request;

private:
    std::shared_ptr<Log> _log;
};

class FakeTestScreen final : public IPrintablesTestScreenController {
public:
    explicit FakeTestScreen(std::shared_ptr<Log> log) : _log(std::move(log)) {}
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr>& RequestScreen() override { return request; }
    void Initialize(const TestSettings& test, const std::string& topic) override {
        _log->lines.push_back("test " + test.FormId + " topic " + topic);
    }
    void Complete() override {}
    void Dispose() override {}
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr> request;

private:
    std::shared_ptr<Log> _log;
};

// Hands out the bar built in code.
class BarFactory final : public ui::core::IViewFactory {
public:
    // Points to the bar component owned by the scene, so it must be set before a coordinator asks
    // for its view and must not be used once the scenes are gone.
    PrintablesNavigationView* view = nullptr;
    std::vector<std::string> asked;
    void Dispose() override {}

protected:
    // Returns the same bar for every key, so a wrong key shows up only in `asked`.
    engine::Component* CreateView(const std::string& key, engine::SceneObject*, const ui::core::ViewLookup&) override {
        asked.push_back(key);
        return view;
    }
};

// The two names between percent signs are not valid JSON; Make replaces them before the text is
// parsed.
constexpr const char* TabsJson = R"({
  "PrintablesSheetsTabSettings": { "PacksSettings": [] },
  "PrintablesTestsTabSettings": { "StepsSettings": [] },
  "PrintablesPopupSpeechRedirectSettings": { "IsEnabled": %SPEECH%, "Condition": { "Id": "speech" } },
  "PrintablesViewSettings": {
    "NavigationViewId": "window-printables_navigation", "SplitGroup": null, "SplitName": null,
    "TabsSettings": %LAYOUTS%
  }
})";

// Runs the real coordinator and screens factory over fake tabs and screens. SetUp builds only the
// bar; each test calls Make with its own layouts, which creates the coordinator.
class PrintablesCoordinatorTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        scenes.emplace(*runtime);
        // The counters are static, so they are cleared here to make each test count from zero.
        core::conditions::ConditionsCounterRegister::Reset();
        BuildBar();
    }
    void TearDown() override {
        // There is no coordinator when a test never called Make. The speech offer test has already
        // disposed its last one by this point, so Dispose must stand being called twice.
        if (coordinator) coordinator->Dispose();
        coordinator = nullptr;
        scenes.reset();
        ServiceTest::TearDown();
    }
    void BuildBar() {
        auto& scene = scenes->ActiveScene();
        auto& root = scene.CreateObject("Bar");
        root.AddComponent<engine::Canvas>();
        auto made = engine::New<PrintablesNavigationView>();
        auto& back = scene.CreateObject("Back", &root);
        backButton = &back.AddComponent<ui::buttons::UIButton>();
        made->_backButton = engine::Handle<ui::buttons::UIButton>(backButton);
        // Progress gets a button too, although Make registers no builder for that tab, so a test
        // can check that a tab the layout leaves out is hidden.
        for (TabType type : {TabType::Progress, TabType::Sheets, TabType::Tests}) {
            auto& object = scene.CreateObject(engine::EnumName(type), &root);
            auto& button = object.AddComponent<ui::buttons::UIButton>();
            auto tab = engine::New<TabButton>();
            tab->_uiButton = engine::Handle<ui::buttons::UIButton>(&button);
            tab->tabType = type;
            tabButtons[type] = &button;
            // The raw pointer has to be taken before the tab button is moved into its object on
            // the next line.
            made->_tabButtons.emplace_back(tab.Raw());
            object.AttachComponent(std::move(tab), true);
        }
        // Also read before the move, for the same reason: the factory keeps a plain pointer and
        // the scene object takes the component.
        bar->view = made.Raw();
        root.AttachComponent(std::move(made), true);
    }
    // Takes the layouts as JSON text and builds fresh configs, a fresh factory and a fresh
    // coordinator. The bar, the conditions and the log are kept, so calling it again adds to the
    // same records.
    void Make(const std::string& layouts, bool speech = false) {
        std::string json = TabsJson;
        // The counts given to replace are the full lengths of the markers with their percent
        // signs: 8 here and 9 on the next line. A renamed marker needs its count changed with it.
        json.replace(json.find("%SPEECH%"), 8, speech ? "true" : "false");
        json.replace(json.find("%LAYOUTS%"), 9, layouts);
        auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                    services::remote_configs::DefaultConfigsSource::ParseObject(json), "Default"),
                                0);
        PrintablesScreensFactory::Builders builders;
        // Only these two tabs can be built. The test of refusals depends on Progress having no
        // builder.
        for (TabType type : {TabType::Sheets, TabType::Tests})
            builders.tabs[type] = [this, type](ui::core::IViewFactory&, const std::string& key) {
                log->lines.push_back("create " + key);
                auto tab = engine::New<FakeTab>(type, log);
                // Keeps the tab made last for each type, so a test can raise its events. The
                // "create" line above tells a newly built tab from a reused one.
                tabs[type] = tab;
                return engine::Ref<ITabController>(tab);
            };
        builders.packScreen = [this](ui::core::IViewFactory&, const std::string&) {
            // Stays empty until the coordinator first asks for the screen, so a test may use it
            // only after a pack was picked; `test` works the same way.
            pack = engine::New<FakePackScreen>(log);
            return engine::Ref<IPrintablesPackScreenController>(pack);
        };
        builders.testScreen = [this](ui::core::IViewFactory&, const std::string&) {
            test = engine::New<FakeTestScreen>(log);
            return engine::Ref<IPrintablesTestScreenController>(test);
        };
        // The bar's factory goes both to the coordinator, which takes the navigation view from it,
        // and to the screens factory.
        coordinator = engine::New<PrintablesScreenCoordinator>(
            bar, engine::New<PrintablesScreensFactory>(bar, std::move(builders)), configs, conditions);
        // Notes each request as for example "GameSelection from Printables", with "-" for the
        // origin when it comes without data.
        coordinator->ScreenRequested().Add([this](const engine::EnumKey& key, const ui::core::ScreenDataPtr& data) {
            requested.push_back(key.Name() + " from " + (data ? data->From() : std::string("-")));
        });
    }
    bool Shown(TabType type) { return tabButtons[type]->Owner().ActiveSelf(); }

    std::optional<engine::SceneManager> scenes;
    std::shared_ptr<BarFactory> bar = std::make_shared<BarFactory>();
    std::shared_ptr<Conditions> conditions = std::make_shared<Conditions>();
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::map<TabType, engine::Ref<FakeTab>> tabs;
    std::map<TabType, ui::buttons::UIButton*> tabButtons;
    ui::buttons::UIButton* backButton = nullptr;
    engine::Ref<FakePackScreen> pack;
    engine::Ref<FakeTestScreen> test;
    engine::Ref<PrintablesScreenCoordinator> coordinator;
    std::vector<std::string> requested;
};

// The middle layout has no condition, so it applies whenever the first doesn't, and the search
// doesn't get as far as the last one.
constexpr const char* ThreeLayouts = R"([
  { "MainTab": "Tests", "AvailableTabs": ["Tests"], "Condition": { "Id": "a" } },
  { "MainTab": "Sheets", "AvailableTabs": ["Sheets", "Tests"] },
  { "MainTab": "Tests", "AvailableTabs": ["Tests"], "Condition": { "Id": "c" } }
])";

TEST_F(PrintablesCoordinatorTest, TheFirstLayoutThatAppliesIsChosenAndOnlyAFittingConditionCounts) {
    Make(ThreeLayouts);
    coordinator->Initialize(std::make_shared<ui::core::ScreenData>("GameSelection"));
    // The first layout's condition is asked and doesn't fit; the second needs none and ends the
    // search, so "c" is not asked. The speech condition is missing because the offer is switched
    // off in Make by default.
    EXPECT_EQ(conditions->asked, std::vector<std::string>{"a"});
    EXPECT_EQ(coordinator->CurrentTab(), TabType::Sheets);
    EXPECT_TRUE(Shown(TabType::Sheets));
    EXPECT_TRUE(Shown(TabType::Tests));
    EXPECT_FALSE(Shown(TabType::Progress));
    EXPECT_TRUE(tabButtons[TabType::Sheets]->IsSelected());
    // Being asked is not enough to be counted: "a" didn't fit, so its counter is still zero.
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounter("a", false), 0);
    EXPECT_EQ(bar->asked, std::vector<std::string>{"window-printables_navigation"});
    coordinator->Complete();

    // The same coordinator is opened again after Complete and has to choose anew. Now "a" fits, so
    // the first layout wins, its counter goes to 1 and it becomes the condition being processed.
    conditions->fitting = {"a"};
    coordinator->Initialize(std::make_shared<ui::core::ScreenData>("GameSelection"));
    EXPECT_EQ(coordinator->CurrentTab(), TabType::Tests);
    EXPECT_FALSE(Shown(TabType::Sheets));
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounter("a", false), 1);
    EXPECT_EQ(core::conditions::ConditionsBuffer::CurrentProcessedConditionId(), "a");
}

TEST_F(PrintablesCoordinatorTest, NoLayoutThatAppliesFailsTheOpening) {
    Make(R"([{ "MainTab": "Tests", "AvailableTabs": ["Tests"], "Condition": { "Id": "a" } }])");
    // EXPECT_THROW checks the type alone, so the inner block compares the message and throws the
    // error on for the outer check.
    EXPECT_THROW(
        {
            try {
                coordinator->Initialize(nullptr);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "No valid tabs settings found");
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(PrintablesCoordinatorTest, TheRequestedTabOpensFirstWhenOfferedElseTheMainTab) {
    // Condition "a" doesn't fit, so the layout in use offers Sheets and Tests with Sheets as its
    // main tab. Tests can be opened directly, while Progress isn't offered and falls back to
    // Sheets.
    Make(ThreeLayouts);
    struct Case {
        TabType requested;
        TabType shown;
        const char* line;
    };
    for (const Case& each : {Case{TabType::Tests, TabType::Tests, "activate Tests from 'Push'"},
                             Case{TabType::Progress, TabType::Sheets, "activate Sheets from 'Push'"}}) {
        log->lines.clear();
        coordinator->Initialize(std::make_shared<PrintablesScreenData>("Push", each.requested));
        EXPECT_EQ(coordinator->CurrentTab(), each.shown);
        // Only the last line is compared, because a "create" line comes before it when the tab is
        // opened for the first time.
        EXPECT_EQ(log->lines.back(), each.line);
        // Complete has to bring the current tab back to None, so the second case starts from a
        // closed area and not from the tab the first one left open.
        coordinator->Complete();
        EXPECT_EQ(coordinator->CurrentTab(), TabType::None);
    }
}

TEST_F(PrintablesCoordinatorTest, TheBarSwitchesTabsReusesThemAndLeadsBackToGameSelection) {
    Make(ThreeLayouts);
    coordinator->Initialize(std::make_shared<ui::core::ScreenData>("GameSelection"));
    tabButtons[TabType::Tests]->Clicked.Raise();
    // The second tap hits the tab that is already open. It is deactivated and activated again with
    // itself as the origin, which gives the last two lines below.
    tabButtons[TabType::Tests]->Clicked.Raise();
    EXPECT_EQ(log->lines, (std::vector<std::string>{
                              "create window-printables_tab_sheets", "activate Sheets from 'GameSelection'",
                              "deactivate Sheets", "create window-printables_tab_tests", "activate Tests from 'Sheets'",
                              "deactivate Tests", "activate Tests from 'Tests'"}));
    EXPECT_TRUE(tabButtons[TabType::Tests]->IsSelected());
    EXPECT_FALSE(tabButtons[TabType::Sheets]->IsSelected());

    coordinator->Complete();
    // Cleared after Complete, so the deactivation it may log is not mixed with the lines of the
    // new visit.
    log->lines.clear();
    coordinator->Initialize(std::make_shared<ui::core::ScreenData>("GameSelection"));
    // The tabs made before are reused, and the visit starts on the main tab again.
    EXPECT_EQ(log->lines.back(), "activate Sheets from 'GameSelection'");
    EXPECT_EQ(std::count_if(log->lines.begin(), log->lines.end(),
                            [](const std::string& line) { return line.starts_with("create"); }),
              0);

    // The back button only raises a request, with the area and not the open tab as its origin.
    backButton->Clicked.Raise();
    EXPECT_EQ(requested, std::vector<std::string>{"GameSelection from Printables"});
}

TEST_F(PrintablesCoordinatorTest, APickedPackOrTestOpensItsScreenAndTheirRequestsAreForwarded) {
    Make(ThreeLayouts);
    // The redirect travels in the screen data. The coordinator must keep it until a pack is picked
    // and hand it to the pack screen, while the origin it passes is the open tab and not "Push".
    coordinator->Initialize(std::make_shared<PrintablesProgressRedirectScreenData>("Push", ScreenType::GameSelection));
    core::printables::PackSettings picked;
    picked.PackId = "animals";
    tabs[TabType::Sheets]->packSelected.Raise(picked);
    EXPECT_EQ(log->lines.back(), "pack animals from 'Sheets' redirect GameSelection");

    // The change of tab must also move the subscriptions: from here on the picks of Tests count
    // and those of Sheets do not.
    tabButtons[TabType::Tests]->Clicked.Raise();
    TestSettings form;
    form.FormId = "F1";
    tabs[TabType::Tests]->testSelected.Raise(form, "reading");
    EXPECT_EQ(log->lines.back(), "test F1 topic reading");
    // The tab left no longer reaches the screens.
    tabs[TabType::Sheets]->packSelected.Raise(picked);
    EXPECT_EQ(log->lines.back(), "test F1 topic reading");

    // A request from an inner screen goes out through the coordinator with its key and data
    // unchanged.
    test->request.Raise(ScreenType::Information, std::make_shared<ui::core::ScreenData>("reading"));
    EXPECT_EQ(requested, std::vector<std::string>{"Information from reading"});
    coordinator->Complete();
    // Once the visit is complete the coordinator must no longer listen to the screen, so the
    // number of requests stays at one.
    test->request.Raise(ScreenType::Information, nullptr);
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(PrintablesCoordinatorTest, TheSpeechOfferIsAskedOnlyWhenEnabledAndFitting) {
    struct Case {
        bool enabled;
        bool fits;
        bool asked;
        bool opened;
    };
    for (const Case& each :
         {Case{false, true, false, false}, Case{true, false, true, false}, Case{true, true, true, true}}) {
        conditions->asked.clear();
        requested.clear();
        conditions->fitting = each.fits ? std::set<std::string>{"speech"} : std::set<std::string>{};
        // This layout has no condition of its own, so anything found in `asked` comes from the
        // speech offer.
        Make(R"([{ "MainTab": "Sheets", "AvailableTabs": ["Sheets"] }])", each.enabled);
        coordinator->Initialize(nullptr);
        EXPECT_EQ(!conditions->asked.empty(), each.asked);
        EXPECT_EQ(requested == std::vector<std::string>{"PrintablesPopupSpeechRedirect from Printables"}, each.opened);
        coordinator->Complete();
        // The next round makes another coordinator over the same bar, so this one has to let go of
        // the bar's buttons first.
        coordinator->Dispose();
    }
}

TEST_F(PrintablesCoordinatorTest, ATabThatCannotBeBuiltOrSettingsOfAnotherTypeAreRefused) {
    Make(R"([{ "MainTab": "Progress", "AvailableTabs": ["Progress"] }])");
    try {
        coordinator->Initialize(nullptr);
        // Reached only when nothing was thrown, so a missing error fails the test and doesn't pass
        // unnoticed.
        ADD_FAILURE() << "the progress tab was built";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unsupported tab type: Progress");
    }
    TabSettingsRef none;
    try {
        // The type name in the message is the text passed in here, and an empty reference is
        // reported as "null".
        none.As<PrintablesSheetsTabSettings>("screens::printables::PrintablesSheetsTabSettings");
        ADD_FAILURE() << "no settings were taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "Expected settings of type screens::printables::PrintablesSheetsTabSettings, but got null");
    }
}

// Returns fixed values, so the address built from them can be compared exactly and two readings of
// the same device agree.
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
    int64_t TimeStamp() override { return stamp; }
    std::string DevicePlatform() override { return "Android"; }
    std::string DeviceOSVersion() override { return "14"; }
    std::string DeviceModel() override { return "Pixel"; }
    std::string DeviceManufacturer() override { return "Maker"; }
    std::string DeviceBrand() override { return "Brand"; }
};

TEST(PrintablesTestForm, TheAddressCarriesTheFormIdTheDeviceTheTimeAndTheLanguage) {
    auto texts = std::make_shared<ui::localization::testing::BracketTexts>();
    auto device = std::make_shared<Device>();
    // No view and no scene are needed: building the address takes only the base address, the texts
    // and the device.
    auto web = engine::New<PrintablesTestWebViewController>("", "https://forms.test/f?data=", nullptr, texts, device);
    std::string address = web->FormAddress(std::make_shared<PrintablesTestWebScreenData>("", "F1"));

    const std::string base = "https://forms.test/f?data=";
    ASSERT_TRUE(address.starts_with(base));
    // The time is the device's own stamp and the locale is the name of the language the texts
    // report, so neither depends on the machine the test runs on.
    const std::string tail = "&timestamp=1700000000000&locale=English";
    // Asserted, as is the start, because the length below is an unsigned subtraction that would
    // wrap round if the address were shorter than its two known ends.
    ASSERT_TRUE(address.ends_with(tail));
    std::string encoded = address.substr(base.size(), address.size() - base.size() - tail.size());
    // Braces, quotes and spaces must not appear unescaped. Square brackets are left out of the
    // check because the escaping keeps them.
    EXPECT_EQ(encoded.find_first_of("{}\" "), std::string::npos);
    // Decoded, the JSON holds the one form id and the device's own fields.
    std::string decoded;
    for (size_t i = 0; i < encoded.size(); ++i) {
        // Turns "%7B" back into "{" by reading the two digits after the sign as a hexadecimal
        // number. Adding 2, plus the loop's own step, skips all three characters.
        if (encoded[i] == '%') {
            decoded += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += encoded[i];
        }
    }
    // The ordered kind of JSON keeps the keys as they were written, so begin() is truly the first
    // key. The default kind sorts them, and the check would then say nothing about the order.
    auto json = nlohmann::ordered_json::parse(decoded);
    EXPECT_EQ(json.begin().key(), "form_ids");
    EXPECT_EQ(json["form_ids"], nlohmann::ordered_json::array({"F1"}));
    // The device part is compared as parsed JSON, so it must hold the same values in the same
    // order, but spacing doesn't matter.
    EXPECT_EQ(json["hidden"], nlohmann::ordered_json::parse(services::device_data::DeviceDataJson(*device)));
    // No form id given: the default one.
    EXPECT_NE(web->FormAddress(nullptr).find("[%22%22]"), std::string::npos);
}

TEST(PrintablesTestForm, EscapingKeepsReservedCharactersAndEncodesTheRest) {
    // The braces, the quotes and the space are encoded, while : [ ] ? & = and / stay as they are.
    EXPECT_EQ(EscapeUriString(R"({"a b":[1]}?&=/)"), "%7B%22a%20b%22:[1]%7D?&=/");
    // One accented letter takes two bytes in UTF-8, and each byte is encoded by itself with
    // upper-case digits.
    EXPECT_EQ(EscapeUriString("\xc3\xa9"), "%C3%A9");
}

// Answers the question about the connection but keeps no listeners, so a change of `reachable` is
// noticed only when the screen asks again.
struct Offline final : services::web::IConnectionChecker {
    bool reachable = false;
    bool IsConnectionReachable() const override { return reachable; }
    void AddConnectionStateChanged(engine::Object*, std::function<void(bool)>) override {}
    void RemoveConnectionStateChanged(engine::Object*) override {}
    void Initialize(const services::web::ConnectionCheckerSettings&) override {}
    engine::Task<bool> CheckConnectionAsync() override { return engine::Task<bool>::FromResult(reachable); }
    void CheckConnection(std::function<void(bool)> callback) override { callback(reachable); }
};

// `can` decides the answer of CanInvoke only. Invoke records its key in either case, so a screen
// that doesn't ask first is found out.
struct Triggers final : ui::invokers::ITriggerScreenInvoker {
    bool can = false;
    std::vector<std::string> invoked;
    void Invoke(const std::string& key, const ui::core::ScreenDataPtr&) override { invoked.push_back(key); }
    bool CanInvoke(const std::string&) override { return can; }
};

struct Turns final : foundation::IScreenOrientationProvider {
    std::vector<foundation::ScreenOrientation> set;
    // The same orientation is reported whatever was set before; the turns asked for are only
    // collected in `set`.
    foundation::ScreenOrientation GetScreenOrientation() override {
        return foundation::ScreenOrientation::LandscapeLeft;
    }
    void SetOrientation(foundation::ScreenOrientation orientation) override { set.push_back(orientation); }
};

// Runs the test screen's controller over a view built by hand. The connection is down unless a
// test changes it, so pressing start leads to a request and not to an open form.
class PrintablesTestScreenTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        scenes.emplace(*runtime);
        auto& scene = scenes->ActiveScene();
        auto& root = scene.CreateObject("Test");
        root.AddComponent<engine::Canvas>();
        auto made = engine::New<PrintablesTestScreenView>();
        start = &scene.CreateObject("Start", &root).AddComponent<ui::buttons::UIButton>();
        close = &scene.CreateObject("Close", &root).AddComponent<ui::buttons::UIButton>();
        made->_startTestButton = engine::Handle<ui::buttons::UIButton>(start);
        made->_closeButton = engine::Handle<ui::buttons::UIButton>(close);
        // Taken before the view is moved into its object, which owns it from then on.
        view = made.Raw();
        root.AttachComponent(std::move(made), true);
        integrations::Statistic::AddAnalyticService(recorded);
        controller = engine::New<PrintablesTestScreenController>(engine::Ref<PrintablesTestScreenView>(view),
                                                                 connection, texts, device, triggers, turns);
        controller->RequestScreen().Add([this](const engine::EnumKey& key, const ui::core::ScreenDataPtr& data) {
            requested.push_back(key.Name() + " from " + (data ? data->From() : std::string("-")));
        });
    }
    void TearDown() override {
        // The recorder is removed before the controller is disposed, so events sent while closing
        // aren't recorded. The controller is disposed before the scenes, because its view lives
        // there.
        integrations::Statistic::RemoveAnalyticService(recorded);
        controller->Dispose();
        controller = nullptr;
        scenes.reset();
        ServiceTest::TearDown();
    }
    static TestSettings Form(const std::string& url, const std::string& id) {
        TestSettings settings;
        settings.FormUrl = url;
        settings.FormId = id;
        return settings;
    }

    struct Recorded final : integrations::IAnalyticService {
        std::vector<std::string> lines;
        void SendEvent(const std::string& name, const integrations::EventData& data) override {
            lines.push_back(name + " " + data.dump());
        }
        std::string TypeName() const override { return "Recorded"; }
    };

    std::optional<engine::SceneManager> scenes;
    PrintablesTestScreenView* view = nullptr;
    ui::buttons::UIButton* start = nullptr;
    ui::buttons::UIButton* close = nullptr;
    engine::Ref<Offline> connection = engine::New<Offline>();
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    std::shared_ptr<Device> device = std::make_shared<Device>();
    std::shared_ptr<Triggers> triggers = std::make_shared<Triggers>();
    std::shared_ptr<Turns> turns = std::make_shared<Turns>();
    std::shared_ptr<Recorded> recorded = std::make_shared<Recorded>();
    engine::Ref<PrintablesTestScreenController> controller;
    std::vector<std::string> requested;
};

TEST_F(PrintablesTestScreenTest, EachTestOpensItsOwnFormAddress) {
    controller->Initialize(Form("https://a.test/form?data=", "A1"), "reading");
    auto* first = controller->WebView();
    // Asserted, because the next line uses the pointer. The form's controller exists as soon as
    // the screen is initialized, before start is pressed.
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->FormAddress(nullptr).starts_with("https://a.test/form?data="));
    controller->Complete();
    controller->Initialize(Form("https://b.test/other?d=", "B1"), "counting");
    // WebView is asked again and `first` isn't reused, since the changed address may have replaced
    // the controller it pointed to.
    EXPECT_TRUE(controller->WebView()->FormAddress(nullptr).starts_with("https://b.test/other?d="));
    // The same address again keeps the form's controller.
    auto* second = controller->WebView();
    controller->Complete();
    // Only the form id differs from the opening before. The id doesn't belong to the controller's
    // base address, so it is no reason to build another one.
    controller->Initialize(Form("https://b.test/other?d=", "B2"), "counting");
    EXPECT_EQ(controller->WebView(), second);
}

TEST_F(PrintablesTestScreenTest, StartingOfflineOffersTheNoInternetPopupAndClosingHidesTheScreen) {
    controller->Initialize(Form("https://a.test/form?data=", "A1"), "reading");
    EXPECT_TRUE(view->Root()->Enabled());
    start->Clicked.Raise();
    // The origin of the popup request is the test's topic. The start event is sent as well,
    // although the test can't begin without a connection.
    EXPECT_EQ(requested, std::vector<std::string>{"Information from reading"});
    EXPECT_EQ(recorded->lines.back(),
              R"(test_start_click {"type":"start_test","from":"tests","selected_topic":"reading"})");
    close->Clicked.Raise();
    // The screen is closed now, so the start button must have lost its listener; if it hadn't, a
    // second popup request would be counted.
    start->Clicked.Raise();
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(PrintablesTestScreenTest, AClosedFormAsksForTheReviewOnlyWhenItCanOpen) {
    // The controller goes through both rounds without being made again, so each closing of the
    // form has to leave the screen ready for another Initialize.
    for (bool can : {false, true}) {
        triggers->can = can;
        triggers->invoked.clear();
        controller->Initialize(Form("https://a.test/form?data=", "A1"), "reading");
        // The form's close event is raised directly, so its handling can be tested without opening
        // a form.
        controller->WebView()->OnCloseClicked.Raise();
        EXPECT_EQ(triggers->invoked.size(), can ? 1u : 0u);
        // Closed: a tap on start no longer reaches it.
        start->Clicked.Raise();
        // With no connection a start that still got through would ask for the no-internet popup,
        // so an empty list shows that the closed form also closed the screen.
        EXPECT_TRUE(requested.empty());
    }
}

}  // namespace
}  // namespace screens::printables
