/*
 * Checks launch counting, version tracking, the backend choice and the input validators, using a
 * real preference store in a temporary folder. The fixture owns one stepped clock and one store
 * and hands both to static classes, so each fixture test begins with a wiped folder and ends by
 * undoing that static state. Start plays a restart of the app: the process state goes, the files
 * and the clock stay. Results are read through the static getters and also straight from the
 * store's keys.
 */
#include "engine/storage/preference_store.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/app_state/backend_config.hpp"
#include "foundation/app_state/result.hpp"
#include "foundation/app_state/validators.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/player_prefs.hpp"

#include <gtest/gtest.h>
#include <unistd.h>
#include <functional>

namespace foundation {
namespace {

using namespace std::chrono;

class AppStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("app-state-{}", ::getpid());
        // A run that ended before TearDown may have left a folder under a reused process id, and
        // its preferences would hide the first launch.
        std::filesystem::remove_all(folder);
        // Noon, 20 December 2026, local time equal to universal time.
        clock = engine::New<engine::SteppedClock>(sys_days{year{2026} / December / 20} + hours{12});
        AppInfo::SetClock(clock);
        Start("1.0.0");
    }
    // PlayerPrefs holds a bare pointer to the store, so it is detached before the store is
    // destroyed. The folder goes last, when no store is open on it.
    void TearDown() override {
        AppState::Unload();
        BackendConfig::Reset();
        AppInfo::Reset();
        PlayerPrefs::Use(nullptr);
        store.reset();
        std::filesystem::remove_all(folder);
    }
    // A new start of the app: a fresh process state over the same preferences.
    void Start(std::string version) {
        AppState::Unload();
        PlayerPrefs::Use(nullptr);
        // Without this reset, make_unique would open the folder while the old store still exists,
        // because the assignment destroys the old object only afterwards.
        store.reset();
        store = std::make_unique<engine::PreferenceStore>(folder);
        PlayerPrefs::Use(store.get());
        AppInfo::SetVersion(std::move(version));
    }
    // Moves the clock object that AppInfo was given; the time of day stays at noon.
    void NextDay() { clock->Advance(24 * 3600); }

    std::filesystem::path folder;
    engine::Ref<engine::SteppedClock> clock;
    std::unique_ptr<engine::PreferenceStore> store;
};

TEST_F(AppStateTest, FreshInstallThenLaterStarts) {
    EXPECT_TRUE(AppState::IsFirstLaunch());
    EXPECT_FALSE(AppState::IsVersionUpdated());
    EXPECT_EQ(AppState::InstallAppVersion(), "1.0.0");
    EXPECT_EQ(AppState::SessionNumber(), 1);
    EXPECT_EQ(AppState::ActiveDays(), 1);
    EXPECT_EQ(AppState::DaysSinceFirstLaunch(), 0);
    EXPECT_EQ(store->GetString("previous_app_version"), "1.0.0");

    Start("1.0.0");
    EXPECT_FALSE(AppState::IsFirstLaunch());
    EXPECT_FALSE(AppState::IsVersionUpdated());
    EXPECT_EQ(AppState::SessionNumber(), 2);
    EXPECT_EQ(AppState::ActiveDays(), 1);

    // Active days include the install day and days since the first launch do not, hence 2 and 1
    // after one night.
    NextDay();
    Start("1.1.0");
    EXPECT_TRUE(AppState::IsVersionUpdated());
    EXPECT_EQ(AppState::InstallAppVersion(), "1.0.0");
    EXPECT_EQ(AppState::ActiveDays(), 2);
    EXPECT_EQ(AppState::DaysSinceFirstLaunch(), 1);

    Start("1.0.0");  // a downgrade is no update
    EXPECT_FALSE(AppState::IsVersionUpdated());
    // The 1.0.0 start leaves the stored 1.1.0 in place.
    EXPECT_EQ(store->GetString("previous_app_version"), "1.1.0");

    // Reset takes effect in the running process, without another Start, and the current day
    // becomes the first one.
    AppState::Reset();
    EXPECT_TRUE(AppState::IsFirstLaunch());
    EXPECT_EQ(AppState::SessionNumber(), 1);
    EXPECT_EQ(AppState::ActiveDays(), 1);
    EXPECT_EQ(AppState::InstallAppVersion(), "1.0.0");
}

TEST_F(AppStateTest, OldFirstLaunchMarkerCountsAsAnUpdate) {
    // Written before any AppState getter runs in this test, so the marker is there when the launch
    // data is worked out. It is expected to be gone afterwards and so counts once.
    store->SetInt("First_Launch", 1);
    EXPECT_TRUE(AppState::IsVersionUpdated());
    EXPECT_FALSE(AppState::IsFirstLaunch());
    EXPECT_EQ(AppState::InstallAppVersion(), "1.0.0");
    EXPECT_FALSE(store->HasKey("First_Launch"));
}

TEST_F(AppStateTest, UnreadableFirstLaunchDateIsRepaired) {
    AppState::Initialize();
    // Initialize has to come first, as it stores the launch data that this line then damages.
    store->SetString("org.pello.app_lifetimeDay", "garbage");
    Start("1.0.0");
    EXPECT_EQ(AppState::DaysSinceFirstLaunch(), 0);
    // The repaired date is the fixture's current time, month first, which is why the day count
    // above is 0.
    EXPECT_EQ(store->GetString("org.pello.app_lifetimeDay"), "12/20/2026 12:00:00");
}

TEST_F(AppStateTest, AStoredLastVersionThatIsNoneIsTakenAsUnknown) {
    AppState::Initialize();
    // Plain text, empty text, too many components, and a number under a key that is read as text.
    const std::function<void()> damages[] = {
        [&] { store->SetString("previous_app_version", "garbage"); },
        [&] { store->SetString("previous_app_version", ""); },
        [&] { store->SetString("previous_app_version", "1.2.3.4.5"); },
        [&] { store->SetInt("previous_app_version", 7); },
    };
    // The count is 1 here and must reach 2, 3, 4 and 5 over the four damages: a bad version must
    // not restart the other launch data.
    int32_t sessions = AppState::SessionNumber();
    for (const auto& damage : damages) {
        damage();
        Start("1.0.0");
        ASSERT_NO_THROW(AppState::Initialize());
        EXPECT_FALSE(AppState::IsFirstLaunch());
        EXPECT_TRUE(AppState::IsVersionUpdated());
        EXPECT_EQ(AppState::SessionNumber(), ++sessions);
        EXPECT_EQ(store->GetString("previous_app_version"), "1.0.0");
    }
    // One whose install version was never stored either takes the lowest.
    store->DeleteKey("install_app_version");
    store->SetString("previous_app_version", "x");
    Start("1.0.0");
    EXPECT_EQ(AppState::InstallAppVersion(), "0.0.0");
}

TEST_F(AppStateTest, VersionsCompareByComponentsAndRefuseOtherText) {
    // A missing component ranks below a zero, so "1.2" comes before "1.2.0".
    EXPECT_EQ(AppState::CompareVersions("1.2", "1.2.0"), -1);
    // Components compare as numbers: 10 is above 9, though as text it would sort below.
    EXPECT_EQ(AppState::CompareVersions("1.10.0", "1.9.9"), 1);
    EXPECT_EQ(AppState::CompareVersions("0.0.0", "0.0.0"), 0);
    for (const char* bad : {"1", "1.2.3.4.5", "1.x", "", "1..2"})
        EXPECT_THROW(AppState::CompareVersions(bad, "1.0"), std::invalid_argument) << bad;
}

TEST_F(AppStateTest, BackendEnvironmentIsStoredAndAnnouncedOnChange) {
    int changes = 0;
    BackendConfig::AddEnvironmentChanged([&] { ++changes; });
    EXPECT_EQ(BackendConfig::Environment(), BackendEnvironmentType::None);
    // None is already the current value, so no listener may be called.
    BackendConfig::SetEnvironment(BackendEnvironmentType::None);
    EXPECT_EQ(changes, 0);
    BackendConfig::SetEnvironment(BackendEnvironmentType::Thor);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store->GetString("BackendEnvironmentType"), "Thor");
    AppInfo::SetBatchMode(true);
    // Batch mode reads as None while "Thor" stays stored, and the set below must leave the store
    // alone too.
    EXPECT_EQ(BackendConfig::Environment(), BackendEnvironmentType::None);
    BackendConfig::SetEnvironment(BackendEnvironmentType::Local);
    EXPECT_EQ(store->GetString("BackendEnvironmentType"), "Thor");
}

TEST(ResultTest, SuccessHasNoMessage) {
    EXPECT_TRUE(Result::Success().IsSuccess());
    EXPECT_FALSE(Result::Success().ErrorMessage());
    EXPECT_EQ(Result::Error("no network").ErrorMessage(), "no network");
}

TEST(ValidatorTest, EmailAddresses) {
    // One character above MaxPartLength.
    std::string longLocal(101, 'a');
    struct Case {
        std::string email;
        bool valid;
    };
    // Each invalid address breaks one rule, in this order: a single domain label, an overlong
    // local part, two "@", an empty run between dots, a leading hyphen, a one-letter last label,
    // no text.
    for (const auto& c :
         {Case{"kid@example.de", true}, Case{"Parent.Name+tag@Mail.Example.COM", true}, Case{"a@localhost", false},
          Case{longLocal + "@example.com", false}, Case{"a@b@example.com", false}, Case{"a..b@example.com", false},
          Case{"a@-example.com", false}, Case{"a@example.c", false}, Case{"", false},
          Case{"o'neil@ex-ample.org", true}})
        EXPECT_EQ(EmailValidator::Validate(c.email), c.valid) << c.email;
}

TEST(ValidatorTest, Passwords) {
    EXPECT_FALSE(PasswordValidator::Validate("abcde"));
    EXPECT_TRUE(PasswordValidator::Validate(std::string(32, 'x')));
    EXPECT_FALSE(PasswordValidator::Validate(std::string(33, 'x')));
    // This text and the next have eight characters, so only the white space can fail them.
    EXPECT_FALSE(PasswordValidator::Validate("abc defg"));
    EXPECT_FALSE(PasswordValidator::Validate("abcdefg\t"));
    // Six letters of two bytes each: they count as six units, exactly the minimum.
    EXPECT_TRUE(PasswordValidator::Validate("пароль"));
    EXPECT_FALSE(PasswordValidator::Validate(""));
}

}  // namespace
}  // namespace foundation
