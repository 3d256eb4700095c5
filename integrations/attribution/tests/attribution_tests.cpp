/*
 * Runs the attribution code against an outbox file and a recorder of analytics calls, with one
 * loopback server where data is fetched over HTTP. The fixture builds a bridge and the endpoints
 * over it. Tests then feed SDK callbacks through the endpoints or the bridge and step time to let
 * delayed deliveries happen. Results are read from three places: the JSON lines of the outbox, the
 * recorder's lists and the log. Preferences outlive a call to `Start`, which is how a test plays a
 * second run of the same install.
 */
#include "integrations/analytics/statistic.hpp"
#include "integrations/attribution/attribution_analytics.hpp"
#include "integrations/outbox/outbox.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"

#include <fstream>

namespace integrations {
namespace {

// Stands in for both analytics roles at once, so one object shows events and user properties.
// Values are kept as dumped JSON text: a string property appears with its quotes, as in
// `landing_name="lp/spring"`. The other property operations are accepted and leave no trace, so a
// test cannot notice them here.
class Recorder final : public IAnalyticService, public IUserPropertyService {
public:
    void SendEvent(const std::string& name, const EventData& data) override { events.emplace_back(name, data.dump()); }
    std::string TypeName() const override { return "Recorder"; }
    void SetUserProperty(const std::string& property, const EventData& value) override {
        properties.push_back(property + "=" + value.dump());
    }
    void SetUserPropertyOnce(const std::string&, const EventData&) override {}
    void AppendUserProperty(const std::string&, const EventData&) override {}
    void AddUserProperty(const std::string&, const EventData&) override {}
    void UnsetUserProperty(const std::string&) override {}
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, data] : events) names.push_back(name);
        return names;
    }
    std::vector<std::pair<std::string, std::string>> events;
    std::vector<std::string> properties;
};

class AttributionTest : public services::testing::ServiceTest {
protected:
    // The recorder is registered before `Start`, so nothing reported while the bridge and
    // endpoints are built can be missed. `Start` does not touch the recorder, and its lists
    // therefore run on across restarts within one test.
    void SetUp() override {
        ServiceTest::SetUp();
        recorder = std::make_shared<Recorder>();
        Statistic::AddAnalyticService(recorder);
        Statistic::AddUserPropertyService(recorder);
        Start();
    }
    // Takes things down against the order of their building: senders were made over the endpoints,
    // and the endpoints over the bridge. The static registries are reset after that, so that the
    // next test does not report into this recorder.
    void TearDown() override {
        senders.clear();
        endpoints.reset();
        bridge.reset();
        Statistic::Reset();
        DeepLinkReceiver::Reset();
        ServiceTest::TearDown();
    }
    // A new run of the app over the same preferences.
    void Start() {
        // Senders and endpoints of the previous run go before the new bridge is made, so the
        // fixture holds no old listener beside the new ones.
        senders.clear();
        endpoints.reset();
        bridge = std::make_shared<AppsFlyerBridge>();
        endpoints =
            std::make_shared<AppsFlyerEndpoints>(bridge, std::make_shared<services::device_data::DefaultDeviceData>());
    }
    // Reads the outbox file afresh at each call, one JSON object per line in the order written. A
    // file that cannot be opened gives an empty list; a line that is not JSON throws and fails the
    // test.
    std::vector<nlohmann::json> Outbox() const {
        std::vector<nlohmann::json> lines;
        std::ifstream file(integrations::Outbox("attribution").Path());
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<AppsFlyerBridge> bridge;
    std::shared_ptr<AppsFlyerEndpoints> endpoints;
    std::vector<std::shared_ptr<void>> senders;
};

TEST_F(AttributionTest, TheStartSetsThePrivacyChoicesKeepsTheKeyOutOfTheOutboxAndDeliversOrganicData) {
    // An empty key and an empty app id are each refused with an exception. The full call list
    // checked further down also shows that these two attempts left nothing in the outbox.
    EXPECT_THROW(endpoints->Initialize("", "app", false), std::invalid_argument);
    EXPECT_THROW(endpoints->Initialize("key-123", "", false), std::invalid_argument);
    EXPECT_FALSE(endpoints->IsConversionDataReceived());
    endpoints->Initialize("key-123", "com.pello.app", true);
    std::vector<std::string> calls;
    for (const auto& line : Outbox()) calls.push_back(line["call"]);
    // The whole list is compared, order included: the privacy settings must be written before
    // `startSDK`, and an added or dropped call fails here as well.
    EXPECT_EQ(calls, (std::vector<std::string>{"setIsDebug", "initSDK", "subscribeForDeepLink", "setCustomerUserId",
                                               "setCurrentDeviceLanguage", "setCollectAndroidID", "setCollectIMEI",
                                               "setDisableAdvertisingIdentifiers", "startSDK"}));
    // Index 7 is `setDisableAdvertisingIdentifiers`, counting from 0 in the list above; moving a
    // call there means changing this index too.
    EXPECT_EQ(Outbox()[7]["arguments"]["disable"], true);
    // The raw text is searched rather than parsed fields, so the key is found wherever in a line
    // it might stand.
    std::ifstream outbox(integrations::Outbox("attribution").Path());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outbox), {}).find("key-123"), std::string::npos);

    int received = 0;
    // The handler is added after `Initialize` and still counts one, because the data is delivered
    // on a later step and not inside the call.
    endpoints->ConversionDataReceived.Add([&] { ++received; });
    StepFor(0.1f);
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(endpoints->IsConversionDataReceived());
    ConversionData typed = endpoints->ConversionData().get<ConversionData>();
    EXPECT_TRUE(typed.IsOrganic());
    ASSERT_TRUE(endpoints->UnifiedDeeplinkData());
    EXPECT_EQ(endpoints->UnifiedDeeplinkData()->Status, DeepLinkStatus::NOT_FOUND);
}

TEST_F(AttributionTest, CallbackTextNestedTooDeepReadsAsNoData) {
    // The brackets balance, so this is well-formed JSON: 200000 arrays inside one another. Only
    // the depth can make it read as empty, and the one-entry map below shows that ordinary text
    // still parses.
    const std::string deep =
        R"({"af_status":"Non-organic","more":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_TRUE(bridge->CallbackStringToDictionary(deep).empty());
    EXPECT_EQ(bridge->CallbackStringToDictionary(R"({"af_status":"Organic"})").size(), 1u);
}

TEST_F(AttributionTest, OrganicStatusAndConversionErrors) {
    // Letter case does not matter for "non-organic". A status that is empty or absent counts as
    // organic, the same as "Organic" itself.
    for (auto [status, organic] :
         std::initializer_list<std::pair<const char*, bool>>{{R"({"af_status":"NON-ORGANIC"})", false},
                                                             {R"({"af_status":"Non-organic"})", false},
                                                             {R"({"af_status":""})", true},
                                                             {"{}", true},
                                                             {R"({"af_status":"Organic"})", true}})
        EXPECT_EQ(nlohmann::ordered_json::parse(status).get<ConversionData>().IsOrganic(), organic) << status;
    // A reason of blanks with code 0 is no error, while a nonzero code is one even with no reason
    // given.
    EXPECT_FALSE(nlohmann::ordered_json::parse(R"({"error_reason":"  ","status_code":0})")
                     .get<ConversionDataError>()
                     .HaveError());
    EXPECT_TRUE(nlohmann::ordered_json::parse(R"({"status_code":3})").get<ConversionDataError>().HaveError());
}

TEST_F(AttributionTest, CustomConversionDataWinsOverTheSdkAndIsRaisedAgainAfterARestart) {
    endpoints->Initialize("k", "a", false);
    // Lets the start's own data arrive first, so that the custom data has something to replace and
    // no late delivery disturbs the count below.
    StepFor(0.1f);
    endpoints->SetCustomConversionData(R"({"af_status":"Non-organic","campaign":"spring"})");
    int received = 0;
    endpoints->ConversionDataReceived.Add([&] { ++received; });
    // A success callback after custom data neither raises the event nor overwrites the campaign.
    endpoints->CallbacksHandlerObject()->onConversionDataSuccess(R"({"af_status":"Organic"})");
    EXPECT_EQ(received, 0);
    EXPECT_EQ(endpoints->ConversionData()["campaign"], "spring");

    Start();
    received = 0;
    endpoints->ConversionDataReceived.Add([&] { ++received; });
    endpoints->Initialize("k", "a", false);
    // After a restart the stored custom data is raised with a delay: nothing by 0.5 seconds,
    // exactly once by 1.1 seconds (0.5 + 0.6). The handler has to be added before that moment.
    StepFor(0.5f);
    EXPECT_EQ(received, 0);
    StepFor(0.6f);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(endpoints->ConversionData()["campaign"], "spring");
}

TEST_F(AttributionTest, AnAppOpenLinkIsTheMapsLinkOrTheRawTextAndItsTokensStayOutOfTheLog) {
    endpoints->Initialize("k", "a", false);
    std::vector<std::string> links;
    endpoints->DeepLinkSource()->DeepLinkReceived.Add([&](std::string url) { links.push_back(url); });
    auto& handler = *endpoints->CallbacksHandlerObject();
    // A map with a "link" entry yields just that link. The next one has none, so its whole JSON
    // text is passed on. The receiver gets the token unmasked; only the log must lack it.
    handler.onAppOpenAttribution(R"({"link":"pello://open?web2app_signin_token=tok-9"})");
    handler.onAppOpenAttribution(R"({"campaign":"x"})");
    EXPECT_EQ(links, (std::vector<std::string>{"pello://open?web2app_signin_token=tok-9", R"({"campaign":"x"})"}));
    EXPECT_FALSE(Logged("tok-9"));
}

TEST_F(AttributionTest, TheSendersReportConversionDataOncePerInstallAndPerRun) {
    // One run of the app with all three senders attached. The deep link sender works from
    // construction, while the other two need `Initialize`. The step at the end gives the start's
    // data time to reach them.
    auto run = [&] {
        Start();
        endpoints->Initialize("k", "a", false);
        senders.push_back(std::make_shared<AppsFlyerUnifiedDeeplinkDataSender>(endpoints));
        auto landing = std::make_shared<AppsFlyerConversionDataUserLandingNamePropertySender>(endpoints);
        landing->Initialize();
        auto conversion = std::make_shared<AppsFlyerConversionDataSender>(endpoints);
        conversion->Initialize();
        senders.push_back(landing);
        senders.push_back(conversion);
        StepFor(0.1f);
    };
    run();
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"first_conversion_data_received", "conversion_data_received",
                                                           "first_udl_data_received"}));
    recorder->events.clear();
    // The second run has the stored data at once, and the fresh data of the service comes too.
    run();
    // The "first_" events are absent because they belong to the install, not the run. Stored and
    // fresh data both arrive in this run, yet `conversion_data_received` is sent once.
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"conversion_data_received"});

    // The landing name is the path of the link without its outer slashes: "/lp/spring/" becomes
    // "lp/spring", and the host is dropped. Text that is no link adds no property, so the count
    // stays at 1.
    endpoints->SetCustomConversionData(R"({"deep_link_sub3":"https://pello.example/lp/spring/"})");
    EXPECT_EQ(recorder->properties, std::vector<std::string>{R"(landing_name="lp/spring")"});
    endpoints->SetCustomConversionData(R"({"deep_link_sub3":"not a link"})");
    EXPECT_EQ(recorder->properties.size(), 1u);
}

TEST_F(AttributionTest, TheFirstDeepLinkEventMasksTheSignInTokenItCarries) {
    endpoints->Initialize("k", "a", false);
    // The start's own deep link result is let through first; the link given next is then the one
    // the endpoints hold.
    StepFor(0.1f);
    endpoints->CallbacksHandlerObject()->onDeepLinking(
        {DeepLinkStatus::FOUND, false,
         AttributionMap{{"web2app_signin_token", "tok-1"},
                        {"deep_link_value", "%5Bweb2app_signin_token%2C%20tok-2%5D"},
                        {"link", "pello://open?web2app_signin_token=tok-3&screen=printables"},
                        {"nested", {{"auth_token", "tok-4"}}},
                        {"campaign", "spring"}}});
    // The sender is made after the link arrived and no time is stepped, so it must report data
    // already present as it is constructed.
    senders.push_back(std::make_shared<AppsFlyerUnifiedDeeplinkDataSender>(endpoints));
    ASSERT_EQ(recorder->Names(), std::vector<std::string>{"first_udl_data_received"});
    const auto& sent = recorder->events.back().second;
    // One search over the dumped event covers all four tokens, since each begins with "tok-". The
    // checks after it pin down how each form is masked.
    EXPECT_EQ(sent.find("tok-"), std::string::npos) << sent;
    auto data = nlohmann::ordered_json::parse(sent);
    EXPECT_EQ(data["web2app_signin_token"], "***");
    // The token's name stands inside a percent-encoded value here, under a harmless key. The value
    // is masked whole.
    EXPECT_EQ(data["deep_link_value"], "***");
    // Within a link the parameter names stay and all the values go, so `screen` is masked along
    // with the token.
    EXPECT_EQ(data["link"], "pello://open?web2app_signin_token=***&screen=***");
    EXPECT_EQ(data["nested"]["auth_token"], "***");
    EXPECT_EQ(data["campaign"], "spring") << "what is no secret stays readable";
}

TEST_F(AttributionTest, ReservedEventParametersReachAttributionAsText) {
    // `Initialize` is not called in this test, so the outbox holds just the two events sent here.
    AppsFlyerAnalytic analytic(bridge);
    analytic.SendEvent("level_won", EventData{{"level", 3}, {"name", "x"}, {"none", nullptr}});
    analytic.SendEvent("tapped", EventData::object());
    auto lines = Outbox();
    ASSERT_EQ(lines.size(), 2u);
    // The number 3 becomes the text "3", text stays as it is, and null stays null instead of
    // turning into a word. An event with an empty object is written with null in place of its
    // values.
    EXPECT_EQ(lines[0]["arguments"]["eventValues"], (nlohmann::json{{"level", "3"}, {"name", "x"}, {"none", nullptr}}));
    EXPECT_TRUE(lines[1]["arguments"]["eventValues"].is_null());
}

TEST_F(AttributionTest, TheRefresherInstallsFetchedDataAndLogsEachFailure) {
    backend::BackendServer server;
    server.Start();
    auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
    // The doubled braces are for `fmt::format`: `{0}` becomes the server's address and `{{0}}`
    // comes out as `{0}`, the place of the device identifier. Both environments get the same
    // address, so the result does not hang on which one is chosen.
    configs->RegisterSource(
        std::make_shared<services::remote_configs::DefaultConfigsSource>(
            services::remote_configs::DefaultConfigsSource::ParseObject(fmt::format(
                R"({{"AppsFlyerSettings":{{"DevKey":"k","AppID":"a","RefreshConversion":true,"RefreshConversionEndpoint":{{"Production":{{"Url":"{0}/conversion-data/{{0}}"}},"Development":{{"Url":"{0}/conversion-data/{{0}}"}}}}}}}})",
                server.Url())),
            "Default"),
        1);
    auto device = std::make_shared<services::device_data::DefaultDeviceData>();
    AppsFlyerConversionDataRefresher refresher(device, configs, endpoints);
    // An answer of `nullopt` sets nothing on the server, which then replies 404. That case stands
    // first, before an answer is set for the path.
    struct Case {
        std::optional<std::pair<int, std::string>> answer;
        const char* logged;
    };
    for (const auto& [answer, logged] : std::initializer_list<Case>{
             {std::nullopt, "Fetched conversion data not found, (404)"},
             {std::pair{200, std::string("{}")}, "Fetched conversion data is empty: {}"},
             {std::pair{200, std::string("  ")}, "Fetched conversion data is empty"},
             {std::pair{200, std::string("[oops")}, "Error deserialize fetched conversion data: [oops, error: "},
             {std::pair{500, std::string("{}")}, "Problem to fetch conversion data, code: (InternalServerError)"},
         }) {
        if (answer)
            server.SetAnswer("GET", "/conversion-data/" + device->DeviceIdentifier(), answer->first, answer->second);
        Await(refresher.RefreshConversionDataAsync());
        EXPECT_TRUE(Logged(logged)) << logged;
        // The endpoints were not initialized in this test, so conversion data could only come from
        // the refresher. No failure may install any.
        EXPECT_FALSE(endpoints->IsConversionDataReceived());
    }
    server.SetAnswer("GET", "/conversion-data/" + device->DeviceIdentifier(), 200,
                     R"({"af_status":"Non-organic","campaign":"c1"})");
    Await(refresher.RefreshConversionDataAsync());
    EXPECT_TRUE(Logged("Successfully set refreshed conversion data as new."));
    EXPECT_FALSE(endpoints->ConversionData().get<ConversionData>().IsOrganic());
    server.Stop();
}

}  // namespace
}  // namespace integrations
