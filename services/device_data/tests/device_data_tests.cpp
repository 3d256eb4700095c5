/*
 * Checks the device data variants, the factory, the JSON object and the templates against facts
 * fixed in advance. Each test starts from the same replaced system facts and ends by clearing the
 * process-wide state, so no test depends on the host or on the one before it. The expected strings
 * are exact, which makes them the record of the output format.
 */
#include "services/device_data/device_data_factory.hpp"
#include "services/device_data/device_data_formatting.hpp"
#include "services/device_data/platform_device_data.hpp"
#include "services/device_data/system_info.hpp"
#include "services/testing/service_test.hpp"

#include <nlohmann/json.hpp>

namespace services::device_data {
namespace {

class DeviceDataTest : public testing::ServiceTest {
protected:
    void SetUp() override {
        // The base goes first here and last in TearDown, so its services exist while this class
        // sets up and cleans.
        ServiceTest::SetUp();
        SystemFacts facts;
        // An iPad model, which the iOS variant must recognise; the platform stays at its default,
        // Android.
        facts.deviceModel = "iPad7,5";
        facts.operatingSystem = "Linux 6.1.0-13-amd64";
        facts.deviceUniqueIdentifier = "device-1";
        SystemInfo::SetFacts(facts);
    }
    void TearDown() override {
        SystemInfo::Reset();
        // The factory keeps the object it made, so without this a later test would get one from an
        // earlier test.
        DeviceDataFactory::Reset();
        ServiceTest::TearDown();
    }
};

TEST_F(DeviceDataTest, TheUserIdentifierAndInstallDateAreMadeOnceAndKept) {
    DefaultDeviceData data;
    std::string id = data.UserIdentifier();
    // A second object gives the same id, so the id is kept outside the object.
    EXPECT_EQ(DefaultDeviceData().UserIdentifier(), id);
    EXPECT_NE(id.find('-'), std::string::npos);
    // With the stored key gone, the same object makes another id, which shows that it holds no
    // copy of its own.
    preferences->DeleteKey(DefaultDeviceData::UserIdKey);
    clock->Advance(1);
    EXPECT_NE(data.UserIdentifier(), id);
    std::string date = data.InstallDate();
    EXPECT_EQ(date.find(':'), std::string::npos);
    // Ten characters of date and the underscore that parts it from the time.
    EXPECT_EQ(date.substr(0, 11), "2025-12-29_");
    EXPECT_EQ(data.DeviceOSVersion(), "6.1.0-13-64");  // letters go, digits stay
}

TEST_F(DeviceDataTest, PlatformVariantsAnswerTheirFixedValues) {
    auto fallback = std::make_shared<DefaultDeviceData>();
    // No platform object is passed, so the answers come from the fixed texts and the default
    // variant.
    AndroidDeviceData android(fallback);
    EXPECT_EQ(android.DeviceProduct(), "not_defined");
    EXPECT_EQ(android.UserIdentifier(), fallback->UserIdentifier());
    EXPECT_EQ(android.DevicePlatform(), "Android");
    IOSDeviceData ios(fallback);
    EXPECT_TRUE(ios.IsIPad());
    // Starts at a value the call must not give, so the later check proves that the callback ran.
    TrackingStatus told = TrackingStatus::ATTrackingManagerAuthorizationStatusAuthorized;
    EXPECT_EQ(ios.RequestTracking([&](TrackingStatus status) { told = status; }), TrackingStatus::PlatformNotSupport);
    EXPECT_EQ(told, TrackingStatus::PlatformNotSupport);
    // Copies the facts, because the stored ones can only be read through the reference.
    auto facts = SystemInfo::Facts();
    facts.deviceModel = "iPhone12,1";
    SystemInfo::SetFacts(facts);
    // A new object is needed: the iPad flag is taken at construction and the earlier one keeps its
    // own.
    EXPECT_FALSE(IOSDeviceData(fallback).IsIPad());
}

TEST_F(DeviceDataTest, TheAndroidObjectHasItsNineteenFieldsInOrder) {
    auto data = DeviceDataFactory::GetDeviceData();
    ASSERT_NE(dynamic_cast<AndroidDeviceData*>(data.get()), nullptr);
    // Compares the pointers, so the factory must return the same object and not an equal one.
    EXPECT_EQ(DeviceDataFactory::GetDeviceData(), data);
    // The ordered variant keeps the keys as written; the plain one would sort them and hide a
    // wrong order.
    auto json = nlohmann::ordered_json::parse(DeviceDataJson(*data));
    std::vector<std::string> names;
    for (auto it = json.begin(); it != json.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"uid", "udid", "aie", "lang", "bundle_id", "app_version",
                                               "build_version", "inst_date", "time_stamp", "device_platform",
                                               "device_os_version", "device_model", "device_manufacturer",
                                               "device_brand", "app_store", "device_product", "device_hardware",
                                               "device_industrial_design", "device_changelist_id"}));
    EXPECT_TRUE(json["aie"].is_boolean());
    EXPECT_TRUE(json["time_stamp"].is_number_integer());
}

TEST_F(DeviceDataTest, TemplatesTakeNumberedFactsAndMarkBadPlaceholders) {
    auto data = std::make_shared<AndroidDeviceData>(std::make_shared<DefaultDeviceData>());
    std::string id = data->UserIdentifier();
    // Number 12 is the install source, the last known placeholder, here without a platform object.
    EXPECT_EQ(DeviceDataFormatting::Format(data.get(), "{0}-{12}"), id + "-desktop_build");
    // 13 is one past the last number and x is no number, so both give the exception key, while 2
    // is the tracking flag that Android fixes to false.
    EXPECT_EQ(DeviceDataFormatting::Format(data.get(), "a{13}b{x}c{2}"), "aindex_exceptionbindex_exceptioncFalse");
    // Even without device data the two placeholders differ: the user id is not set, the tracking
    // status not supported.
    EXPECT_EQ(DeviceDataFormatting::Format(nullptr, "{0}/{3}"), "not_set/platfor_not_support");
    DefaultDeviceData plain;
    // The default variant has no vendor id to offer.
    EXPECT_EQ(DeviceDataFormatting::Format(&plain, "{4}"), "platfor_not_support");
}

}  // namespace
}  // namespace services::device_data
