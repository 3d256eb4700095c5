/*
 * Follows the development mode through its switches, its saved state and its effects, and checks
 * how strictly the settings are read. Development is static, so the fixture resets it around each
 * test, and a Reset within a test stands for a new launch: memory is gone, the preference remains.
 * The preference key, the change event, a counting configurator and a counting sink show what each
 * switch did.
 */
#include "core/common/testing/core_test.hpp"
#include "core/development/development.hpp"
#include "core/development/development_settings.hpp"

namespace core::development {
namespace {

// Keeps its own initialized flag, as Development consults it before each Initialize and Complete;
// completions shows how often it was really shut down.
class CountingConfigurator final : public IDevelopmentConfigurator {
public:
    bool initialized = false;
    int completions = 0;
    bool IsInitialized() const override { return initialized; }
    void Initialize() override { initialized = true; }
    void Complete() override {
        initialized = false;
        ++completions;
    }
};

class DevelopmentTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Development::Reset();
    }
    void TearDown() override {
        Development::Reset();
        CoreTest::TearDown();
    }
    bool KeyStored() { return foundation::PlayerPrefs::Store().HasKey(Development::Key); }
};

TEST_F(DevelopmentTest, AListedTestDeviceSwitchesTheModeOnForThisAndLaterLaunches) {
    // Without a device id there is nothing to compare with, so the list is refused and the mode
    // stays off.
    Development::SetTestDevices({"device-1"});
    EXPECT_TRUE(FeedHas("Must set DeviceId before set test devices"));
    EXPECT_FALSE(Development::Enabled());

    std::vector<bool> changes;
    Development::OnEnableChanged().Add([&](bool on) { changes.push_back(on); });
    Development::SetDeviceId("device-1");
    Development::SetTestDevices({"other", "device-1"});
    EXPECT_TRUE(Development::Enabled());
    EXPECT_TRUE(KeyStored());
    EXPECT_EQ(changes, std::vector<bool>{true});

    // The device id and the listener are forgotten too; the mode comes back from the stored key
    // alone.
    Development::Reset();
    EXPECT_TRUE(Development::Enabled());
    Development::SetDeviceId("device-1");
    // A list without this device must not switch the mode off.
    Development::SetTestDevices({"other"});
    EXPECT_TRUE(Development::Enabled());
}

TEST_F(DevelopmentTest, SwitchingOffDeletesTheKeyAndTheSavedStateReadsOff) {
    Development::SetEnabled(true);
    EXPECT_TRUE(Development::SavedState());
    IDevelopmentUnLocker unlocker;
    Development::AddDevelopmentModeUnLocker(unlocker);
    // The request runs through the subscribed listener into SetEnabled(false), which deletes the
    // key.
    unlocker.UnlockRequested.Raise(false);
    EXPECT_FALSE(Development::Enabled());
    EXPECT_FALSE(KeyStored());
    EXPECT_FALSE(Development::SavedState());
    Development::Reset();
    EXPECT_FALSE(Development::Enabled());
    // Reset has already unsubscribed the unlocker, so this removal finds nothing and the request
    // raised next reaches nobody.
    Development::RemoveDevelopmentModeUnLocker(unlocker);
    unlocker.UnlockRequested.Raise(true);
    EXPECT_FALSE(Development::Enabled());
}

TEST_F(DevelopmentTest, ConfiguratorsAndTheBugReporterFollowTheMode) {
    CountingConfigurator configurator;
    Development::AddConfigurator(configurator);
    EXPECT_FALSE(configurator.initialized);
    int handed = 0;
    Development::SetBugReporterSink([&](std::function<void()>) { ++handed; });
    // The mode is still off, so the handler waits and the sink is not called yet.
    Development::SetBugReporterHandler([] {});
    EXPECT_EQ(handed, 0);

    Development::SetEnabled(true);
    EXPECT_TRUE(configurator.initialized);
    EXPECT_TRUE(foundation::DevLog::Enabled());
    EXPECT_EQ(handed, 1);
    Development::SetEnabled(false);
    EXPECT_EQ(configurator.completions, 1);
    EXPECT_FALSE(foundation::DevLog::Enabled());
    Development::SetEnabled(true);
    // The handler was handed over at the first switch on and does not wait again.
    EXPECT_EQ(handed, 1);
    Development::RemoveConfigurator(configurator);
    // One completion came from switching off, the second from leaving while the mode was on.
    EXPECT_EQ(configurator.completions, 2);
    // Turns the logs off again, which Reset in the tear-down would not do.
    Development::SetEnabled(false);
}

TEST_F(DevelopmentTest, TheSettingsListTestDevicesAsRecordsAndRefuseNamesTheyDoNotDeclare) {
    auto settings = nlohmann::ordered_json::parse(R"({"TestDevices": [{"UID": "device-1"}, {"UID": "device-2"}],
        "PasswordValidationEndpoint": {"Url": "http://127.0.0.1:9/password"}})")
                        .get<DevelopmentSettings>();
    EXPECT_EQ(settings.TestDevices(), (std::vector<std::string>{"device-1", "device-2"}));
    ASSERT_TRUE(settings.PasswordValidationEndpoint);
    EXPECT_EQ(settings.PasswordValidationEndpoint->Url(), "http://127.0.0.1:9/password");
    // An empty object is valid and lists no devices.
    EXPECT_TRUE(nlohmann::ordered_json::object().get<DevelopmentSettings>().TestDevices().empty());

    // In turn: a misspelt list name, a misspelt id name, a bare string in place of a record, and a
    // single record in place of the array.
    for (const char* faulty : {R"({"TestDevice": [{"UID": "device-1"}]})", R"({"TestDevices": [{"Uid": "device-1"}]})",
                               R"({"TestDevices": ["device-1"]})", R"({"TestDevices": {"UID": "device-1"}})"})
        EXPECT_ANY_THROW(nlohmann::ordered_json::parse(faulty).get<DevelopmentSettings>()) << faulty;
}

}  // namespace
}  // namespace core::development
