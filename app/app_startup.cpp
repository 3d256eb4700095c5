#include "app/app_startup.hpp"
#include "app/app_lessons.hpp"
#include "menu/handlers/deep_link_handlers.hpp"
#include "menu/handlers/notification_handlers.hpp"
#include "screens/parent_zone/parent_zone_registration.hpp"
#include "screens/parental_gate/parental_gate_registration.hpp"
#include "screens/rate_me/rate_me_registration.hpp"
#include "screens/survey/survey_registration.hpp"

#include "app/content_downloads.hpp"
#include "app/initialize_scene.hpp"
#include "app/menu_composition.hpp"
#include "app/pack_assets_loader.hpp"
#include "core/activity_report/activity_report.hpp"
#include "core/condition_checker/event_condition_checkers.hpp"
#include "core/conditions/ip_data_provider.hpp"
#include "core/development/development.hpp"
#include "core/first_scene/proposal_app_update.hpp"
#include "core/formatting/format_parameters_provider.hpp"
#include "core/gallery/album_folder_plugin.hpp"
#include "core/initialization/settings_record.hpp"
#include "core/initialization/statistic_analytics_events.hpp"
#include "core/initiators/attribution_initiator.hpp"
#include "core/initiators/customer_io_initiator.hpp"
#include "core/initiators/firebase_initializer.hpp"
#include "core/initiators/logs_reporter.hpp"
#include "core/initiators/notifications_initiator.hpp"
#include "core/initiators/reteno_initiator.hpp"
#include "core/initiators/user_type_provider.hpp"
#include "core/milestones/milestones_system.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/play_counters/games_storage.hpp"
#include "core/printables/printables_services.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/progress/progress_system.hpp"
#include "core/project/project_bindings.hpp"
#include "core/quick_actions/quick_actions_handler.hpp"
#include "core/rewards/reward_amount_calculation.hpp"
#include "core/rewards/reward_distributor.hpp"
#include "core/rewards/reward_points_calculation.hpp"
#include "core/rewards/rewards_system.hpp"
#include "core/scene_tools/scene_builders.hpp"
#include "core/store_review/android_store_review_invoker.hpp"
#include "core/vibration/recorded_vibration_plugin.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "core/web_onboarding/user_meta_data_services.hpp"
#include "engine/container/container.hpp"
#include "engine/container/project_context.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "flows/transitions/audio_fader_service.hpp"
#include "flows/transitions/transition_settings.hpp"
#include "flows/transitions/transition_system.hpp"
#include "flows/transitions/transition_templates.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/patterns/service_container.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "games/framework/difficulty_controller_factory.hpp"
#include "games/framework/difficulty_data.hpp"
#include "games/framework/game_loader.hpp"
#include "games/framework/games_launch.hpp"
#include "integrations/accounts/authentication_persistence_service.hpp"
#include "integrations/accounts/authentication_storage.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/analytics_services/analytics_services.hpp"
#include "integrations/app_update/app_updater.hpp"
#include "integrations/attribution/attribution_analytics.hpp"
#include "integrations/cross_promo/cross_promo.hpp"
#include "integrations/deep_link_controller/deep_link_controller.hpp"
#include "integrations/notifications/desktop_platform_utils.hpp"
#include "integrations/notifications/notification_mediator.hpp"
#include "integrations/notifications/push_messaging.hpp"
#include "integrations/outbox/opened_links.hpp"
#include "integrations/quick_actions/local_quick_actions.hpp"
#include "integrations/secrets/secret_store.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "integrations/store_review/in_app_review.hpp"
#include "integrations/store_review/system_volume.hpp"
#include "menu/entry/information_popup.hpp"
#include "menu/entry/menu_screens.hpp"
#include "menu/entry/menu_templates.hpp"
#include "menu/entry/shared_popups.hpp"
#include "menu/game_selection/categories_provider.hpp"
#include "menu/game_selection/game_selection_provider.hpp"
#include "menu/progress_report/activity_report_template.hpp"
#include "menu/progress_report/report_content.hpp"
#include "menu/progress_report/short_progress_template.hpp"
#include "menu/video/video_content_services.hpp"
#include "services/assets/addressables_management.hpp"
#include "services/assets/assets_group_provider.hpp"
#include "services/assets/assets_system.hpp"
#include "services/assets/content_system.hpp"
#include "services/device_data/device_data_factory.hpp"
#include "services/device_data/system_info.hpp"
#include "services/localization/language.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/remote_configs/remote_settings_service.hpp"
#include "services/resources/resources.hpp"
#include "services/web/ip_tools.hpp"
#include "ui/app_update/app_update_invoker.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace app {
namespace {

using services::scenes::SceneKey;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The pack's shipped settings, with the backend's address put in.
std::string ShippedSettings(const std::filesystem::path& pack, const std::string& backend) {
    auto path = pack / "settings.json";
    if (!std::filesystem::exists(path)) return "{}";
    auto text = ReadFile(path);
    for (auto at = text.find(AppStartup::BackendToken); at != std::string::npos;
         at = text.find(AppStartup::BackendToken, at + backend.size()))
        text.replace(at, AppStartup::BackendToken.size(), backend);
    return nlohmann::ordered_json::parse(text).at("settings").dump();
}

// The pack's written texts of every language.
std::shared_ptr<services::localization::DescriptorList> ShippedTexts(const std::filesystem::path& pack) {
    using services::localization::Language;
    std::map<std::string, std::vector<services::localization::LocalizationMember>> members;
    if (std::filesystem::is_directory(pack / "texts"))
        for (const auto& entry : std::filesystem::directory_iterator(pack / "texts")) {
            auto document = nlohmann::json::parse(ReadFile(entry.path()));
            auto code = document.at("language").get<std::string>();
            std::optional<Language> language;
            for (const auto& member : engine::TableOfEnum<Language>().Members()) {
                auto candidate = static_cast<Language>(member.value);
                if (candidate == Language::None) continue;
                auto locale = services::localization::LanguageExtensions::ToLocaleCode(candidate);
                if (locale.substr(0, locale.find('-')) == code.substr(0, code.find('-'))) language = candidate;
            }
            if (!language) continue;
            for (const auto& [key, text] : document.at("texts").items())
                members[key].emplace_back(text.get<std::string>(), *language);
        }
    auto list = std::make_shared<services::localization::DescriptorList>();
    for (auto& [key, texts] : members) list->emplace_back(key, std::move(texts));
    return list;
}

// The transitions that cover scene loads. They are made once the scenes exist (Begin); until then
// a load passes without a cover.
class AppTransitions final : public services::scenes::ITransitionSystem {
public:
    void Use(engine::Ref<services::scenes::ITransitionSystem> system) { _system = std::move(system); }
    engine::Task<> InitializeAsync(std::shared_ptr<services::scenes::ITransition> transition) override {
        return _system ? _system->InitializeAsync(std::move(transition)) : engine::Task<>::Completed();
    }
    engine::Task<> ShowAsync() override { return _system ? _system->ShowAsync() : engine::Task<>::Completed(); }
    engine::Task<> WaitAsync() override { return _system ? _system->WaitAsync() : engine::Task<>::Completed(); }
    engine::Task<> CompleteAsync() override { return _system ? _system->CompleteAsync() : engine::Task<>::Completed(); }

private:
    engine::Ref<services::scenes::ITransitionSystem> _system;
};

// The fader of the transitions lowers and restores the app's own volumes.
class TransitionVolume final : public flows::transitions::IAudioVolume {
public:
    explicit TransitionVolume(services::audio::AudioVolume& volume) : _volume(volume) {}
    float SoundsVolume() const override { return _volume.SoundsVolume(); }
    float MusicVolume() const override { return _volume.MusicVolume(); }
    void FadeSoundsVolume(float volume) override { _volume.FadeSoundsVolume(volume); }
    void FadeMusicVolume(float volume) override { _volume.FadeMusicVolume(volume); }

private:
    services::audio::AudioVolume& _volume;
};

engine::Task<core::conditions::IpData> LookUpAddress() {
    auto data = co_await services::web::IpTools::GetIpDataAsync();
    co_return core::conditions::IpData{data.CountryCode(), data.Timezone()};
}

class IpLookup final : public core::conditions::IIpLookup {
public:
    engine::Task<core::conditions::IpData> GetIpDataAsync() override { return LookUpAddress(); }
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
    engine::Task<bool> TryUseNotificationLogic(core::startup::StartupJson data) override {
        return _mediator->TryUseNotificationLogic(std::move(data));
    }
    void SubscribeOnNotificationReceived() override { _mediator->SubscribeOnNotificationReceived(); }

private:
    std::shared_ptr<integrations::NotificationMediator> _mediator;
};

// The deep-link step: the controller is built over the shipped table when the step runs, and is
// found by the menu in the service container.
class DeepLinksStartup final : public core::startup::IStartupInitializable {
public:
    // `controller` makes the project's controller; it is asked once the menu's handlers are registered.
    explicit DeepLinksStartup(std::function<std::shared_ptr<integrations::IDeepLinkController>()> controller)
        : _makeController(std::move(controller)) {}
    void Initialize() override {
        menu::handlers::RegisterDeepLinkHandlers();
        _controller = _makeController();
        foundation::ServiceContainer::Instance().AddService<integrations::IDeepLinkController>(_controller);
        menu::handlers::ConnectDeepLinkControllerToMenu(_controller);
        _controller->Initialize();
    }

private:
    std::function<std::shared_ptr<integrations::IDeepLinkController>()> _makeController;
    std::shared_ptr<integrations::IDeepLinkController> _controller;
};

// The cross-promotion step: the controller gets the invoker the start-up chose, and the parents'
// area finds it in the service container.
class StartupCrossPromo final : public core::startup::ICrossPromoController {
public:
    explicit StartupCrossPromo(std::shared_ptr<integrations::IAppsFlyerBridge> bridge) : _bridge(std::move(bridge)) {}
    // The promoted apps, none until the start-up's step ran with cross-promotion on.
    std::shared_ptr<integrations::ICrossPromoController> Controller() const { return _controller; }
    void Initialize(core::startup::CrossPromoInvoker invoker, const std::string& companyName,
                    const core::startup::StartupJson& items) override {
        std::shared_ptr<integrations::ICrossPromoInvoker> chosen;
        if (invoker == core::startup::CrossPromoInvoker::Attribution)
            chosen = std::make_shared<integrations::AppsFlyerCrossPromoInvoker>(companyName, _bridge);
        else
            chosen = std::make_shared<integrations::CrossPromoInvoker>();
        _controller->Initialize(chosen, items.get<std::vector<integrations::CrossPromoItem>>());
        foundation::ServiceContainer::Instance().AddService<integrations::ICrossPromoController>(_controller);
    }

private:
    std::shared_ptr<integrations::IAppsFlyerBridge> _bridge;
    std::shared_ptr<integrations::CrossPromoController> _controller =
        std::make_shared<integrations::CrossPromoController>();
};

// The quick-actions step: the handler gets the menu's screen-opening behaviour and follows the
// app's language.
class StartupQuickActions final : public core::startup::IQuickActionsHandler {
public:
    StartupQuickActions(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                        std::shared_ptr<services::localization::ILocalizationSystem> localization,
                        MenuComposition& menu, services::scenes::ISceneSystem& scenes)
        : _localization(localization),
          _handler(engine::New<core::quick_actions::QuickActionsHandler>(std::move(configs), localization)),
          _menu(menu),
          _scenes(scenes) {}
    ~StartupQuickActions() override { _handler->Dispose(); }
    void Initialize() override {
        _updates = std::make_shared<core::quick_actions::LocalizationUpdateBehaviour>(_localization);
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

// The first scene's update offer: the platform's updater behind the proposal the UI draws in the
// system's dialog. Only iOS has a store check; elsewhere the null updater never finds an update.
class AppUpdateOffer final : public core::first_scene::IAppUpdateInvoker {
public:
    AppUpdateOffer(engine::Ref<integrations::IAppUpdater> updater,
                   std::shared_ptr<services::localization::ILocalizationSystem> localization)
        : _invoker(engine::New<ui::app_update::AppUpdateInvoker>(std::move(updater), std::move(localization))) {}
    engine::Task<bool> InvokeAsync(nlohmann::ordered_json settings) override {
        return _invoker->InvokeAsync(ui::app_update::AppUpdateSettings::FromJson(settings.dump()));
    }

private:
    engine::Ref<ui::app_update::AppUpdateInvoker> _invoker;
};

// Objects made by key through the assets system: the pack's templates with the app's types, fonts
// and pictures, once the scenes' content is in place; anything else as the content system has it.
class PackInstantiater final : public services::assets::IAssetsInstantiater {
public:
    explicit PackInstantiater(engine::Ref<services::assets::ContentSystem> content)
        : _files(engine::New<services::assets::AddressablesAssetsInstantiater>(std::move(content))) {}
    void Use(ContentScenes* scenes) { _scenes = scenes; }

    std::shared_ptr<services::assets::GameObjectInstance> Instantiate(
        const std::string& key, engine::SceneObject* parent, bool instantiateInWorldSpace,
        std::optional<std::type_index> component) override {
        if (!_scenes || !_scenes->Pack().FindTemplate(key))
            return _files->Instantiate(key, parent, instantiateInWorldSpace, component);
        engine::Scene& scene = parent ? parent->GetScene() : engine::SceneManager::Current().ActiveScene();
        engine::SceneObject& made = _scenes->Instantiate(scene, key, {}, nullptr);
        if (parent) made.SetParent(parent, instantiateInWorldSpace);
        engine::Ref<engine::Object> source(&made);
        if (component) {
            source.Reset();
            for (const auto& candidate : made.Components())
                if (engine::Component* raw = candidate.Raw(); std::type_index(typeid(*raw)) == *component) {
                    source = engine::Ref<engine::Object>(raw);
                    break;
                }
        }
        auto handle = std::make_shared<services::assets::GameObjectInstance>(made, source);
        handle->Attach();
        return handle;
    }
    engine::Task<std::shared_ptr<services::assets::GameObjectInstance>> InstantiateAsync(
        std::string key, engine::Handle<engine::SceneObject> parent, bool instantiateInWorldSpace,
        std::optional<std::type_index> component) override {
        co_return Instantiate(key, parent.TryGet(), instantiateInWorldSpace, component);
    }
    void ReleaseInstance(engine::SceneObject* gameObject) override { _files->ReleaseInstance(gameObject); }

private:
    engine::Ref<services::assets::AddressablesAssetsInstantiater> _files;
    ContentScenes* _scenes = nullptr;
};

std::unique_ptr<services::scenes::ScenesStorage> BuiltInScenes() {
    auto storage = std::make_unique<services::scenes::ScenesStorage>();
    // A change of scene passes through the empty scene: the old one is gone, and what only it held
    // is let go, before the next one is read.
    storage->DefaultSceneSettings = {std::make_shared<services::scenes::EmptySceneSettings>(SceneKey::EmptyScene)};
    // The first scene, the menu, the empty scene and every scene a module registered (the built games').
    auto keys = core::scene_tools::SceneBuilders::Keys();
    for (auto key : {SceneKey::InitializeScene, SceneKey::MenuScene, SceneKey::EmptyScene})
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    for (auto key : keys) {
        auto name = engine::EnumName(key);
        storage->ScenesOptions.push_back(std::make_shared<services::scenes::BaseSceneData>(
            name, true,
            services::scenes::SceneSettingList{std::make_shared<services::scenes::SceneLoadWrapperSetting>(
                std::make_shared<services::scenes::SceneLoadWrapper>(name))}));
    }
    return storage;
}

// What the app hands its installer: its options, pack, data folder and backend, and the pieces made
// before the container (the fonts, the transitions that cover scene loads).
struct ProjectInputs {
    AppOptions options;
    std::filesystem::path pack;
    std::filesystem::path dataFolder;
    std::string backend;
    engine::ContentPack* content = nullptr;
    engine::Ref<engine::FontLibrary> fonts;
    engine::Ref<AppTransitions> transitions;
};

class InputsInstaller final : public engine::Installer {
public:
    explicit InputsInstaller(std::shared_ptr<const ProjectInputs> inputs) : _inputs(std::move(inputs)) {}
    void InstallBindings(engine::Container& container) override {
        container.Bind<std::shared_ptr<const ProjectInputs>>().FromInstance(_inputs);
    }

private:
    std::shared_ptr<const ProjectInputs> _inputs;
};

template <class T>
using Shared = std::shared_ptr<T>;

// Resolves a service held by shared pointer.
template <class T>
Shared<T> Get(engine::Container& c) {
    return c.Resolve<Shared<T>>();
}

// Binds a service held by shared pointer, made on first use by `make`.
template <class T, class F>
void BindShared(engine::Container& c, F make, bool onlyIfUnbound = false) {
    auto builder = onlyIfUnbound ? c.BindIfAbsent<Shared<T>>() : c.Bind<Shared<T>>();
    builder.FromMethod([make = std::move(make)](engine::Container& owner) -> Shared<T> { return make(owner); })
        .AsSingle();
}

const ProjectInputs& Inputs(engine::Container& c) { return *Get<const ProjectInputs>(c); }

// A service made by the container as an engine object, handed out by shared pointer under an
// interface that is no object contract; the pointer keeps the object.
template <class Contract, class T>
Shared<Contract> ShareObject(engine::Ref<T> object) {
    Contract* raw = object.Raw();
    return Shared<Contract>(raw, [held = std::move(object)](Contract*) mutable { held.Reset(); });
}

// The core's view of the app's texts.
class AppTexts final : public core::ILocalizedTexts {
public:
    explicit AppTexts(Shared<services::localization::ILocalizationSystem> localization)
        : _localization(std::move(localization)) {}
    core::Language CurrentLanguage() const override {
        return static_cast<core::Language>(_localization->GetLanguage());
    }
    std::string GetText(std::string_view key, core::Language language) const override {
        return _localization->GetTextIn(std::string(key), static_cast<services::localization::Language>(language));
    }
    std::string GetText(std::string_view key) const override { return _localization->GetText(std::string(key)); }

private:
    Shared<services::localization::ILocalizationSystem> _localization;
};

// The avatars of the child profiles: the picture of each avatar rig, from the pack.
class PackAvatars final : public core::profiles::IChildrenIconsLoader {
public:
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> Avatars{{{"Sparky", "sparky/sparky"},
                                                                                           {"Tibo", "tibo"},
                                                                                           {"Luna", "luna/luna"},
                                                                                           {"Jack", "jack/jack"},
                                                                                           {"Tofu", "tofu/tofu"}}};
    explicit PackAvatars(engine::ContentPack* pack) : _pack(pack) {}
    std::shared_ptr<const core::profiles::ChildrenIconsStorage> Load(std::string_view) override {
        if (!_pack) return nullptr;
        auto storage = std::make_shared<core::profiles::ChildrenIconsStorage>();
        for (const auto& [name, picture] : Avatars)
            if (_pack->HasPicture(std::string(picture)))
                storage->ChildrenIcons.push_back({std::string(name), _pack->Sprite(picture)});
        return storage;
    }
    void Release(std::string_view) override {}

private:
    engine::ContentPack* _pack;
};

// The signed-in account as the core reads it, followed as the accounts change it.
class AccountOfAuthentication final : public core::web_onboarding::IAccountState {
public:
    explicit AccountOfAuthentication(engine::Ref<integrations::IAuthenticationService> authentication)
        : _authentication(std::move(authentication)) {
        Read();
        _listener = _authentication->UserChanged.Add([this] {
            Read();
            UserChanged.Raise();
        });
    }
    ~AccountOfAuthentication() override { _authentication->UserChanged.Remove(_listener); }
    const std::optional<core::web_onboarding::AccountUser>& User() const override { return _user; }
    core::conditions::AuthenticationType AuthenticationType() const override {
        return static_cast<core::conditions::AuthenticationType>(static_cast<int32_t>(_authentication->Type()));
    }

private:
    void Read() {
        _user.reset();
        auto user = _authentication->CurrentUser();
        if (!user) return;
        core::web_onboarding::AccountUser account;
        if (const auto& data = user->Data()) {
            core::web_onboarding::AccountUserData mine;
            mine.Email = data->Email;
            if (data->MetaData) {
                const auto& meta = *data->MetaData;
                core::web_onboarding::UserMetaData copy;
                copy.FlowId = meta.FlowId.value_or("");
                copy.KidName = meta.KidName.value_or("");
                copy.KidAge = meta.KidAge.value_or("");
                if (meta.QuizAnswers) {
                    copy.QuizAnswers.emplace();
                    for (const auto& answer : *meta.QuizAnswers)
                        copy.QuizAnswers->push_back({answer.ViewName.value_or(""), answer.AnswerIds});
                }
                mine.MetaData = std::move(copy);
            }
            account.UserData = std::move(mine);
        }
        _user = std::move(account);
    }

    engine::Ref<integrations::IAuthenticationService> _authentication;
    engine::ListenerId _listener = 0;
    std::optional<core::web_onboarding::AccountUser> _user;
};

// The store's in-app review, as the core's Android invoker asks for it.
class StoreInAppReview final : public core::store_review::IInAppReview {
public:
    void RequestReview(const std::shared_ptr<core::store_review::InAppReviewCompleteCallback>& callback) override {
        integrations::InAppReview::RequestReview([callback](bool success, const std::string& error) {
            if (callback && *callback) (*callback)(success, error);
        });
    }
};

void InstallApplicationStateHandlers(engine::Container& c) {
    BindShared<foundation::ApplicationPauseHandler>(
        c, [](engine::Container&) { return std::make_shared<foundation::ApplicationPauseHandler>(); });
    BindShared<foundation::IApplicationPauseHandler>(
        c, [](engine::Container& owner) { return Get<foundation::ApplicationPauseHandler>(owner); });
    BindShared<foundation::ApplicationFocusHandler>(
        c, [](engine::Container&) { return std::make_shared<foundation::ApplicationFocusHandler>(); });
    BindShared<foundation::IApplicationFocusHandler>(
        c, [](engine::Container& owner) { return Get<foundation::ApplicationFocusHandler>(owner); });
}

void InstallFormatter(engine::Container& c) {
    BindShared<core::formatting::IFormatParametersProvider>(c, [](engine::Container& owner) {
        return std::make_shared<core::formatting::PelloFormatParametersProvider>(
            Get<core::ILocalizedTexts>(owner).get(), Get<core::onboarding::OnBoardingStorage>(owner).get(),
            Get<core::profiles::IProfilesManager>(owner).get(), Get<core::profiles::IChildrenDataProvider>(owner).get(),
            Get<core::web_onboarding::IUserMetaDataProvider>(owner).get());
    });
}

void InstallAppStorages(engine::Container& c) {
    BindShared<core::onboarding::OnBoardingStorage>(
        c, [](engine::Container&) { return std::make_shared<core::onboarding::OnBoardingStorage>(); });
    BindShared<core::play_counters::GamesStorage>(
        c, [](engine::Container&) { return std::make_shared<core::play_counters::GamesStorage>(); });
    BindShared<menu::MenuStorage>(c, [](engine::Container&) { return std::make_shared<menu::MenuStorage>(); });
}

void InstallSplitTestsAnalytics(engine::Container& c) {
    BindShared<integrations::SplitTestsAnalytics>(
        c, [](engine::Container&) { return std::make_shared<integrations::SplitTestsAnalytics>(); });
}

void InstallPrintables(engine::Container& c) {
    namespace printables = core::printables;
    BindShared<printables::IPrintablesProvider>(c, [](engine::Container& owner) {
        return std::make_shared<printables::PrintablesProvider>(
            Get<services::remote_configs::IConfigsProvider>(owner),
            Get<services::localization::ILocalizationSystem>(owner));
    });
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
        auto updater = engine::New<core::web_onboarding::UserMetaDataProfileUpdater>(metaData.get(), profiles.get(),
                                                                                     onBoarding.get());
        return Shared<core::web_onboarding::IUserMetaDataProfileUpdater>(
            updater.Raw(), [updater, metaData, profiles, onBoarding](auto* raw) mutable {
                raw->Dispose();
                updater.Reset();
            });
    });
}

// The account's web-onboarding metadata and its analytics properties.
void InstallUserMetaData(engine::Container& c) {
    BindShared<core::web_onboarding::IAccountState>(c, [](engine::Container& owner) {
        return std::make_shared<AccountOfAuthentication>(owner.Resolve<integrations::AuthenticationService>());
    });
    BindShared<core::web_onboarding::IUserMetaDataProvider>(c, [](engine::Container& owner) {
        auto account = Get<core::web_onboarding::IAccountState>(owner);
        auto texts = Get<core::ILocalizedTexts>(owner);
        auto provider = engine::New<core::web_onboarding::UserMetaDataProvider>(*account, *texts);
        return Shared<core::web_onboarding::IUserMetaDataProvider>(
            provider.Raw(), [provider, account, texts](auto*) mutable { provider.Reset(); });
    });
    BindShared<core::web_onboarding::IUserMetaDataPropertySender>(c, [](engine::Container& owner) {
        auto metaData = Get<core::web_onboarding::IUserMetaDataProvider>(owner);
        auto analytics = Get<core::initialization::StatisticAnalyticsEvents>(owner);
        auto sender = engine::New<core::web_onboarding::UserMetaDataPropertySender>(*metaData, *analytics);
        return Shared<core::web_onboarding::IUserMetaDataPropertySender>(
            sender.Raw(), [sender, metaData, analytics](auto* raw) mutable {
                raw->Dispose();
                sender.Reset();
            });
    });
}

void InstallMilestones(engine::Container& c) {
    BindShared<core::milestones::IMilestonesSystem>(c, [](engine::Container& owner) {
        auto profiles = Get<core::profiles::IProfilesManager>(owner);
        return ShareObject<core::milestones::IMilestonesSystem>(
            engine::New<core::milestones::MilestonesSystem>(*profiles));
    });
}

void InstallRating(engine::Container& c) {
    BindShared<foundation::IStoreReviewInvoker>(
        c, [](engine::Container& owner) -> Shared<foundation::IStoreReviewInvoker> {
            if (Inputs(owner).options.platform == Platform::Android) {
                auto review = std::make_shared<StoreInAppReview>();
                return Shared<foundation::IStoreReviewInvoker>(
                    new core::store_review::AndroidStoreReviewInvoker(*review),
                    [review](foundation::IStoreReviewInvoker* invoker) { delete invoker; });
            }
            return std::make_shared<foundation::DefaultStoreReviewInvoker>(
                Get<services::device_data::IDeviceData>(owner)->PackageName(),
                [](const std::string& url) { integrations::OpenedLinks::Open(url); });
        });
}

// One progress store for the process: the games register in it and the lessons read it.
void InstallProgressSystem(engine::Container& c) {
    BindShared<core::progress::ProgressSystem>(
        c, [](engine::Container&) { return std::make_shared<core::progress::ProgressSystem>(); });
    BindShared<core::progress::IProgressSystem>(
        c, [](engine::Container& owner) { return Get<core::progress::ProgressSystem>(owner); });
}

void InstallRewardSystem(engine::Container& c) {
    namespace rewards = core::rewards;
    BindShared<rewards::IPointsCalculation>(
        c, [](engine::Container&) { return std::make_shared<rewards::RewardPointsCalculation>(); });
    BindShared<rewards::IProgressCalculation>(c, [](engine::Container& owner) {
        auto progress = Get<core::progress::IProgressSystem>(owner);
        return Shared<rewards::IProgressCalculation>(new rewards::RewardProgressCalculation(*progress),
                                                     [progress](rewards::IProgressCalculation* raw) { delete raw; });
    });
    BindShared<rewards::IRewardDistributor>(c, [](engine::Container&) {
        return ShareObject<rewards::IRewardDistributor>(engine::New<rewards::RewardDistributor>());
    });
    BindShared<rewards::IRewardAmountCalculation>(c, [](engine::Container& owner) {
        auto distributor = Get<rewards::IRewardDistributor>(owner);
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
        auto system = engine::New<rewards::RewardsSystem>(*progress, *progressCalculation, *points, *amount,
                                                          *distributor, *analytics);
        return Shared<rewards::IRewardSystem>(system.Raw(),
                                              [system, progress, progressCalculation, points, amount, distributor,
                                               analytics](rewards::IRewardSystem*) mutable { system.Reset(); });
    });
    BindShared<rewards::AvailableRewardIdsProvider>(
        c, [](engine::Container&) { return std::make_shared<rewards::AvailableRewardIdsProvider>(); });
    BindShared<rewards::IAvailableRewardIdsProvider>(
        c, [](engine::Container& owner) { return Get<rewards::AvailableRewardIdsProvider>(owner); });
}

void InstallGallery(engine::Container& c) {
    BindShared<core::gallery::IGalleryProvider>(c, [](engine::Container& owner) {
        const ProjectInputs& inputs = Inputs(owner);
        // An app given its own data folder (the driver, tests) keeps its pictures there too; else
        // they go to the user's pictures folder.
        auto plugin = std::make_shared<core::gallery::AlbumFolderPlugin>(
            inputs.options.dataFolder ? inputs.dataFolder / "Pictures"
                                      : core::gallery::AlbumFolderPlugin::UserPicturesFolder());
        auto pause = Get<foundation::IApplicationPauseHandler>(owner);
        return Shared<core::gallery::IGalleryProvider>(
            new core::gallery::GalleryProvider(*plugin, *pause),
            [plugin, pause](core::gallery::IGalleryProvider* raw) { delete raw; });
    });
}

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

// The start-up's games-structure step starts following the video contents' downloads.
class VideoContentStatusStart final : public core::startup::IStartupInitializable {
public:
    explicit VideoContentStatusStart(engine::Ref<menu::video::IVideoContentDownloadingStatusProvider> provider)
        : _provider(std::move(provider)) {}
    void Initialize() override { _provider->Initialize(); }

private:
    engine::Ref<menu::video::IVideoContentDownloadingStatusProvider> _provider;
};

// The games' structure: the pack's game entries, as the installed launch holds them (the launch is
// made after the start-up's parts, so it is asked at each read).
class LaunchStructure final : public games::IGamesStructureProvider {
public:
    const games::IGameStructure& Structure() override { return games::GamesLaunch::Current().Entries().Structure(); }
    void Dispose() override {}
};

// The games of the installed launch with their content keys, their game types' names: read when
// the start-up reaches game selection, once the launch exists.
class LaunchGameTypes final : public core::initiators::IGamesStructureView {
public:
    std::vector<std::pair<std::string, std::string>> GameTypes() const override {
        std::vector<std::pair<std::string, std::string>> types;
        if (!games::GamesLaunch::Exists()) return types;
        for (const auto& game : games::GamesLaunch::Current().Entries().Structure().GamesData())
            if (game) types.emplace_back(game->GameId(), std::string(engine::EnumName(game->Type())));
        return types;
    }
};

// The games' contracts that the games' launch serves (the structure, the launcher factory), the
// loader the launch uses, the games' download states and the game selection over them.
void InstallGamesStructureContracts(engine::Container& c) {
    c.Bind<games::IGameLoader>()
        .FromMethod([](engine::Container& owner) -> engine::Ref<games::IGameLoader> {
            return engine::New<games::SceneGameLoader>(
                std::make_shared<games::SceneSystemLink>(owner.Resolve<services::scenes::ISceneSystem>()));
        })
        .AsSingle();
    BindShared<games::GameLauncherFactory>(
        c, [](engine::Container&) { return games::GamesLaunch::Current().LauncherFactory(); });
    BindShared<games::IGamesStructureProvider>(c,
                                               [](engine::Container&) { return std::make_shared<LaunchStructure>(); });
    // Whether each game's content is on the device; game selection and the push handler read it.
    c.Bind<core::initiators::AssetsSystemGameDownloadingStatusProvider>()
        .FromMethod([](engine::Container&) {
            return engine::New<core::initiators::AssetsSystemGameDownloadingStatusProvider>(
                std::make_shared<LaunchGameTypes>());
        })
        .AsSingle();
    BindShared<core::initiators::IGameDownloadingStatusProvider>(c, [](engine::Container& owner) {
        return ShareObject<core::initiators::IGameDownloadingStatusProvider>(
            owner.Resolve<core::initiators::AssetsSystemGameDownloadingStatusProvider>());
    });
    namespace selection = menu::game_selection;
    // Made when the start-up reaches game selection, once the menu composed its conditions.
    BindShared<selection::ICategoriesProvider>(c, [](engine::Container& owner) {
        auto conditions = Get<MenuComposition>(owner)->Conditions();
        auto profiles = Get<core::profiles::IProfilesManager>(owner);
        auto milestones = Get<core::milestones::IMilestonesSystem>(owner);
        auto onBoarding = Get<core::onboarding::OnBoardingStorage>(owner);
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
        return Shared<selection::GameSelectionProvider>(
            provider.Raw(), [provider, conditions, configs, profiles, milestones, onBoarding, localization, categories,
                             authentication, metaData](selection::GameSelectionProvider* raw) mutable {
                raw->Dispose();
                provider.Reset();
            });
    });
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
            provider->Construct(Get<services::remote_configs::IConfigsProvider>(owner));
            return provider;
        })
        .AsSingle();
}

void InstallActivityReport(engine::Container& c) {
    namespace report = core::activity_report;
    BindShared<report::IActivityReportProvider>(c, [](engine::Container& owner) {
        return menu::progress_report::MakeActivityReportProvider(
            engine::Ref<engine::ContentPack>(Inputs(owner).content));
    });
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

void InstallSignals(engine::Container& c) {
    auto bus = engine::SignalBus::Install(c);
    bus->DeclareSignal<core::startup::ServiceResult>();
    bus->DeclareSignal<core::startup::ServicesResult>();
}

void InstallDeviceData(engine::Container& c) {
    BindShared<services::device_data::IDeviceData>(
        c, [](engine::Container&) { return services::device_data::DeviceDataFactory::GetDeviceData(); });
}

void InstallConnectionChecker(engine::Container& c) {
    c.BindIfAbsent<services::web::IConnectionChecker>()
        .FromMethod([](engine::Container&) { return engine::New<services::web::PeriodicConnectionChecker>(); })
        .AsSingle();
}

void InstallServicesHandler(engine::Container& c) {
    c.Bind<core::startup::ServicesInitializationHandler>()
        .FromMethod([](engine::Container& owner) {
            auto handler = engine::New<core::startup::ServicesInitializationHandler>();
            handler->Construct(owner.Resolve<engine::SignalBus>(), owner.Resolve<services::web::IConnectionChecker>());
            return handler;
        })
        .AsSingle();
}

void InstallAppQuitCancellationToken(engine::Container& c) {
    c.Bind<engine::CancellationToken>().FromInstance(foundation::ApplicationQuitCancellationToken::Token());
}

void InstallSceneSystem(engine::Container& c) {
    BindShared<services::scenes::ISceneStorageProvider>(c, [](engine::Container&) {
        return std::make_shared<services::scenes::SceneStorageProvider>([] { return BuiltInScenes(); });
    });
    c.Bind<services::scenes::ISceneSystem, services::scenes::SceneSystem>()
        .FromMethod([](engine::Container& owner) {
            return engine::New<services::scenes::SceneSystem>(Get<services::scenes::ISceneStorageProvider>(owner),
                                                              Inputs(owner).transitions);
        })
        .AsSingle();
}

void InstallExceptionsAnalytics(engine::Container& c) {
    BindShared<integrations::IExceptionAnalytics>(
        c, [](engine::Container&) { return std::make_shared<integrations::CrashlyticsExceptionAnalytics>(); });
    BindShared<core::initiators::ApplicationLogsReporterCrashlytics>(c, [](engine::Container& owner) {
        return std::make_shared<core::initiators::ApplicationLogsReporterCrashlytics>(
            core::initiators::ApplicationLogsReporterCrashlytics::Sources{
                .connectionChecker = owner.Resolve<services::web::IConnectionChecker>(),
                .authenticationService = owner.Resolve<integrations::AuthenticationService>(),
                .exceptionAnalytics = Get<integrations::IExceptionAnalytics>(owner),
                .localizationSystem = Get<services::localization::ILocalizationSystem>(owner),
                .audioVolume = Get<services::audio::AudioVolume>(owner).get(),
                .deviceData = Get<services::device_data::IDeviceData>(owner)});
    });
}

void InstallAudio(engine::Container& c) {
    BindShared<services::audio::AudioVolume>(
        c, [](engine::Container&) { return std::make_shared<services::audio::AudioVolume>(); });
    BindShared<core::vibration::IVibration>(
        c,
        [](engine::Container& owner) {
            auto plugin = std::make_shared<core::vibration::RecordedVibrationPlugin>(Inputs(owner).options.platform ==
                                                                                     Platform::Android);
            auto mediator = engine::New<core::vibration::VibrationMediator>(*plugin);
            return Shared<core::vibration::IVibration>(mediator.Raw(),
                                                       [mediator, plugin](core::vibration::IVibration*) mutable {
                                                           mediator->StopVibration();
                                                           mediator.Reset();
                                                       });
        },
        true);
    BindShared<integrations::ISystemVolume>(
        c, [](engine::Container&) { return std::make_shared<integrations::SystemVolumeController>(); });
}

void InstallConfigsProvider(engine::Container& c) {
    BindShared<services::remote_configs::IConfigsProvider>(
        c, [](engine::Container&) { return std::make_shared<services::remote_configs::ConfigsProvider>(); }, true);
}

void InstallAnalytics(engine::Container& c) {
    BindShared<integrations::AppsFlyerBridge>(
        c, [](engine::Container&) { return std::make_shared<integrations::AppsFlyerBridge>(); });
    BindShared<integrations::AppsFlyerEndpoints>(c, [](engine::Container& owner) {
        return std::make_shared<integrations::AppsFlyerEndpoints>(Get<integrations::AppsFlyerBridge>(owner),
                                                                  Get<services::device_data::IDeviceData>(owner));
    });
    BindShared<core::initiators::AppsFlyerAnalyticsInitiators>(c, [](engine::Container& owner) {
        return std::make_shared<core::initiators::AppsFlyerAnalyticsInitiators>(
            Get<integrations::AppsFlyerBridge>(owner), Get<integrations::AppsFlyerEndpoints>(owner),
            Get<services::remote_configs::IConfigsProvider>(owner));
    });
    BindShared<integrations::IAppsFlyerBridge>(
        c, [](engine::Container& owner) { return Get<integrations::AppsFlyerBridge>(owner); });
    BindShared<integrations::IAppsFlyerEndpoints>(
        c, [](engine::Container& owner) { return Get<integrations::AppsFlyerEndpoints>(owner); });
    BindShared<integrations::IAppsFlyerConversionDataRefresher>(
        c,
        [](engine::Container& owner) {
            return std::make_shared<integrations::AppsFlyerConversionDataRefresher>(
                Get<services::device_data::IDeviceData>(owner), Get<services::remote_configs::IConfigsProvider>(owner),
                Get<integrations::IAppsFlyerEndpoints>(owner));
        },
        true);
    BindShared<integrations::AmplitudeAnalyticsInitiator>(c, [](engine::Container& owner) {
        auto configs = Get<services::remote_configs::IConfigsProvider>(owner);
        return Shared<integrations::AmplitudeAnalyticsInitiator>(
            new integrations::AmplitudeAnalyticsInitiator(*configs, Get<services::device_data::IDeviceData>(owner),
                                                          false),
            [configs](integrations::AmplitudeAnalyticsInitiator* raw) { delete raw; });
    });
    BindShared<core::initialization::StatisticAnalyticsEvents>(
        c, [](engine::Container&) { return std::make_shared<core::initialization::StatisticAnalyticsEvents>(); });
}

void InstallLocalization(engine::Container& c) {
    BindShared<services::localization::LocalizationSystem>(
        c, [](engine::Container&) { return std::make_shared<services::localization::LocalizationSystem>(); });
    BindShared<services::localization::ILocalizationSystem>(
        c, [](engine::Container& owner) { return Get<services::localization::LocalizationSystem>(owner); });
    BindShared<core::ILocalizedTexts>(c, [](engine::Container& owner) {
        return std::make_shared<AppTexts>(Get<services::localization::ILocalizationSystem>(owner));
    });
}

void InstallAuthentication(engine::Container& c) {
    BindShared<integrations::CustomResponseErrorParser>(
        c, [](engine::Container&) { return std::make_shared<integrations::CustomResponseErrorParser>(); });
    // The account's values live in the secret store only.
    BindShared<integrations::FileSecretStore>(c, [](engine::Container& owner) {
        return Shared<integrations::FileSecretStore>(
            integrations::FileSecretStore::OpenOrStartAfresh(Inputs(owner).dataFolder / "secrets"));
    });
    BindShared<integrations::PrefsAuthenticationStorage>(c, [](engine::Container& owner) {
        auto secrets = Get<integrations::FileSecretStore>(owner);
        // The storage keeps the store by reference: the pointer keeps it alive as long.
        return Shared<integrations::PrefsAuthenticationStorage>(
            new integrations::PrefsAuthenticationStorage(*secrets),
            [secrets](integrations::PrefsAuthenticationStorage* storage) { delete storage; });
    });
    BindShared<integrations::AuthenticationPersistenceService>(c, [](engine::Container& owner) {
        auto storage = Get<integrations::PrefsAuthenticationStorage>(owner);
        return Shared<integrations::AuthenticationPersistenceService>(
            new integrations::AuthenticationPersistenceService(*storage),
            [storage](integrations::AuthenticationPersistenceService* service) { delete service; });
    });
    c.Bind<integrations::IAuthenticationService, integrations::AuthenticationService>()
        .FromMethod([](engine::Container& owner) {
            return engine::New<integrations::AuthenticationService>(
                owner.Resolve<services::web::IConnectionChecker>(),
                *Get<integrations::AuthenticationPersistenceService>(owner),
                Get<services::device_data::IDeviceData>(owner));
        })
        .AsSingle();
    c.Bind<integrations::IResetPasswordTokenValidator, integrations::ResetPasswordTokenValidator>()
        .FromMethod([](engine::Container&) { return engine::New<integrations::ResetPasswordTokenValidator>(); })
        .AsSingle();
    c.Bind<integrations::IResetPasswordService, integrations::ResetPasswordService>()
        .FromMethod([](engine::Container&) { return engine::New<integrations::ResetPasswordService>(); })
        .AsSingle();
    c.Bind<integrations::IAccountDeletionService, integrations::AccountDeletionService>()
        .FromMethod([](engine::Container&) { return engine::New<integrations::AccountDeletionService>(); })
        .AsSingle();
    c.Bind<core::initiators::AuthenticationInitiator>()
        .FromMethod([](engine::Container& owner) {
            return engine::New<core::initiators::AuthenticationInitiator>(
                owner.Resolve<services::web::IConnectionChecker>(), Get<integrations::CustomResponseErrorParser>(owner),
                owner.Resolve<integrations::AuthenticationService>(),
                owner.Resolve<integrations::IResetPasswordService>(),
                owner.Resolve<integrations::IResetPasswordTokenValidator>(),
                owner.Resolve<integrations::IAccountDeletionService>(),
                Get<services::remote_configs::IConfigsProvider>(owner), Get<services::device_data::IDeviceData>(owner));
        })
        .AsSingle();
    BindShared<core::initiators::UserTypeProvider>(c, [](engine::Container& owner) {
        return std::make_shared<core::initiators::UserTypeProvider>(
            owner.Resolve<integrations::AuthenticationService>());
    });
    // The same services under their contracts.
    BindShared<integrations::ICustomResponseErrorParser>(
        c, [](engine::Container& owner) { return Get<integrations::CustomResponseErrorParser>(owner); });
    BindShared<integrations::IAuthenticationStorage>(
        c, [](engine::Container& owner) { return Get<integrations::PrefsAuthenticationStorage>(owner); });
    BindShared<integrations::IAuthenticationPersistenceService>(
        c, [](engine::Container& owner) { return Get<integrations::AuthenticationPersistenceService>(owner); });
    BindShared<core::startup::IUserTypeProvider>(
        c, [](engine::Container& owner) { return Get<core::initiators::UserTypeProvider>(owner); });
}

void InstallNotifications(engine::Container& c) {
    BindShared<integrations::NotificationTokenTransporter>(c, [](engine::Container& owner) {
        return std::make_shared<integrations::NotificationTokenTransporter>(
            Get<services::device_data::IDeviceData>(owner));
    });
    BindShared<integrations::INotificationTokenTransporter>(
        c, [](engine::Container& owner) { return Get<integrations::NotificationTokenTransporter>(owner); });
    BindShared<integrations::INotificationsProvider>(
        c, [](engine::Container&) { return std::make_shared<integrations::BaseFirebaseNotificationsProvider>(); });
    // The same provider on every platform, over this machine's native helper: the permission is
    // the app's setting of the system, which its settings dialog changes.
    BindShared<integrations::INotificationsPermissionProvider>(
        c, [](engine::Container&) -> Shared<integrations::INotificationsPermissionProvider> {
            auto helper = std::make_shared<integrations::DesktopPlatformUtilsBridge>();
            foundation::AndroidUtils::SetBridge(helper);
            auto provider = std::make_shared<integrations::AndroidNotificationsPermissionProvider>();
            auto listener = helper->SettingsClosed.Add([raw = provider.get()] { raw->CheckStatusChange(); });
            return Shared<integrations::INotificationsPermissionProvider>(
                provider.get(), [provider, helper, listener](integrations::INotificationsPermissionProvider*) mutable {
                    helper->SettingsClosed.Remove(listener);
                    provider.reset();
                });
        });
    BindShared<core::initiators::NotificationsInitiator>(c, [](engine::Container& owner) {
        return std::make_shared<core::initiators::NotificationsInitiator>(
            Get<services::remote_configs::IConfigsProvider>(owner),
            Get<integrations::INotificationsPermissionProvider>(owner),
            Get<integrations::INotificationTokenTransporter>(owner),
            std::vector<std::shared_ptr<integrations::INotificationsProvider>>{
                Get<integrations::INotificationsProvider>(owner)});
    });
}

void InstallPolicies(engine::Container& c) {
    c.Bind<core::initialization::PoliciesProviderMediator, integrations::IPoliciesProvider>()
        .FromMethod([](engine::Container& owner) {
            return engine::New<core::initialization::PoliciesProviderMediator>(
                Get<services::remote_configs::IConfigsProvider>(owner));
        })
        .AsSingle();
}

void InstallAppUpdate(engine::Container& c) {
    // Only iOS has a store check, at the loopback backend as every outside service here; elsewhere
    // the null updater never finds an update.
    c.Bind<integrations::IAppUpdater>()
        .FromMethod([](engine::Container& owner) -> engine::Ref<integrations::IAppUpdater> {
            const ProjectInputs& inputs = Inputs(owner);
            if (inputs.options.platform != Platform::IOS) return engine::New<integrations::NullAppUpdater>();
            auto appId = integrations::AppIdStorage::Load();
            if (!appId) throw std::runtime_error("AppIdStorage not found");
            auto authority = inputs.backend.substr(inputs.backend.find("://") + 3);
            return engine::New<integrations::IOSAppUpdater>(
                inputs.backend, authority, appId->AppId, Get<services::device_data::IDeviceData>(owner)->PackageName());
        })
        .AsSingle();
    BindShared<core::first_scene::IAppUpdateInvoker>(c, [](engine::Container& owner) {
        return std::make_shared<AppUpdateOffer>(owner.Resolve<integrations::IAppUpdater>(),
                                                Get<services::localization::ILocalizationSystem>(owner));
    });
}

void InstallConditions(engine::Container& c) {
    BindShared<IpLookup>(c, [](engine::Container&) { return std::make_shared<IpLookup>(); });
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
    auto development = [] { return core::development::Development::Enabled(); };
    BindShared<checker::IWindowConditionChecker>(
        c,
        [development](engine::Container& owner) {
            auto conditions = Get<checker::IConditionChecker>(owner);
            return Shared<checker::IWindowConditionChecker>(
                new checker::WindowConditionChecker(*conditions, development),
                [conditions](checker::IWindowConditionChecker* raw) { delete raw; });
        },
        true);
    BindShared<checker::ITriggerConditionChecker>(
        c,
        [development](engine::Container& owner) {
            auto conditions = Get<checker::IConditionChecker>(owner);
            return Shared<checker::ITriggerConditionChecker>(
                new checker::TriggerConditionChecker(*conditions, development),
                [conditions](checker::ITriggerConditionChecker* raw) { delete raw; });
        },
        true);
}

void InstallGamesStructure(engine::Container& c) {
    // The menu's composition: game selection, the games' downloads, conditions and flows.
    BindShared<MenuComposition>(c, [](engine::Container& owner) {
        auto menu = std::make_shared<MenuComposition>(Get<services::remote_configs::IConfigsProvider>(owner),
                                                      Get<services::localization::LocalizationSystem>(owner),
                                                      owner.Resolve<services::web::IConnectionChecker>(), owner);
        auto authentication = owner.Resolve<integrations::AuthenticationService>();
        menu->SetAuthentication(authentication);
        menu->UseConditionServices({Get<services::device_data::IDeviceData>(owner), authentication,
                                    owner.Resolve<core::conditions::IpDataProvider>().Raw(),
                                    Get<integrations::AppsFlyerEndpoints>(owner),
                                    Get<core::initiators::UserTypeProvider>(owner), Inputs(owner).pack});
        return menu;
    });
}

// What the lessons' and the transitions' faders read: the app's own volumes.
void InstallVolumes(engine::Container& c) {
    BindShared<flows::transitions::IAudioVolume>(c, [](engine::Container& owner) {
        return std::make_shared<TransitionVolume>(*Get<services::audio::AudioVolume>(owner));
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
        s.launchServices = [] { return games::GamesLaunch::Current().LauncherFactory()->SharedServices(); };
        s.currentLanguage = [localization] {
            return static_cast<games::Language>(static_cast<int32_t>(localization->GetLanguage()));
        };
        s.helpersSettings = [] { return games::GamesLaunch::Current().GamesHelpersSettingsConfig(); };
        s.sceneSystem = scenes.Raw();
        s.keepLauncher = [](engine::Ref<games::IGameLauncher> launcher) {
            menu::game_selection::LaunchedGame::Keep(std::move(launcher));
        };
        return Shared<handlers::GameLauncherFromNotification>(
            new handlers::GameLauncherFromNotification(std::move(s)),
            [menuStorage, scenes](handlers::GameLauncherFromNotification* raw) { delete raw; });
    });
    BindShared<handlers::IGameLauncherFromNotification>(
        c, [](engine::Container& owner) { return Get<handlers::GameLauncherFromNotification>(owner); });
    BindShared<handlers::GamesLaunchNotificationHandler>(c, [](engine::Container& owner) {
        return std::make_shared<handlers::GamesLaunchNotificationHandler>(
            Get<games::IGamesStructureProvider>(owner), Get<integrations::PushNotificationAnalytics>(owner),
            Get<handlers::IGameLauncherFromNotification>(owner),
            Get<core::initiators::IGameDownloadingStatusProvider>(owner));
    });
    BindShared<integrations::INotificationHandler>(
        c, [](engine::Container& owner) { return Get<handlers::GamesLaunchNotificationHandler>(owner); });
    BindShared<handlers::NotificationScreenOpener>(c, [](engine::Container& owner) {
        auto menuStorage = Get<menu::MenuStorage>(owner);
        auto scenes = owner.Resolve<services::scenes::ISceneSystem>();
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
    BindShared<integrations::INotificationHandler>(
        c, [](engine::Container& owner) { return Get<handlers::ScreenOpenNotificationHandler>(owner); });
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

void InstallAssetsSystem(engine::Container& c) {
    c.Bind<services::assets::ContentSystem>()
        .FromMethod([](engine::Container& owner) {
            const ProjectInputs& inputs = Inputs(owner);
            bool online = inputs.options.backendUrl.has_value();
            auto downloads = engine::New<services::assets::ContentSystem>(inputs.pack, inputs.dataFolder / "downloads",
                                                                          online ? inputs.backend + "/content" : "");
            // A game whose group was left out of the pack becomes playable once the group is downloaded.
            downloads->SetGroupCacheHooks(PackGroupHooks(*inputs.content));
            return downloads;
        })
        .AsSingle();
    // The start-up hands it the scenes' content once the menu is composed.
    c.Bind<PackInstantiater>()
        .FromMethod([](engine::Container& owner) {
            return engine::New<PackInstantiater>(owner.Resolve<services::assets::ContentSystem>());
        })
        .AsSingle();
    c.Bind<core::initiators::AssetsSystemInitiator>()
        .FromMethod([](engine::Container& owner) {
            const ProjectInputs& inputs = Inputs(owner);
            auto downloads = owner.Resolve<services::assets::ContentSystem>();
            auto connection = owner.Resolve<services::web::IConnectionChecker>();
            auto groups = std::make_shared<services::assets::AssetsGroupProvider>(
                std::string(services::assets::AssetsGroupProvider::DefaultGroupPath));
            // The lessons' pictures, voices and clips are read from the pack; the rest from the content.
            auto loader = engine::New<LessonsAndContentLoader>(
                engine::New<PackAssetsLoader>(engine::Ref<engine::ContentPack>(inputs.content)),
                engine::New<services::assets::AddressablesAssetsLoader>(downloads));
            return engine::New<core::initiators::AssetsSystemInitiator>(
                connection, engine::New<services::assets::AddressablesAssetsSource>(downloads, connection),
                engine::New<services::assets::AddressablesAssetsDownloader>(downloads, groups), loader,
                owner.Resolve<PackInstantiater>(), groups);
        })
        .AsSingle();
}

void InstallCrossPromo(engine::Container& c) {
    BindShared<StartupCrossPromo>(c, [](engine::Container& owner) {
        return std::make_shared<StartupCrossPromo>(Get<integrations::AppsFlyerBridge>(owner));
    });
    BindShared<core::startup::ICrossPromoController>(
        c, [](engine::Container& owner) { return Get<StartupCrossPromo>(owner); });
}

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
    BindShared<core::startup::IStartupInitializable>(c, [](engine::Container& owner) {
        return std::make_shared<DeepLinksStartup>([&owner] { return Get<integrations::IDeepLinkController>(owner); });
    });
}

void InstallQuickActions(engine::Container& c) {
    BindShared<core::startup::IQuickActionsHandler>(c, [](engine::Container& owner) {
        return std::make_shared<StartupQuickActions>(Get<services::remote_configs::IConfigsProvider>(owner),
                                                     Get<services::localization::ILocalizationSystem>(owner),
                                                     *Get<MenuComposition>(owner),
                                                     *owner.Resolve<services::scenes::ISceneSystem>());
    });
}

void InstallReteno(engine::Container& c) {
    BindShared<integrations::IReteno>(c, [](engine::Container& owner) {
        auto authentication = owner.Resolve<integrations::AuthenticationService>();
        return Shared<integrations::IReteno>(new integrations::RetenoPelloDecorator(*authentication),
                                             [authentication](integrations::IReteno* raw) { delete raw; });
    });
    BindShared<core::initiators::RetenoInitiator>(c, [](engine::Container& owner) {
        return std::make_shared<core::initiators::RetenoInitiator>(
            Get<integrations::IReteno>(owner), Get<services::device_data::IDeviceData>(owner),
            Get<services::remote_configs::IConfigsProvider>(owner));
    });
}

void InstallCustomerIO(engine::Container& c) {
    BindShared<core::initiators::CustomerIOInitiator>(c, [](engine::Container& owner) {
        return std::make_shared<core::initiators::CustomerIOInitiator>(
            Get<services::device_data::IDeviceData>(owner), Get<services::remote_configs::IConfigsProvider>(owner),
            owner.Resolve<services::web::IConnectionChecker>());
    });
}

// The start-up sequence over every service above, made in the order the sequence meets them.
void InstallServicesInitializer(engine::Container& c) {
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
            s.audioVolume = Get<services::audio::AudioVolume>(owner).get();
            // The platform's analytics and settings services are built into this app.
            s.dependencyChecker = std::make_shared<core::initiators::FirebaseInitializer>(
                std::make_shared<core::initiators::BuiltInFirebaseDependencies>());
            std::string shipped = ShippedSettings(inputs.pack, inputs.backend);
            bool online = inputs.options.backendUrl.has_value();
            std::string backend = inputs.backend;
            s.remoteSource = [shipped, online, backend] {
                auto defaults = std::make_shared<services::remote_configs::DefaultConfigsSource>(
                    services::remote_configs::DefaultConfigsSource::ParseObject(shipped), "Default");
                auto service = engine::New<services::remote_configs::RemoteSettingsService>(
                    std::make_shared<const services::web::Endpoint>(backend + "/remote-settings"));
                auto bridge = engine::New<services::remote_configs::FirebaseRemoteConfigsLoadingBridgeSDK>(
                    service, std::chrono::seconds(0), std::chrono::seconds(5));
                return std::make_shared<services::remote_configs::FirebaseRemoteConfigsSource>(defaults, bridge,
                                                                                               online);
            };
            auto pack = inputs.pack;
            s.localizationAssets = [pack, configs] {
                auto settings = configs->GetConfig<
                    core::initialization::SettingsRecord<services::localization::LocalizationSettingsStorage>>(
                    "LocalizationSettings");
                return std::pair{
                    std::make_shared<const services::localization::LocalizationSettingsStorage>(settings->value),
                    ShippedTexts(pack)};
            };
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
            s.notifications = Get<core::initiators::NotificationsInitiator>(owner);
            auto menu = Get<MenuComposition>(owner);
            s.notificationMediator = Get<core::startup::INotificationMediator>(owner);
            s.ipDataProvider = owner.Resolve<core::conditions::IpDataProvider>().Raw();
            s.policies = owner.Resolve<core::initialization::PoliciesProviderMediator>();
            menu->RegisterFlows(inputs.fonts, *inputs.content);
            screens::parental_gate::RegisterParentalGate(inputs.fonts, s.localizationSystem);
            screens::rate_me::RegisterRateMe(inputs.fonts, s.localizationSystem,
                                             Get<foundation::IStoreReviewInvoker>(owner));
            screens::survey::RegisterSurvey(inputs.fonts, s.localizationSystem, s.deviceData);
            menu::entry::RegisterInformationPopup(inputs.fonts, s.localizationSystem, s.connectionChecker);
            menu::entry::RegisterPoliciesPopup(
                {inputs.fonts, s.localizationSystem, s.policies, configs, s.connectionChecker, s.deviceData});
            menu::entry::RegisterContactSoonPopup(s.localizationSystem);
            screens::parent_zone::RegisterParentZone(
                {configs, s.localizationSystem, Get<StartupCrossPromo>(owner)->Controller()});
            s.gameSelection = menu->GameSelection();
            s.gameDownloadingStatus = menu->Downloads();
            s.videoContentStatus = std::make_shared<VideoContentStatusStart>(
                owner.Resolve<menu::video::IVideoContentDownloadingStatusProvider>());
            s.quickActions = Get<core::startup::IQuickActionsHandler>(owner);
            s.runsInEditor = false;
            return engine::New<core::initialization::ServicesInitializer>(std::move(s));
        })
        .AsSingle();
}

void InstallTransitionSystem(engine::Container& c) {
    c.Bind<services::scenes::ITransitionSystem>()
        .FromMethod([](engine::Container& owner) { return Inputs(owner).transitions; })
        .AsSingle();
}

}  // namespace

// Fills the project container once, in a fixed order of steps. Everything is made on first use.
class ProjectInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override {
        foundation::LogTag tag({foundation::LogTags::AppContext()});
        std::string started = "Started", completed = "Completed";
        foundation::ColorTextFormatter::TryGetColorful(started, foundation::LogColor::Green);
        foundation::ColorTextFormatter::TryGetColorful(completed, foundation::LogColor::Green);
        foundation::DevLog::LogMessage(tag, "Install bindings: " + started);
        using Step = void (*)(engine::Container&);
        for (Step step : {InstallSignals,
                          InstallDeviceData,
                          InstallApplicationStateHandlers,
                          InstallConnectionChecker,
                          InstallServicesHandler,
                          InstallAppQuitCancellationToken,
                          InstallFormatter,
                          InstallSceneSystem,
                          InstallExceptionsAnalytics,
                          InstallAppStorages,
                          InstallAudio,
                          InstallConfigsProvider,
                          InstallAnalytics,
                          InstallLocalization,
                          InstallAuthentication,
                          InstallUserMetaData,
                          InstallNotifications,
                          InstallSplitTestsAnalytics,
                          InstallPrintables,
                          InstallProfiles,
                          InstallMilestones,
                          InstallPolicies,
                          InstallAppUpdate,
                          InstallRating,
                          InstallDifficultyControllerFactory,
                          InstallConditions,
                          InstallGamesStructure,
                          InstallGamesStructureContracts,
                          InstallVolumes,
                          InstallPushNotificationsHandlers,
                          InstallAssetsSystem,
                          InstallProgressSystem,
                          InstallRewardSystem,
                          InstallServicesInitializer,
                          InstallCrossPromo,
                          InstallGallery,
                          InstallDeeplinkController,
                          InstallQuickActions,
                          InstallReteno,
                          InstallCustomerIO,
                          InstallTransitionSystem,
                          InstallActivityReport})
            step(container);
        foundation::DevLog::LogMessage(tag, "Install bindings: " + completed);
    }
};

struct AppStartup::Parts {
    AppOptions options;
    std::filesystem::path pack;
    std::string backend;
    engine::Ref<engine::FontLibrary> fonts;
    bool batchMode = false;
    // The project context's container, for the life of the app.
    engine::Container* container = nullptr;
    engine::Ref<engine::SignalBus> bus;
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    engine::Ref<services::web::IConnectionChecker> connection;
    std::shared_ptr<services::device_data::IDeviceData> deviceData;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    std::shared_ptr<services::audio::AudioVolume> audioVolume;
    core::startup::ServicesInitializationHandler* handler = nullptr;
    engine::Ref<core::initialization::ServicesInitializer> initializer;
    engine::Ref<services::scenes::SceneSystem> sceneSystem;
    engine::Ref<AppTransitions> transitions = engine::New<AppTransitions>();
    engine::Ref<engine::Container> transitionsParent = engine::New<engine::Container>("Transitions");
    std::shared_ptr<flows::transitions::TransitionTemplates> transitionTemplates;
    engine::Ref<flows::transitions::TransitionSystem> transitionSystem;
    engine::Ref<engine::ContentPack> content;
    std::shared_ptr<MenuComposition> menu;
    std::unique_ptr<AppLessons> lessons;
    std::shared_ptr<core::startup::IQuickActionsHandler> quickActions;
    std::shared_ptr<core::first_scene::IAppUpdateInvoker> updateOffer;
    engine::Ref<PackInstantiater> instantiater;
};

AppStartup::AppStartup(const AppOptions& options, engine::ContentPack& content, engine::Ref<engine::FontLibrary> fonts,
                       std::filesystem::path dataFolder, bool batchMode)
    : _parts(std::make_unique<Parts>()) {
    Parts& p = *_parts;
    p.options = options;
    p.pack = content.Folder();
    p.fonts = std::move(fonts);
    p.batchMode = batchMode;
    p.content = engine::Ref<engine::ContentPack>(&content);
    p.backend = options.backendUrl ? *options.backendUrl : std::string(OfflineAddress);
    while (!p.backend.empty() && p.backend.back() == '/') p.backend.pop_back();
    services::Resources::SetRoot(p.pack / "resources");
    // The platform the app stands in for: the device data, resource folders and platform values
    // follow it.
    bool ios = options.platform == Platform::IOS;
    foundation::PlatformMappingUtils::SetCurrent(ios ? foundation::RuntimePlatform::IPhonePlayer
                                                     : foundation::RuntimePlatform::Android);
    services::device_data::SystemInfo::SetPlatform(ios ? services::device_data::RuntimePlatform::IPhonePlayer
                                                       : services::device_data::RuntimePlatform::Android);

    // The backend's address reaches every service that talks to it; the launch's push and quick
    // action wait for the start-up.
    services::web::PeriodicConnectionChecker::SetBasePingUrl(p.backend + "/ping");
    services::web::IpTools::SetService(p.backend, "pello-local-lookup");
    if (options.push)
        integrations::LocalPushMessaging::SetLaunchMessage(integrations::PushMessage::FromJson(*options.push));
    if (options.quickAction) integrations::LocalQuickActionsPlatform::SetLaunchAction(*options.quickAction);

    // The project container: the app's inputs, then prepared instances, then the app's bindings.
    auto inputs = std::make_shared<ProjectInputs>(ProjectInputs{.options = options,
                                                                .pack = p.pack,
                                                                .dataFolder = std::move(dataFolder),
                                                                .backend = p.backend,
                                                                .content = &content,
                                                                .fonts = p.fonts,
                                                                .transitions = p.transitions});
    InputsInstaller inputsInstaller(inputs);
    ProjectInstaller installer;
    p.container = &engine::ProjectContext::Run({&inputsInstaller, &Overrider(), &installer});
    try {
        TakeServices();
    } catch (...) {
        // A start that cannot be composed leaves no project context behind.
        engine::ProjectContext::Reset();
        throw;
    }
}

void AppStartup::TakeServices() {
    Parts& p = *_parts;
    engine::Container& c = *p.container;
    p.initializer = c.Resolve<core::initialization::ServicesInitializer>();
    p.bus = c.Resolve<engine::SignalBus>();
    p.handler = c.Resolve<core::startup::ServicesInitializationHandler>().Raw();
    p.configs = c.Resolve<std::shared_ptr<services::remote_configs::IConfigsProvider>>();
    p.connection = c.Resolve<services::web::IConnectionChecker>();
    p.deviceData = c.Resolve<std::shared_ptr<services::device_data::IDeviceData>>();
    p.sceneSystem = c.Resolve<services::scenes::SceneSystem>();
    p.localization = c.Resolve<std::shared_ptr<services::localization::ILocalizationSystem>>();
    p.audioVolume = c.Resolve<std::shared_ptr<services::audio::AudioVolume>>();
    p.menu = c.Resolve<std::shared_ptr<MenuComposition>>();
    p.quickActions = c.Resolve<std::shared_ptr<core::startup::IQuickActionsHandler>>();
    p.updateOffer = c.Resolve<std::shared_ptr<core::first_scene::IAppUpdateInvoker>>();
    p.instantiater = c.Resolve<PackInstantiater>();
}

AppStartup::~AppStartup() {
    // The process-wide services go back to their first state, so that a later app starts anew.
    _parts->instantiater->Use(nullptr);
    _parts->transitions->Use(nullptr);
    if (_parts->transitionSystem) _parts->transitionSystem->Dispose();
    _parts->initializer.Reset();
    _parts->quickActions.reset();
    integrations::QuickActions::Reset();
    integrations::LocalQuickActionsPlatform::Reset();
    services::assets::AssetsSystem::Reset();
    integrations::Statistic::Reset();
    integrations::NotificationSystem::Reset();
    menu::entry::MenuScreens::Reset();
    menu::entry::MenuTemplates::Reset();
    integrations::LocalPushMessaging::Reset();
    foundation::ServiceContainer::SetInstance(nullptr);
    services::web::IpTools::Reset();
    services::web::PeriodicConnectionChecker::SetBasePingUrl("");
    services::web::NetworkReachability::Reset();
    services::Resources::Reset();
    services::device_data::SystemInfo::Reset();
    services::device_data::DeviceDataFactory::Reset();
    foundation::PlatformMappingUtils::SetCurrent(foundation::RuntimePlatform::Android);
    foundation::AndroidUtils::Reset();
    core::development::Development::Reset();
    core::initiators::FirebaseServices::Reset();
    engine::ProjectContext::Reset();
}

core::project::BindingsInstallerOverrider& AppStartup::Overrider() {
    static core::project::BindingsInstallerOverrider overrider;
    return overrider;
}

const core::startup::ServicesInitializationHandler& AppStartup::Handler() const { return *_parts->handler; }
services::remote_configs::IConfigsProvider& AppStartup::Configs() { return *_parts->configs; }
engine::Ref<services::scenes::SceneSystem> AppStartup::SceneSystem() const { return _parts->sceneSystem; }
std::shared_ptr<services::device_data::IDeviceData> AppStartup::DeviceData() const { return _parts->deviceData; }
std::shared_ptr<services::localization::ILocalizationSystem> AppStartup::Localization() const {
    return _parts->localization;
}
services::audio::AudioVolume& AppStartup::AudioVolume() { return *_parts->audioVolume; }
flows::transitions::TransitionTemplates& AppStartup::Transitions() {
    if (!_parts->transitionTemplates) throw std::logic_error("The transitions are made with the menu");
    return *_parts->transitionTemplates;
}
engine::Ref<core::initialization::ServicesInitializer> AppStartup::Initializer() const { return _parts->initializer; }
MenuComposition& AppStartup::Menu() { return *_parts->menu; }
engine::Container& AppStartup::Container() { return *_parts->container; }
std::shared_ptr<core::progress::ProgressSystem> AppStartup::Progress() const {
    return Get<core::progress::ProgressSystem>(*_parts->container);
}

void AppStartup::ComposeMenu(ContentScenes& content, engine::SceneManager& scenes) {
    Parts& p = *_parts;
    p.instantiater->Use(&content);
    p.transitionsParent->Bind<std::shared_ptr<flows::transitions::IAudioVolume>>().FromInstance(
        Get<flows::transitions::IAudioVolume>(*p.container));
    flows::transitions::TransitionArt art;
    art.fonts = p.fonts;
    art.content = p.content;
    art.localization = p.localization;
    art.screen = {p.options.width, p.options.height};
    p.transitionTemplates =
        std::make_shared<flows::transitions::TransitionTemplates>(scenes, art, p.transitionsParent.Raw());
    // The activity report reads the games' progress as it is when the report is made.
    auto pack = p.content;
    p.transitionsParent->Bind<std::shared_ptr<core::activity_report::IActivityReportProvider>>().FromMethod(
        [pack](engine::Container&) { return menu::progress_report::MakeActivityReportProvider(pack); });
    p.transitionsParent->Bind<std::shared_ptr<services::localization::ILocalizationSystem>>().FromInstance(
        std::shared_ptr<services::localization::ILocalizationSystem>(p.localization));
    p.transitionsParent->Bind<std::shared_ptr<menu::MenuStorage>>().FromInstance(p.menu->Storage());
    p.transitionsParent->Bind<std::shared_ptr<services::remote_configs::IConfigsProvider>>().FromInstance(
        std::shared_ptr<services::remote_configs::IConfigsProvider>(p.configs));
    auto* transitionsParent = p.transitionsParent.Raw();
    p.transitionTemplates->Add(menu::progress_report::ActivityReportTemplate,
                               [art, transitionsParent](engine::Scene& scene) -> engine::SceneObject& {
                                   return menu::progress_report::BuildActivityReport(scene, art, transitionsParent);
                               });
    p.transitionTemplates->Add(menu::progress_report::ShortProgressTemplate,
                               [art, transitionsParent](engine::Scene& scene) -> engine::SceneObject& {
                                   return menu::progress_report::BuildShortProgressReport(scene, art,
                                                                                          transitionsParent);
                               });
    p.transitionSystem =
        engine::New<flows::transitions::TransitionSystem>(p.configs, p.menu->Conditions(), p.transitionTemplates);
    p.transitions->Use(p.transitionSystem);
    p.lessons = std::make_unique<AppLessons>(*p.container, content, scenes);
    p.menu->UseVideoSelectors(&p.lessons->Selectors());
    MenuComposition* menu = p.menu.get();
    core::scene_tools::SceneBuilders::Register(
        SceneKey::MenuScene, [menu, &content](engine::Scene& scene) { menu->BuildScene(scene, content); });
    core::scene_tools::SceneBuilders::Register(SceneKey::EmptyScene, [](engine::Scene&) {});
}

void AppStartup::Begin(engine::SceneManager& scenes) {
    Parts& p = *_parts;
    InitializeSceneParts parts{
        p.initializer, p.bus,  p.sceneSystem, p.configs,     p.audioVolume.get(),
        p.fonts,       p.pack, p.batchMode,   p.updateOffer, std::make_shared<core::onboarding::OnBoardingStorage>()};
    core::scene_tools::SceneBuilders::Register(SceneKey::InitializeScene,
                                               [parts](engine::Scene& scene) { BuildInitializeScene(scene, parts); });
    scenes.LoadScene(engine::EnumName(SceneKey::InitializeScene));
}

}  // namespace app
