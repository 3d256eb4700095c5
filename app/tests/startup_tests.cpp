#include "app/app_startup.hpp"
#include "app/application.hpp"
#include "app/testing/app_folder_test.hpp"
#include "cmake/build_tree.hpp"
#include "core/audio/audio_controller.hpp"
#include "core/audio/audio_enums.hpp"
#include "core/project/project_bindings.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/storage/log_file.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/window/window.hpp"
#include "foundation/app_state/app_state.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/web/http_client.hpp"
#include "tools/backend/backend_server.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace app {
namespace {

using core::startup::ServiceName;
using core::startup::ServiceStatus;

class StartupTest : public testing::AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        options.width = 320;
        options.height = 240;
    }
    // Frames until the menu scene is active; its name, or the active scene's after `seconds`.
    static std::string RunToMenu(Application& application, float seconds = 30) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            application.Step(1.0f / 60);
            if (application.Scenes().ActiveScene().Name() == "MenuScene") return "MenuScene";
        }
        return application.Scenes().ActiveScene().Name();
    }
    static ServiceStatus StatusOf(Application& application, ServiceName name) {
        for (const auto& result : application.Startup().Handler().Results())
            if (result.Service == name) return result.Status;
        return ServiceStatus::None;
    }
    // Every file the app wrote to its data folder, as one text.
    std::string Written() const {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            all += text.str();
        }
        return all;
    }
};

TEST_F(StartupTest, AFirstAndASecondStartOfflineReachTheMenu) {
    for (int start = 0; start < 2; ++start) {
        int errors = engine::Log::ErrorCount();
        Application application(options, Offscreen());
        EXPECT_EQ(RunToMenu(application), "MenuScene") << "start " << start;
        // Being offline is no error: nothing that reaches for the backend logs one.
        EXPECT_EQ(engine::Log::ErrorCount(), errors) << "start " << start;
        EXPECT_EQ(StatusOf(application, ServiceName::FirebaseConfigsSource), ServiceStatus::Disconnected);
        EXPECT_EQ(StatusOf(application, ServiceName::Localization), ServiceStatus::Success);
        EXPECT_EQ(StatusOf(application, ServiceName::AssetsSystem), ServiceStatus::Success);
    }
}

// A store found damaged at the start is set aside, and the start says so where every build reports
// errors (the log, which a release build writes to stderr and pello.log) and in the crash reports,
// although it is read before crash reporting starts.
TEST_F(StartupTest, ADamagedStoreIsReportedInTheLogAndTheCrashReports) {
    std::ofstream(folder / "progress_system") << "{\"Progress\": {";
    std::ofstream(folder / "profiles_storage") << std::string(100000, '[');
    {
        Application application(options, Offscreen());
        ASSERT_EQ(RunToMenu(application), "MenuScene");
    }
    auto read = [](const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    auto log = read(folder / "pello.log");
    auto reports = read(folder / "outbox" / "crash_reports.jsonl");
    for (auto name : {"progress_system", "profiles_storage"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / fmt::format("{}.damaged-1", name))) << name;
        auto line = fmt::format("error: {} is damaged", (folder / name).string());
        EXPECT_NE(log.find(line), std::string::npos) << name << "\n" << log;
        EXPECT_NE(reports.find(fmt::format("{} is damaged", (folder / name).string())), std::string::npos)
            << name << "\n"
            << reports;
    }
    EXPECT_NE(reports.find("DamagedFile"), std::string::npos);
}

// The data folder's log stays near its size however often the app starts, and one the app cannot
// write is reported as a damaged store is, the start going on without it.
TEST_F(StartupTest, TheLogIsKeptToItsSizeAndOneThatCannotBeWrittenIsReported) {
    auto log = folder / "pello.log";
    std::filesystem::create_directories(log / "inner");
    {
        Application application(options, Offscreen());
        ASSERT_EQ(RunToMenu(application), "MenuScene");
    }
    std::ifstream file(folder / "outbox" / "crash_reports.jsonl", std::ios::binary);
    std::string reports(std::istreambuf_iterator<char>(file), {});
    EXPECT_NE(reports.find(fmt::format("cannot write the log to {}: it is not a regular file", log.string())),
              std::string::npos)
        << reports;
    EXPECT_TRUE(std::filesystem::is_directory(log / "inner"));

    std::filesystem::remove_all(log);
    std::ofstream(log) << std::string(engine::LogFile::MaxBytes, 'x');
    {
        Application application(options, Offscreen());
        ASSERT_EQ(RunToMenu(application), "MenuScene");
    }
    EXPECT_EQ(std::filesystem::file_size(engine::LogFile::OldPath(log)), engine::LogFile::MaxBytes);
    EXPECT_GT(std::filesystem::file_size(log), 0u);
    EXPECT_LT(std::filesystem::file_size(log), engine::LogFile::MaxBytes / 4);
}

TEST_F(StartupTest, AStartThatFailsPartWayEndsWhatItBegan) {
    // An unknown scene is found only once the services are on their way.
    options.scene = "NoSuchScene";
    EXPECT_THROW(Application(options, Offscreen()), std::runtime_error);
    EXPECT_EQ(services::web::HttpClient::Running(), 0u);
    options.scene.reset();
    // A folder that is no pack, whose indexes are read while the window is made, stops the start
    // with what it lacks.
    auto empty = folder.parent_path() / fmt::format("pello-no-pack-{}", ::getpid());
    std::filesystem::create_directories(empty);
    auto environment = Offscreen();
    environment.contentFolder = empty;
    try {
        Application application(options, environment);
        ADD_FAILURE() << "the start went on without a pack";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("manifest.json: missing"), std::string::npos) << error.what();
    }
    std::filesystem::remove_all(empty);
    // The data folder is free again and the next start goes as usual.
    Application application(options, Offscreen());
    EXPECT_EQ(RunToMenu(application), "MenuScene");
}

// The common sounds, decoded ahead while the services start, are the pack's clips in the menu's
// scene and in a game's.
TEST_F(StartupTest, TheMenuAndAGameScenePlayThePacksCommonSounds) {
    auto tapOf = [](Application& application) -> engine::AudioClip* {
        auto* audio = application.Scenes().ActiveScene().FindObjectOfType<core::audio::AudioController>();
        if (!audio) return nullptr;
        for (const auto& storage : audio->sceneAudioData)
            for (auto& sound : storage->SoundDescriptors)
                if (sound.Key() == engine::EnumKey(core::audio::CommonAudioEnum::Tap_0)) return sound.clip.Raw();
        return nullptr;
    };
    {
        Application application(options, Offscreen());
        ASSERT_EQ(RunToMenu(application), "MenuScene");
        auto* tap = tapOf(application);
        ASSERT_NE(tap, nullptr);
        EXPECT_EQ(tap, application.Content().SoundClip("tap").Raw());
        EXPECT_GT(tap->SampleFrames(), 0);
    }
    options.scene = "MemoryCards";
    Application application(options, Offscreen());
    for (int frame = 0; frame < 600 && application.Scenes().ActiveScene().Name() != "MemoryCards"; ++frame)
        application.Step(1.0f / 60);
    ASSERT_EQ(application.Scenes().ActiveScene().Name(), "MemoryCards");
    auto* tap = tapOf(application);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap, application.Content().SoundClip("tap").Raw());
}

TEST_F(StartupTest, OnlineAndWithABackendThatHangsOrAnswersRubbishTheMenuIsReached) {
    struct Case {
        const char* name;
        backend::Fault fault;
        ServiceStatus remoteSettings;
    };
    for (const auto& c :
         std::vector<Case>{{"online", {}, ServiceStatus::Success},
                           {"hangs",
                            {.kind = backend::FaultKind::Slow, .delay = std::chrono::milliseconds(60000)},
                            ServiceStatus::Disconnected},
                           {"rubbish", {.kind = backend::FaultKind::Rubbish}, ServiceStatus::Disconnected}}) {
        backend::BackendServer server;
        server.Start();
        if (c.fault.kind != backend::FaultKind::None) server.SetFault("/", c.fault);
        options.backendUrl = server.Url();
        // The first start and a second one, which finds the first's records.
        for (int start = 1; start <= 2; ++start) {
            Application application(options, Offscreen());
            EXPECT_EQ(RunToMenu(application), "MenuScene") << c.name << ", start " << start;
            EXPECT_EQ(StatusOf(application, ServiceName::FirebaseConfigsSource), c.remoteSettings)
                << c.name << ", start " << start;
        }
        server.ReleaseSlow();
        server.Stop();
        std::filesystem::remove_all(folder);
    }
}

TEST_F(StartupTest, NoKeyOrTokenReachesTheLogOrAnyFileTheAppWrites) {
    backend::BackendServer server;
    server.Start();
    options.backendUrl = server.Url();
    {
        Application application(options, Offscreen());
        ASSERT_EQ(RunToMenu(application), "MenuScene");
        for (int frame = 0; frame < 120; ++frame) application.Step(1.0f / 60);  // the IP lookup answers
    }
    EXPECT_GT(server.CountRequests("/json"), 0);
    // The device's push registration reached the backend, and its token nothing the app wrote.
    std::string pushToken;
    for (const auto& body : server.Accounts().PushTokens())
        if (body.contains("device_notify_token")) pushToken = body["device_notify_token"];
    ASSERT_FALSE(pushToken.empty());
    // The outside services' stand-ins write into the app's own data folder.
    for (auto name : {"attribution", "crash_reports"})
        EXPECT_TRUE(std::filesystem::exists(folder / "outbox" / (std::string(name) + ".jsonl"))) << name;
    auto written = Written();
    EXPECT_EQ(written.find(pushToken), std::string::npos) << "the push token was written";
    EXPECT_NE(written.find("Initialization: "), std::string::npos) << "the log is written to the data folder";
    EXPECT_EQ(written.find("pello-local-lookup"), std::string::npos) << "the lookup's key was written";
}

// The feedback mail's account is the tester's own setting: the pack ships neither it nor any password.
TEST(ShippedSettingsTest, CarryNoMailAccountAndNoPassword) {
    std::ifstream file(std::filesystem::path(PELLO_CONTENT_DIR) / "settings.json");
    ASSERT_TRUE(file);
    auto settings = nlohmann::json::parse(file).at("settings");
    EXPECT_FALSE(settings.contains("FeedbackMailSettings"));
    std::vector<std::string> passwords;
    auto visit = [&](auto& self, const nlohmann::json& value) -> void {
        if (value.is_string()) {
            // A setting's value may be a document of its own.
            auto inner = nlohmann::json::parse(value.get<std::string>(), nullptr, false);
            if (!inner.is_discarded() && inner.is_structured()) self(self, inner);
            return;
        }
        if (value.is_object())
            for (const auto& [key, member] : value.items()) {
                std::string lower(key);
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return std::tolower(c); });
                if (lower == "password" || lower == "pass" || lower == "secret") passwords.push_back(key);
                self(self, member);
            }
        if (value.is_array())
            for (const auto& member : value) self(self, member);
    };
    visit(visit, settings);
    EXPECT_TRUE(passwords.empty()) << passwords.front();
}

TEST_F(StartupTest, AnUnsuccessfulStartStaysOnTheFirstSceneAndSaysSo) {
    // A pack without the reward settings, which the start-up cannot do without.
    auto pack = folder.parent_path() / fmt::format("pello-startup-pack-{}", ::getpid());
    std::filesystem::remove_all(pack);
    std::filesystem::copy(PELLO_CONTENT_DIR, pack, std::filesystem::copy_options::recursive);
    auto settings = nlohmann::json::parse(std::ifstream(pack / "settings.json"));
    settings["settings"].erase("RewardSettings");
    std::ofstream(pack / "settings.json") << settings.dump();
    auto environment = Offscreen();
    environment.contentFolder = pack;
    {
        Application application(options, environment);
        EXPECT_EQ(RunToMenu(application, 5), "InitializeScene");
        auto* message = application.Scenes().ActiveScene().Find("StartupFailed");
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->ActiveSelf());
        auto picture = application.Screenshot();
        picture.SavePng(std::filesystem::temp_directory_path() / "pello-startup-failed.png");
        // The words are drawn in ink across the middle of the paper.
        int inked = 0;
        for (int y = picture.Height() / 3; y < picture.Height() * 2 / 3; ++y)
            for (int x = 0; x < picture.Width(); ++x) inked += picture.At(x, y).r < 128;
        EXPECT_GT(inked, 0);
    }
    std::filesystem::remove_all(pack);
}

TEST_F(StartupTest, TheLegalTextsShipForEachPlatformAndAreRefreshedFromTheBackend) {
    backend::BackendServer server;
    server.Start();
    server.Accounts().SetLegalText("PrivacyPolicy", "Fresh privacy text", "Mon, 28 Dec 2026 10:00:00 GMT");
    server.Accounts().SetLegalText("TermsOfService", "Fresh terms text", "Mon, 28 Dec 2026 10:00:00 GMT");
    for (auto platform : {Platform::Android, Platform::IOS}) {
        SCOPED_TRACE(static_cast<int>(platform));
        options.platform = platform;
        options.backendUrl = server.Url();
        {
            Application application(options, Offscreen());
            ASSERT_EQ(RunToMenu(application), "MenuScene");
            EXPECT_EQ(StatusOf(application, ServiceName::Policies), ServiceStatus::Success);
            for (int frame = 0; frame < 60; ++frame) application.Step(1.0f / 60);  // the texts arrive
        }
        auto written = Written();
        EXPECT_NE(written.find("Fresh privacy text"), std::string::npos);
        EXPECT_NE(written.find("Fresh terms text"), std::string::npos);
        std::filesystem::remove_all(folder);
    }
    EXPECT_EQ(server.CountRequests("/legal/PrivacyPolicy"), 2);
    server.Stop();

    // A pack without its legal texts is refused, in one line.
    auto pack = folder.parent_path() / fmt::format("pello-startup-pack-{}", ::getpid());
    std::filesystem::remove_all(pack);
    std::filesystem::copy(PELLO_CONTENT_DIR, pack, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(pack / "resources" / "Policies" / "Android");
    auto environment = Offscreen();
    environment.contentFolder = pack;
    options.platform = Platform::Android;
    options.backendUrl.reset();
    try {
        Application application(options, environment);
        ADD_FAILURE() << "the start went on";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "PoliciesStorage not found");
    }
    std::filesystem::remove_all(pack);
}

TEST_F(StartupTest, OnIOSANewerStoreVersionIsOfferedInTheSystemDialogFromTheSecondStart) {
    backend::BackendServer server;
    server.Start();
    server.SetAnswer("GET", "/lookup", 200, R"({"resultCount":1,"results":[{"version":"99.0"}]})");
    options.platform = Platform::IOS;
    options.backendUrl = server.Url();
    options.width = 1280;
    options.height = 720;
    {
        Application first(options, Offscreen());
        ASSERT_EQ(RunToMenu(first), "MenuScene");  // no offer at the first start
        EXPECT_TRUE(foundation::AppState::IsFirstLaunch());
    }
    EXPECT_EQ(server.CountRequests("/lookup"), 0);
    {
        Application application(options, Offscreen());
        auto& scenes = application.Scenes();
        engine::SceneObject* dialog = nullptr;
        for (int frame = 0; frame < 30 * 60 && !dialog; ++frame) {
            application.Step(1.0f / 60);
            dialog = scenes.PersistentScene().Find("ModalDialog");
        }
        // The first start's launch history outlived it: this start is not the first.
        EXPECT_FALSE(foundation::AppState::IsFirstLaunch());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(server.CountRequests("/lookup"), 1);
        EXPECT_EQ(scenes.ActiveScene().Name(), "InitializeScene");
        auto picture = application.Screenshot();
        picture.SavePng(std::filesystem::temp_directory_path() / "pello-update-offer.png");
        // "Later" declines: the menu follows, and the offer is not made again.
        TapDialogButton(application, "Card/Buttons/Button1");
        EXPECT_EQ(RunToMenu(application), "MenuScene");
    }
    server.Stop();
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST_F(StartupTest, AnOverrideMadeBeforeTheStartIsWhatTheStartUpUsesAndTheAppsOwnStandsWithout) {
    {
        Application application(options, Offscreen());
        EXPECT_NE(dynamic_cast<services::remote_configs::ConfigsProvider*>(&application.Startup().Configs()), nullptr);
        ASSERT_EQ(RunToMenu(application), "MenuScene");
    }
    auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
    AppStartup::Overrider().Override<services::remote_configs::IConfigsProvider>(configs);
    {
        Application application(options, Offscreen());
        EXPECT_EQ(&application.Startup().Configs(), configs.get());
        // The menu needs the shipped settings: the start-up put them in the given provider.
        EXPECT_EQ(RunToMenu(application), "MenuScene");
        EXPECT_EQ(StatusOf(application, ServiceName::FirebaseConfigsSource), ServiceStatus::Disconnected);
    }
    AppStartup::Overrider().ResetAll();
}

}  // namespace
}  // namespace app
