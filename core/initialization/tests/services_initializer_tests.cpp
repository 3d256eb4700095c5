/*
 * Runs whole starts of ServicesInitializer over fake services and checks which results are
 * reported, in what order, and what verdict arrives on the signal bus. SetUp prepares the
 * process-wide state, the resource files and the bus. A test then calls Prepare to fill the
 * services, changes the ones it is about, and calls Run, which builds the initializer from them
 * and steps the runtime until the task ends. Resource files may be rewritten up to Run, because
 * the start reads them. TearDown resets the statics, which would otherwise carry over into the
 * next test.
 */
#include "core/common/testing/core_test.hpp"
#include "core/development/development.hpp"
#include "core/initialization/services_initializer.hpp"
#include "core/initiators/testing/assets_fakes.hpp"
#include "core/startup/testing/startup_fakes.hpp"
#include "engine/container/container.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/storage/atomic_file.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/patterns/service_container.hpp"
#include "foundation/time_tracking/time_tracker.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/localization/localization_storages.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/configs_sources_factory.hpp"
#include "services/resources/resources.hpp"

namespace core::initialization {
namespace {

using startup::ServiceName;
using startup::ServiceResult;
using startup::ServicesResult;
using startup::ServiceStatus;

// Counts the initializations that succeed, or throws when told to, which shows how the start
// treats a broken scene system. A start that reached LoadSceneAsync would get a logic_error.
class RecordingScenes final : public services::scenes::ISceneSystem {
public:
    bool fail = false;
    int initialized = 0;
    services::scenes::SceneKey SceneLaunched() const override { return {}; }
    void Initialize() override {
        // Throws before the counter moves, so a failed initialization is not counted.
        if (fail) throw std::runtime_error("scenes broke");
        ++initialized;
    }
    void LoadScene(services::scenes::SceneKey, std::shared_ptr<services::scenes::ITransition>,
                   services::scenes::SceneArguments) override {}
    engine::Task<services::scenes::SceneControllerRef> LoadSceneAsync(services::scenes::SceneKey,
                                                                      std::shared_ptr<services::scenes::ITransition>,
                                                                      services::scenes::SceneArguments) override {
        throw std::logic_error("unused");
    }
};

// A step that fails by exception; FixedStatus below is the counterpart that fails by its returned
// status.
class Throwing final : public startup::IStartupInitializable {
public:
    void Initialize() override { throw std::runtime_error("links broke"); }
};

class Notifications final : public startup::INotificationMediator {
public:
    // The empty string stands for a launch without a notification. The data below is the same
    // either way, so the id alone tells the two kinds of launch apart.
    std::string launchedBy;
    // The answer to whether the notification logic takes the start over, given in a task that is
    // already complete.
    bool takesOver = false;
    std::string LastReceivedNotificationId() override { return launchedBy; }
    startup::StartupJson LastReceivedNotificationData() override { return {{"screen", "gallery"}}; }
    engine::Task<bool> TryUseNotificationLogic(startup::StartupJson) override {
        return engine::Task<bool>::FromResult(takesOver);
    }
    void SubscribeOnNotificationReceived() override {}
};

// Counts the launch actions and answers true to each, which is enough for the start to request an
// alternative scene even when no notification does.
class QuickActions final : public startup::IQuickActionsHandler {
public:
    int launchActions = 0;
    void Initialize() override {}
    engine::Task<bool> PerformLaunchActionAsync() override {
        ++launchActions;
        return engine::Task<bool>::FromResult(true);
    }
};

class CrossPromo final : public startup::ICrossPromoController {
public:
    // Stays empty until Initialize accepts a list with at least one item, so a skipped or refused
    // call can be told from a chosen invoker.
    std::optional<startup::CrossPromoInvoker> invoker;
    void Initialize(startup::CrossPromoInvoker chosen, const std::string&, const startup::StartupJson& items) override {
        // The test of a stopping step relies on this exception: an empty CrossPromoItems list in
        // the defaults brings the start here.
        if (items.empty()) throw std::invalid_argument("no cross-promotion items");
        invoker = chosen;
    }
};

class FixedStatus final : public startup::IStatusInitiator {
public:
    explicit FixedStatus(ServiceStatus status) : _status(status) {}
    ServiceStatus Initialize() override { return _status; }

private:
    ServiceStatus _status;
};

// Attaches an analytics service when it starts, or sends an event.
class AnalyticsStep final : public startup::IStatusInitiator {
public:
    // Has to be set before the start, since calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> action;
    ServiceStatus Initialize() override {
        action();
        return ServiceStatus::Success;
    }
};

class Dependencies final : public startup::IDependencyChecker {
public:
    // Available unless a test changes it before Run; the answer comes in a completed task.
    startup::DependencyStatus status = startup::DependencyStatus::Available;
    engine::Task<startup::DependencyStatus> InitializeAsync() override {
        return engine::Task<startup::DependencyStatus>::FromResult(status);
    }
};

class Rewards final : public rewards::IRewardSystem {
public:
    // Tells three cases apart: unset when Initialize was not called, "none" when it was called
    // with null settings, and otherwise the id of the flow chosen from the configs.
    std::optional<std::string> flow;
    const std::vector<engine::Ref<rewards::Reward>>& AllRewards() const override { return _none; }
    bool IsDailyLimitReached() const override { return false; }
    int32_t RemainingProgress() override { return 0; }
    int32_t TotalProgress() const override { return 0; }
    void Initialize(const rewards::FlowSettings* settings) override { flow = settings ? settings->Id : "none"; }
    void Dispose() override {}

private:
    // AllRewards returns a reference, so the empty list has to live as long as the object.
    std::vector<engine::Ref<rewards::Reward>> _none;
};

// The services every start needs, each doing nothing.
class Quiet final : public startup::IStartupInitializable,
                    public rewards::IAvailableRewardIdsProvider,
                    public web_onboarding::IUserMetaDataPropertySender,
                    public web_onboarding::IUserMetaDataProfileUpdater,
                    public startup::IUserTypeProvider,
                    public conditions::IIpDataProvider,
                    public gallery::IGalleryProvider,
                    public initiators::IGamesStructureView,
                    public IAnalyticsEvents {
public:
    // Keeps the event names in sending order and drops the parameters. Only events sent through
    // services.analyticsEvents land here; those sent through Statistic go to the services attached
    // there.
    std::vector<std::string> sent;
    void Initialize() override {}
    const std::vector<std::string>& AvailableReward() const override { return _none; }
    void Initialize(const rewards::FlowSettings&) override {}
    void Dispose() override {}
    std::string UserType() override { return "child"; }
    const std::string& CountryCode() const override { return _empty; }
    const std::string& Timezone() const override { return _empty; }
    engine::Task<> InitializeAsync() override { return engine::Task<>::Completed(); }
    // RequestPermission and Save answer through this method, so one value decides every gallery
    // answer.
    gallery::GalleryPermission Permission() const override { return gallery::GalleryPermission::NotAuthorized; }
    gallery::GalleryPermission RequestPermission() override { return Permission(); }
    gallery::GalleryPermission Save(const engine::Ref<engine::Texture>&, const std::string&, const std::string&,
                                    gallery::SaveCallback) override {
        return Permission();
    }
    std::vector<std::pair<std::string, std::string>> GameTypes() const override { return {}; }
    void Send(std::string_view eventName, const AnalyticsParameters&) override { sent.emplace_back(eventName); }
    void SetUserProperty(std::string_view, const AnalyticsValue&) override {}

private:
    std::vector<std::string> _none;
    std::string _empty;
};

// JSON members without the outer braces, which Defaults adds; a test can therefore append more
// members after a comma. FlowId "main" names the entry of FlowSettings with the same Id, and that
// id is what the tests expect in rewards.flow.
constexpr const char* Rewarded = R"("RewardSettings":{"FlowId":"main","SplitGroup":null,"SplitName":null},
  "RewardFlowSettings":{"FlowSettings":[{"Id":"main","ViewId":"album","IsIntroEnabled":true,"RewardLimitForDay":5,
    "ProgressResetAfterDay":false,"ProgressOverflow":false,"RewardReceiveSettings":[],"PointsForLevelsSettings":[],
    "RewardIds":["a"],"DefaultRewardIds":["b","c"]}]})";

class ServicesInitializerTest : public core::testing::CoreTest {
protected:
    void SetUp() override {
        // Runs before the rest because the clock and the folder used below are inherited from
        // CoreTest.
        CoreTest::SetUp();
        runtime = std::make_unique<engine::Runtime>(clock);
        foundation::TimeTrackingService::SetClock(clock);
        foundation::AppState::Initialize();
        // Has to be the same directory that Resource() writes to, or the files below would not be
        // found.
        services::Resources::SetRoot(folder / "resources");
        Resource("Localization/LocalizationSettings.json",
                 R"({"RemoteEnabled":false,"Settings":[{"Type":"English","SystemLanguages":["English"]}]})");
        Resource("Localization/LocalizationDescriptors.json",
                 R"({"Descriptors":[{"Key":"hello","Members":[{"Language":0,"Text":"Hi"}]}]})");
        Resource("Audio/AudioSettings.json", R"({"GroupsSettings":[]})");
        // Written for each of the five platform folders, so the tests do not depend on the
        // platform they run on. DefaultConfigsSourcePath leads to the file that Defaults() writes.
        for (auto platform : {"Android", "iOS", "Linux", "OSX", "Windows"})
            Resource(fmt::format("RemoteConfigs/{}/RemoteConfigSettings.json", platform),
                     R"({"FirebaseConfigsFetchEnabled":false,"DefaultConfigsSourcePath":"RemoteConfigs/Defaults"})");
        Defaults(Rewarded);

        auto container = engine::New<engine::Container>("Project");
        bus = engine::SignalBus::Install(*container);
        // Both signals are declared before the subscription below and before Prepare hands the bus
        // to the handler.
        bus->DeclareSignal<ServiceResult>();
        bus->DeclareSignal<ServicesResult>();
        // The subscription lasts for the whole test, so a test that runs two starts has to clear
        // the verdicts between them.
        bus->Subscribe<ServicesResult>([this](const ServicesResult& result) { verdicts.push_back(result); });
        // The local variable hides the member of the same name; this assignment keeps the
        // container beyond the end of SetUp.
        this->container = container;
    }
    // Releases the initializer and the handler before the bus and container they work with, then
    // the process-wide statics, and the runtime just before the base class. A new static that the
    // start fills needs its reset here too.
    void TearDown() override {
        initializer.Reset();
        services.handler.Reset();
        bus.Reset();
        container.Reset();
        services::assets::AssetsSystem::Reset();
        services::localization::LocalizationStoragesProvider::Reset();
        services::Resources::Reset();
        foundation::ServiceContainer::SetInstance(nullptr);
        integrations::Statistic::Reset();
        development::Development::Reset();
        foundation::TimeTrackingService::Reset();
        foundation::AppState::Unload();
        runtime.reset();
        CoreTest::TearDown();
    }
    // Takes a path relative to the resources root, extension included, and creates its folders
    // first, because writing a file does not make them. A second call with the same path replaces
    // the text.
    void Resource(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder / "resources" / path).parent_path());
        engine::AtomicFile::Write(folder / "resources" / path, text);
    }
    // Replaces the whole file, so a test that adds a member has to pass Rewarded again along with
    // it.
    void Defaults(const std::string& members) { Resource("RemoteConfigs/Defaults.json", "{" + members + "}"); }

    // The services of a plain start: what is not set here is not registered.
    void Prepare() {
        // A new handler on each call gives each start an empty result list; the test with two
        // starts depends on it.
        services.handler = engine::New<startup::ServicesInitializationHandler>();
        services.handler->Construct(bus, connection);
        services.configsProvider = std::make_shared<services::remote_configs::ConfigsProvider>();
        services.connectionChecker = connection;
        services.deviceData = std::make_shared<services::device_data::DefaultDeviceData>();
        services.sceneSystem = scenes;
        services.localizationSystem = std::make_shared<services::localization::LocalizationSystem>();
        // Built with null services in the middle; the first test expects this step to be reported
        // as Disabled.
        services.authenticationInitiator = engine::New<initiators::AuthenticationInitiator>(
            connection, nullptr, nullptr, nullptr, nullptr, nullptr, services.configsProvider, services.deviceData);
        // Uses the constructor that takes ready-made parts, so no ContentSystem is needed. The
        // loader and the instantiater are null references.
        services.assetsSystemInitiator = engine::New<initiators::AssetsSystemInitiator>(
            connection, engine::New<initiators::testing::FakeSource>(),
            engine::New<initiators::testing::FakeDownloader>(), engine::Ref<services::assets::IAssetsLoader>(),
            engine::Ref<services::assets::IAssetsInstantiater>(), std::make_shared<initiators::testing::FakeGroups>());
        services.policies = engine::New<PoliciesProviderMediator>(
            services.configsProvider,
            integrations::Policies{
                std::make_shared<integrations::Policy>(integrations::PolicyType::PrivacyPolicy, "P"),
                std::make_shared<integrations::Policy>(integrations::PolicyType::TermsOfService, "T")});
        // A raw pointer, like audioVolume and the quiet.get() ones below. The objects belong to
        // the fixture and so outlive the start.
        services.rewardSystem = &rewards;
        // A second Prepare destroys the former volume here, so audioVolume has to be set again
        // right after.
        volume = std::make_unique<services::audio::AudioVolume>();
        services.audioVolume = volume.get();
        services.userTypeProvider = quiet;
        services.userMetaDataPropertySender = quiet.get();
        services.userMetaDataProfileUpdater = quiet.get();
        services.gameDownloadingStatus = engine::New<initiators::AssetsSystemGameDownloadingStatusProvider>(quiet);
        services.galleryProvider = quiet;
        services.analyticsEvents = quiet.get();
        services.ipDataProvider = quiet.get();
        services.availableRewardIds = quiet.get();
        services.videoContentStatus = quiet;
        services.gameSelection = quiet;
    }
    // Keeps the initializer in a member so that it outlives the call, then steps at most ten
    // frames of 1/60 s. A start that never completes comes back as an unfinished task, which the
    // tests catch with IsDone instead of hanging. An exception from the start stays in the task
    // until Result() is called.
    engine::Task<> Run() {
        initializer = engine::New<ServicesInitializer>(services);
        auto task = initializer->InitializeAsync();
        for (int i = 0; i < 10 && !task.IsDone(); ++i) runtime->Step(1.0f / 60);
        return task;
    }
    // Leaves out the initialization times, which vary between runs, so that the rest can be
    // compared exactly.
    std::vector<std::pair<ServiceName, ServiceStatus>> Reported() const {
        std::vector<std::pair<ServiceName, ServiceStatus>> out;
        for (const auto& result : services.handler->Results()) out.emplace_back(result.Service, result.Status);
        return out;
    }
    // Returns the first result under the name. None means that the service was not reported, which
    // is how a test shows that the start did not get that far.
    ServiceStatus StatusOf(ServiceName name) const {
        for (const auto& result : services.handler->Results())
            if (result.Service == name) return result.Status;
        return ServiceStatus::None;
    }

    std::unique_ptr<engine::Runtime> runtime;
    engine::Ref<engine::Container> container;
    engine::Ref<engine::SignalBus> bus;
    engine::Ref<startup::testing::FixedConnection> connection = engine::New<startup::testing::FixedConnection>();
    engine::Ref<RecordingScenes> scenes = engine::New<RecordingScenes>();
    std::shared_ptr<startup::testing::RecordedEvents> recorded = std::make_shared<startup::testing::RecordedEvents>();
    Rewards rewards;
    std::unique_ptr<services::audio::AudioVolume> volume;
    std::shared_ptr<Quiet> quiet = std::make_shared<Quiet>();
    StartupServices services;
    engine::Ref<ServicesInitializer> initializer;
    // Collects each ServicesResult fired on the bus; the tests check for a size of one, so both a
    // missing and a repeated verdict fail.
    std::vector<ServicesResult> verdicts;
};

TEST_F(ServicesInitializerTest, AStartReportsEveryServiceInOrderAndReplaysTheBufferedEvents) {
    Prepare();
    services.dependencyChecker = std::make_shared<Dependencies>();
    // An event sent while the buffer takes analytics reaches the services attached later, once.
    auto attribution = std::make_shared<AnalyticsStep>();
    // The attribution step, reported as AppsFlyer, runs before the amplitude step that attaches
    // `recorded`. The event is therefore sent while `recorded` is not yet listening, and only a
    // replay can deliver it.
    attribution->action = [] { integrations::Statistic::Send("early"); };
    auto amplitude = std::make_shared<AnalyticsStep>();
    amplitude->action = [this] { integrations::Statistic::AddAnalyticService(recorded); };
    services.attribution = attribution;
    services.amplitude = amplitude;
    // Initialized once by hand, so the SceneSystem step makes it the second time; the count of 2
    // below shows that the start does not skip a system that is already initialized.
    scenes->Initialize();
    auto task = Run();
    ASSERT_TRUE(task.IsDone());
    // Rethrows whatever the start threw, so the checks below are reached only after a start that
    // ended normally.
    task.Result();
    using N = ServiceName;
    using S = ServiceStatus;
    // Compared as a whole, so order and length count as well as the statuses: a step that is
    // added, dropped or moved needs the same change here.
    std::vector<std::pair<N, S>> expected{{N::SceneSystem, S::Success},
                                          {N::Firebase, S::Success},
                                          {N::FirebaseConfigsSource, S::Disconnected},
                                          {N::AppsFlyer, S::Success},
                                          {N::FirebaseAnalytics, S::Disabled},
                                          {N::Amplitude, S::Success},
                                          {N::Development, S::Success},
                                          {N::Analytics, S::Success},
                                          {N::CustomerIO, S::Disabled},
                                          {N::Reteno, S::Disabled},
                                          {N::Authentication, S::Disabled},
                                          {N::Profiles, S::Success},
                                          {N::Notifications, S::Disabled},
                                          {N::Localization, S::Success},
                                          {N::AssetsSystem, S::Success},
                                          {N::DeepLinking, S::Disabled},
                                          {N::Printables, S::Success},
                                          {N::Policies, S::Success},
                                          {N::GamesStructure, S::Success},
                                          {N::CrossPromo, S::Disabled},
                                          {N::PushNotificationsHandlers, S::Disabled},
                                          {N::QuickActions, S::Disabled}};
    auto reported = Reported();
    // The IP lookup runs on by itself and may report at any moment.
    EXPECT_EQ(std::erase(reported, std::pair{N::IpData, S::Success}), 1u);
    // IpData was taken out above, together with the check that it came exactly once, so its
    // arrival time cannot upset the order.
    EXPECT_EQ(reported, expected);
    auto names = recorded->Names();
    // A count of one rules out both a lost event and one delivered twice.
    EXPECT_EQ(std::count(names.begin(), names.end(), "early"), 1);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_TRUE(verdicts[0].Success);
    EXPECT_FALSE(verdicts[0].AlternativeSceneRequested);
    EXPECT_EQ(rewards.flow, "main");
    EXPECT_EQ(quiet->sent, std::vector<std::string>{"gallery_permission_status"});
    // The text comes from the descriptors file written in SetUp, so this shows that the
    // localization step really loaded it.
    EXPECT_EQ(services.localizationSystem->GetText("hello"), "Hi");
    EXPECT_EQ(scenes->initialized, 2);
    EXPECT_TRUE(FeedHas("Initialization: "));
}

TEST_F(ServicesInitializerTest, AStartGivenNoServiceThatAStepNeedsIsNotMadeAndNamesWhatIsMissing) {
    Prepare();
    // Prepare leaves optional services such as crossPromo and quickActions unset, and they do not
    // count as missing.
    EXPECT_TRUE(MissingServices(services).empty());
    services.galleryProvider = nullptr;
    services.rewardSystem = nullptr;
    try {
        // The check sits in the constructor, so the exception arrives before any step has run, and
        // not through a task.
        engine::New<ServicesInitializer>(services);
        FAIL() << "made without its services";
    } catch (const std::invalid_argument& error) {
        // The exact text fixes the separator and the order of the names as well as the names
        // themselves.
        EXPECT_STREQ(error.what(), "The start-up was given no galleryProvider, rewardSystem");
    }
    // Without the optional ones the start goes on and reports them Disabled (the first test).
    EXPECT_EQ(MissingServices({}).size(), 21u);
}

// Covers failures that do not stop the start: a scene system that throws, a deep link step that
// throws, and audio settings that cannot be loaded. The verdict stays successful although two
// services are reported as Failed.
TEST_F(ServicesInitializerTest, StepsThatGoOnLeaveAFailureAndASuccessfulStart) {
    Prepare();
    scenes->fail = true;
    services.deepLinks = std::make_shared<Throwing>();
    Resource("Audio/AudioSettings.json", "");
    // SetUp wrote a valid file, so it has to be removed for the start to meet missing settings and
    // not merely an empty group list.
    std::filesystem::remove(folder / "resources/Audio/AudioSettings.json");
    auto task = Run();
    ASSERT_TRUE(task.IsDone());
    task.Result();
    EXPECT_EQ(StatusOf(ServiceName::SceneSystem), ServiceStatus::Failed);
    EXPECT_EQ(StatusOf(ServiceName::DeepLinking), ServiceStatus::Failed);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_TRUE(verdicts[0].Success);
    EXPECT_TRUE(FeedHas("Failed to load AudioSettings from Resources"));
}

TEST_F(ServicesInitializerTest, AStepThatStopsEndsTheStartWithAnUnsuccessfulVerdict) {
    Prepare();
    services.crossPromo = std::make_shared<CrossPromo>();
    // The empty item list makes the fake CrossPromo throw. Rewriting the defaults after Prepare
    // still works, because they are read during Run.
    Defaults(std::string(Rewarded) +
             R"(,"CrossPromoSettings":{"IsEnabled":true,"CompanyName":"Us","CrossPromoItems":[]})");
    auto task = Run();
    ASSERT_TRUE(task.IsDone());
    // The step's own exception type reaches the caller through the task, and the verdict below is
    // sent all the same.
    EXPECT_THROW(task.Result(), std::invalid_argument);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_FALSE(verdicts[0].Success);
    // A copy, so that IpData can be erased without changing the list the verdict points to.
    auto results = *verdicts[0].ServicesResults;
    // The IP lookup may come at any time; apart from it, the failing step's report is the last.
    std::erase_if(results, [](const ServiceResult& r) { return r.Service == ServiceName::IpData; });
    EXPECT_EQ(results.back().Service, ServiceName::CrossPromo);
    EXPECT_EQ(results.back().Status, ServiceStatus::Failed);
    // This service comes after CrossPromo in the order of the first test, so None shows that the
    // start did not go on past the failing step.
    EXPECT_EQ(StatusOf(ServiceName::PushNotificationsHandlers), ServiceStatus::None);
}

TEST_F(ServicesInitializerTest, WithoutTheRewardSettingsTheStartStops) {
    // Leaves out RewardSettings altogether. Its absence ends the start with an exception, unlike
    // the failures the start goes on from.
    Defaults(R"("RewardFlowSettings":{"FlowSettings":[]})");
    Prepare();
    auto task = Run();
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(task.Result(), std::runtime_error);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_FALSE(verdicts[0].Success);
    EXPECT_TRUE(FeedHas("There is no config for key RewardSettings"));
}

TEST_F(ServicesInitializerTest, ANotificationThatTakesTheStartOverSkipsTheQuickAction) {
    // With the id "n1" the notification takes over and the quick action is not performed. With an
    // empty id the quick action runs once, although takesOver is still true, so the id decides
    // whether the notification logic is used. An alternative scene is requested in both rounds.
    for (bool launchedByNotification : {true, false}) {
        verdicts.clear();
        // Drops the services of the former round before Prepare fills in new ones; only the
        // fixture's own objects are shared by both rounds.
        services = {};
        Prepare();
        auto notifications = std::make_shared<Notifications>();
        notifications->launchedBy = launchedByNotification ? "n1" : "";
        notifications->takesOver = true;
        auto quickActions = std::make_shared<QuickActions>();
        services.notificationMediator = notifications;
        services.quickActions = quickActions;
        // AssetsSystem is process-wide and was initialized by the former round, so it is cleared
        // before the next start initializes it again.
        services::assets::AssetsSystem::Reset();
        auto task = Run();
        ASSERT_TRUE(task.IsDone());
        task.Result();
        EXPECT_EQ(quickActions->launchActions, launchedByNotification ? 0 : 1);
        ASSERT_EQ(verdicts.size(), 1u);
        EXPECT_TRUE(verdicts[0].AlternativeSceneRequested);
        // Done between rounds for the same reason that TearDown does it between tests.
        foundation::ServiceContainer::SetInstance(nullptr);
    }
}

TEST_F(ServicesInitializerTest, UnavailableDependenciesLeaveTheShippedDefaultsAndPlainCrossPromotion) {
    Prepare();
    auto dependencies = std::make_shared<Dependencies>();
    dependencies->status = startup::DependencyStatus::UnavailableMissing;
    services.dependencyChecker = dependencies;
    // Fails by status, without an exception, and the start goes on.
    services.attribution = std::make_shared<FixedStatus>(ServiceStatus::Failed);
    auto crossPromo = std::make_shared<CrossPromo>();
    services.crossPromo = crossPromo;
    // One item is enough for the fake CrossPromo to accept the call and record its invoker.
    Defaults(std::string(Rewarded) +
             R"(,"CrossPromoSettings":{"IsEnabled":true,"CompanyName":"Us","CrossPromoItems":[{"Id":"x"}]})");
    auto task = Run();
    ASSERT_TRUE(task.IsDone());
    task.Result();
    const auto& results = services.handler->Results();
    // Gives 0 for a service that was not reported, so a missing result cannot pass for one of the
    // negative values below.
    auto time = [&](ServiceName name) {
        for (const auto& r : results)
            if (r.Service == name) return r.InitializationTimeSeconds;
        return 0.0f;
    };
    // Measured time cannot be negative, so these fixed values are put in place of a duration; they
    // differ between the two services and must be kept apart.
    EXPECT_EQ(time(ServiceName::Firebase), -1.0f);
    EXPECT_EQ(time(ServiceName::FirebaseConfigsSource), -3.0f);
    EXPECT_EQ(StatusOf(ServiceName::AppsFlyer), ServiceStatus::Failed);
    // The Plain invoker is what the start chooses when both the dependency check and the
    // attribution step have failed.
    EXPECT_EQ(crossPromo->invoker, startup::CrossPromoInvoker::Plain);
    EXPECT_EQ(rewards.flow, "main");  // read from the shipped defaults
}

}  // namespace
}  // namespace core::initialization
