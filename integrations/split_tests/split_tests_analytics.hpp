#pragma once
// The split tests of the remotely configured settings, reported as user properties once a start
// (one property per test holding its group, and "ab_test_name" listing the test names), and the
// variant a screen shows reported as one event.

#include "services/remote_configs/config_source.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services::remote_configs {
class IConfigsProvider;
}

namespace integrations {

using services::remote_configs::ISplitTest;

// The split-test members of a settings record, whatever else it holds: "SplitGroup", "SplitName"
// and, for records with flows, each flow's "Id" with its own two.
class SplitTestRecord final : public ISplitTest {
public:
    SplitTestRecord() = default;
    SplitTestRecord(std::string group, std::string name) : _group(std::move(group)), _name(std::move(name)) {}
    const std::string& SplitGroup() const override { return _group; }
    const std::string& SplitName() const override { return _name; }

    struct FlowTest {
        std::string Id;
        std::shared_ptr<SplitTestRecord> Test;  // null for a missing flow
    };
    std::vector<FlowTest> Flows;

    friend void from_json(const nlohmann::ordered_json& json, SplitTestRecord& record);

private:
    std::string _group;
    std::string _name;
};

// Property name to test, in the order of the table of keys; flows right after their record.
using SplitTests = std::vector<std::pair<std::string, std::shared_ptr<const ISplitTest>>>;

class SplitTestsConfiguration final {
public:
    static SplitTests GetTests(services::remote_configs::IConfigsProvider& provider);
};

class SplitTestsAnalytics final {
public:
    static void SendSplitTestProperties(const SplitTests* tests);
    // The first test with a group is reported as "wkz_ab_tests".
    static void SendSplitTestEvent(const std::vector<std::shared_ptr<const ISplitTest>>* testConfigs);
};

}  // namespace integrations
