/*
 * Collects the services and stores behind the menu in one record and hands them to the menu scene,
 * the onboarding questionnaire, the in-app survey and the adjust-games flow. The record fills in
 * two stages: the constructor takes what is needed before the start-up, and the initializer from
 * GameSelection resolves the profiles, stores and selection later. Until that second stage has
 * run, BuildScene and ScreenOpening throw, while ChildrenData and ChildName answer null or empty.
 * BuildScene passes on many raw pointers into the record, so the composition has to outlive the
 * scenes built from it.
 */
#include "app/menu_composition.hpp"

#include "app/app_speech_recognition.hpp"
#include "core/formatting/format_parameters_provider.hpp"
#include "core/initialization/settings_record.hpp"
#include "core/initiators/game_downloading_status_provider.hpp"
#include "core/milestones/milestones_system.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/play_counters/games_storage.hpp"
#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "engine/container/container.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/framework/launch/games_launch.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/framework/speech/speech_recognition.hpp"
#include "menu/adjust_games/adjust_games_template.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/game_selection/game_selection_provider.hpp"
#include "menu/game_selection/game_selectors.hpp"
#include "menu/handlers/screen_open_action.hpp"
#include "screens/onboarding/onboarding_entry.hpp"
#include "screens/onboarding/resource_onboarding_content.hpp"
#include "screens/parent_zone/review_collection.hpp"
#include "screens/survey/survey_registration.hpp"

namespace app {

// From texts to selection the members are null until the initializer in GameSelection sets them in
// one pass, so a null test on one of them tells whether the menu was composed.
struct MenuComposition::Parts {
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    std::shared_ptr<services::localization::LocalizationSystem> localization;
    engine::Ref<services::web::IConnectionChecker> connection;
    // Made at once and filled later by Compose, so that the checker can be handed out and given
    // its services before the stores exist.
    std::shared_ptr<AppConditions> conditions = std::make_shared<AppConditions>();
    // The project container, which makes the profiles and stores below on first use.
    engine::Container* container = nullptr;
    std::shared_ptr<const core::ILocalizedTexts> texts;
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenData;
    std::shared_ptr<core::profiles::IProfilesManager> profiles;
    std::shared_ptr<core::milestones::IMilestonesSystem> milestones;
    std::shared_ptr<core::onboarding::OnBoardingStorage> onBoarding;
    std::shared_ptr<core::play_counters::GamesStorage> gamesStorage;
    std::shared_ptr<menu::game_selection::GameSelectionProvider> selection;
    // Whether each game's content is on the device, from the assets system's download states.
    engine::Ref<core::initiators::AssetsSystemGameDownloadingStatusProvider> downloads;
    std::shared_ptr<menu::MenuStorage> menuStorage;
    engine::Ref<integrations::IAuthenticationService> authentication;
    // Borrowed, not owned: the caller keeps the selectors alive while a scene built with them is
    // in use.
    menu::game_selection::IVideoContentSelectorModels* videoSelectors = nullptr;
};

MenuComposition::MenuComposition(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                                 std::shared_ptr<services::localization::LocalizationSystem> localization,
                                 engine::Ref<services::web::IConnectionChecker> connection,
                                 engine::Container& container)
    : _parts(std::make_unique<Parts>()) {
    Parts& p = *_parts;
    // Only the address is kept and used for later resolving, so the container has to outlive this
    // object.
    p.container = &container;
    // These two are resolved now because Storage and Downloads may be asked for them before the
    // start-up runs.
    p.menuStorage = container.Resolve<std::shared_ptr<menu::MenuStorage>>();
    p.downloads = container.Resolve<core::initiators::AssetsSystemGameDownloadingStatusProvider>();
    p.configs = std::move(configs);
    p.localization = std::move(localization);
    p.connection = std::move(connection);
}

// The selection is still null when the start-up never reached its initializer, hence the test;
// downloads is set by the constructor.
MenuComposition::~MenuComposition() {
    // The provider is freed at the end of a frame, after the services it listens to are gone.
    if (_parts->selection) _parts->selection->Dispose();
    _parts->downloads->Dispose();
}

core::profiles::IChildrenDataProvider* MenuComposition::ChildrenData() const { return _parts->childrenData.get(); }

// Answers empty when the profiles are not made yet, when there is no current profile, and when its
// data cannot be read. TryToGetData fills user, so its result and user are both tested before the
// name is read.
std::string MenuComposition::ChildName() const {
    if (!_parts->profiles) return {};
    auto profile = _parts->profiles->CurrentProfile();
    engine::Ref<core::profiles::UserData> user;
    if (!profile || !profile->TryToGetData(user) || !user) return {};
    return user->Name();
}

// Gives out the same object as ConditionChecker, under another interface.
std::shared_ptr<core::conditions::IConditionChecker> MenuComposition::Conditions() { return _parts->conditions; }

engine::Ref<core::initiators::AssetsSystemGameDownloadingStatusProvider> MenuComposition::Downloads() {
    return _parts->downloads;
}

std::shared_ptr<core::condition_checker::IConditionChecker> MenuComposition::ConditionChecker() {
    return _parts->conditions;
}

void MenuComposition::UseConditionServices(ConditionServices services) {
    _parts->conditions->UseServices(std::move(services));
}

engine::Ref<core::quick_actions::IActionBehaviour> MenuComposition::ScreenOpening(
    services::scenes::ISceneSystem& scenes) {
    Parts& p = *_parts;
    if (!p.onBoarding) throw std::logic_error("The quick actions start before the menu was composed");
    return engine::New<menu::handlers::ScreenOpenActionBehaviour>(*p.menuStorage, *p.onBoarding, scenes);
}

// The questionnaire of the first launch, over the menu's stores and the pack's tables.
void MenuComposition::RegisterOnboarding(Parts& p) {
    screens::onboarding::OnboardingScreenServices s;
    s.configs = p.configs;
    s.conditions = p.conditions;
    auto& pages = s.pages;
    pages.onBoardingStorage = p.onBoarding;
    pages.profilesManager = p.profiles;
    pages.childrenDataProvider = p.childrenData;
    pages.milestonesSystem = p.milestones;
    pages.localization = p.localization;
    pages.formatParameters = p.container->Resolve<std::shared_ptr<core::formatting::IFormatParametersProvider>>();
    pages.content = std::make_shared<screens::onboarding::ResourceOnboardingContent>();
    // The in-app survey's questions, over the same stores and texts.
    screens::questions::QuestionServices questions;
    questions.formatParameters = pages.formatParameters;
    questions.view = {p.onBoarding, p.profiles, p.childrenData};
    questions.localization = p.localization;
    questions.userMetaData = p.container->Resolve<std::shared_ptr<core::web_onboarding::IUserMetaDataProvider>>();
    questions.speechRecognition = QuestionSpeechRecognition(p.connection, p.localization);
    // Both registrations stay at the end: questions copies its format parameters out of pages,
    // which lives inside s, so that copy has to come before this move.
    screens::onboarding::RegisterOnboardingScreen(std::move(s));
    screens::survey::RegisterInAppSurvey(std::move(questions));
}

std::shared_ptr<core::startup::IStartupInitializable> MenuComposition::GameSelection() {
    // Made when the start-up reaches it: the preferences and the texts are in place by then.
    class Starter final : public core::startup::IStartupInitializable {
    public:
        explicit Starter(Parts& parts) : _parts(parts) {}
        void Initialize() override {
            Parts& p = _parts;
            engine::Container& c = *p.container;
            p.texts = c.Resolve<std::shared_ptr<core::ILocalizedTexts>>();
            p.childrenData = c.Resolve<std::shared_ptr<core::profiles::IChildrenDataProvider>>();
            p.profiles = c.Resolve<std::shared_ptr<core::profiles::IProfilesManager>>();
            p.milestones = c.Resolve<std::shared_ptr<core::milestones::IMilestonesSystem>>();
            p.onBoarding = c.Resolve<std::shared_ptr<core::onboarding::OnBoardingStorage>>();
            p.gamesStorage = c.Resolve<std::shared_ptr<core::play_counters::GamesStorage>>();
            // Compose gets dereferenced stores, so each must be resolved above first. It runs
            // before the selection provider is resolved because the provider works over these
            // conditions.
            p.conditions->Compose({*p.onBoarding, *p.gamesStorage, *p.profiles, *p.childrenData, *p.texts});
            // The project's game selection, over the conditions composed just now.
            p.selection = c.Resolve<std::shared_ptr<menu::game_selection::GameSelectionProvider>>();
            p.selection->Initialize();
            // Comes after the resolving, since it copies shared pointers out of the record: called
            // earlier, it would register the questionnaire with null stores.
            RegisterOnboarding(p);
        }

    private:
        // Refers to the composition's own record, so the initializer has to run while the
        // composition is alive.
        Parts& _parts;
    };
    return std::make_shared<Starter>(*_parts);
}

std::shared_ptr<menu::MenuStorage> MenuComposition::Storage() { return _parts->menuStorage; }

// May run before the start-up: the selection is read inside the sources function at each opening,
// not now. That function refers to the record, so the registered flow must not be opened after the
// composition is destroyed.
void MenuComposition::RegisterFlows(engine::Ref<engine::FontLibrary> fonts, engine::ContentPack& pack) {
    Parts& p = *_parts;
    engine::Ref<engine::ContentPack> held(&pack);
    auto sources = [&p, held]() {
        menu::adjust_games::PlayedGamesSources sources;
        // Read anew at each opening: the progress store on disk is the games' record.
        sources.progress = std::make_shared<core::progress::ProgressSystem>();
        sources.gameSelection = p.selection.get();
        // A key without a picture gives a null sprite, so Sprite is called just for pictures the
        // pack has.
        sources.icons = [held](const std::string& key) -> engine::Ref<engine::Sprite> {
            return held->HasPicture(key) ? held->Sprite(key) : nullptr;
        };
        return sources;
    };
    menu::adjust_games::RegisterAdjustGamesTemplate(
        std::make_shared<const menu::adjust_games::AdjustGamesTemplate>(std::move(fonts), p.localization, sources));
}

void MenuComposition::SetAuthentication(engine::Ref<integrations::IAuthenticationService> authentication) {
    _parts->authentication = std::move(authentication);
}

void MenuComposition::UseVideoSelectors(menu::game_selection::IVideoContentSelectorModels* selectors) {
    _parts->videoSelectors = selectors;
}

void MenuComposition::BuildScene(engine::Scene& scene, ContentScenes& content) {
    Parts& p = *_parts;
    if (!p.selection) throw std::logic_error("The menu is loaded before the start-up composed it");
    menu::entry::MenuSceneServices s;
    // The raw pointers borrow from the record, which keeps their objects alive; shared ones, such
    // as sharedLocalization, let the receiver keep a hold of its own.
    s.menuStorage = p.menuStorage.get();
    s.configs = p.configs.get();
    s.profiles = p.profiles.get();
    s.onBoarding = p.onBoarding.get();
    s.localization = p.localization.get();
    s.sharedLocalization = p.localization;
    s.selectionProvider = p.selection.get();
    s.gamesStorage = p.gamesStorage.get();
    s.childrenData = p.childrenData.get();
    s.connection = p.connection.Raw();
    s.downloads = p.downloads.Raw();
    // The project's checkers, so that one serves the app.
    s.conditions = p.container->Resolve<std::shared_ptr<core::condition_checker::IConditionChecker>>();
    s.windowConditions = p.container->Resolve<std::shared_ptr<core::condition_checker::IWindowConditionChecker>>();
    s.triggerConditions = p.container->Resolve<std::shared_ptr<core::condition_checker::ITriggerConditionChecker>>();
    s.authentication = p.authentication;
    // The review tab's flag: a parent sent to the store comes back to the zone.
    s.reviewRedirect = {[] { return screens::parent_zone::ReviewCollectionModel().RatedByRedirect(); },
                        [] { screens::parent_zone::ReviewCollectionModel().ResetSave(); }};
    s.videoSelectors = p.videoSelectors;
    s.menuTune = content.Pack().SoundClip("menu_theme");
    // A name the pack has no sound for gives an empty clip. The pack is captured by reference and
    // has to stay alive while sounds are looked up.
    s.commonSounds = games::CommonSounds([&pack = content.Pack()](const std::string& name) {
        return pack.HasSound(name) ? pack.SoundClip(name) : engine::Ref<engine::AudioClip>();
    });
    // When these settings cannot be got, the field keeps its default.
    if (auto audio = core::initialization::TryGetSettings<services::audio::AudioSettings>(*p.configs, "AudioSettings"))
        s.audioSettings = *audio;
    // Without a launch the three fields below keep their defaults and the menu is still built.
    // With one they are raw pointers, so the container and the launch have to keep the objects
    // alive.
    if (games::GamesLaunch::Exists()) {
        auto& launch = games::GamesLaunch::Current();
        s.gamesStructure = p.container->Resolve<std::shared_ptr<games::IGamesStructureProvider>>().get();
        s.launcherFactory = launch.LauncherFactory().get();
        s.helpersSettings = &launch;
    }
    // The new object goes into its parent's scene. content is captured by reference and must last
    // as long as the menu can still instantiate views.
    s.instantiate = [&content](const std::string& key, engine::SceneObject& parent) -> engine::SceneObject& {
        return content.Instantiate(parent.GetScene(), key, {}, &parent);
    };
    // A copy of the shared pointer, so that the text lookup keeps the localization alive without
    // referring to the record.
    auto localization = p.localization;
    s.texts = [localization](const std::string& key) { return localization->GetText(key); };
    menu::entry::BuildMenuScene(scene, std::move(s));
}

}  // namespace app
