/*
 * Runs the whole app offscreen to its menu and checks what the project's container hands out: each
 * listed contract gives one shared instance, the menu and the games' launch use that same
 * instance, and the platform and overrides decide which class stands behind a contract. Effects
 * meant for the device are read back from files in the data folder's outbox. Services are resolved
 * while an Application is alive, because the project context ends with it; overrides live outside
 * the app, so they are set before it is made and reset after it is gone.
 */
#include "app/app_startup.hpp"
#include "app/application.hpp"
#include "app/menu_composition.hpp"
#include "app/testing/app_folder_test.hpp"
#include "core/activity_report/activity_report.hpp"
#include "core/condition_checker/event_condition_checkers.hpp"
#include "core/conditions/ip_data_provider.hpp"
#include "core/formatting/format_parameters_provider.hpp"
#include "core/gallery/gallery_provider.hpp"
#include "core/initialization/policies_provider_mediator.hpp"
#include "core/initiators/game_downloading_status_provider.hpp"
#include "core/milestones/milestones_system.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/play_counters/games_storage.hpp"
#include "core/printables/printables_services.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/progress/progress_system.hpp"
#include "core/project/project_bindings.hpp"
#include "core/rewards/reward_interfaces.hpp"
#include "core/store_review/android_store_review_invoker.hpp"
#include "core/vibration/vibration_mediator.hpp"
#include "core/web_onboarding/user_meta_data_services.hpp"
#include "engine/container/project_context.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/window/window.hpp"
#include "foundation/patterns/service_container.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "games/framework/data/games_structure.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/launch/game_launcher_factory.hpp"
#include "games/framework/launch/game_loader.hpp"
#include "games/framework/launch/games_launch.hpp"
#include "integrations/accounts/account_deletion_service.hpp"
#include "integrations/accounts/authentication_persistence_service.hpp"
#include "integrations/accounts/authentication_storage.hpp"
#include "integrations/accounts/custom_request_errors.hpp"
#include "integrations/accounts/password_services.hpp"
#include "integrations/app_update/app_updater.hpp"
#include "integrations/attribution/attribution_analytics.hpp"
#include "integrations/deep_link_controller/deep_link_controller.hpp"
#include "integrations/messaging/reteno.hpp"
#include "integrations/notifications/notification_system.hpp"
#include "integrations/notifications/notification_token_transporter.hpp"
#include "integrations/policies/policies_provider.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "integrations/store_review/system_volume.hpp"
#include "menu/game_selection/categories_provider.hpp"
#include "menu/game_selection/game_selection_provider.hpp"
#include "menu/game_selection/menu_storage.hpp"
#include "menu/handlers/notification_handlers.hpp"
#include "menu/progress_report/activity_report_transition.hpp"
#include "menu/video/video_content_host.hpp"
#include "menu/video/video_content_services.hpp"
#include "menu/video/video_content_settings.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// Some contracts are resolved as a shared pointer to the interface and others by the interface
// itself, which gives an engine handle read with Raw(). The two forms are different requests to
// the container, so a test has to use the one the contract is bound under.
template <class T>
using Shared = std::shared_ptr<T>;

class ProjectInstallerTest : public testing::AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        // Set after the base SetUp and before any Application is made. The test that draws and
        // taps a dialog replaces this small size with its own.
        options.width = 320;
        options.height = 240;
    }
    static void RunToMenu(Application& application) {
        // The limit is 30 * 60 = 1800 frames, thirty seconds of app time at 60 frames a second, so
        // a start-up that hangs ends in the failed check below and not in an endless loop.
        for (int frame = 0; frame < 30 * 60 && application.Scenes().ActiveScene().Name() != "MenuScene"; ++frame)
            application.Step(1.0f / 60);
        // ASSERT_EQ returns from the function it stands in, so this helper has to return void, and
        // a failure here ends the helper but not the test that called it.
        ASSERT_EQ(application.Scenes().ActiveScene().Name(), "MenuScene");
    }
    std::string Outbox(const std::string& name) const {
        // If nothing was recorded under this name the file does not open and the result is an
        // empty string, so a search in it finds nothing and the caller's check fails.
        std::ifstream file(folder / "outbox" / (name + ".jsonl"));
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

// Each contract resolves, once made stays the one instance, and is the one the app's parts use.
template <class T>
void ExpectSingle(engine::Container& c, const char* name) {
    // The first call may be what creates the instance. The second has to give an equal pointer,
    // which a binding that builds a new object for each request would not.
    auto first = c.Resolve<T>();
    EXPECT_TRUE(first) << name;
    EXPECT_EQ(c.Resolve<T>(), first) << name;
}

TEST_F(ProjectInstallerTest, TheProjectContextHoldsEveryAppWideServiceOnceForTheLifeOfTheApp) {
    {
        // The app lives in its own block so that it is destroyed before the last check, which
        // needs the container to be gone.
        Application application(options, Offscreen());
        RunToMenu(application);
        ASSERT_TRUE(engine::ProjectContext::IsRunning());
        engine::Container& c = engine::ProjectContext::Get();
        // Addresses are compared: the container reached through the project context has to be the
        // very one the start-up filled, or the checks below would say nothing about the services
        // the running app uses.
        EXPECT_EQ(&c, &application.Startup().Container());
// The type is used twice, as the template argument and, through #T, as text, so that a failure
// names the contract it belongs to.
#define SINGLE(T) ExpectSingle<T>(c, #T)
        SINGLE(Shared<foundation::IApplicationPauseHandler>);
        SINGLE(Shared<foundation::IApplicationFocusHandler>);
        SINGLE(Shared<core::formatting::IFormatParametersProvider>);
        SINGLE(Shared<core::onboarding::OnBoardingStorage>);
        SINGLE(Shared<core::play_counters::GamesStorage>);
        SINGLE(Shared<menu::MenuStorage>);
        SINGLE(Shared<core::vibration::IVibration>);
        SINGLE(Shared<integrations::ISystemVolume>);
        SINGLE(Shared<integrations::IAppsFlyerConversionDataRefresher>);
        SINGLE(Shared<integrations::AmplitudeAnalyticsInitiator>);
        SINGLE(Shared<integrations::ICustomResponseErrorParser>);
        SINGLE(Shared<integrations::IAuthenticationStorage>);
        SINGLE(Shared<integrations::IAuthenticationPersistenceService>);
        SINGLE(integrations::IAuthenticationService);
        SINGLE(integrations::IResetPasswordTokenValidator);
        SINGLE(integrations::IResetPasswordService);
        SINGLE(integrations::IAccountDeletionService);
        SINGLE(Shared<core::startup::IUserTypeProvider>);
        SINGLE(Shared<integrations::INotificationTokenTransporter>);
        SINGLE(Shared<integrations::INotificationsProvider>);
        SINGLE(Shared<integrations::INotificationsPermissionProvider>);
        SINGLE(Shared<integrations::SplitTestsAnalytics>);
        SINGLE(Shared<core::printables::IPrintablesProvider>);
        SINGLE(Shared<core::printables::IPrintablesPackIdProvider>);
        SINGLE(core::printables::IPrintablesGallery);
        SINGLE(Shared<core::profiles::IChildrenDataProvider>);
        SINGLE(Shared<core::profiles::IProfilesStorage>);
        SINGLE(Shared<core::profiles::IProfilesManager>);
        SINGLE(Shared<core::web_onboarding::IUserMetaDataProfileUpdater>);
        SINGLE(Shared<core::web_onboarding::IUserMetaDataPropertySender>);
        SINGLE(Shared<core::milestones::IMilestonesSystem>);
        SINGLE(Shared<foundation::IStoreReviewInvoker>);
        SINGLE(Shared<games::IGameDifficultyDataProvider>);
        SINGLE(Shared<games::IDifficultyControllerFactory>);
        SINGLE(games::IGameLoader);
        SINGLE(Shared<games::GameLauncherFactory>);
        SINGLE(Shared<core::initiators::IGameDownloadingStatusProvider>);
        SINGLE(Shared<games::IGamesStructureProvider>);
        SINGLE(Shared<menu::game_selection::ICategoriesProvider>);
        SINGLE(Shared<menu::game_selection::IGameSelectionProvider>);
        SINGLE(menu::video::IVideoContentDownloadingStatusProvider);
        SINGLE(Shared<core::progress::IProgressSystem>);
        SINGLE(Shared<core::rewards::IPointsCalculation>);
        SINGLE(Shared<core::rewards::IProgressCalculation>);
        SINGLE(Shared<core::rewards::IRewardDistributor>);
        SINGLE(Shared<core::rewards::IRewardSystem>);
        SINGLE(Shared<core::rewards::IRewardAmountCalculation>);
        SINGLE(Shared<core::rewards::IAvailableRewardIdsProvider>);
        SINGLE(Shared<core::gallery::IGalleryProvider>);
        SINGLE(integrations::IPoliciesProvider);
        SINGLE(Shared<integrations::IReteno>);
        SINGLE(Shared<integrations::IDeepLinkDataProvider>);
        SINGLE(Shared<integrations::IDeepLinkHandlerFactory>);
        SINGLE(Shared<integrations::IDeepLinkListenerFactory>);
        SINGLE(Shared<integrations::IDeepLinkController>);
        SINGLE(Shared<core::conditions::IIpDataProvider>);
        SINGLE(Shared<core::condition_checker::IConditionChecker>);
        SINGLE(Shared<core::condition_checker::IWindowConditionChecker>);
        SINGLE(Shared<core::condition_checker::ITriggerConditionChecker>);
        SINGLE(Shared<core::activity_report::IActivityReportProvider>);
        SINGLE(Shared<core::activity_report::ISkillTypeProvider>);
        SINGLE(Shared<core::activity_report::ISubjectTypeProvider>);
        SINGLE(Shared<menu::progress_report::ISkillTypeLocalizationKeyProvider>);
        SINGLE(Shared<menu::progress_report::ISubjectTypeLocalizationKeyProvider>);
        SINGLE(Shared<integrations::PushNotificationAnalytics>);
        SINGLE(Shared<menu::handlers::IGameLauncherFromNotification>);
        SINGLE(Shared<menu::handlers::INotificationScreenOpener>);
        SINGLE(Shared<integrations::INotificationMediator>);
        SINGLE(Shared<menu::video::VideoContentLauncherFactory>);
#undef SINGLE
        // The push handlers share the project's analytics and launcher; the mediator is the start-up's.
        EXPECT_EQ(c.Resolve<Shared<menu::handlers::IGameLauncherFromNotification>>(),
                  c.Resolve<Shared<menu::handlers::GameLauncherFromNotification>>());
        EXPECT_EQ(c.Resolve<Shared<integrations::INotificationMediator>>(),
                  c.Resolve<Shared<integrations::NotificationMediator>>());
        // The project's lesson launchers open the shipped lessons once the menu is composed.
        auto lessons = c.Resolve<Shared<services::remote_configs::IConfigsProvider>>()
                           ->GetConfig<menu::video::VideoContentStructureSettings>(
                               menu::video::VideoContentStructureSettings::Key);
        auto dog = lessons->FindContentSettings("pixtale_dog");
        // The lookup by id can come back empty, so it is asserted before the settings are
        // dereferenced in the next check.
        ASSERT_TRUE(dog);
        EXPECT_TRUE(c.Resolve<Shared<menu::video::VideoContentLauncherFactory>>()->CanLaunch(*dog));
        // The games' launch runs on the container's difficulty factory and loader.
        EXPECT_EQ(games::GamesLaunch::Current().LauncherFactory(), c.Resolve<Shared<games::GameLauncherFactory>>());
        // The menu reads the project's game selection and download states: one of each in the app.
        auto selection = c.Resolve<Shared<menu::game_selection::IGameSelectionProvider>>();
        ASSERT_TRUE(selection->ViewSettings()) << "the start-up refreshed the project's game selection";
        // The menu holds the concrete download object, so it is cast to the interface before the
        // comparison. With several base classes the address of an object and that of its interface
        // part can differ, and both sides should point at the same part.
        EXPECT_EQ(c.Resolve<Shared<core::initiators::IGameDownloadingStatusProvider>>().get(),
                  static_cast<core::initiators::IGameDownloadingStatusProvider*>(
                      application.Startup().Menu().Downloads().Raw()));
        EXPECT_EQ(c.Resolve<Shared<core::condition_checker::IConditionChecker>>(),
                  application.Startup().Menu().ConditionChecker());
        // Without overrides, the contracts bound only when unbound are the app's own.
        EXPECT_TRUE(dynamic_cast<core::condition_checker::WindowConditionChecker*>(
            c.Resolve<Shared<core::condition_checker::IWindowConditionChecker>>().get()));
        // The cast gives null unless the object is of the named class or derived from it, so an
        // override left behind by another test, such as NeverFits for windows, would show up in
        // these checks.
        EXPECT_TRUE(dynamic_cast<core::condition_checker::TriggerConditionChecker*>(
            c.Resolve<Shared<core::condition_checker::ITriggerConditionChecker>>().get()));
        EXPECT_TRUE(dynamic_cast<core::conditions::IpDataProvider*>(
            c.Resolve<Shared<core::conditions::IIpDataProvider>>().get()));
        // The start-up's deep-link controller is the project's, which the menu finds too.
        EXPECT_EQ(foundation::ServiceContainer::Instance().GetService<integrations::IDeepLinkController>(),
                  c.Resolve<Shared<integrations::IDeepLinkController>>().get());
        // The mediator can be resolved by its own class and through the interface. Both requests
        // have to end at one object, or a change made through one would not be seen through the
        // other.
        EXPECT_EQ(c.Resolve<integrations::IPoliciesProvider>().Raw(),
                  c.Resolve<core::initialization::PoliciesProviderMediator>().Raw());
        // The start-up knows the shipped video contents.
        EXPECT_NO_THROW(
            c.Resolve<menu::video::IVideoContentDownloadingStatusProvider>()->GetContentLoadingStatus("pixtale_dog"));
        // The addresses are compared and not the contents, so a second copy of the structure would
        // fail even with equal entries.
        EXPECT_EQ(&c.Resolve<Shared<games::IGamesStructureProvider>>()->Structure(),
                  &games::GamesLaunch::Current().Entries().Structure());

        // On Android the vibrator takes millisecond patterns and the review is the store's sheet.
        c.Resolve<Shared<core::vibration::IVibration>>()->VibrateError();
        // The vibration is looked for after one more frame, whereas the review request further
        // down is read from its file straight after the call.
        application.Step(1.0f / 60);
        EXPECT_NE(Outbox("vibration").find("AndroidVibrate"), std::string::npos);
        // This test leaves the platform option as the fixture gives it, which leads to the Android
        // bindings: an updater that is the null one, and the store's own review sheet. The iOS
        // test expects a different class for both.
        EXPECT_TRUE(dynamic_cast<integrations::NullAppUpdater*>(c.Resolve<integrations::IAppUpdater>().Raw()));
        auto review = c.Resolve<Shared<foundation::IStoreReviewInvoker>>();
        EXPECT_TRUE(dynamic_cast<core::store_review::AndroidStoreReviewInvoker*>(review.get()));
        review->RequestStoreReview();
        EXPECT_NE(Outbox("store_review").find("RequestReview"), std::string::npos);
    }
    EXPECT_FALSE(engine::ProjectContext::IsRunning()) << "the container ends with the app";
}

TEST_F(ProjectInstallerTest,
       OnIOSTheStoreIsCheckedForUpdatesTheReviewOpensItsPageAndPushesHaveTheSamePermissionProvider) {
    // The platform is part of the options the Application is made with, so it has to be set before
    // the constructor runs; the classes bound in the container depend on it.
    options.platform = Platform::IOS;
    Application application(options, Offscreen());
    RunToMenu(application);
    auto permission = engine::ProjectContext::Get().Resolve<Shared<integrations::INotificationsPermissionProvider>>();
    // The class named for Android is bound on iOS as well, so its name does not tell which
    // platform the app is running on.
    EXPECT_TRUE(dynamic_cast<integrations::AndroidNotificationsPermissionProvider*>(permission.get()));
    EXPECT_EQ(integrations::NotificationSystem::PermissionStatus(), integrations::PermissionStatus::Authorized);
    EXPECT_TRUE(dynamic_cast<integrations::IOSAppUpdater*>(
        engine::ProjectContext::Get().Resolve<integrations::IAppUpdater>().Raw()));
    auto review = engine::ProjectContext::Get().Resolve<Shared<foundation::IStoreReviewInvoker>>();
    EXPECT_TRUE(dynamic_cast<foundation::DefaultStoreReviewInvoker*>(review.get()));
    review->RequestStoreReview();
    // Here the review request turns into a link, which lands in the outbox. Only the start of the
    // link is matched, so the id that follows it is not checked.
    EXPECT_NE(Outbox("opened_links").find("market://details?id="), std::string::npos);
}

TEST_F(ProjectInstallerTest, NotificationsRefusedInTheSettingsDialogStayRefusedAtTheNextStart) {
    using integrations::NotificationSystem;
    using integrations::PermissionStatus;
    // This test draws the settings dialog, saves a picture of it and taps its buttons, so it needs
    // more room than the fixture's 320 by 240.
    options.width = 1280;
    options.height = 720;
    {
        // Two apps run one after the other on the same data folder. The block destroys the first
        // before the second is made, as closing and reopening the app would, and the second start
        // has to come up with the choice made in the first.
        Application application(options, Offscreen());
        RunToMenu(application);
        EXPECT_EQ(NotificationSystem::PermissionStatus(), PermissionStatus::Authorized);
        // Recorded by its own name, though the speech permission's enumeration shares the type's name.
        EXPECT_EQ(
            foundation::PlayerPrefs::Store().GetString(std::string(NotificationSystem::PermissionPreferenceKey), ""),
            "Authorized");
        NotificationSystem::OpenNotificationSettings();
        // The dialog gets one frame after the request before it is pictured and tapped.
        application.Step(1.0f / 60);
        application.Screenshot().SavePng(std::filesystem::temp_directory_path() / "pello-notifications-settings.png");
        TapDialogButton(application, "Card/Buttons/Button1");  // "Don't allow"
        EXPECT_EQ(NotificationSystem::PermissionStatus(), PermissionStatus::Denied);
    }
    {
        Application application(options, Offscreen());
        RunToMenu(application);
        EXPECT_EQ(NotificationSystem::PermissionStatus(), PermissionStatus::Denied);
        // A stored refusal is not final: the dialog can be opened again, and allowing there takes
        // effect at once, with no further start.
        NotificationSystem::OpenNotificationSettings();
        application.Step(1.0f / 60);
        TapDialogButton(application, "Card/Buttons/Button0");  // "Allow"
        EXPECT_TRUE(NotificationSystem::IsGranted());
    }
}

// Refuses every screen change, counting what it was asked.
class NeverFits final : public core::condition_checker::IWindowConditionChecker {
public:
    bool IsFit(const core::conditions::WindowCondition&, const std::optional<std::string>&,
               const std::optional<std::string>&) override {
        ++asked;
        return false;
    }
    // Tells a refusal apart from never being consulted. In both cases no screen opens, so only
    // this count shows that the menu really went through the checker.
    int asked = 0;
};

TEST_F(ProjectInstallerTest, AnOverrideOfAConditionCheckerTakesThePlaceOfTheAppsOwnInTheMenuToo) {
    // The test keeps its own pointer, to compare with what the container resolves and to read the
    // count after the menu has run.
    auto refuses = std::make_shared<NeverFits>();
    FinishOnboarding();
    // A tester's rate-me request at each opening of game selection.
    nlohmann::json condition{{"Id", "review_at_menu"}, {"NextWindows", {{{"Key", "GameSelection"}}}}};
    nlohmann::json view{{"ViewType", "CustomReview"},
                        {"ShowDelaySeconds", 0.5},
                        {"PrefabId", "popup-custom_review"},
                        {"ReviewUrl", "https://store.test/pello/review"},
                        {"TextLocalizationKeys", nlohmann::json::object()}};
    // The JSON library reads a braced list of name and value pairs as an object and other lists as
    // arrays. The extra braces around Condition and ViewSettings therefore make Settings an array
    // holding one object; with one pair fewer it would be a plain object.
    nlohmann::json rateMe{{"Settings", {{{"Condition", condition}, {"ViewSettings", view}}}},
                          {"SplitGroup", nullptr},
                          {"SplitName", nullptr}};
    // The settings are dumped to text first, so the file holds them as a string under their key
    // and not as nested JSON. The stream is a temporary that closes at the end of this statement,
    // so the file is complete before the app starts.
    std::ofstream(folder / "DevelopmentConfigsSource.json") << nlohmann::json{{"RateMeSettings", rateMe.dump()}};
    // The override is registered before the Application exists, since the container is filled
    // during start-up and binds its own checker only where none is bound yet.
    AppStartup::Overrider().Override<core::condition_checker::IWindowConditionChecker>(refuses);
    {
        Application application(options, Offscreen());
        RunToMenu(application);
        EXPECT_EQ(engine::ProjectContext::Get().Resolve<Shared<core::condition_checker::IWindowConditionChecker>>(),
                  refuses);
        // The menu's screens opened by rule ask the project's checker when game selection opens.
        for (int frame = 0; frame < 5 * 60; ++frame) application.Step(1.0f / 60);
        EXPECT_GT(refuses->asked, 0);
    }
    // The overrides are kept outside the app and outlast it, so without this reset the next
    // Application made in this process would also get the refusing checker.
    AppStartup::Overrider().ResetAll();
}

}  // namespace
}  // namespace app
