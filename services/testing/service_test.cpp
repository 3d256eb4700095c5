/*
 * Gives each service test a fresh folder, clock, runtime and preference store, and collects the
 * developer log in memory. Much of the state it sets is process-wide, so TearDown has to undo what
 * SetUp and the test changed before the next test begins. Time passes only when a test steps
 * frames, through RunUntil or StepFor.
 */
#include "services/testing/service_test.hpp"

#include "engine/core/log.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/app_state/backend_config.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "services/web/connection_checker.hpp"
#include "services/web/http_client.hpp"
#include "services/web/ip_tools.hpp"
#include "services/web/rest_api.hpp"

#include <unistd.h>

namespace services::testing {

void ServiceTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep processes that run at the same time out of each
    // other's folders. A folder left by an earlier run under the same name is removed first.
    folder = std::filesystem::temp_directory_path() /
             fmt::format("services-{}-{}-{}", ::getpid(), info->test_suite_name(), info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    foundation::PersistentData::SetFolder(folder);
    // A fixed starting time makes dates in a test the same on every run.
    clock = engine::New<engine::SteppedClock>(std::chrono::system_clock::time_point(std::chrono::seconds(1767000000)));
    runtime = std::make_unique<engine::Runtime>(clock);
    foundation::AppInfo::SetClock(clock);
    ReopenPreferences();
    // The launch history is this test's folder's, read on first use.
    foundation::AppState::Unload();
    foundation::DevLog::Reset();
    // The listener captures the fixture, so TearDown resets the log before the fixture is
    // destroyed. Logged exceptions enter the feed as text, so Logged finds them too.
    foundation::DevLog::AddUnhandledLogReceived(
        [this](const foundation::LoggedMessage& message, const std::string&, foundation::LogType) {
            feed.push_back(message.exception ? foundation::DevLog::ExceptionText(message.exception) : message.text);
        });
}

void ServiceTest::TearDown() {
    web::RestAPI::Reset();
    web::NetworkReachability::Reset();
    web::IpTools::Reset();
    web::PeriodicConnectionChecker::SetBasePingUrl("");
    runtime.reset();
    foundation::AppInfo::Reset();
    foundation::BackendConfig::Reset();
    foundation::AppState::Unload();
    // PlayerPrefs was given a plain pointer to the store, so it is detached before the store is
    // destroyed.
    foundation::PlayerPrefs::Use(nullptr);
    preferences.reset();
    foundation::PersistentData::SetFolder(std::nullopt);
    foundation::DevLog::Reset();
    std::filesystem::remove_all(folder);
}

// Closes the store and opens it again on the same folder, so a test can see what was really saved.
// The old one is destroyed before the new one opens.
void ServiceTest::ReopenPreferences() {
    foundation::PlayerPrefs::Use(nullptr);
    preferences.reset();
    preferences = std::make_unique<engine::PreferenceStore>(folder / "prefs");
    foundation::PlayerPrefs::Use(preferences.get());
}

void ServiceTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames && !done(); ++frame) {
        Step();
        // Blocks only while a request is running and nothing is queued for the main thread;
        // otherwise the next frame has work to do and starts at once.
        if (!done() && web::HttpClient::Running() > 0 && runtime->MainThread().Pending() == 0)
            web::HttpClient::WaitForPosted(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(done()) << "not done after " << maxFrames << " frames";
}

void ServiceTest::StepFor(float seconds) {
    // Rounds to the nearest whole frame: 0.1 s gives 6 frames, 0.01 s gives 1, and 0.005 s gives
    // none.
    int frames = static_cast<int>(seconds / FrameSeconds + 0.5f);
    for (int i = 0; i < frames; ++i) Step();
}

bool ServiceTest::Logged(std::string_view text) const { return CountLogged(text) > 0; }

int ServiceTest::CountLogged(std::string_view text) const {
    int count = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    for (const auto& line : feed)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace services::testing
