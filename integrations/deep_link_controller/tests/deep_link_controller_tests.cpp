/*
 * Runs the deep-link controller with its real factories and the real receiver against a fake
 * attribution service, recorded analytics and handlers that merely note what they are offered.
 * Links go in as the launch link, through EngineDeepLinkSource::Deliver or through the fake
 * endpoints, and the outcome is read from Handler::used and Recorder::events. Handler
 * constructors, the receiver and the analytics services are process-wide, so the fixture registers
 * them before a test and resets them after it. Its handlers map fills while a controller is
 * constructed, so a test may look up a handler only after Controller() has returned. The last test
 * drives the deferred listener without a controller.
 */
#include "foundation/storage/player_prefs.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/deep_link_controller/attribution_deep_link_listeners.hpp"
#include "integrations/deep_link_controller/deep_link_controller.hpp"
#include "services/testing/service_test.hpp"

namespace integrations {
namespace {

// Stands in for the attribution service. Results are stored first and announced second, because a
// listener told of the event comes back to the getters for the data.
class FakeEndpoints final : public IAppsFlyerEndpoints {
public:
    const std::optional<integrations::UnifiedDeeplinkData>& UnifiedDeeplinkData() const override { return unified; }
    std::shared_ptr<IDeepLinkSource> DeepLinkSource() const override { return nullptr; }
    // Before any data has come this is an empty object; IsConversionDataReceived tells that state
    // apart from data that really is empty.
    AttributionMap ConversionData() const override { return conversion.value_or(AttributionMap::object()); }
    bool IsConversionDataReceived() const override { return conversion.has_value(); }
    void Initialize(const std::string&, const std::string&, bool) override {}
    void SetCustomConversionData(const std::string& data) override {
        conversion = AttributionMap::parse(data);
        ConversionDataReceived.Raise();
    }
    void Unified(DeepLinkStatus status, AttributionMap map) {
        unified = integrations::UnifiedDeeplinkData{status, false, std::move(map)};
        UnifiedDeeplinkReceived.Raise();
    }
    std::optional<AttributionMap> conversion;
    std::optional<integrations::UnifiedDeeplinkData> unified;
};

class Recorder final : public IAnalyticService {
public:
    // Name and data are joined into one string, so a test compares a whole event at once, as in
    // deeplink_received{"type":"reset"}.
    void SendEvent(const std::string& name, const EventData& data) override { events.push_back(name + data.dump()); }
    std::string TypeName() const override { return "Recorder"; }
    std::vector<std::string> events;
};

// Uses a listener's parameter only while it has a UI context.
class Handler final : public IDeepLinkHandler {
public:
    explicit Handler(std::string name) : name(std::move(name)) {}
    // The contexts themselves are ignored, which is why the tests can register null ones.
    void RegisterUIContext(std::shared_ptr<ui::core::IUIContext>, std::shared_ptr<ui::core::IUIContext>) override {
        ready = true;
    }
    void UnregisterUIContext() override { ready = false; }
    bool TryUseLogic(IDeeplinkParameterListener& listener) override {
        // Other names are turned away before the count, so offered counts just the offers meant
        // for this handler, including those refused for want of a context.
        if (listener.ParameterName() != name) return false;
        ++offered;
        if (!ready) return false;
        // The parameter is copied before the reset, because resetting a listener empties it.
        used.push_back(listener.Parameter());
        listener.ResetReceived();
        return true;
    }
    std::string name;
    bool ready = false;
    int offered = 0;
    std::vector<std::string> used;
};

class DeepLinkControllerTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        recorder = std::make_shared<Recorder>();
        Statistic::AddAnalyticService(recorder);
        endpoints = std::make_shared<FakeEndpoints>();
        // The constructor runs when the controller asks for its handlers, and leaves each one in
        // the map under its parameter name.
        for (auto name : DeepLinkHandlerFactory::ParameterNames)
            DeepLinkHandlerFactory::Register(std::string(name), [this](const std::string& parameter) {
                auto handler = std::make_shared<Handler>(parameter);
                handlers[parameter] = handler;
                return handler;
            });
    }
    void TearDown() override {
        // The registered constructors hold a bare pointer to this fixture, so they must be dropped
        // before it is destroyed.
        DeepLinkHandlerFactory::Reset();
        DeepLinkReceiver::Reset();
        Statistic::Reset();
        ServiceTest::TearDown();
    }
    std::unique_ptr<DeepLinkController> Controller(const std::string& table) {
        return std::make_unique<DeepLinkController>(
            std::make_shared<DeepLinkListenerFactory>(), std::make_shared<DeepLinkHandlerFactory>(), endpoints,
            std::make_shared<DeepLinkDataProvider>(DeepLinksDataStorage::FromJson(table)));
    }

    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<FakeEndpoints> endpoints;
    std::map<std::string, std::shared_ptr<Handler>> handlers;
};

// The first group offers one name through two channels and becomes a single mediator. The second
// and third share a name but stay separate listeners. The type 2 is ParameterListener written as a
// number.
constexpr const char* Table = R"({"DeepLinkDataList":[
  {"DeepLinksData":[{"ParameterName":"screen_type","EventType":"screen","DeepLinkType":"ParameterListener"},
                    {"ParameterName":"screen_type","EventType":"screen","DeepLinkType":"ValueParameterListener"}]},
  {"DeepLinksData":[{"ParameterName":"reset-password-token","EventType":"reset","DeepLinkType":2}]},
  {"DeepLinksData":[{"ParameterName":"reset-password-token","EventType":"later","DeepLinkType":"AppsFlyerUnified"}]}]})";

TEST_F(DeepLinkControllerTest, ALinkBeforeTheMenuWaitsUntilTheMenuRegistersItsContexts) {
    // The receiver copies the launch link when it is first used, so the link has to be set before
    // any call that reaches the receiver.
    EngineDeepLinkSource::SetLaunchUrl("pello://open?reset-password-token=tok-1");
    auto source = std::make_shared<EngineDeepLinkSource>();
    DeepLinkReceiver::AddDeepLinkSource(source);
    auto controller = Controller(Table);
    // Two groups share a name: two listeners, one handler.
    EXPECT_EQ(controller->DeeplinkParameterListeners().size(), 3u);
    EXPECT_EQ(controller->Handlers().size(), 2u);
    controller->Initialize();
    // Initialize already offers the waiting link once; without a context the handler refuses it,
    // and the listener stays received for the next round.
    EXPECT_EQ(handlers["reset-password-token"]->offered, 1);
    EXPECT_TRUE(handlers["reset-password-token"]->used.empty());
    controller->RegisterUIContext(nullptr, nullptr);
    EXPECT_EQ(handlers["reset-password-token"]->used, std::vector<std::string>{"tok-1"});
    // The event map takes the first group's type.
    EXPECT_EQ(recorder->events, std::vector<std::string>{R"(deeplink_received{"type":"reset"})"});
    // Resetting the receiver does not touch the engine's launch link. Left in place, tok-1 would
    // be waiting in the receiver of the next test.
    EngineDeepLinkSource::SetLaunchUrl("");
    DeepLinkReceiver::RemoveDeepLinkSource(source);
}

TEST_F(DeepLinkControllerTest, EitherChannelOfAParameterLeadsToOneHandlerCall) {
    auto controller = Controller(Table);
    controller->Initialize();
    controller->RegisterUIContext(nullptr, nullptr);
    // The value decodes to "[screen_type, Parents]", which the value listener of the group
    // understands. The next link names screen_type directly and is found by the plain listener.
    // One channel answers each time, hence one use and one event per link.
    EngineDeepLinkSource::Deliver("pello://open?deep_link_value=%5Bscreen_type%2C%20Parents%5D");
    EngineDeepLinkSource::Deliver("pello://open?screen_type=Settings");
    EXPECT_EQ(handlers["screen_type"]->used, (std::vector<std::string>{"Parents", "Settings"}));
    EXPECT_EQ(recorder->events.size(), 2u);

    // The attribution service's result reaches the same handler.
    endpoints->Unified(DeepLinkStatus::NOT_FOUND, {{"reset-password-token", "t0"}});
    // Three results, two uses: t0 comes with NOT_FOUND and is dropped, click is taken from
    // click_event ahead of the top level, and the third result falls back to top because its
    // click_event lacks the name.
    endpoints->Unified(DeepLinkStatus::FOUND,
                       {{"reset-password-token", "top"}, {"click_event", {{"reset-password-token", "click"}}}});
    endpoints->Unified(DeepLinkStatus::FOUND, {{"reset-password-token", "top"}, {"click_event", {{"other", "x"}}}});
    EXPECT_EQ(handlers["reset-password-token"]->used, (std::vector<std::string>{"click", "top"}));
    EXPECT_EQ(recorder->events.back(), R"(deeplink_received{"type":"reset"})");
}

TEST_F(DeepLinkControllerTest, AFaultyTableStopsTheControllersConstruction) {
    // In order: an empty group, a name outside the handler table, an empty name and the type None.
    // The exceptions differ in kind, so the loop asks just for some exception.
    for (const char* table : {
             R"({"DeepLinkDataList":[{"DeepLinksData":[]}]})",
             R"({"DeepLinkDataList":[{"DeepLinksData":[{"ParameterName":"game","EventType":"g","DeepLinkType":2}]}]})",
             R"({"DeepLinkDataList":[{"DeepLinksData":[{"ParameterName":"","EventType":"g","DeepLinkType":2}]}]})",
             R"({"DeepLinkDataList":[{"DeepLinksData":[{"ParameterName":"screen_type","DeepLinkType":"None"}]}]})",
         })
        EXPECT_ANY_THROW(Controller(table)) << table;
    // Parsing rejects this table by itself, before any factory sees it, so here the exact
    // exception can be checked.
    EXPECT_THROW(
        DeepLinksDataStorage::FromJson(R"({"DeepLinkDataList":[{"DeepLinksData":[{"DeepLinkType":"Other"}]}]})"),
        std::invalid_argument);
    // An unmapped name is logged, not thrown.
    auto controller = Controller(
        R"({"DeepLinkDataList":[{"DeepLinksData":[{"ParameterName":"hashed_email","EventType":"","DeepLinkType":2}]}]})");
    (void)controller;
}

TEST_F(DeepLinkControllerTest, ANameFollowedWithoutAHandlerKeepsItsListenerAndIsNotOfferedAsMissing) {
    DeepLinkHandlerFactory::Reset();
    // An empty constructor marks the name as followed elsewhere, while screen_type is left wholly
    // unregistered after the reset. Both go without a handler, but just the second leaves a log
    // note.
    DeepLinkHandlerFactory::Register("open_screen", {});
    auto controller = Controller(R"({"DeepLinkDataList":[
      {"DeepLinksData":[{"ParameterName":"open_screen","EventType":"open","DeepLinkType":"ParameterListener"}]},
      {"DeepLinksData":[{"ParameterName":"screen_type","EventType":"screen","DeepLinkType":2}]}]})");
    EXPECT_TRUE(controller->Handlers().empty());
    EXPECT_FALSE(Logged("No handler is registered for the parameter open_screen"));
    EXPECT_TRUE(Logged("No handler is registered for the parameter screen_type yet"));
    controller->Initialize();
    EngineDeepLinkSource::Deliver("pello://open?open_screen=Settings");
    // Listeners keep the order of the groups, so the front one is open_screen. With no handler to
    // reset it, its parameter is still there to read.
    const auto& listener = *controller->DeeplinkParameterListeners().front();
    EXPECT_EQ(listener.Parameter(), "Settings");
    EXPECT_EQ(recorder->events, std::vector<std::string>{R"(deeplink_received{"type":"open"})"});
}

TEST_F(DeepLinkControllerTest, TheDeferredParameterArrivesWithTheConversionDataOnceForEver) {
    // Each call plays one start of the app: a new listener, given its endpoints before Initialize.
    auto listen = [&] {
        auto listener = std::make_shared<AppsFlyerDeferredDeeplinkParameterListener>("screen_type");
        listener->SetAppsFlyerEndpoints(endpoints);
        listener->Initialize();
        return listener;
    };
    auto blank = std::make_shared<AppsFlyerDeferredDeeplinkParameterListener>("game");
    blank->SetAppsFlyerEndpoints(endpoints);
    blank->Initialize();
    auto listener = listen();
    EXPECT_FALSE(listener->IsParameterReceived());
    // One announcement serves both listeners. Parents is received, while a value of blanks alone
    // counts as not found.
    endpoints->SetCustomConversionData(R"({"screen_type":"Parents","game":"   "})");
    EXPECT_EQ(listener->Parameter(), "Parents");
    EXPECT_FALSE(blank->IsParameterReceived());
    EXPECT_TRUE(Logged("Parameter: 'game' not found in conversion data"));
    // Marking the parameter as used has to outlast this object, since the check below asks a newly
    // made listener for the same name.
    listener->ResetReceived();
    // The next start: the data still holds it, but it was used.
    EXPECT_FALSE(listen()->IsParameterReceived());
    EXPECT_THROW(listener->SetAppsFlyerEndpoints(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace integrations
