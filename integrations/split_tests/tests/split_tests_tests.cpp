/*
 * Checks the split-test reporting from configuration text to analytics calls. JsonSource feeds
 * JSON records to a real ConfigsProvider, and Properties sits at the other end of Statistic and
 * writes down as text what is set, unset or sent. The tests compare that list whole, so order,
 * missing calls and extra calls all count.
 */
#include "integrations/analytics/statistic.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/testing/service_test.hpp"

namespace integrations {
namespace {

using services::remote_configs::ConfigType;

class JsonSource final : public services::remote_configs::IConfigSource {
public:
    // The text is parsed at each lookup, and type.read builds the record of the type the caller
    // asked for; null means the key has no setting.
    std::shared_ptr<void> TryGetConfigValue(const std::string& key, const ConfigType& type) override {
        auto found = values.find(key);
        return found == values.end() ? nullptr : type.read(nlohmann::ordered_json::parse(found->second));
    }
    std::map<std::string, std::string> values;
};

// One object takes both roles, so properties and events land in a single list in the order they
// were sent.
class Properties final : public IUserPropertyService, public IAnalyticService {
public:
    void SetUserProperty(const std::string& property, const EventData& value) override {
        calls.push_back("set " + property + "=" + value.dump());
    }
    void SetUserPropertyOnce(const std::string&, const EventData&) override {}
    void AppendUserProperty(const std::string&, const EventData&) override {}
    void AddUserProperty(const std::string&, const EventData&) override {}
    void UnsetUserProperty(const std::string& property) override { calls.push_back("unset " + property); }
    void SendEvent(const std::string& eventName, const EventData& data) override {
        calls.push_back("event " + eventName + " " + data.dump());
    }
    std::string TypeName() const override { return "Properties"; }
    std::vector<std::string> calls;
};

class SplitTestsTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Statistic holds its services statically, so whatever an earlier test registered has to
        // go before the recorder is added.
        Statistic::Reset();
        Statistic::AddUserPropertyService(properties);
        Statistic::AddAnalyticService(properties);
        provider.RegisterSource(source, 1);
    }
    void TearDown() override {
        Statistic::Reset();
        ServiceTest::TearDown();
    }
    services::remote_configs::ConfigsProvider provider;
    std::shared_ptr<JsonSource> source = std::make_shared<JsonSource>();
    std::shared_ptr<Properties> properties = std::make_shared<Properties>();
};

TEST_F(SplitTestsTest, NoSettingsUnsetTheNameList) {
    auto tests = SplitTestsConfiguration::GetTests(provider);
    SplitTestsAnalytics::SendSplitTestProperties(&tests);
    SplitTestsAnalytics::SendSplitTestProperties(nullptr);
    EXPECT_EQ(properties->calls, (std::vector<std::string>{"unset ab_test_name", "unset ab_test_name"}));
}

TEST_F(SplitTestsTest, PropertiesFollowTheTableWithFlowsAfterTheirRecord) {
    // Stored first but expected last, since the table and not the source sets the order.
    source->values["RewardSettings"] = R"({"SplitGroup":"b","SplitName":"rewards"})";
    source->values["OnBoardingSettings"] = R"({"SplitGroup":"a","SplitName":"onboarding"})";
    // A name of one space is blank while the group is not, which leads to the unset and the logged
    // error.
    source->values["RateMeSettings"] = R"({"SplitGroup":"a","SplitName":" "})";
    // The flows cover four cases: a good flow "x", a null one, one without an id and a second "x".
    // Only the first yields a property, and the name "again" does not get into ab_test_name.
    source->values["GameSelectionFlowSettings"] =
        R"({"SplitGroup":"c","SplitName":"selection","Flows":[{"Id":"x","SplitGroup":"g","SplitName":"flow"},)"
        R"(null,{"Id":""},{"Id":"x","SplitGroup":"h","SplitName":"again"}]})";
    auto tests = SplitTestsConfiguration::GetTests(provider);
    EXPECT_TRUE(Logged("Duplicate split: ab_test_game_selection_x"));
    SplitTestsAnalytics::SendSplitTestProperties(&tests);
    EXPECT_EQ(properties->calls,
              (std::vector<std::string>{"set ab_test_on_boarding=\"a\"", "unset ab_test_rate_us_pop_up",
                                        "set ab_test_game_selection=\"c\"", "set ab_test_game_selection_x=\"g\"",
                                        "set ab_test_reward_settings=\"b\"",
                                        R"(set ab_test_name=["onboarding","selection","flow","rewards"])"}));
    EXPECT_TRUE(Logged("splitGroup or splitName for AB test ab_test_rate_us_pop_up is null or whitespace"));
}

TEST_F(SplitTestsTest, TheEventReportsTheFirstTestWithAGroup) {
    // Null is passed over, and so is the group of a single space, leaving the third entry.
    std::vector<std::shared_ptr<const ISplitTest>> tests{nullptr, std::make_shared<SplitTestRecord>(" ", "blank"),
                                                         std::make_shared<SplitTestRecord>("g", "n")};
    SplitTestsAnalytics::SendSplitTestEvent(&tests);
    SplitTestsAnalytics::SendSplitTestEvent(nullptr);
    EXPECT_EQ(properties->calls,
              (std::vector<std::string>{R"(event wkz_ab_tests {"split_group":"g","split_name":"n"})"}));
}

}  // namespace
}  // namespace integrations
