/*
 * Drives the assets, game status and authentication start-up steps with fakes and checks what they
 * download, report and wire together. The runtime is stepped only by Frames, so a test decides how
 * much time a started task gets. Content tests share the fake source, downloader and groups and
 * compare the attempted keys with the recorded events. Account tests instead give four recording
 * services one common list, which shows the order of calls across them. AppState, Statistic and
 * AssetsSystem are static, so what set-up starts has to be undone in tear-down.
 */
#include "core/common/testing/core_test.hpp"
#include "core/initiators/assets_system_initiator.hpp"
#include "core/initiators/authentication_initiator.hpp"
#include "core/initiators/game_downloading_status_provider.hpp"
#include "core/initiators/testing/assets_fakes.hpp"
#include "core/startup/testing/startup_fakes.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/app_state/app_state.hpp"
#include "integrations/accounts/authentication_settings.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <set>

namespace core::initiators {
namespace {

using services::assets::DownloadStatus;
using services::assets::VersionStatus;
using startup::ServiceStatus;
using startup::testing::FixedConnection;
using startup::testing::RecordedEvents;

using testing::FakeDownloader;
using testing::FakeGroup;
using testing::FakeGroups;
using testing::FakeSource;

class InitiatorsTest : public core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        runtime = std::make_unique<engine::Runtime>(clock);
        // The version is set before AppState starts. The cache test keeps the same order when it
        // moves to 1.5.0.
        foundation::AppInfo::SetVersion("1.4.2");
        foundation::AppState::Initialize();
        integrations::Statistic::AddAnalyticService(recorded);
        // Key "c" is in both auto-loadable groups, so a key downloaded twice would show. Key "x"
        // sits in a group that is not auto-loadable and should not turn up in the attempts.
        groups->groups = {std::make_shared<FakeGroup>("first", std::vector<std::string>{"b", "c"}, true),
                          std::make_shared<FakeGroup>("manual", std::vector<std::string>{"x"}, false),
                          std::make_shared<FakeGroup>("second", std::vector<std::string>{"c", "d"}, true)};
    }
    void TearDown() override {
        // The static systems are reset while the runtime still exists, and the runtime goes before
        // the base fixture is torn down.
        services::assets::AssetsSystem::Reset();
        integrations::Statistic::Reset();
        foundation::AppState::Unload();
        runtime.reset();
        CoreTest::TearDown();
    }
    // The loader and instantiater are passed as empty references, so a test built on this can
    // cover downloading but not loading or instantiating.
    engine::Ref<AssetsSystemInitiator> MakeAssets() {
        return engine::New<AssetsSystemInitiator>(connection, source, downloader,
                                                  engine::Ref<services::assets::IAssetsLoader>(),
                                                  engine::Ref<services::assets::IAssetsInstantiater>(), groups);
    }
    // A frame is 1/60 s, so the default five make about 0.08 s. That is enough for downloads that
    // succeed at once, but far too short for a 2 s retry wait.
    void Frames(int count = 5) {
        for (int i = 0; i < count; ++i) runtime->Step(1.0f / 60);
    }
    // The download events as "group:status[:failed count]".
    std::vector<std::string> DownloadEvents() const {
        std::vector<std::string> out;
        // The recorder also holds other events, so they are filtered by name. The count is added
        // only when the event carries one, as in "auto-loadable:failed:2" against "a:loaded".
        for (const auto& [name, data] : recorded->events)
            if (name == AssetsSystemInitiator::DownloadEvent)
                out.push_back(data["group"].get<std::string>() + ":" + data["status"].get<std::string>() +
                              (data.contains("failed_keys_count") ? ":" + data["failed_keys_count"].dump() : ""));
        return out;
    }

    std::unique_ptr<engine::Runtime> runtime;
    engine::Ref<FixedConnection> connection = engine::New<FixedConnection>();
    engine::Ref<FakeSource> source = engine::New<FakeSource>();
    engine::Ref<FakeDownloader> downloader = engine::New<FakeDownloader>();
    std::shared_ptr<FakeGroups> groups = std::make_shared<FakeGroups>();
    std::shared_ptr<RecordedEvents> recorded = std::make_shared<RecordedEvents>();
};

// Uses all three sources of keys at once: "p" to fetch beforehand, "a" and "b" with priority, and
// the keys of the auto-loadable groups. "b" is both a priority key and a group key, so it tests
// the removal of duplicates across sources.
TEST_F(InitiatorsTest, PriorityKeysComeFirstAndEachKeyDownloadsOnce) {
    services::assets::AssetsSystemSettings settings;
    settings.PriorityDownloadKeys = std::vector<std::string>{"a", "b"};
    settings.PreDownloadKeys = std::vector<std::string>{"p"};
    downloader->failing = {"c", "d"};
    auto initiator = MakeAssets();
    auto task = initiator->InitializeAsync(settings);
    // 2400 frames are 40 s. Eight attempts have seven waits of 2 s between them, or 14 s a key, so
    // even "c" and "d" one after the other need 28 s and fit.
    Frames(60 * 40);  // the failing keys retry every 2 s, eight attempts each
    ASSERT_TRUE(task.IsDone());
    // The priority keys a, b are followed by the group keys b, c, c, d with repeats dropped, which
    // leaves a, b, c, d. "p" is not part of this list.
    EXPECT_EQ(initiator->AutoLoadableKeys(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(std::count(downloader->attempts.begin(), downloader->attempts.end(), "c"), 8);
    EXPECT_EQ(downloader->attempts.front(), "p");
    // The priority keys report one by one, while the remaining group keys share a single result.
    // Its 2 is the number of failed keys, "c" and "d", and not the number of attempts.
    EXPECT_EQ(DownloadEvents(),
              (std::vector<std::string>{"pre-loadable:loaded", "a:loaded", "b:loaded", "auto-loadable:failed:2"}));
}

TEST_F(InitiatorsTest, WithoutAKnownCatalogVersionDownloadsWaitForOne) {
    source->status = VersionStatus::Failure;
    auto initiator = MakeAssets();
    auto task = initiator->InitializeAsync(services::assets::AssetsSystemSettings{});
    Frames();
    // The step itself finishes although no download has begun, so a missing catalog version does
    // not hold up the start.
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(downloader->attempts.empty());
    // An event alone is not enough: another Failure must leave the downloads waiting.
    source->Change(VersionStatus::Failure);
    Frames();
    EXPECT_TRUE(downloader->attempts.empty());
    source->Change(VersionStatus::NoUpdates);
    Frames();
    // No settings name priority keys here, so the list comes from the groups alone, with "c" once,
    // and yields one event for the whole set.
    EXPECT_EQ(downloader->attempts, (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(DownloadEvents(), (std::vector<std::string>{"auto-loadable:loaded"}));
}

// Covers a path with the app's version, one with another version, one without any, and a foreign
// version with the check switched off. Only the second is refused; a path without a version is let
// through.
TEST_F(InitiatorsTest, UpdatedContentAppliesOnlyForTheAppsOwnVersion) {
    struct Case {
        std::string path;
        bool validate;
        bool applied;
        // Null where no log line is expected, as when the check is off.
        const char* logged;
    };
    for (const auto& c : std::vector<Case>{
             {"content/1.4.2/bundle", true, true, "UpdatedContent path version matches app version (1.4.2), applying"},
             {"content/1.4.3/bundle", true, false,
              "UpdatedContent path version '1.4.3' does not match app version '1.4.2', skipping"},
             {"content/latest", true, true,
              "UpdatedContent path 'content/latest' has no parseable version, applying as is"},
             {"content/1.4.3", false, true, nullptr}}) {
        // Each case must log its own line, so those of the case before are removed.
        feed.clear();
        services::assets::AssetsSystemSettings settings;
        settings.ValidateUpdateContentPathVersion = c.validate;
        settings.UpdatedContent = services::assets::UpdatedContentSettings{c.path};
        auto effective = AssetsSystemInitiator::EffectiveUpdatedContent(settings, "1.4.2");
        EXPECT_EQ(effective.has_value(), c.applied) << c.path;
        if (c.logged) EXPECT_TRUE(FeedHas(c.logged)) << c.path;
    }
    // Without settings there is no updated content to apply, and the result is empty rather than
    // an error.
    EXPECT_FALSE(AssetsSystemInitiator::EffectiveUpdatedContent(std::nullopt, "1.4.2"));
}

TEST_F(InitiatorsTest, CachedContentIsClearedOnTheFirstLaunchAndAfterAVersionUpdateOnly) {
    services::assets::AssetsSystemSettings settings;
    settings.ClearCachedAssetsWhenUpdateApp = true;
    // Acts out one start of the app. The static system is reset first, so the new initiator does
    // not meet the one set up by the run before. The downloader is the same throughout, so
    // cacheClears adds up over the runs.
    auto run = [&] {
        services::assets::AssetsSystem::Reset();
        auto task = MakeAssets()->InitializeAsync(settings);
        Frames();
        return task.IsDone();
    };
    ASSERT_TRUE(run());
    // The first launch has no earlier version to compare with, yet it clears and logs just like an
    // update.
    EXPECT_EQ(downloader->cacheClears, 1);
    EXPECT_TRUE(FeedHas("Clear all cached asset after update app version"));
    // Unloading and initializing again plays a relaunch. The version is still 1.4.2, so the count
    // has to stay at 1.
    foundation::AppState::Unload();
    foundation::AppState::Initialize();
    ASSERT_TRUE(run());
    EXPECT_EQ(downloader->cacheClears, 1);
    foundation::AppState::Unload();
    // Changed while AppState is unloaded, so the next Initialize is the first to see 1.5.0 and the
    // count goes to 2.
    foundation::AppInfo::SetVersion("1.5.0");
    foundation::AppState::Initialize();
    ASSERT_TRUE(run());
    EXPECT_EQ(downloader->cacheClears, 2);
}

// Pairs a game id with its game type. Two games share Counting, so one download has to be reported
// for both.
class Structure final : public IGamesStructureView {
public:
    std::vector<std::pair<std::string, std::string>> GameTypes() const override {
        return {{"counting_1", "Counting"}, {"counting_2", "Counting"}, {"memory", "Memory"}};
    }
};

TEST_F(InitiatorsTest, GameStatusFollowsItsGameTypesContent) {
    auto assets = MakeAssets();
    auto task = assets->InitializeAsync();
    Frames();
    // The provider is given the structure and no downloader, so it reaches content through the
    // static AssetsSystem. That is why the assets step runs before it.
    auto games = engine::New<AssetsSystemGameDownloadingStatusProvider>(std::make_shared<Structure>());
    games->Initialize();
    std::vector<std::string> loaded;
    games->OnGameLoaded.Add([&](const std::string& id) { loaded.push_back(id); });
    EXPECT_FALSE(games->IsAllGamesLoaded());
    // The key downloaded is the game type, not a game id. One Loaded for Counting is turned into
    // counting_1 and counting_2, in the order of the structure.
    auto download = services::assets::AssetsSystem::DownloadAssetAsync("Counting");
    Frames();
    EXPECT_EQ(loaded, (std::vector<std::string>{"counting_1", "counting_2"}));
    EXPECT_EQ(games->GetGameLoadingStatus("counting_2"), DownloadStatus::Loaded);
    EXPECT_EQ(games->GetGameLoadingStatus("memory"), DownloadStatus::UnLoaded);
    // Caught by hand and not with EXPECT_THROW, because the message is checked too. FAIL covers
    // the case where nothing is thrown.
    try {
        (void)games->GetGameLoadingStatus("puzzle");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "There is no available game with puzzle");
    }
    games->Dispose();
    // Memory is a known type and does download, so the size staying at 2 shows that Dispose ended
    // the listening.
    auto more = services::assets::AssetsSystem::DownloadAssetAsync("Memory");
    Frames();
    EXPECT_EQ(loaded.size(), 2u);
}

// Account services that record how they were wired.
class RecordingAuthentication final : public integrations::IAuthenticationService {
public:
    // Points to a list owned by the test and shared with the other recorders, so the order across
    // services can be seen. It must be set before Initialize or RestoreUserAsync, which use it
    // without a null check.
    std::vector<std::string>* calls = nullptr;
    // The sign-in methods in the order in which the passed executors are iterated.
    std::vector<integrations::AuthenticationMethod> signIn;
    std::shared_ptr<const integrations::User> CurrentUser() const override { return nullptr; }
    integrations::AuthenticationType Type() const override {
        return integrations::AuthenticationType::NotAuthenticated;
    }
    void Initialize(integrations::RequestExecutors signUp, integrations::RequestExecutors in,
                    std::shared_ptr<const integrations::ICustomResponseErrorParser>) override {
        calls->push_back("authentication");
        for (auto& [method, executor] : in) signIn.push_back(method);
        (void)signUp;
    }
    engine::Task<integrations::AuthenticationResponse> SignUpAsync(
        integrations::AuthenticationMethod, std::shared_ptr<const integrations::IRequestData>) override {
        throw std::logic_error("unused");
    }
    engine::Task<integrations::AuthenticationResponse> SignInAsync(
        integrations::AuthenticationMethod, std::shared_ptr<const integrations::IRequestData>) override {
        throw std::logic_error("unused");
    }
    engine::Task<> RestoreUserAsync() override {
        calls->push_back("restore");
        // Thrown from the call itself, not held in a returned task, and after "restore" has been
        // recorded.
        if (failRestore) throw std::runtime_error("restore broke");
        return engine::Task<>::Completed();
    }
    engine::Task<> SignOutAsync() override { return engine::Task<>::Completed(); }
    bool failRestore = false;
};

// Records its wiring and throws from both requests, so a start that sent one would fail the test.
class RecordingReset final : public integrations::IResetPasswordService {
public:
    std::vector<std::string>* calls = nullptr;
    void Initialize(integrations::RestorePasswordExecutors, engine::Ref<services::web::IRequestExecutor>,
                    engine::Ref<services::web::IConnectionChecker>,
                    std::shared_ptr<const integrations::ICustomResponseErrorParser>) override {
        calls->push_back("reset");
    }
    engine::Task<integrations::WebResponse> RestorePasswordAsync(
        integrations::RestorePasswordMethod, std::shared_ptr<const services::web::IRequestData>) override {
        throw std::logic_error("unused");
    }
    engine::Task<integrations::WebResponse> ResetPasswordAsync(
        std::shared_ptr<const services::web::IRequestData>) override {
        throw std::logic_error("unused");
    }
};

class RecordingValidator final : public integrations::IResetPasswordTokenValidator {
public:
    std::vector<std::string>* calls = nullptr;
    void Initialize(engine::Ref<services::web::IRequestExecutor>,
                    std::shared_ptr<const integrations::ICustomResponseErrorParser>,
                    engine::Ref<services::web::IConnectionChecker>, integrations::DeviceDataPtr) override {
        calls->push_back("validator");
    }
    engine::Task<integrations::WebResponse> ValidateResetPasswordTokenAsync(std::string) override {
        throw std::logic_error("unused");
    }
};

class RecordingDeletion final : public integrations::IAccountDeletionService {
public:
    std::vector<std::string>* calls = nullptr;
    void Initialize(engine::Ref<integrations::IAuthenticationService>, engine::Ref<services::web::IConnectionChecker>,
                    std::shared_ptr<const integrations::ICustomResponseErrorParser>,
                    std::shared_ptr<const services::web::Endpoint>, integrations::DeviceDataPtr) override {
        calls->push_back("deletion");
    }
    engine::Task<integrations::AccountDeletionResult> RequestAccountDeletionAsync() override {
        throw std::logic_error("unused");
    }
};

// Builds the settings object piece by piece. The first format leaves the outer brace open, each
// endpoint adds a leading comma and its own entry, and the last line closes the object. For true
// it begins with Enabled holding a null PlatformValues and a Default of true.
std::string AccountSettings(bool enabled) {
    std::string endpoint =
        R"({"Production":{"Url":"http://127.0.0.1:1/x"},"Development":{"Url":"http://127.0.0.1:1/x"}})";
    std::string json = fmt::format(R"({{"Enabled":{{"PlatformValues":null,"Default":{}}})", enabled);
    // The same endpoint value serves for all seven names, since the recorders that receive the
    // wiring send nothing.
    for (auto name : {"SignUpByEmailPasswordEndpoint", "SignInByEmailPasswordEndpoint", "SignInByTokenEndpoint",
                      "SendResetPasswordEmailEndpoint", "ValidateResetPasswordTokenEndpoint", "ResetPasswordEndpoint",
                      "AccountDeletionEndpoint"})
        json += fmt::format(R"(,"{}":{})", name, endpoint);
    return json + "}";
}

// Runs the step without settings, with the switch off and with it on. The first two must make no
// calls at all, even though the second has every endpoint filled in.
TEST_F(InitiatorsTest, AccountsAreWiredAndRestoredOnlyWhenSwitchedOn) {
    for (auto [settings, expected, status] :
         {std::tuple{std::optional<std::string>{}, std::vector<std::string>{}, ServiceStatus::Disabled},
          std::tuple{std::optional<std::string>{AccountSettings(false)}, std::vector<std::string>{},
                     ServiceStatus::Disabled},
          std::tuple{std::optional<std::string>{AccountSettings(true)},
                     std::vector<std::string>{"validator", "authentication", "reset", "deletion", "restore"},
                     ServiceStatus::Success}}) {
        // New for each case, together with the four services, so calls from one case cannot count
        // in the next.
        std::vector<std::string> calls;
        auto authentication = engine::New<RecordingAuthentication>();
        auto reset = engine::New<RecordingReset>();
        auto validator = engine::New<RecordingValidator>();
        auto deletion = engine::New<RecordingDeletion>();
        authentication->calls = reset->calls = validator->calls = deletion->calls = &calls;
        auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        // Without settings the whole section is absent, which differs from a section whose switch
        // is off; both end as Disabled.
        std::string json = settings ? R"({"AuthenticationSettings":)" + *settings + "}" : "{}";
        configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                    services::remote_configs::DefaultConfigsSource::ParseObject(json), "Test"),
                                0);
        auto initiator = engine::New<AuthenticationInitiator>(connection, nullptr, authentication, reset, validator,
                                                              deletion, configs, nullptr);
        EXPECT_EQ(initiator->ServiceStatus(), ServiceStatus::None);
        auto task = initiator->InitializeAsync();
        ASSERT_TRUE(task.IsDone());
        // The order matters as well as the content: the validator comes first, and the user is
        // restored only after all four services are wired.
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(initiator->ServiceStatus(), status);
        // Checked only after a success, since otherwise Initialize was not called and signIn is
        // empty. Token has to come before EmailAndPassword.
        if (status == ServiceStatus::Success)
            EXPECT_EQ(authentication->signIn, (std::vector{integrations::AuthenticationMethod::Token,
                                                           integrations::AuthenticationMethod::EmailAndPassword}));
    }
}

TEST_F(InitiatorsTest, AFailedRestoreFailsTheStartAndLeavesTheStatusUnset) {
    std::vector<std::string> calls;
    auto authentication = engine::New<RecordingAuthentication>();
    auto reset = engine::New<RecordingReset>();
    auto validator = engine::New<RecordingValidator>();
    auto deletion = engine::New<RecordingDeletion>();
    authentication->calls = reset->calls = validator->calls = deletion->calls = &calls;
    // The wiring goes through as usual; just the final restore throws.
    authentication->failRestore = true;
    auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
    configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                services::remote_configs::DefaultConfigsSource::ParseObject(
                                    R"({"AuthenticationSettings":)" + AccountSettings(true) + "}"),
                                "Test"),
                            0);
    auto initiator = engine::New<AuthenticationInitiator>(connection, nullptr, authentication, reset, validator,
                                                          deletion, configs, nullptr);
    auto task = initiator->InitializeAsync();
    // A failed restore still ends the task. The exception is kept in it and comes out when Result
    // is read, not from InitializeAsync.
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(task.Result(), std::runtime_error);
    // The status stays at None, so a failed start cannot be mistaken for Success or for accounts
    // that are switched off.
    EXPECT_EQ(initiator->ServiceStatus(), ServiceStatus::None);
}

}  // namespace
}  // namespace core::initiators
