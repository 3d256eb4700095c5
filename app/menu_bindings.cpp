// The child's side of the app: profiles, progress and rewards, the games' structure and game
// selection, the display conditions and the menu's push handlers.
#include "app/app_bindings.hpp"

#include "app/app_lessons.hpp"
#include "app/app_startup.hpp"
#include "app/content_downloads.hpp"
#include "app/menu_composition.hpp"
#include "core/activity_report/activity_report.hpp"
#include "core/condition_checker/event_condition_checkers.hpp"
#include "core/conditions/ip_data_provider.hpp"
#include "core/development/development.hpp"
#include "core/gallery/album_folder_plugin.hpp"
#include "core/initialization/statistic_analytics_events.hpp"
#include "core/initiators/customer_io_initiator.hpp"
#include "core/initiators/logs_reporter.hpp"
#include "core/initiators/reteno_initiator.hpp"
#include "core/initiators/user_type_provider.hpp"
#include "core/milestones/milestones_system.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/printables/printables_services.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/progress/progress_system.hpp"
#include "core/quick_actions/quick_actions_handler.hpp"
#include "core/rewards/reward_amount_calculation.hpp"
#include "core/rewards/reward_distributor.hpp"
#include "core/rewards/reward_points_calculation.hpp"
#include "core/rewards/rewards_system.hpp"
#include "core/store_review/android_store_review_invoker.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "core/web_onboarding/user_meta_data_services.hpp"
#include "engine/container/container.hpp"
#include "engine/content/content_pack.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "games/framework/difficulty/difficulty_controller_factory.hpp"
#include "games/framework/difficulty/difficulty_data.hpp"
#include "games/framework/launch/game_loader.hpp"
#include "games/framework/launch/games_launch.hpp"
#include "integrations/analytics_services/analytics_services.hpp"
#include "integrations/attribution/attribution_endpoints.hpp"
#include "integrations/notifications/notification_mediator.hpp"
#include "integrations/outbox/opened_links.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "integrations/store_review/in_app_review.hpp"
#include "menu/game_selection/categories_provider.hpp"
#include "menu/game_selection/game_selection_provider.hpp"
#include "menu/handlers/notification_handlers.hpp"
#include "menu/progress_report/report_content.hpp"
#include "menu/video/video_content_services.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/remote_settings_service.hpp"
#include "services/web/ip_tools.hpp"

namespace app::bindings {
namespace {

using services::scenes::SceneKey;

// Fills the container with factories that fetch what they need from the same container when they
// run, so a service may be bound before the ones it depends on. Small adapters first put the pack,
// the store review, the games' launch and the notification hub behind the interfaces the core asks
// for. Many services take plain references or raw pointers, so their shared pointers carry
// deleters that hold the dependencies. MenuComposition supplies the conditions that game selection
// and the checkers use, and whatever reads GamesLaunch::Current() has to run once the launch
// exists.
engine::Task<core::conditions::IpData> LookUpAddress() {
    auto data = co_await services::web::IpTools::GetIpDataAsync();
    co_return core::conditions::IpData{data.CountryCode(), data.Timezone()};
}

// Hands the call to a free coroutine, so the suspended frame refers to no IpLookup object.
class IpLookup final : public core::conditions::IIpLookup {
public:
    engine::Task<core::conditions::IpData> GetIpDataAsync() override { return LookUpAddress(); }
};

// The avatars of the child profiles: the picture of each avatar rig, from the pack.
class PackAvatars final : public core::profiles::IChildrenIconsLoader {
public:
    // Pairs the rig name with its picture's path in the pack. The path cannot be derived from the
    // name: Luna is at luna/luna, but Tibo is at plain tibo. The views point at string literals,
    // so closures may copy them and use them at any later time.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> Avatars{{{"Sparky", "sparky/sparky"},
                                                                                           {"Tibo", "tibo"},
                                                                                           {"Luna", "luna/luna"},
                                                                                           {"Jack", "jack/jack"},
                                                                                           {"Tofu", "tofu/tofu"}}};
    explicit PackAvatars(engine::ContentPack* pack) : _pack(pack) {}
    // Ignores the key it is given and builds a new storage at each call. Without a pack the result
    // is null; with a pack that has none of the pictures it is a storage with an empty list, so
    // callers have two different "no avatars" results to expect.
    std::shared_ptr<const core::profiles::ChildrenIconsStorage> Load(std::string_view) override {
        if (!_pack) return nullptr;
        auto storage = std::make_shared<core::profiles::ChildrenIconsStorage>();
        // Each made when first shown: the menu shows the child's own avatar alone.
        for (const auto& [name, picture] : Avatars)
            if (_pack->HasPicture(std::string(picture)))
                storage->ChildrenIcons.push_back(
                    {std::string(name), [pack = _pack, picture] { return pack->Sprite(picture); }});
        return storage;
    }
    // Nothing to give back: the loader keeps no reference to a storage it returned, so the
    // caller's shared pointer alone decides how long it lives.
    void Release(std::string_view) override {}

private:
    // Not owned, and may be null, which Load tests.
    engine::ContentPack* _pack;
};

// The store's in-app review, as the core's Android invoker asks for it.
class StoreInAppReview final : public core::store_review::IInAppReview {
public:
    void RequestReview(const std::shared_ptr<core::store_review::InAppReviewCompleteCallback>& callback) override {
        // The shared pointer is captured by value, so the callback stays alive until the review
        // answers, even if the caller has dropped its own by then. Both tests are needed: the
        // first is for a null pointer, the second for a callback object that holds no function.
        integrations::InAppReview::RequestReview([callback](bool success, const std::string& error) {
            if (callback && *callback) (*callback)(success, error);
        });
    }
};

// The games' structure: the pack's game entries, as the installed launch holds them (the launch is
// made after the start-up's parts, so it is asked at each read).
class LaunchStructure final : public games::IGamesStructureProvider {
public:
    // Returns a reference into the current launch's entries and keeps nothing itself. There is no
    // test for a missing launch here, unlike in LaunchGameTypes, so making this provider early is
    // fine but reading from it has to wait for the launch.
    const games::IGameStructure& Structure() override { return games::GamesLaunch::Current().Entries().Structure(); }
    void Dispose() override {}
};

// The games of the installed launch with their content keys, their game types' names: read when
// the start-up reaches game selection, once the launch exists.
class LaunchGameTypes final : public core::initiators::IGamesStructureView {
public:
    // Returns pairs of game id and type name, built anew from the launch at each call. Before the
    // launch exists the list is empty, so an empty result can mean "too early" as well as "no
    // games"; a caller must not keep it as final.
    std::vector<std::pair<std::string, std::string>> GameTypes() const override {
        std::vector<std::pair<std::string, std::string>> types;
        if (!games::GamesLaunch::Exists()) return types;
        // Null entries in the structure are skipped, so the result can have fewer pairs than the
        // structure has entries.
        for (const auto& game : games::GamesLaunch::Current().Entries().Structure().GamesData())
            if (game) types.emplace_back(game->GameId(), std::string(engine::EnumName(game->Type())));
        return types;
    }
};

// The start-up's view of the notification hub and the mediator over the registered handlers.
class StartupNotificationMediator final : public core::startup::INotificationMediator {
public:
    explicit StartupNotificationMediator(std::shared_ptr<integrations::NotificationMediator> mediator)
        : _mediator(std::move(mediator)) {}
    std::string LastReceivedNotificationId() override {
        return integrations::NotificationSystem::LastReceivedNotificationId();
    }
    core::startup::StartupJson LastReceivedNotificationData() override {
        return integrations::NotificationSystem::LastReceivedNotificationData();
    }
    // The data is moved on into the mediator, whose task is returned unchanged, so the start-up
    // gets the mediator's own answer on whether the push was used.
    engine::Task<bool> TryUseNotificationLogic(core::startup::StartupJson data) override {
        return _mediator->TryUseNotificationLogic(std::move(data));
    }
    void SubscribeOnNotificationReceived() override { _mediator->SubscribeOnNotificationReceived(); }

private:
    std::shared_ptr<integrations::NotificationMediator> _mediator;
};

}  // namespace

// Two kinds of ownership meet here. BindShared serves contracts held by shared pointers, while
// Bind with FromMethod serves those held by an engine Ref, and each must be fetched in its own
// way: Get for the first, Resolve for the second. The gallery at the end shows both, taking the
// loader as a Ref and the gallery provider, bound in InstallGallery, as a shared pointer.
void InstallPrintables(engine::Container& c) {
    namespace printables = core::printables;
    BindShared<printables::IPrintablesProvider>(c, [](engine::Container& owner) {
        return std::make_shared<printables::PrintablesProvider>(
            Get<services::remote_configs::IConfigsProvider>(owner),
            Get<services::localization::ILocalizationSystem>(owner));
    });
    // The loader also gets the connection checker and the app's data folder, which follows the
    // inputs and so differs for an app started with its own folder.
    c.Bind<printables::IPrintablesLoader>()
        .FromMethod([](engine::Container& owner) -> engine::Ref<printables::IPrintablesLoader> {
            return engine::New<printables::PrintablesLoader>(Get<services::remote_configs::IConfigsProvider>(owner),
                                                             owner.Resolve<services::web::IConnectionChecker>(),
                                                             Inputs(owner).dataFolder);
        })
        .AsSingle();
    c.Bind<printables::IPrintablesGallery>()
        .FromMethod([](engine::Container& owner) -> engine::Ref<printables::IPrintablesGallery> {
            return engine::New<printables::PrintablesGallery>(owner.Resolve<printables::IPrintablesLoader>(),
                                                              Get<core::gallery::IGalleryProvider>(owner));
        })
        .AsSingle();
    BindShared<printables::IPrintablesPackIdProvider>(c, [](engine::Container& owner) {
        return std::make_shared<printables::PrintablesPackIdProvider>(
            Get<services::remote_configs::IConfigsProvider>(owner));
    });
}

// Builds a chain: avatars and texts feed the children's data, that and the profile file feed the
// manager, and the manager feeds the updater that works from the web onboarding's metadata. Each
// link holds the one before it, so letting go of the last user takes the chain down from the end.
void InstallProfiles(engine::Container& c) {
    BindShared<core::profiles::IChildrenDataProvider>(c, [](engine::Container& owner) {
        auto texts = Get<core::ILocalizedTexts>(owner);
        auto avatars = std::make_shared<PackAvatars>(Inputs(owner).content);
        // The provider keeps both by reference: the pointer keeps them alive as long.
        return Shared<core::profiles::IChildrenDataProvider>(
            new core::profiles::DefaultChildrenDataProvider(*texts, *avatars),
            [texts, avatars](core::profiles::IChildrenDataProvider* provider) { delete provider; });
    });
    BindShared<core::profiles::IProfilesStorage>(c, [](engine::Container&) {
        return std::make_shared<core::profiles::ProfilesStorage>(
            std::string(core::profiles::ProfilesStorage::DefaultFileName));
    });
    // The manager is an engine object counted by Ref, yet users ask for a shared pointer. The
    // deleter bridges the two: it holds the Ref and drops it instead of deleting the raw pointer,
    // which would free the object behind the counter's back. It is mutable because Reset changes
    // the captured Ref.
    BindShared<core::profiles::IProfilesManager>(c, [](engine::Container& owner) {
        auto storage = Get<core::profiles::IProfilesStorage>(owner);
        auto children = Get<core::profiles::IChildrenDataProvider>(owner);
        auto manager = engine::New<core::profiles::ProfilesManager>(*storage, *children);
        return Shared<core::profiles::IProfilesManager>(
            manager.Raw(),
            [manager, storage, children](core::profiles::IProfilesManager*) mutable { manager.Reset(); });
    });
    BindShared<core::web_onboarding::IUserMetaDataProfileUpdater>(c, [](engine::Container& owner) {
        auto metaData = Get<core::web_onboarding::IUserMetaDataProvider>(owner);
        auto profiles = Get<core::profiles::IProfilesManager>(owner);
        auto onBoarding = Get<core::onboarding::OnBoardingStorage>(owner);
        // The updater gets three raw pointers, so the deleter below has to hold the matching
        // shared pointers.
        auto updater = engine::New<core::web_onboarding::UserMetaDataProfileUpdater>(metaData.get(), profiles.get(),
                                                                                     onBoarding.get());
        return Shared<core::web_onboarding::IUserMetaDataProfileUpdater>(
            updater.Raw(), [updater, metaData, profiles, onBoarding](auto* raw) mutable {
                // Dispose comes first, while the updater and the three services it points to still
                // exist; Reset then lets go of the object. In the other order Dispose could run on
                // an object already destroyed.
                raw->Dispose();
                updater.Reset();
            });
    });
}

void InstallMilestones(engine::Container& c) {
    BindShared<core::milestones::IMilestonesSystem>(c, [](engine::Container& owner) {
        auto profiles = Get<core::profiles::IProfilesManager>(owner);
        // ShareObject turns the Ref that New returns into the shared pointer this contract is
        // served by.
        return ShareObject<core::milestones::IMilestonesSystem>(
            engine::New<core::milestones::MilestonesSystem>(*profiles));
    });
}

// Chooses by the platform in the options: Android asks through the store's in-app review, every
// other platform gets the default invoker. The lambda's return type is written out because the two
// branches return different pointer types, which could not be deduced to one.
void InstallRating(engine::Container& c) {
    BindShared<foundation::IStoreReviewInvoker>(
        c, [](engine::Container& owner) -> Shared<foundation::IStoreReviewInvoker> {
            if (Inputs(owner).options.platform == Platform::Android) {
                auto review = std::make_shared<StoreInAppReview>();
                // The invoker takes the review adapter by reference, so the deleter holds the
                // adapter. It is released after the invoker has been deleted.
                return Shared<foundation::IStoreReviewInvoker>(
                    new core::store_review::AndroidStoreReviewInvoker(*review),
                    [review](foundation::IStoreReviewInvoker* invoker) { delete invoker; });
            }
            // The package name is read once, when the invoker is made. Addresses to open go
            // through OpenedLinks and not straight to the system from here.
            return std::make_shared<foundation::DefaultStoreReviewInvoker>(
                Get<services::device_data::IDeviceData>(owner)->PackageName(),
                [](const std::string& url) { integrations::OpenedLinks::Open(url); });
        });
}

// One progress store for the process: the games register in it and the lessons read it.
void InstallProgressSystem(engine::Container& c) {
    // The store is bound under its concrete type, and the interface below fetches that same
    // binding. If the interface made its own store, progress registered through one type would not
    // be seen through the other.
    BindShared<core::progress::ProgressSystem>(
        c, [](engine::Container&) { return std::make_shared<core::progress::ProgressSystem>(); });
    BindShared<core::progress::IProgressSystem>(
        c, [](engine::Container& owner) { return Get<core::progress::ProgressSystem>(owner); });
}

// Splits the reward sums into small parts (points, progress, amount) and joins them in the
// RewardsSystem. The distributor is fetched both by the amount calculation and by the system, so
// both must get it from the container and not make their own.
void InstallRewardSystem(engine::Container& c) {
    namespace rewards = core::rewards;
    BindShared<rewards::IPointsCalculation>(
        c, [](engine::Container&) { return std::make_shared<rewards::RewardPointsCalculation>(); });
    BindShared<rewards::IProgressCalculation>(c, [](engine::Container& owner) {
        auto progress = Get<core::progress::IProgressSystem>(owner);
        // The calculation reads the progress store by reference, so the deleter captures the
        // shared pointer to keep the store alive until the calculation has been deleted.
        return Shared<rewards::IProgressCalculation>(new rewards::RewardProgressCalculation(*progress),
                                                     [progress](rewards::IProgressCalculation* raw) { delete raw; });
    });
    BindShared<rewards::IRewardDistributor>(c, [](engine::Container&) {
        return ShareObject<rewards::IRewardDistributor>(engine::New<rewards::RewardDistributor>());
    });
    BindShared<rewards::IRewardAmountCalculation>(c, [](engine::Container& owner) {
        auto distributor = Get<rewards::IRewardDistributor>(owner);
        // Same rule as for the progress calculation: the distributor is held by the deleter
        // because the calculation has a plain reference to it.
        return Shared<rewards::IRewardAmountCalculation>(
            new rewards::RewardAmountCalculation(*distributor),
            [distributor](rewards::IRewardAmountCalculation* raw) { delete raw; });
    });
    BindShared<rewards::IRewardSystem>(c, [](engine::Container& owner) {
        auto progress = Get<core::progress::IProgressSystem>(owner);
        auto progressCalculation = Get<rewards::IProgressCalculation>(owner);
        auto points = Get<rewards::IPointsCalculation>(owner);
        auto amount = Get<rewards::IRewardAmountCalculation>(owner);
        auto distributor = Get<rewards::IRewardDistributor>(owner);
        auto analytics = Get<core::initialization::StatisticAnalyticsEvents>(owner);
        // All six services are passed dereferenced, so none of them is kept alive by the system's
        // own constructor arguments. A service added here has to be added to the deleter's
        // captures as well.
        auto system = engine::New<rewards::RewardsSystem>(*progress, *progressCalculation, *points, *amount,
                                                          *distributor, *analytics);
        // The deleter owns the Ref to the system next to the six services. Reset drops that Ref
        // while the services are still captured, so a destructor that runs then can still reach
        // them.
        return Shared<rewards::IRewardSystem>(system.Raw(),
                                              [system, progress, progressCalculation, points, amount, distributor,
                                               analytics](rewards::IRewardSystem*) mutable { system.Reset(); });
    });
    BindShared<rewards::AvailableRewardIdsProvider>(
        c, [](engine::Container&) { return std::make_shared<rewards::AvailableRewardIdsProvider>(); });
    // Resolves the concrete provider, so ids changed through the concrete type are seen by readers
    // of the interface.
    BindShared<rewards::IAvailableRewardIdsProvider>(
        c, [](engine::Container& owner) { return Get<rewards::AvailableRewardIdsProvider>(owner); });
}

// Stacks three bindings: the folder plugin, the same object as the general gallery plugin, and the
// provider over it. Code that needs the folder itself asks for the concrete type and still shares
// the plugin the provider saves through.
void InstallGallery(engine::Container& c) {
    BindShared<core::gallery::AlbumFolderPlugin>(c, [](engine::Container& owner) {
        const ProjectInputs& inputs = Inputs(owner);
        // An app given its own data folder (the driver, tests) keeps its pictures there too; else
        // they go to the user's pictures folder.
        return std::make_shared<core::gallery::AlbumFolderPlugin>(
            inputs.options.dataFolder ? inputs.dataFolder / "Pictures"
                                      : core::gallery::AlbumFolderPlugin::UserPicturesFolder());
    });
    BindShared<core::gallery::IGalleryPlugin>(
        c, [](engine::Container& owner) { return Get<core::gallery::AlbumFolderPlugin>(owner); });
    BindShared<core::gallery::IGalleryProvider>(c, [](engine::Container& owner) {
        auto plugin = Get<core::gallery::IGalleryPlugin>(owner);
        auto pause = Get<foundation::IApplicationPauseHandler>(owner);
        return Shared<core::gallery::IGalleryProvider>(
            new core::gallery::GalleryProvider(*plugin, *pause),
            [plugin, pause](core::gallery::IGalleryProvider* raw) { delete raw; });
    });
}

// Binds the difficulty tables and the factory that makes controllers from them. Resolving either
// needs no launch yet, because the launch and the language are reached through functions that run
// later.
void InstallDifficultyControllerFactory(engine::Container& c) {
    BindShared<games::IGameDifficultyDataProvider>(c, [](engine::Container&) {
        // The tables come with the games' entries of the pack, read when the games' launch is made.
        return std::make_shared<games::GameDifficultyDataProvider>("GamesDifficultiesData", [](const std::string&) {
            return games::GamesLaunch::Current().Entries().DifficultiesData();
        });
    });
    BindShared<games::IDifficultyControllerFactory>(c, [](engine::Container& owner) {
        auto localization = Get<services::localization::ILocalizationSystem>(owner);
        return std::make_shared<games::DifficultyControllerFactory>(
            Get<games::IGameDifficultyDataProvider>(owner),
            [localization] { return static_cast<games::Language>(static_cast<int32_t>(localization->GetLanguage())); });
    });
}

// The games' contracts that the games' launch serves (the structure, the launcher factory), the
// loader the launch uses, the games' download states and the game selection over them.
void InstallGamesStructureContracts(engine::Container& c) {
    // The loader reaches the app's scene system through a SceneSystemLink, so games are loaded by
    // the same system that runs the app's other scenes.
    c.Bind<games::IGameLoader>()
        .FromMethod([](engine::Container& owner) -> engine::Ref<games::IGameLoader> {
            return engine::New<games::SceneGameLoader>(
                std::make_shared<games::SceneSystemLink>(owner.Resolve<services::scenes::ISceneSystem>()));
        })
        .AsSingle();
    // Asks for the current launch as soon as it is resolved, so it must not be fetched before the
    // launch is made. The structure provider below differs: it can be resolved earlier, because
    // LaunchStructure asks for the launch at each read.
    BindShared<games::GameLauncherFactory>(
        c, [](engine::Container&) { return games::GamesLaunch::Current().LauncherFactory(); });
    BindShared<games::IGamesStructureProvider>(c,
                                               [](engine::Container&) { return std::make_shared<LaunchStructure>(); });
    // Whether each game's content is on the device; game selection and the push handler read it.
    c.Bind<core::initiators::AssetsSystemGameDownloadingStatusProvider>()
        .FromMethod([](engine::Container&) {
            // LaunchGameTypes is handed over as an object and not as a finished list, since the
            // games are not known until the launch exists.
            return engine::New<core::initiators::AssetsSystemGameDownloadingStatusProvider>(
                std::make_shared<LaunchGameTypes>());
        })
        .AsSingle();
    // Resolves the concrete provider instead of making another, so download states recorded
    // through the concrete type are the ones read through this interface.
    BindShared<core::initiators::IGameDownloadingStatusProvider>(c, [](engine::Container& owner) {
        return ShareObject<core::initiators::IGameDownloadingStatusProvider>(
            owner.Resolve<core::initiators::AssetsSystemGameDownloadingStatusProvider>());
    });
    namespace selection = menu::game_selection;
    // Made when the start-up reaches game selection, once the menu composed its conditions.
    BindShared<selection::ICategoriesProvider>(c, [](engine::Container& owner) {
        // Getting the composition here builds it if that has not happened yet, which pulls in its
        // own services too. The conditions are shared, so they can be held apart from the
        // composition.
        auto conditions = Get<MenuComposition>(owner)->Conditions();
        auto profiles = Get<core::profiles::IProfilesManager>(owner);
        auto milestones = Get<core::milestones::IMilestonesSystem>(owner);
        auto onBoarding = Get<core::onboarding::OnBoardingStorage>(owner);
        // Four references go into the provider, and the deleter holds the same four shared
        // pointers. The two lists have to stay equal when a dependency is added.
        return Shared<selection::ICategoriesProvider>(
            new selection::CategoriesProvider(*conditions, *profiles, *milestones, *onBoarding),
            [conditions, profiles, milestones, onBoarding](selection::ICategoriesProvider* raw) { delete raw; });
    });
    BindShared<selection::GameSelectionProvider>(c, [](engine::Container& owner) {
        auto conditions = Get<MenuComposition>(owner)->Conditions();
        auto configs = Get<services::remote_configs::IConfigsProvider>(owner);
        auto profiles = Get<core::profiles::IProfilesManager>(owner);
        auto milestones = Get<core::milestones::IMilestonesSystem>(owner);
        auto onBoarding = Get<core::onboarding::OnBoardingStorage>(owner);
        auto localization = Get<services::localization::ILocalizationSystem>(owner);
        auto categories = Get<selection::ICategoriesProvider>(owner);
        auto authentication = owner.Resolve<integrations::AuthenticationService>();
        auto metaData = Get<core::web_onboarding::IUserMetaDataProvider>(owner);
        // The struct carries raw pointers and owns nothing. The designated names keep the
        // arguments from being swapped unnoticed, but must follow the order in which the struct
        // declares its fields.
        selection::GameSelectionProviderServices s{.conditionChecker = conditions.get(),
                                                   .configsProvider = configs.get(),
                                                   .profilesManager = profiles.get(),
                                                   .milestonesSystem = milestones.get(),
                                                   .onBoardingStorage = onBoarding.get(),
                                                   .localizationSystem = localization.get(),
                                                   .categoriesProvider = categories.get(),
                                                   .authenticationService = authentication.Raw(),
                                                   .userMetaDataProvider = metaData.get()};
        auto provider = engine::New<selection::GameSelectionProvider>(s);
        // Holds everything the struct above points to, authentication as a Ref and the rest as
        // shared pointers. A field added to the struct needs its owner in this list, or the
        // pointer could outlive its object.
        return Shared<selection::GameSelectionProvider>(
            provider.Raw(), [provider, conditions, configs, profiles, milestones, onBoarding, localization, categories,
                             authentication, metaData](selection::GameSelectionProvider* raw) mutable {
                // Dispose runs while the provider and its services are still held; the Ref is
                // dropped next, and the captured services go last.
                raw->Dispose();
                provider.Reset();
            });
    });
    // The interface leads to the same provider as the concrete type, so a selection made through
    // one is the selection the other reports.
    BindShared<selection::IGameSelectionProvider>(
        c, [](engine::Container& owner) { return Get<selection::GameSelectionProvider>(owner); });
    // The video lessons' launchers, over the templates the app hands over with the scenes' content.
    BindShared<LessonTemplates>(c, [](engine::Container&) { return std::make_shared<LessonTemplates>(); });
    BindShared<menu::video::VideoContentLauncherFactory>(c, [](engine::Container& owner) {
        return std::make_shared<menu::video::VideoContentLauncherFactory>(Get<LessonTemplates>(owner));
    });
    // Which video contents are on the device, followed from the start-up's games-structure step.
    c.Bind<menu::video::IVideoContentDownloadingStatusProvider, menu::video::VideoContentDownloadingStatusProvider>()
        .FromMethod([](engine::Container& owner) {
            auto provider = engine::New<menu::video::VideoContentDownloadingStatusProvider>();
            // The provider is made without arguments, so the configs are supplied by Construct
            // before it is returned; a user never gets it without them.
            provider->Construct(Get<services::remote_configs::IConfigsProvider>(owner));
            return provider;
        })
        .AsSingle();
}

// Serves the report's content, all of it made from the content pack: the report provider, the
// skill and subject types, and the keys under which their names are localized.
void InstallActivityReport(engine::Container& c) {
    namespace report = core::activity_report;
    BindShared<report::IActivityReportProvider>(c, [](engine::Container& owner) {
        return menu::progress_report::MakeActivityReportProvider(
            engine::Ref<engine::ContentPack>(Inputs(owner).content));
    });
    // Wraps the inputs' raw pack pointer in a Ref, so the providers made from it can hold the pack
    // themselves. It captures nothing and is copied into the factories below, which run after this
    // function has returned; capturing it by reference would leave them with a dead local.
    auto pack = [](engine::Container& owner) { return engine::Ref<engine::ContentPack>(Inputs(owner).content); };
    BindShared<report::ISkillTypeProvider>(
        c, [pack](engine::Container& owner) { return menu::progress_report::MakeSkillTypeProvider(pack(owner)); });
    BindShared<report::ISubjectTypeProvider>(
        c, [pack](engine::Container& owner) { return menu::progress_report::MakeSubjectTypeProvider(pack(owner)); });
    BindShared<menu::progress_report::ISkillTypeLocalizationKeyProvider>(c, [pack](engine::Container& owner) {
        return menu::progress_report::MakeSkillTypeLocalizationKeyProvider(pack(owner));
    });
    BindShared<menu::progress_report::ISubjectTypeLocalizationKeyProvider>(c, [pack](engine::Container& owner) {
        return menu::progress_report::MakeSubjectTypeLocalizationKeyProvider(pack(owner));
    });
}

// Layers three things: the address lookup with its data provider, the condition checker that the
// menu composes, and the window and trigger checkers on top of it.
void InstallConditions(engine::Container& c) {
    BindShared<IpLookup>(c, [](engine::Container&) { return std::make_shared<IpLookup>(); });
    // Bound when nothing has bound this type before, so a provider bound earlier stays in use. The
    // interface below resolves the concrete type and therefore follows whichever of the two was
    // bound.
    c.BindIfAbsent<core::conditions::IpDataProvider>()
        .FromMethod([](engine::Container& owner) {
            return engine::New<core::conditions::IpDataProvider>(*Get<IpLookup>(owner));
        })
        .AsSingle();
    BindShared<core::conditions::IIpDataProvider>(
        c,
        [](engine::Container& owner) {
            return ShareObject<core::conditions::IIpDataProvider>(owner.Resolve<core::conditions::IpDataProvider>());
        },
        true);
    namespace checker = core::condition_checker;
    // The display conditions the menu composes over the app's stores, and the event checkers over
    // them; a check logs its failed tests while development mode is on.
    BindShared<checker::IConditionChecker>(
        c, [](engine::Container& owner) { return Get<MenuComposition>(owner)->ConditionChecker(); }, true);
    // Passed as a function and not as a value, so the checkers can ask at the time of a check and
    // switching development mode needs no new checker.
    auto development = [] { return core::development::Development::Enabled(); };
    BindShared<checker::IWindowConditionChecker>(
        c,
        [development](engine::Container& owner) {
            auto conditions = Get<checker::IConditionChecker>(owner);
            // The window checker uses the condition checker by reference; the deleter holds that
            // checker until this one is deleted.
            return Shared<checker::IWindowConditionChecker>(
                new checker::WindowConditionChecker(*conditions, development),
                [conditions](checker::IWindowConditionChecker* raw) { delete raw; });
        },
        true);
    BindShared<checker::ITriggerConditionChecker>(
        c,
        [development](engine::Container& owner) {
            auto conditions = Get<checker::IConditionChecker>(owner);
            // Built over the same condition checker as the window checks, so windows and triggers
            // are judged by the same conditions. Its deleter keeps the reference valid in the same
            // way.
            return Shared<checker::ITriggerConditionChecker>(
                new checker::TriggerConditionChecker(*conditions, development),
                [conditions](checker::ITriggerConditionChecker* raw) { delete raw; });
        },
        true);
}

void InstallGamesStructure(engine::Container& c) {
    // The menu's composition: game selection, the games' downloads, conditions and flows.
    BindShared<MenuComposition>(c, [](engine::Container& owner) {
        // The composition also receives the container itself, so it can fetch further services on
        // its own. Such a service must not need the composition while it is still being made here.
        auto menu = std::make_shared<MenuComposition>(Get<services::remote_configs::IConfigsProvider>(owner),
                                                      Get<services::localization::LocalizationSystem>(owner),
                                                      owner.Resolve<services::web::IConnectionChecker>(), owner);
        auto authentication = owner.Resolve<integrations::AuthenticationService>();
        // Authentication and the condition services are set before the pointer is returned. Other
        // factories call Conditions() or ConditionChecker() right after getting the composition,
        // so a setter moved out of this factory could come too late for them.
        menu->SetAuthentication(authentication);
        // The braces fill the struct by position, so their order must match its fields. The
        // address data provider is passed as a raw pointer; its single binding in the container is
        // what keeps it.
        menu->UseConditionServices({Get<services::device_data::IDeviceData>(owner), authentication,
                                    owner.Resolve<core::conditions::IpDataProvider>().Raw(),
                                    Get<integrations::AppsFlyerEndpoints>(owner),
                                    Get<core::initiators::UserTypeProvider>(owner), Inputs(owner).pack});
        return menu;
    });
}

// The menu's push handlers, the game launch first: the mediator takes every handler bound, in
// binding order, and hands a push to the first that accepts it.
void InstallPushNotificationsHandlers(engine::Container& c) {
    namespace handlers = menu::handlers;
    BindShared<integrations::PushNotificationAnalytics>(
        c, [](engine::Container&) { return std::make_shared<integrations::PushNotificationAnalytics>(); });
    BindShared<handlers::GameLauncherFromNotification>(c, [](engine::Container& owner) {
        auto menuStorage = Get<menu::MenuStorage>(owner);
        auto localization = Get<services::localization::ILocalizationSystem>(owner);
        auto scenes = owner.Resolve<services::scenes::ISceneSystem>();
        handlers::NotificationGameLaunchServices s;
        s.menuStorage = menuStorage.get();
        // Asked when a push launches a game, not when this object is made. The launch is then
        // current, and an app that has no launch yet can still resolve the handler.
        s.launchServices = [] { return games::GamesLaunch::Current().LauncherFactory()->SharedServices(); };
        // This function captures the localization itself, which is why localization is missing
        // from the deleter's list below: moving the services into the launcher moves that share
        // along. The cast relies on both language enums using the same numbers.
        s.currentLanguage = [localization] {
            return static_cast<games::Language>(static_cast<int32_t>(localization->GetLanguage()));
        };
        s.helpersSettings = [] { return games::GamesLaunch::Current().GamesHelpersSettingsConfig(); };
        s.sceneSystem = scenes.Raw();
        // The launcher's Ref is moved into LaunchedGame, so the game's launcher stays alive after
        // the push handling that made it has ended.
        s.keepLauncher = [](engine::Ref<games::IGameLauncher> launcher) {
            menu::game_selection::LaunchedGame::Keep(std::move(launcher));
        };
        return Shared<handlers::GameLauncherFromNotification>(
            new handlers::GameLauncherFromNotification(std::move(s)),
            [menuStorage, scenes](handlers::GameLauncherFromNotification* raw) { delete raw; });
    });
    BindShared<handlers::IGameLauncherFromNotification>(
        c, [](engine::Container& owner) { return Get<handlers::GameLauncherFromNotification>(owner); });
    // Needs the games' structure to know the games and the download states to tell whether a
    // game's content is on the device. Its dependencies come in as shared pointers, so no special
    // deleter is needed.
    BindShared<handlers::GamesLaunchNotificationHandler>(c, [](engine::Container& owner) {
        return std::make_shared<handlers::GamesLaunchNotificationHandler>(
            Get<games::IGamesStructureProvider>(owner), Get<integrations::PushNotificationAnalytics>(owner),
            Get<handlers::IGameLauncherFromNotification>(owner),
            Get<core::initiators::IGameDownloadingStatusProvider>(owner));
    });
    // The first binding of INotificationHandler. Its place before the screen handler's is what
    // gives the game launch the first try at a push; swapping the two would let the screen handler
    // take a push that both accept.
    BindShared<integrations::INotificationHandler>(
        c, [](engine::Container& owner) { return Get<handlers::GamesLaunchNotificationHandler>(owner); });
    BindShared<handlers::NotificationScreenOpener>(c, [](engine::Container& owner) {
        auto menuStorage = Get<menu::MenuStorage>(owner);
        auto scenes = owner.Resolve<services::scenes::ISceneSystem>();
        // The opener has raw pointers to the menu storage and the scene system, so its deleter
        // holds both.
        return Shared<handlers::NotificationScreenOpener>(
            new handlers::NotificationScreenOpener(menuStorage.get(), scenes.Raw()),
            [menuStorage, scenes](handlers::NotificationScreenOpener* raw) { delete raw; });
    });
    BindShared<handlers::INotificationScreenOpener>(
        c, [](engine::Container& owner) { return Get<handlers::NotificationScreenOpener>(owner); });
    BindShared<handlers::ScreenOpenNotificationHandler>(c, [](engine::Container& owner) {
        return std::make_shared<handlers::ScreenOpenNotificationHandler>(
            Get<integrations::PushNotificationAnalytics>(owner), Get<handlers::INotificationScreenOpener>(owner));
    });
    // A second binding of the same contract, added to the first and not replacing it. Because
    // there are two, the contract is to be fetched with ResolveAll, as the mediator does.
    BindShared<integrations::INotificationHandler>(
        c, [](engine::Container& owner) { return Get<handlers::ScreenOpenNotificationHandler>(owner); });
    // Collects the handlers once, when the mediator is made. A handler bound after that is not in
    // its list, so new handlers have to be bound before the mediator is first resolved, at the
    // place that fits their priority.
    BindShared<integrations::NotificationMediator>(c, [](engine::Container& owner) {
        return std::make_shared<integrations::NotificationMediator>(
            owner.ResolveAll<Shared<integrations::INotificationHandler>>(),
            Get<integrations::PushNotificationAnalytics>(owner));
    });
    BindShared<integrations::INotificationMediator>(
        c, [](engine::Container& owner) { return Get<integrations::NotificationMediator>(owner); });
    // The start-up's view of the mediator and of the launch's push.
    BindShared<core::startup::INotificationMediator>(c, [](engine::Container& owner) {
        return std::make_shared<StartupNotificationMediator>(Get<integrations::NotificationMediator>(owner));
    });
}

}  // namespace app::bindings
