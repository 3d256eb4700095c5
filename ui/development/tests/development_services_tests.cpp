// The console's small tools: the data wipe that touches only the app's own folder, the backend
// environment switch, the web log switch and the device information panel.
#include "engine/scene/scene.hpp"
#include "foundation/app_state/backend_config.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/web/rest_api.hpp"
#include "ui/development/development_services.hpp"
#include "ui/development/key_value_list.hpp"
#include "ui/development/tests/development_fixture.hpp"

#include <fstream>

namespace ui::development {
namespace {

// Works in the temporary tree of the base fixture. The text written to the files does not matter,
// as the tests only ask whether they still exist.
class DevelopmentServicesTest : public testing::DevelopmentUiTest {
protected:
    void Write(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "kept";
    }
};

TEST_F(DevelopmentServicesTest, TheWipeEmptiesOnlyAFolderMarkedAsTheApps) {
    // The folder is filled before marking is tried, so MarkIfEmpty refuses it, and without the
    // marker the wipe has to leave the whole folder alone.
    auto mistaken = folder / "home";
    Write(mistaken / "photos" / "holiday.jpg");
    Write(mistaken / "notes.txt");
    EXPECT_FALSE(AppDataFolder::MarkIfEmpty(mistaken));
    DataCleaner(([&] { return mistaken; })).Invoke();
    EXPECT_TRUE(std::filesystem::exists(mistaken / "photos" / "holiday.jpg"));
    EXPECT_TRUE(std::filesystem::exists(mistaken / "notes.txt"));
    EXPECT_TRUE(Logged("Not the app's data folder, nothing deleted"));

    auto data = folder / "data";
    std::filesystem::create_directories(data);
    // Marked while still empty and filled afterwards: the wipe goes by the marker, not by what the
    // folder holds later.
    ASSERT_TRUE(AppDataFolder::MarkIfEmpty(data));
    Write(data / "stores" / "profiles.json");
    Write(data / "DevelopmentConfigsSource.json");
    // A link out of the folder goes, what it leads to stays.
    std::filesystem::create_directory_symlink(mistaken / "photos", data / "linked");
    foundation::PlayerPrefs::Store().SetString("OnboardingCompleted", "1");
    DataCleaner(([&] { return data; })).Invoke();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(data)) left.push_back(entry.path().filename());
    // The marker itself survives, so the folder still counts as the app's at the next wipe.
    EXPECT_EQ(left, std::vector<std::string>{std::string(AppDataFolder::MarkerName)});
    EXPECT_TRUE(std::filesystem::exists(mistaken / "photos" / "holiday.jpg"));
    EXPECT_FALSE(foundation::PlayerPrefs::Store().HasKey("OnboardingCompleted"));
    EXPECT_TRUE(Logged("All Cache has been cleaned"));
    EXPECT_TRUE(Logged("All Player Prefs has been cleaned"));
}

TEST_F(DevelopmentServicesTest, TheEnvironmentOptionStepsThroughTheEnvironmentsAndStoresThem) {
    using foundation::BackendConfig;
    using foundation::BackendEnvironmentType;
    int changes = 0;
    // Counts real changes: one from the first Choose and none from setting the same value again.
    BackendConfig::AddEnvironmentChanged([&] { ++changes; });
    auto option = BackendEnvironmentSwitcher().Option();
    EXPECT_EQ(option->category, "Backend");
    EXPECT_EQ(option->Caption(), "Environment: None");
    option->Choose();
    EXPECT_EQ(BackendConfig::Environment(), BackendEnvironmentType::Production);
    EXPECT_EQ(option->Caption(), "Environment: Production");
    option->set(1);  // the one already chosen
    EXPECT_EQ(changes, 1);
    // Together with the first Choose these make six steps from None, which end at None again.
    for (int step = 0; step < 5; ++step) option->Choose();
    EXPECT_EQ(BackendConfig::Environment(), BackendEnvironmentType::None);
}

TEST_F(DevelopmentServicesTest, TheWebLogSwitchInvertsTheRequestLog) {
    // The log switch is static, so it is set to a known state first; two inversions then bring it
    // back to off.
    services::web::RestAPI::SetLogEnabled(false);
    WebLogEnabler().Invoke();
    EXPECT_TRUE(services::web::RestAPI::LogEnabled());
    WebLogEnabler().Invoke();
    EXPECT_FALSE(services::web::RestAPI::LogEnabled());
}

TEST_F(DevelopmentServicesTest, TheDevicePanelListsTheDevicesFactsInOrder) {
    auto device = std::make_shared<services::device_data::DefaultDeviceData>();
    // The panel is registered under its path before the invoker looks for it. The device data is
    // handed over here, so no container is needed.
    DeviceInfo::Register(SharedFonts(), [this] { return screen; }, device);
    PanelInvoker invoker{std::string(DeviceInfo::PanelPath)};
    invoker.Invoke();
    auto* panel = dynamic_cast<DeviceInfo*>(invoker.Panel());
    ASSERT_NE(panel, nullptr);
    auto& list = panel->listView.Get();
    ASSERT_EQ(list.Count(), 13u);
    // The first and the last row are checked by name, the last being 12 of 13 as rows count from
    // zero; those between are only counted.
    EXPECT_EQ(list.Row(0).Model(), (KeyValueView::Pair{"UserIdentifier", device->UserIdentifier()}));
    EXPECT_EQ(list.Row(12).Model().first, "DevicePlatform");
    Shot("development_device_info_1280x720");
}

}  // namespace
}  // namespace ui::development
