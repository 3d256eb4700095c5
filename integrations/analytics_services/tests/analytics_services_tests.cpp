/*
 * Checks which events and values reach each of the two analytics services by reading back what
 * they recorded in the outbox under the test folder. A test puts settings texts into the
 * JsonSource, registers the services through the ConfigsProvider, sends through the static
 * Statistic and then parses the outbox's line files. Settings have to be in the source before the
 * service that reads them is created or registered. The last two tests call the value conversions
 * directly and need no settings.
 */
#include "integrations/analytics/statistic.hpp"
#include "integrations/analytics_services/analytics_services.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/testing/service_test.hpp"

#include <fstream>

namespace integrations {
namespace {

using services::remote_configs::ConfigJson;
using services::remote_configs::ConfigType;

// Settings records read from JSON texts by key.
class JsonSource final : public services::remote_configs::IConfigSource {
public:
    // A missing key yields null, which stands for absent settings. The text is parsed at each
    // call, so a record a test adds after SetUp is found by the next lookup.
    std::shared_ptr<void> TryGetConfigValue(const std::string& key, const ConfigType& type) override {
        auto found = values.find(key);
        return found == values.end() ? nullptr : type.read(ConfigJson::parse(found->second));
    }
    std::map<std::string, std::string> values;
};

class AnalyticsServicesTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Statistic is static and outlives the fixture: a service left registered by one test
        // would receive the next test's events.
        Statistic::Reset();
        provider.RegisterSource(source, 1);
    }
    void TearDown() override {
        Statistic::Reset();
        ServiceTest::TearDown();
    }
    // Records come back in the order they were written. A file that was never created gives an
    // empty list, because the stream fails to open and the loop body does not run.
    std::vector<nlohmann::json> Lines(const std::string& name) {
        std::vector<nlohmann::json> lines;
        std::ifstream file(folder / "outbox" / (name + ".jsonl"));
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::vector<std::string> Events(const std::string& name) {
        std::vector<std::string> events;
        // Other recorded calls are skipped so that they do not disturb the comparison. The event
        // stands under "name" in one service's records and under "event" in the other's.
        for (const auto& line : Lines(name))
            if (line["call"] == "logEvent") events.push_back(line.contains("name") ? line["name"] : line["event"]);
        return events;
    }

    services::remote_configs::ConfigsProvider provider;
    std::shared_ptr<JsonSource> source = std::make_shared<JsonSource>();
};

TEST_F(AnalyticsServicesTest, EachServiceMissesOnlyItsOwnIgnoredEvents) {
    // The lists are crossed: each service ignores the event meant for the other, so "only_product"
    // must be missing from the platform file and "only_platform" from the product file. The null
    // and the empty name check that such entries do not spoil the rest of the list.
    source->values["FirebaseAnalyticsSettings"] = R"({"Enable":true,"IgnoredEvents":["only_product",null,""]})";
    source->values["AmplitudeAnalyticsSettings"] = R"({"Enabled":true,"ApiKey":"k","IgnoredEvents":["only_platform"]})";
    EXPECT_EQ(RegisterFirebaseAnalytics(provider), ServiceStatus::Success);
    AmplitudeAnalyticsInitiator initiator(provider, std::make_shared<services::device_data::DefaultDeviceData>(),
                                          false);
    initiator.Initialize();
    EXPECT_EQ(initiator.Status(), ServiceStatus::Success);
    for (const char* name : {"only_product", "only_platform", "both"}) Statistic::Send(name, {{"level", 3}});
    EXPECT_EQ(Events("platform_analytics"), (std::vector<std::string>{"only_platform", "both"}));
    EXPECT_EQ(Events("product_analytics"), (std::vector<std::string>{"only_product", "both"}));
    // The last record on both sides is "both", which neither list ignores. The same number 3
    // arrives as text here and as a number below.
    EXPECT_EQ(Lines("platform_analytics").back()["parameters"]["level"], "3");
    EXPECT_EQ(Lines("product_analytics").back()["properties"]["level"], 3);
}

TEST_F(AnalyticsServicesTest, DisabledOrAbsentSettingsRegisterNothing) {
    // The source is still empty, which covers absent settings. The lines below cover settings that
    // are present but switched off, where having a key is not enough.
    EXPECT_EQ(RegisterFirebaseAnalytics(provider), ServiceStatus::Disabled);
    source->values["AmplitudeAnalyticsSettings"] = R"({"Enabled":false,"ApiKey":"k"})";
    AmplitudeAnalyticsInitiator initiator(provider, std::make_shared<services::device_data::DefaultDeviceData>(),
                                          false);
    initiator.Initialize();
    EXPECT_EQ(initiator.Status(), ServiceStatus::Disabled);
    // With no service registered the property has no receiver, so not even the outbox file may
    // appear.
    Statistic::SetUserProperty("p", 1);
    EXPECT_TRUE(Statistic::GetServices().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "outbox" / "product_analytics.jsonl"));
}

TEST_F(AnalyticsServicesTest, ParametersBecomeTextsAndBlankNamesAreDropped) {
    // Five entries go in and four come out in input order: the blank name is dropped and logged
    // with its value. Index 1 is therefore "ratio", and the null "none" stays as an entry without
    // a value.
    auto parameters = FirebaseAnalyticsService::ConvertAnalyticsDataToFirebaseParameters(
        {{"count", 12}, {" ", "lost"}, {"ratio", 0.5}, {"none", nullptr}, {"ok", true}});
    ASSERT_EQ(parameters.size(), 4u);
    EXPECT_EQ(parameters[0].second, "12");
    EXPECT_EQ(parameters[1].second, "0.5");
    EXPECT_EQ(parameters[2].second, std::nullopt);
    EXPECT_EQ(parameters[3].second, "true");
    EXPECT_TRUE(Logged("Event parameter value lost not sent because parameter name is null or empty"));
}

TEST_F(AnalyticsServicesTest, UserPropertiesPickTheSdkVariantByKind) {
    struct Case {
        EventData value;
        bool forAdd;
        std::string type;
        std::string value_;
    };
    // Integers widen by size: 7 fits an int, 2 to the power 40 needs a long, and the largest
    // unsigned 64-bit value lies beyond a long and becomes a rounded float. With forAdd set, the
    // boolean and the array turn into text, while the double and the map keep their kinds. Null
    // becomes an empty text.
    const std::vector<Case> cases = {
        {"a", false, "string", R"("a")"},
        {7, false, "int", "7"},
        {int64_t{1} << 40, false, "long", "1099511627776"},
        {uint64_t{18446744073709551615u}, false, "float", "1.8446744073709552e+19"},
        {true, false, "bool", "true"},
        {true, true, "string", R"("true")"},
        {2.5, true, "double", "2.5"},
        {nlohmann::ordered_json::array({1, 2}), false, "array:int", "[1,2]"},
        {nlohmann::ordered_json::array({1, 2}), true, "string", R"("[1,2]")"},
        {{{"k", 1}}, true, "map", R"({"k":1})"},
        {nullptr, false, "string", R"("")"},
    };
    for (const auto& item : cases) {
        auto typed = AmplitudeUserPropertyService::TypedValue(item.value, item.forAdd);
        EXPECT_EQ(typed["type"], item.type) << item.value.dump();
        // Comparing the dumped JSON keeps the quotes, so the text "true" and the boolean true
        // count as different.
        EXPECT_EQ(typed["value"].dump(), item.value_) << item.value.dump();
    }
}

}  // namespace
}  // namespace integrations
