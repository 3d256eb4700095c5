/*
 * Checks how the screen model turns remote settings into an ordered list of pages, and how
 * completion carries the child's name and age into the profile and two messaging services. The
 * fixture serves the settings text through the real config provider, while recorders take the
 * place of the messaging services and keep what was last sent. One recorder is handed to the
 * model, but the Customer.io bridge is set on a static class, so it has to be installed before
 * each test and removed after it.
 */
#include "core/common/testing/core_test.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/testing/profiles_fakes.hpp"
#include "integrations/messaging/customer_io.hpp"
#include "integrations/messaging/reteno.hpp"
#include "screens/onboarding/onboarding_screen_model.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <gtest/gtest.h>

namespace screens::onboarding {
namespace {

using services::remote_configs::ConfigsProvider;
using services::remote_configs::DefaultConfigsSource;

// Views v1..v4 and conditions "yes"; flows name them; "view_missing" names no view.
const char* Settings = R"({
  "OnBoardingSettings": {"FlowGroups": [
      {"GroupId": "group_child_info", "FlowIds": ["a", "b", "c"], "GroupsToSkip": ["other"]},
      {"GroupId": "other", "FlowIds": ["a2", "unknown", "b2"]},
      {"GroupId": "gaps", "FlowIds": ["c1", "view_missing", "no_condition", "c2"]}],
    "SplitGroup": null, "SplitName": null},
  "OnBoardingFlowSettings": {"Flows": [
      {"Id": "a", "ConditionId": "yes", "ViewId": "onboarding_one_v1.0"},
      {"Id": "b", "ConditionId": "yes", "ViewId": "onboarding_two_v1.0"},
      {"Id": "c", "ConditionId": "yes", "ViewId": "onboarding_three_v1.0"},
      {"Id": "a2", "ConditionId": "yes", "ViewId": "onboarding_one_v1.0"},
      {"Id": "b2", "ConditionId": "yes", "ViewId": "onboarding_two_v1.0"},
      {"Id": "c1", "ConditionId": "yes", "ViewId": "onboarding_one_v1.0"},
      {"Id": "view_missing", "ConditionId": "yes", "ViewId": "onboarding_none_v1.0"},
      {"Id": "no_condition", "ConditionId": "nowhere", "ViewId": "onboarding_one_v1.0"},
      {"Id": "c2", "ConditionId": "yes", "ViewId": "onboarding_three_v1.0"}]},
  "OnBoardingViewsSettings": {"Engine": [
      {"Id": "onboarding_one_v1.0", "PrefabId": "One", "PageType": "Greeting", "Data": {}},
      {"Id": "onboarding_two_v1.0", "PrefabId": "Two", "PageType": "Name", "Data": {}},
      {"Id": "onboarding_three_v1.0", "PrefabId": "Three", "PageType": "Age", "Data": {}}]},
  "OnBoardingConditionSettings": [{"Id": "yes"}]
})";

// Holds the fields of the latest update only, so each row of the completion test sees its own
// values. The name lists passed along with the attributes are not recorded.
class RecordingReteno final : public integrations::NullReteno {
public:
    std::vector<std::pair<std::string, std::string>> fields;
    void UpdateUserAttributes(const integrations::UserAttributes& attributes, const integrations::OptionalNames&,
                              const integrations::OptionalNames&, const integrations::OptionalNames&) override {
        fields = attributes.Fields;
    }
};

// Records the profile attributes, the one part of the bridge these tests check; the other calls
// are empty because the interface demands them.
class RecordingBridge final : public integrations::ICustomerBridge {
public:
    integrations::CustomerAttributes profile;
    void Initialize(const std::string&, const std::string&, integrations::RegionType, bool, bool) override {}
    void Identify(const std::string&, const std::optional<integrations::CustomerAttributes>&) override {}
    void ClearIdentify() override {}
    void TrackEvent(const std::string&, const std::optional<integrations::CustomerAttributes>&) override {}
    void SetDeviceAttributes(const integrations::CustomerAttributes&) override {}
    void SetProfileAttributes(const integrations::CustomerAttributes& attributes) override { profile = attributes; }
    void RegisterDeviceToken(const std::string&) override {}
    void DeleteDeviceToken() override {}
    void TrackPushMetric(const std::string&, integrations::PushEventType, const std::string&) override {}
    // Returns a task that already has its result, so nothing has to be awaited or pumped.
    engine::Task<int> CheckIsUserExistAsync(std::string, std::string) override {
        return engine::Task<int>::FromResult(404);
    }
};

// Shares storage, profile and recorders across all models made within one test, which lets a test
// change the inputs and then look at the effects from outside the model.
class OnBoardingScreenModelTest : public core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        storage = std::make_shared<core::onboarding::OnBoardingStorage>();
        // The source is in place before any test builds a model, as the page list is generated
        // from it.
        configs->RegisterSource(
            std::make_shared<DefaultConfigsSource>(DefaultConfigsSource::ParseObject(Settings), "test"), 0);
        integrations::CustomerIO::SetBridge(bridge);
    }
    void TearDown() override {
        // Drops the bridge from the static class so that it does not carry over into other tests.
        integrations::CustomerIO::Reset();
        CoreTest::TearDown();
    }
    // Builds a fresh model on the same services at each call. Whatever carries over between calls
    // lives in storage or the profile and not in the model.
    OnBoardingScreenModel Model() { return OnBoardingScreenModel(configs, storage, profiles, names, reteno); }

    std::shared_ptr<ConfigsProvider> configs = std::make_shared<ConfigsProvider>();
    std::shared_ptr<core::onboarding::OnBoardingStorage> storage;
    std::shared_ptr<core::profiles::testing::OneProfile> profiles =
        std::make_shared<core::profiles::testing::OneProfile>();
    std::shared_ptr<core::profiles::testing::DefaultNamed> names =
        std::make_shared<core::profiles::testing::DefaultNamed>();
    std::shared_ptr<RecordingReteno> reteno = std::make_shared<RecordingReteno>();
    std::shared_ptr<RecordingBridge> bridge = std::make_shared<RecordingBridge>();
};

// Three counts are traced here. "group_child_info" has three flows and a maximum of 2, so its last
// page stands at 3 of 2. "other" lists three ids, but "unknown" is no flow, which leaves 2. "gaps"
// keeps a maximum of 4 although only c1 and c2 become pages, numbered 1 and 2.
TEST_F(OnBoardingScreenModelTest, PagesFollowTheGroupsWithTheirProgress) {
    auto model = Model();
    auto pages = model.GeneratePagesData();
    // One row for each expected page, in the order of the groups and of the flows within them.
    struct Expected {
        const char* flow;
        const char* group;
        int current, max;
    };
    // The child-info bar is one step shorter; an unknown flow id does not count; a flow whose view
    // or condition is missing counts for the bar but takes no place.
    const Expected expected[] = {{"a", "group_child_info", 1, 2},
                                 {"b", "group_child_info", 2, 2},
                                 {"c", "group_child_info", 3, 2},
                                 {"a2", "other", 1, 2},
                                 {"b2", "other", 2, 2},
                                 {"c1", "gaps", 1, 4},
                                 {"c2", "gaps", 2, 4}};
    // Has to stop the test on a mismatch, because the loop runs over pages and indexes expected
    // with the same counter.
    ASSERT_EQ(pages.size(), std::size(expected));
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(expected[i].flow);
        EXPECT_EQ(pages[i]->Flow().Id, expected[i].flow);
        EXPECT_EQ(pages[i]->GroupId(), expected[i].group);
        EXPECT_EQ(pages[i]->Progress().CurrentProgress, expected[i].current);
        EXPECT_EQ(pages[i]->Progress().MaxProgress, expected[i].max);
    }
    // Compares the pointers and not the contents, so pages of one group must share a single list.
    EXPECT_EQ(pages[0]->GroupsToSkip(), pages[2]->GroupsToSkip()) << "one list for the group";
    EXPECT_EQ(*pages[0]->GroupsToSkip(), std::vector<std::string>{"other"});
    EXPECT_EQ(pages[1]->Key(), "onboarding_two_v1.0");
    EXPECT_EQ(pages[1]->Condition()->Id, "yes");
    // Compares addresses: repeated calls must give the same settings object and not a new one.
    EXPECT_EQ(&model.Settings(), &model.Settings());
}

// The two failures come at different moments: a missing settings record is noticed only when pages
// are generated, while a null service is refused by the constructor.
TEST_F(OnBoardingScreenModelTest, AMissingRecordFailsTheSequence) {
    // A provider without any source, so none of the records can be found.
    auto empty = std::make_shared<ConfigsProvider>();
    OnBoardingScreenModel model(empty, storage, profiles, names, reteno);
    EXPECT_THROW(model.GeneratePagesData(), std::runtime_error);
    EXPECT_THROW(OnBoardingScreenModel(configs, storage, nullptr, names, reteno), std::invalid_argument);
}

TEST_F(OnBoardingScreenModelTest, CompletionCopiesTheChildIntoTheProfileAndMessaging) {
    // The first four values are what the profile and storage hold beforehand; the last three are
    // what must come out. Ages are expected as text because messaging receives them in that form.
    struct Case {
        const char* profileName;
        int profileAge;
        const char* storedName;
        int storedAge;
        const char* name;
        const char* age;
        const char* pushAge;
    };
    // Row 1 fills an empty profile from storage. In row 2 the stored "None" does not count as a
    // name, so the default "Little one" is used, and the unknown age stays -1 except for the push
    // age, which becomes 0. Row 3 keeps the profile's age 4 over the stored 6. Row 4 keeps both
    // profile values, Sam and 3, over Mia and 5.
    const Case cases[] = {
        {"", -1, "Mia", 5, "Mia", "5", "5"},
        {"", -1, "None", -1, "Little one", "-1", "0"},
        {"Little one", 4, "", 6, "Little one", "4", "4"},
        {"Sam", 3, "Mia", 5, "Sam", "3", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Profile and storage are both rewritten for each row, since completing the previous row
        // has already changed the profile.
        profiles->Child(c.profileName, c.profileAge);
        storage->SetPlayerName(c.storedName);
        storage->SetPlayerAge(c.storedAge);
        Model().SetOnBoardingCompleted();
        EXPECT_TRUE(storage->IsOnBoardingCompleted());
        auto user = profiles->profile->GetData<core::profiles::UserData>();
        EXPECT_EQ(user->Name(), c.name);
        EXPECT_EQ(std::to_string(user->Age()), c.age);
        using Fields = std::vector<std::pair<std::string, std::string>>;
        // The fields are compared as a sequence, so their order counts along with their names and
        // values.
        EXPECT_EQ(
            reteno->fields,
            (Fields{{"PERSONAL.KID_NAME", c.name}, {"PERSONAL.KID_AGE", c.age}, {"PERSONAL.KID_AGEPUSH", c.pushAge}}));
        EXPECT_EQ(bridge->profile, (integrations::CustomerAttributes{{"kid_name", c.name}, {"kid_age", c.age}}));
    }
    // A profile built with no data parts has no user data to copy into, and completion must throw
    // instead of passing over it. This comes last because it replaces the profile the rows above
    // rely on.
    profiles->profile =
        engine::New<core::profiles::Profile>("p", std::vector<engine::Ref<core::profiles::ProfileData>>{});
    EXPECT_ANY_THROW(Model().SetOnBoardingCompleted());
}

}  // namespace
}  // namespace screens::onboarding
