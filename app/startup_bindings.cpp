// The start-up sequence, over the shipped settings and texts, and the steps it runs itself: links,
// cross-promotion, quick actions.
#include "app/app_bindings.hpp"

#include "app/app_lessons.hpp"
#include "app/app_speech_recognition.hpp"
#include "app/app_startup.hpp"
#include "app/menu_composition.hpp"
#include "core/conditions/ip_data_provider.hpp"
#include "core/formatting/format_parameters_provider.hpp"
#include "core/initialization/settings_record.hpp"
#include "core/initialization/statistic_analytics_events.hpp"
#include "core/initiators/attribution_initiator.hpp"
#include "core/initiators/customer_io_initiator.hpp"
#include "core/initiators/firebase_initializer.hpp"
#include "core/initiators/logs_reporter.hpp"
#include "core/initiators/notifications_initiator.hpp"
#include "core/initiators/reteno_initiator.hpp"
#include "core/initiators/user_type_provider.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/quick_actions/quick_actions_handler.hpp"
#include "core/store_review/android_store_review_invoker.hpp"
#include "core/vibration/vibration_mediator.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "engine/container/container.hpp"
#include "engine/content/content_pack.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/patterns/service_container.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "integrations/accounts/account_deletion_service.hpp"
#include "integrations/accounts/user_type.hpp"
#include "integrations/analytics_services/analytics_services.hpp"
#include "integrations/cross_promo/cross_promo.hpp"
#include "integrations/deep_link_controller/deep_link_controller.hpp"
#include "integrations/notifications/notification_mediator.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "menu/entry/information_popup.hpp"
#include "menu/entry/shared_popups.hpp"
#include "menu/handlers/deep_link_handlers.hpp"
#include "menu/video/video_content_services.hpp"
#include "screens/accounts/accounts_registration.hpp"
#include "screens/feedback/feedback_registration.hpp"
#include "screens/parent_zone/parent_zone_registration.hpp"
#include "screens/parental_gate/parental_gate_registration.hpp"
#include "screens/printables/printables_registration.hpp"
#include "screens/rate_me/rate_me_registration.hpp"
#include "screens/survey/printables_reward.hpp"
#include "screens/survey/survey_registration.hpp"
#include "services/localization/language.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/remote_configs/remote_settings_service.hpp"
#include "ui/development/bug_report_form.hpp"
#include "ui/development/development_unlock_views.hpp"

#include <fstream>
#include <future>
#include <sstream>

namespace app::bindings {
namespace {

using services::scenes::SceneKey;

// Returns the file's bytes in one string. A file that cannot be opened throws with its path in the
// message, and an empty file gives an empty string. When this runs on the settings thread, the
// exception is held by the future and comes out where the sequence takes the settings.
std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on platforms that would otherwise translate line
    // endings.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The pack's shipped settings, with the backend's address put in: the file is parsed once, and its
// records are taken apart from that document.
services::remote_configs::ConfigData ShippedSettings(const std::filesystem::path& pack, const std::string& backend) {
    using services::remote_configs::DefaultConfigsSource;
    auto path = pack / "settings.json";
    // A pack without a settings file is accepted and gives empty defaults. A file that exists but
    // cannot be opened throws in ReadFile instead.
    if (!std::filesystem::exists(path)) return {};
    auto text = ReadFile(path);
    // The address goes in before parsing, so one pass reaches tokens at any depth of the document.
    // The search resumes behind the inserted text: with a token at 40 and a backend of 25
    // characters it goes on from 65. Going on from 40 would never end if the backend contained the
    // token itself. The text is inserted without escaping, so the backend has to be valid inside a
    // JSON string as it stands.
    for (auto at = text.find(AppStartup::BackendToken); at != std::string::npos;
         at = text.find(AppStartup::BackendToken, at + backend.size()))
        text.replace(at, AppStartup::BackendToken.size(), backend);
    auto document = foundation::ParseOutsideJson<services::remote_configs::ConfigJson>(text);
    // The member can be moved out because the document is a local that is dropped on return.
    return DefaultConfigsSource::FromObject(std::move(document.at("settings")));
}

// The pack's written texts of every language, as its indexes read them.
std::shared_ptr<services::localization::DescriptorList> ShippedTexts(const engine::ContentPack& pack) {
    using services::localization::Language;
    // The pack gives texts language by language, while a descriptor holds one key with its texts
    // in all languages, so they are regrouped here. A key present in two matched languages becomes
    // one entry with two members. The map also makes the descriptors come out in key order.
    std::map<std::string, std::vector<services::localization::LocalizationMember>> members;
    for (const auto& code : pack.TextLanguages()) {
        std::optional<Language> language;
        for (const auto& member : engine::TableOfEnum<Language>().Members()) {
            auto candidate = static_cast<Language>(member.value);
            if (candidate == Language::None) continue;
            auto locale = services::localization::LanguageExtensions::ToLocaleCode(candidate);
            // Only the part before the hyphen is compared, so a pack code "en" matches a locale
            // "en-US". Without a hyphen, find gives npos and substr keeps the whole code. The loop
            // does not stop at a match: if two enumeration members share the same first part, the
            // later one is taken.
            if (locale.substr(0, locale.find('-')) == code.substr(0, code.find('-'))) language = candidate;
        }
        // Texts in a language the enumeration does not know are left out, and the start-up goes on
        // with the others.
        if (!language) continue;
        for (const auto& [key, text] : pack.Texts(code)) members[std::string(key)].emplace_back(text, *language);
    }
    auto list = std::make_shared<services::localization::DescriptorList>();
    // The text lists are moved, so the map must not be read after this loop.
    for (auto& [key, texts] : members) list->emplace_back(key, std::move(texts));
    return list;
}

// The deep-link step: the controller is built over the shipped table when the step runs, and is
// found by the menu in the service container.
class DeepLinksStartup final : public core::startup::IStartupInitializable {
public:
    // `controller` makes the project's controller; it is asked once the menu's handlers are registered.
    explicit DeepLinksStartup(std::function<std::shared_ptr<integrations::IDeepLinkController>()> controller)
        : _makeController(std::move(controller)) {}
    // The order matters. The handlers are registered before the controller is made, and the
    // controller is initialized last, when the service container already holds it and the menu is
    // connected to it. Initializing it earlier could let it act on a link before the menu is there
    // to respond.
    void Initialize() override {
        menu::handlers::RegisterDeepLinkHandlers();
        _controller = _makeController();
        foundation::ServiceContainer::Instance().AddService<integrations::IDeepLinkController>(_controller);
        menu::handlers::ConnectDeepLinkControllerToMenu(_controller);
        _controller->Initialize();
    }

private:
    // Held as a function so that constructing this step does not yet construct the controller.
    std::function<std::shared_ptr<integrations::IDeepLinkController>()> _makeController;
    // Empty until Initialize has run.
    std::shared_ptr<integrations::IDeepLinkController> _controller;
};

// The cross-promotion step: the controller gets the invoker the start-up chose, and the parents'
// area finds it in the service container.
class StartupCrossPromo final : public core::startup::ICrossPromoController {
public:
    // The bridge is used just for the attribution invoker, but the choice of invoker is not known
    // until Initialize, so it is kept from construction.
    explicit StartupCrossPromo(std::shared_ptr<integrations::IAppsFlyerBridge> bridge) : _bridge(std::move(bridge)) {}
    // The promoted apps, none until the start-up's step ran with cross-promotion on.
    std::shared_ptr<integrations::ICrossPromoController> Controller() const { return _controller; }
    void Initialize(core::startup::CrossPromoInvoker invoker, const std::string& companyName,
                    const core::startup::StartupJson& items) override {
        // The company name matters to the attribution invoker alone; for any other value of the
        // choice it is ignored.
        std::shared_ptr<integrations::ICrossPromoInvoker> chosen;
        if (invoker == core::startup::CrossPromoInvoker::Attribution)
            chosen = std::make_shared<integrations::AppsFlyerCrossPromoInvoker>(companyName, _bridge);
        else
            chosen = std::make_shared<integrations::CrossPromoInvoker>();
        // The items arrive as JSON and are converted here, so they must have the form of a list of
        // CrossPromoItem. The controller is added to the service container after this call, so
        // whoever finds it there gets it with its invoker and items set.
        _controller->Initialize(chosen, items.get<std::vector<integrations::CrossPromoItem>>());
        foundation::ServiceContainer::Instance().AddService<integrations::ICrossPromoController>(_controller);
    }

private:
    std::shared_ptr<integrations::IAppsFlyerBridge> _bridge;
    // Made together with the step and never replaced, so Controller() can be handed out before
    // Initialize runs. A screen that took the pointer early sees the promoted apps once the same
    // object is initialized.
    std::shared_ptr<integrations::CrossPromoController> _controller =
        std::make_shared<integrations::CrossPromoController>();
};

// The quick-actions step: the handler gets the menu's screen-opening behaviour and follows the
// app's language.
class StartupQuickActions final : public core::startup::IQuickActionsHandler {
public:
    // The localization is copied, not moved, into the member because the handler's construction
    // below still needs it. The menu and the scene system are kept as references and have to
    // outlive this object.
    StartupQuickActions(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                        std::shared_ptr<services::localization::ILocalizationSystem> localization,
                        MenuComposition& menu, services::scenes::ISceneSystem& scenes)
        : _localization(localization),
          _handler(engine::New<core::quick_actions::QuickActionsHandler>(std::move(configs), localization)),
          _menu(menu),
          _scenes(scenes) {}
    // Runs even if Initialize was never called, so the handler is disposed in either case.
    ~StartupQuickActions() override { _handler->Dispose(); }
    void Initialize() override {
        // The behaviour is kept as a member, while the two lists below last just for this call and
        // are passed by address.
        _updates = std::make_shared<core::quick_actions::LocalizationUpdateBehaviour>(_localization);
        // Asked for here and not in the constructor, so the menu supplies its screen-opening
        // behaviour when the step runs.
        core::quick_actions::ActionBehaviours actions{_menu.ScreenOpening(_scenes)};
        core::quick_actions::UpdateBehaviours updates{_updates};
        _handler->Initialize(&actions, &updates);
    }
    engine::Task<bool> PerformLaunchActionAsync() override { return _handler->PerformLaunchActionAsync(); }

private:
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    engine::Ref<core::quick_actions::QuickActionsHandler> _handler;
    std::shared_ptr<core::quick_actions::LocalizationUpdateBehaviour> _updates;
    MenuComposition& _menu;
    services::scenes::ISceneSystem& _scenes;
};

// The start-up's games-structure step starts following the video contents' downloads.
class VideoContentStatusStart final : public core::startup::IStartupInitializable {
public:
    // Adapts the provider to the start-up's interface, so that the sequence decides when the
    // following begins; constructing this object starts nothing.
    explicit VideoContentStatusStart(engine::Ref<menu::video::IVideoContentDownloadingStatusProvider> provider)
        : _provider(std::move(provider)) {}
    void Initialize() override { _provider->Initialize(); }

private:
    engine::Ref<menu::video::IVideoContentDownloadingStatusProvider> _provider;
};

}  // namespace

// The object is bound under its own class as well as under the start-up's interface, and the
// second binding forwards to the first. The parents' area needs Controller(), which the interface
// does not offer. If the interface binding made its own object, the start-up would initialize one
// controller while the parents' area showed another that stays empty.
void InstallCrossPromo(engine::Container& c) {
    BindShared<StartupCrossPromo>(c, [](engine::Container& owner) {
        return std::make_shared<StartupCrossPromo>(Get<integrations::AppsFlyerBridge>(owner));
    });
    BindShared<core::startup::ICrossPromoController>(
        c, [](engine::Container& owner) { return Get<StartupCrossPromo>(owner); });
}

// Binds the controller with the parts it is built from, and the step that starts it. The step is
// bound under the general IStartupInitializable, so in this container asking for that interface
// means the deep-link step; other steps of the same interface, such as VideoContentStatusStart,
// are made directly where they are needed.
void InstallDeeplinkController(engine::Container& c) {
    BindShared<integrations::IDeepLinkDataProvider>(
        c, [](engine::Container&) { return std::make_shared<integrations::DeepLinkDataProvider>(); });
    BindShared<integrations::IDeepLinkHandlerFactory>(
        c, [](engine::Container&) { return std::make_shared<integrations::DeepLinkHandlerFactory>(); });
    BindShared<integrations::IDeepLinkListenerFactory>(
        c, [](engine::Container&) { return std::make_shared<integrations::DeepLinkListenerFactory>(); });
    BindShared<integrations::IDeepLinkController>(c, [](engine::Container& owner) {
        return std::make_shared<integrations::DeepLinkController>(
            Get<integrations::IDeepLinkListenerFactory>(owner), Get<integrations::IDeepLinkHandlerFactory>(owner),
            Get<integrations::IAppsFlyerEndpoints>(owner), Get<integrations::IDeepLinkDataProvider>(owner));
    });
    // The step receives a function that resolves the controller, not the controller. Resolving it
    // here would build it before DeepLinksStartup has registered the menu's handlers. The function
    // refers to the container, which must still exist when the step runs.
    BindShared<core::startup::IStartupInitializable>(c, [](engine::Container& owner) {
        return std::make_shared<DeepLinksStartup>([&owner] { return Get<integrations::IDeepLinkController>(owner); });
    });
}

void InstallQuickActions(engine::Container& c) {
    BindShared<core::startup::IQuickActionsHandler>(c, [](engine::Container& owner) {
        // The menu and scenes are dereferenced and passed as references, so the step does not keep
        // them alive; their owners have to.
        return std::make_shared<StartupQuickActions>(Get<services::remote_configs::IConfigsProvider>(owner),
                                                     Get<services::localization::ILocalizationSystem>(owner),
                                                     *Get<MenuComposition>(owner),
                                                     *owner.Resolve<services::scenes::ISceneSystem>());
    });
}

// The start-up sequence over every service above, made in the order the sequence meets them.
void InstallServicesInitializer(engine::Container& c) {
    // The pack's texts, one list for the app's localization and its developer tools.
    BindShared<services::localization::DescriptorList>(
        c, [](engine::Container& owner) { return ShippedTexts(*Inputs(owner).content); });
    // The method runs when the initializer is first asked for, and AsSingle keeps that one result.
    // Work done directly in it happens during composition, whereas the functions stored in the
    // services run later, when they are called. Those functions refer to the container, so it has
    // to outlive the initializer and the registered screens.
    c.Bind<core::initialization::ServicesInitializer>()
        .FromMethod([](engine::Container& owner) {
            const ProjectInputs& inputs = Inputs(owner);
            auto configs = Get<services::remote_configs::IConfigsProvider>(owner);
            core::initialization::StartupServices s;
            s.handler = owner.Resolve<core::startup::ServicesInitializationHandler>();
            s.configsProvider = configs;
            s.connectionChecker = owner.Resolve<services::web::IConnectionChecker>();
            s.deviceData = Get<services::device_data::IDeviceData>(owner);
            s.sceneSystem = owner.Resolve<services::scenes::ISceneSystem>();
            s.localizationSystem = Get<services::localization::ILocalizationSystem>(owner);
            // A bare pointer, like those for the analytics events, user metadata and rewards
            // below. It owns nothing, so the container must keep the object alive for as long as
            // the initializer uses it.
            s.audioVolume = Get<services::audio::AudioVolume>(owner).get();
            // The platform's analytics and settings services are built into this app.
            s.dependencyChecker = std::make_shared<core::initiators::FirebaseInitializer>(
                std::make_shared<core::initiators::BuiltInFirebaseDependencies>());
            // The shipped settings are read and taken apart on a thread of their own while the rest
            // of the app is composed and its first frames are drawn; the sequence takes them (or
            // what reading them threw) when it first makes the settings' source.
            using services::remote_configs::DefaultConfigsSource;
            // Path and address are captured by value, because the function runs on another thread
            // and may be called again later.
            auto shipped = [pack = inputs.pack, backend = inputs.backend] { return ShippedSettings(pack, backend); };
            // A future cannot be copied, while a function stored in std::function has to be
            // copyable, so the future sits behind a shared pointer. With std::launch::async the
            // reading starts at once. If the result is never taken, dropping the last owner waits
            // for the thread to finish.
            auto ahead = std::make_shared<std::future<services::remote_configs::ConfigData>>(
                std::async(std::launch::async, shipped));
            // True when a backend URL was given in the options; it is passed on to the settings'
            // source below.
            bool online = inputs.options.backendUrl.has_value();
            std::string backend = inputs.backend;
            s.remoteSource = [shipped, ahead, online, backend] {
                // A future gives its result once: get() waits if the thread is still reading,
                // rethrows what it threw, and leaves the future invalid. A second call therefore
                // finds valid() false and reads the file again on the calling thread, instead of
                // calling get() on a spent future.
                auto defaults =
                    std::make_shared<DefaultConfigsSource>(ahead->valid() ? ahead->get() : shipped(), "Default");
                auto service = engine::New<services::remote_configs::RemoteSettingsService>(
                    std::make_shared<const services::web::Endpoint>(backend + "/remote-settings"));
                auto bridge = engine::New<services::remote_configs::FirebaseRemoteConfigsLoadingBridgeSDK>(
                    service, std::chrono::seconds(0), std::chrono::seconds(5));
                return std::make_shared<services::remote_configs::FirebaseRemoteConfigsSource>(defaults, bridge,
                                                                                               online);
            };
            // The pack's texts are gathered when the sequence reaches the localization, after the
            // first frame, which shows none.
            s.localizationAssets = [&owner, configs] {
                // Asking for the list here is what triggers the gathering through the binding
                // above. Resolving it outside this function would move that work into composition.
                auto texts = Get<services::localization::DescriptorList>(owner);
                auto settings = configs->GetConfig<
                    core::initialization::SettingsRecord<services::localization::LocalizationSettingsStorage>>(
                    "LocalizationSettings");
                // The settings value is copied into an object of its own, so the localization does
                // not depend on the configuration record staying alive.
                return std::pair{
                    std::make_shared<const services::localization::LocalizationSettingsStorage>(settings->value),
                    texts};
            };
            // Missing audio settings are an ordinary case and are passed on as an empty optional.
            s.audioSettings = [configs]() -> std::optional<services::audio::AudioSettings> {
                auto settings =
                    core::initialization::TryGetSettings<services::audio::AudioSettings>(*configs, "AudioSettings");
                if (!settings) return std::nullopt;
                return *settings;
            };
            s.authenticationInitiator = owner.Resolve<core::initiators::AuthenticationInitiator>();
            s.assetsSystemInitiator = owner.Resolve<core::initiators::AssetsSystemInitiator>();
            s.analyticsEvents = Get<core::initialization::StatisticAnalyticsEvents>(owner).get();
            s.attribution = Get<core::initiators::AppsFlyerAnalyticsInitiators>(owner);
            s.deepLinks = Get<core::startup::IStartupInitializable>(owner);
            s.crossPromo = Get<core::startup::ICrossPromoController>(owner);
            s.crashReporting = Get<core::initiators::ApplicationLogsReporterCrashlytics>(owner);
            s.reteno = Get<core::initiators::RetenoInitiator>(owner);
            s.customerIO = Get<core::initiators::CustomerIOInitiator>(owner);
            s.userTypeProvider = Get<core::initiators::UserTypeProvider>(owner);
            s.userMetaDataPropertySender = Get<core::web_onboarding::IUserMetaDataPropertySender>(owner).get();
            s.userMetaDataProfileUpdater = Get<core::web_onboarding::IUserMetaDataProfileUpdater>(owner).get();
            s.galleryProvider = Get<core::gallery::IGalleryProvider>(owner);
            s.rewardSystem = Get<core::rewards::IRewardSystem>(owner).get();
            s.availableRewardIds = Get<core::rewards::IAvailableRewardIdsProvider>(owner).get();
            s.notifications = Get<core::initiators::NotificationsInitiator>(owner);
            // Held in a local because it is used again below, to register the flows and to supply
            // the game selection and the downloads.
            auto menu = Get<MenuComposition>(owner);
            s.notificationMediator = Get<core::startup::INotificationMediator>(owner);
            s.ipDataProvider = owner.Resolve<core::conditions::IpDataProvider>().Raw();
            s.policies = owner.Resolve<core::initialization::PoliciesProviderMediator>();
            // The registrations from here on read fields of s, such as the localization, the
            // policies and the connection checker, so those have to be filled in above. Moving a
            // registration up past its field would hand the screen an empty value.
            menu->RegisterFlows(inputs.fonts, *inputs.content);
            screens::parental_gate::RegisterParentalGate(inputs.fonts, s.localizationSystem);
            // The screen size is passed as a function so that it is read when a view needs it, not
            // fixed at composition.
            ui::development::DevelopmentUnlockViews::Install(
                {inputs.fonts,
                 [] { return glm::ivec2(foundation::ScreenUtils::Width(), foundation::ScreenUtils::Height()); },
                 configs, s.deviceData, s.connectionChecker});
            // The testers' bug report goes to the backend the app talks to.
            engine::Container* reporting = &owner;
            // Captures copies of the fields it needs and not s itself, as s is moved into the
            // initializer at the end of this method. The authentication service is resolved when
            // the handler is made, not now.
            s.bugReportHandler = [reporting, fonts = inputs.fonts, backend = inputs.backend, deviceData = s.deviceData,
                                  localization = s.localizationSystem](const core::startup::StartupJson& settings) {
                // The endpoint is turned back into text so that the token can be replaced wherever
                // it occurs in it; the result is parsed again below. The replacement resumes
                // behind the inserted address, as in ShippedSettings.
                auto text = settings.at("Endpoint").dump();
                for (auto at = text.find(AppStartup::BackendToken); at != std::string::npos;
                     at = text.find(AppStartup::BackendToken, at + backend.size()))
                    text.replace(at, AppStartup::BackendToken.size(), backend);
                auto service = std::make_shared<ui::development::EndpointBugReportService>(
                    std::make_shared<const services::web::Endpoint>(services::web::Endpoint::FromJson(text)),
                    deviceData, localization, reporting->Resolve<integrations::AuthenticationService>());
                return ui::development::BugReportForm::Handler(
                    fonts,
                    [] { return glm::ivec2(foundation::ScreenUtils::Width(), foundation::ScreenUtils::Height()); },
                    service);
            };
            screens::rate_me::RegisterRateMe(inputs.fonts, s.localizationSystem,
                                             Get<foundation::IStoreReviewInvoker>(owner));
            engine::Container* formatting = &owner;
            // The format parameters are resolved when the function is called, so registering the
            // popup does not build them.
            screens::rate_me::RegisterGameRateMe(inputs.fonts, s.localizationSystem, [formatting] {
                return Get<core::formatting::IFormatParametersProvider>(*formatting);
            });
            engine::Container* printables = &owner;
            // The controller's services are likewise resolved on demand, and each call of the
            // function makes a new controller.
            screens::survey::RegisterSurvey(inputs.fonts, s.localizationSystem, s.deviceData,
                                            [printables, connection = s.connectionChecker] {
                                                engine::Container& c = *printables;
                                                return engine::New<screens::survey::DownloadPrintablesPackController>(
                                                    c.Resolve<core::printables::IPrintablesLoader>(),
                                                    c.Resolve<core::printables::IPrintablesGallery>(),
                                                    engine::Ref<services::web::IConnectionChecker>(connection),
                                                    Get<core::printables::IPrintablesProvider>(c));
                                            });
            menu::entry::RegisterInformationPopup(inputs.fonts, s.localizationSystem, s.connectionChecker);
            menu::entry::RegisterPoliciesPopup(
                {inputs.fonts, s.localizationSystem, s.policies, configs, s.connectionChecker, s.deviceData});
            menu::entry::RegisterContactSoonPopup(s.localizationSystem);
            engine::Container* project = &owner;
            // Controller() is taken now, before the cross-promotion step has run, which works
            // because that step later fills the same object. The profile, sound and account
            // services are behind a function and are resolved when it is called.
            screens::parent_zone::ParentZoneServices zone{configs, s.localizationSystem,
                                                          Get<StartupCrossPromo>(owner)->Controller(), [project] {
                                                              engine::Container& c = *project;
                                                              return screens::parent_zone::ParentsAreaServices{
                                                                  Get<core::profiles::IProfilesManager>(c),
                                                                  Get<core::profiles::IChildrenDataProvider>(c),
                                                                  Get<core::formatting::IFormatParametersProvider>(c),
                                                                  Get<core::vibration::IVibration>(c),
                                                                  Get<services::audio::AudioVolume>(c),
                                                                  c.Resolve<integrations::AuthenticationService>(),
                                                                  c.Resolve<integrations::IAccountDeletionService>()};
                                                          }};
            screens::parent_zone::RegisterParentZone(zone);
            // Feedback gets the same set of services as the parents' area, so a change to zone
            // affects both.
            screens::feedback::RegisterFeedback(zone, s.deviceData);
            // The three functions split the services by use: the provider alone, what a single
            // pack needs, and what the programme needs. Each group is resolved when its function
            // is called.
            screens::printables::RegisterPrintables(
                {configs, s.localizationSystem, s.deviceData,
                 [project] { return Get<core::printables::IPrintablesProvider>(*project); },
                 [project] {
                     engine::Container& c = *project;
                     return screens::printables::PrintablesAreaServices::PackServices{
                         c.Resolve<core::printables::IPrintablesLoader>(),
                         c.Resolve<core::printables::IPrintablesGallery>(),
                         Get<core::printables::IPrintablesPackIdProvider>(c)};
                 },
                 [project] {
                     engine::Container& c = *project;
                     return screens::printables::PrintablesAreaServices::ProgrammeServices{
                         Get<core::profiles::IProfilesManager>(c), Get<core::profiles::IChildrenDataProvider>(c),
                         Get<core::formatting::IFormatParametersProvider>(c)};
                 }});
            // All account services apart from the captured configs and fonts are resolved inside
            // the function, so registration itself builds none of them.
            screens::accounts::RegisterAccountScreens([project, configs, fonts = inputs.fonts] {
                engine::Container& c = *project;
                auto authentication = c.Resolve<integrations::AuthenticationService>();
                screens::questions::QuestionServices questions;
                questions.formatParameters = Get<core::formatting::IFormatParametersProvider>(c);
                questions.view = {Get<core::onboarding::OnBoardingStorage>(c), Get<core::profiles::IProfilesManager>(c),
                                  Get<core::profiles::IChildrenDataProvider>(c)};
                questions.localization = Get<services::localization::ILocalizationSystem>(c);
                questions.userMetaData = Get<core::web_onboarding::IUserMetaDataProvider>(c);
                // Uses the localization assigned just above, so these two assignments must keep
                // their order.
                questions.speechRecognition =
                    QuestionSpeechRecognition(c.Resolve<services::web::IConnectionChecker>(), questions.localization);
                // The user type is given as a function that looks at the current user on each
                // call, so it follows a sign-in or sign-out that happens after these services were
                // made. The questions are moved in and must not be used afterwards.
                return screens::accounts::AccountScreensServices{
                    configs,
                    Get<services::localization::ILocalizationSystem>(c),
                    Get<core::formatting::IFormatParametersProvider>(c),
                    authentication,
                    c.Resolve<integrations::IResetPasswordService>(),
                    c.Resolve<integrations::IResetPasswordTokenValidator>(),
                    Get<services::device_data::IDeviceData>(c),
                    [authentication] { return integrations::UserType::Of(authentication->CurrentUser().get()); },
                    std::move(questions),
                    fonts};
            });
            s.gameSelection = menu->GameSelection();
            s.gameDownloadingStatus = menu->Downloads();
            // Made here and not bound in the container, where IStartupInitializable already stands
            // for the deep-link step.
            s.videoContentStatus = std::make_shared<VideoContentStatusStart>(
                owner.Resolve<menu::video::IVideoContentDownloadingStatusProvider>());
            s.quickActions = Get<core::startup::IQuickActionsHandler>(owner);
            s.runsInEditor = false;
            // Has to come last: s is moved from, so no field of it may be read after this. The
            // functions stored above stay valid because they hold their own copies.
            return engine::New<core::initialization::ServicesInitializer>(std::move(s));
        })
        .AsSingle();
}

}  // namespace app::bindings
