/*
 * Connects the app's services to the games. The adapters turn the app's counters, progress,
 * analytics, device, volumes, haptics, conditions and start-up into the interfaces the games
 * expect. AppGames puts them into one installed GamesLaunch and registers a builder for each built
 * game whose type has a scene key. A builder runs later, when its scene is built: it fills fresh
 * settings from shared services, pack clips and scene content, and hands them to the game. The
 * destructor takes the launch out again.
 */
#include "app/app_games.hpp"

#include "app/app_speech_recognition.hpp"
#include "app/app_startup.hpp"
#include "app/content_scenes.hpp"
#include "app/menu_composition.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "core/initialization/settings_record.hpp"
#include "core/play_counters/games_storage.hpp"
#include "core/progress/progress_system.hpp"
#include "core/rewards/reward_interfaces.hpp"
#include "core/scene_tools/scene_builders.hpp"
#include "core/vibration/vibration_mediator.hpp"
#include "engine/container/container.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/data/type_registry.hpp"
#include "games/coloring/coloring_game_launcher.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/launch/games_launch.hpp"
#include "games/tracing/trace_child_name/child_name_letters.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "services/device_data/device_data.hpp"
#include "services/localization/language.hpp"
#include "services/localization/localization_system.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <stdexcept>

namespace app {
namespace {

using services::scenes::SceneKey;

// The settings are copied into the caller's `slot` and the returned pointer leads into it, so it
// is good only while the slot lives unchanged. Null means the configs have no such settings; the
// slot is then left as it was.
games::GamesHelpersSettings* RemoteHelpersOf(services::remote_configs::IConfigsProvider& configs,
                                             std::optional<games::GamesHelpersSettings>& slot) {
    auto settings = core::initialization::TryGetSettings<games::GamesHelpersSettings>(configs, "GamesHelpersSettings");
    if (!settings) return nullptr;
    slot = *settings;
    return &*slot;
}

// The app's counters, progress and split tests as a launcher records them.
class AppRecords final : public games::IGamesCounters,
                         public games::IConditionsCounter,
                         public games::IGameProgress,
                         public games::ISplitTestsAnalytics {
public:
    // The counters are the app's one storage, which the menu reads its rules from.
    AppRecords(services::remote_configs::IConfigsProvider& configs,
               std::shared_ptr<core::progress::ProgressSystem> progress,
               std::shared_ptr<core::play_counters::GamesStorage> games)
        : _configs(configs), _progress(std::move(progress)), _games(std::move(games)) {
        // The counting methods use the storage without a check, so a missing one is refused here,
        // when the object is made.
        if (!_games) throw std::invalid_argument("gamesStorage");
    }
    void AddPlayedGame() override { _games->IncreasePlayedGamesCount(); }
    void AddStartedLevel() override { _games->IncreaseLevelsStartedCount(); }
    void AddCompletedLevel() override { _games->IncreaseCompletedLevelsCount(); }
    void Increase(const std::string& key) override {
        core::conditions::ConditionsCounterRegister::IncreaseCounter(key);
    }
    void RegisterProgress(const std::string& gameId, games::GameProgressType type, const std::string& source) override {
        _progress->RegisterProgress(core::progress::ProgressKey(gameId, ToCore(type), source));
    }
    void SetTimestampNow(const std::string& gameId, games::GameProgressType type, const std::string& source) override {
        _progress->SetTimestamp(core::progress::ProgressKey(gameId, ToCore(type), source));
    }
    // Reports the split group of the settings under the key, when they take part in a test.
    void SendSplitTestEvent(const std::string& key) override {
        std::optional<games::GamesHelpersSettings> slot;
        // The order of the tests matters: RemoteHelpersOf fills the slot, and only after it
        // succeeds may the group be read. An empty group means the settings take part in no test.
        if (key != "GamesHelpersSettings" || !RemoteHelpersOf(_configs, slot) || slot->SplitGroup.empty()) return;
        struct Test final : services::remote_configs::ISplitTest {
            std::string group, name;
            const std::string& SplitGroup() const override { return group; }
            const std::string& SplitName() const override { return name; }
        };
        // The test owns copies of both strings, since the slot ends with this call.
        auto test = std::make_shared<Test>();
        test->group = slot->SplitGroup;
        test->name = slot->SplitName;
        std::vector<std::shared_ptr<const services::remote_configs::ISplitTest>> tests{test};
        integrations::SplitTestsAnalytics::SendSplitTestEvent(&tests);
    }

private:
    // Maps by name, so the two enums may number their values differently. A value without a case
    // of its own ends as GameAttended, so a new games type needs a case here to be recorded as
    // itself.
    static core::progress::ProgressType ToCore(games::GameProgressType type) {
        switch (type) {
            case games::GameProgressType::GamePlayedWithLevelComplete:
                return core::progress::ProgressType::GamePlayedWithLevelComplete;
            case games::GameProgressType::LevelEnded:
                return core::progress::ProgressType::LevelEnded;
            case games::GameProgressType::GameAttended:
                break;
        }
        return core::progress::ProgressType::GameAttended;
    }

    services::remote_configs::IConfigsProvider& _configs;
    std::shared_ptr<core::progress::ProgressSystem> _progress;
    std::shared_ptr<core::play_counters::GamesStorage> _games;
};

class AppAnalytics final : public games::IAnalyticsSender {
public:
    void Send(const std::string& name, const games::AnalyticsParameters& parameters) override {
        // Starts as an empty object, so an event without parameters is sent with {} and not with
        // null.
        integrations::EventData data = integrations::EventData::object();
        // The visit stores each value with the type it holds, so a number is not turned into text.
        // A key that comes twice keeps its last value.
        for (const auto& [key, value] : parameters.Entries())
            std::visit([&, &key = key](const auto& v) { data[key] = v; }, value);
        integrations::Statistic::Send(name, data);
    }
};

class AppDevice final : public games::IDeviceData {
public:
    explicit AppDevice(std::shared_ptr<services::device_data::IDeviceData> device) : _device(std::move(device)) {}
    // Without a device service the id is empty; callers get no error.
    std::string UserId() const override { return _device ? _device->UserIdentifier() : std::string(); }
    // Milliseconds from the system clock, which can jump when the device's time is set, so a
    // difference of two stamps may be negative.
    int64_t CurrentTimeStamp() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

private:
    std::shared_ptr<services::device_data::IDeviceData> _device;
};

// One object serves as both the system volume and the audio volume. The media volume is a constant
// 1, while the sounds volume is read from the app's setting on each call, so a change is heard by
// the next reader. The AudioVolume is held by reference and has to outlive this object.
class AppVolumes final : public games::ISystemVolume, public games::IAudioVolume {
public:
    explicit AppVolumes(services::audio::AudioVolume& volume) : _volume(volume) {}
    float MediaVolume() const override { return 1.0f; }
    float SoundsVolume() const override { return _volume.SoundsVolume(); }

private:
    services::audio::AudioVolume& _volume;
};

// The app's haptics as the games pulse them.
class AppVibration final : public games::IVibration {
public:
    explicit AppVibration(std::shared_ptr<core::vibration::IVibration> vibration) : _vibration(std::move(vibration)) {}
    void VibrateInteraction() override { _vibration->VibrateInteraction(); }
    void VibrateError() override { _vibration->VibrateError(); }
    void Vibrate(int32_t times, float seconds, float pauseSeconds, float intensity, float sharpness) override {
        _vibration->Vibrate(times, seconds, pauseSeconds, intensity, sharpness);
    }
    void Stop() override { _vibration->StopVibration(); }

private:
    std::shared_ptr<core::vibration::IVibration> _vibration;
};

// The app's display conditions as the games' hints test them; asked once the start-up composed them.
class AppGameConditions final : public games::IConditionChecker {
public:
    // Keeps the menu and not its checker, so this object can be made before the conditions are
    // composed; the checker is fetched anew for each question.
    explicit AppGameConditions(MenuComposition& menu) : _menu(menu) {}
    bool IsFit(const core::conditions::Condition& condition, bool log) override {
        return _menu.ConditionChecker()->IsFit(condition, log);
    }

private:
    MenuComposition& _menu;
};

// The start-up as a game scene's starter runs it.
class StartupRun final : public games::IServicesInitializer {
public:
    explicit StartupRun(engine::Ref<core::initialization::ServicesInitializer> initializer)
        : _initializer(std::move(initializer)) {}
    engine::Task<> InitializeAsync() override { return _initializer->InitializeAsync(); }

private:
    engine::Ref<core::initialization::ServicesInitializer> _initializer;
};

// The pack's name of an audio key's clip: a sound named after its key, "MemoryCards_Card_Match"
// for MemoryCardsAudioEnum.Card_Match, the common sounds by their plain names; a voice line by the
// value's name. With the language's two-letter code for a voice line.
struct PackClipName {
    // `language` stays empty for a sound; only voice lines have one.
    std::string name, language;
};

// Both PackClip and PrefetchPackClip take their names from here, so a clip is fetched ahead under
// the name it is later played by. A key without a table has an empty type, which gives a sound
// name that starts with the underscore.
PackClipName PackClipNameOf(engine::EnumKey key, bool localized, services::localization::Language language) {
    std::string type = key.Table() ? key.Table()->TypeName() : std::string();
    std::string value = key.Name();
    if (localized) {
        auto code = services::localization::LanguageExtensions::ToLocaleCode(language);
        // Cuts the code at the hyphen: "en-US" gives "en". A code without one is kept whole, as
        // find then returns npos.
        return {value, code.substr(0, code.find('-'))};
    }
    constexpr std::string_view Suffix = "AudioEnum";
    // "MemoryCardsAudioEnum" has 20 characters and loses the 9 of the suffix, leaving
    // "MemoryCards". A type named just "AudioEnum" is not longer than the suffix and keeps its
    // name, so the prefix never becomes empty this way.
    if (type.size() > Suffix.size() && type.ends_with(Suffix)) type.resize(type.size() - Suffix.size());
    return {type + "_" + value, {}};
}

// Asks the pack whether it has the clip before fetching it; a clip it lacks gives a null
// reference, which the caller has to expect.
engine::Ref<engine::AudioClip> PackClip(engine::ContentPack& pack, engine::EnumKey key, bool localized,
                                        services::localization::Language language) {
    auto [name, code] = PackClipNameOf(key, localized, language);
    if (localized) return pack.HasVoice(name, code) ? pack.VoiceClip(name, code) : engine::Ref<engine::AudioClip>();
    return pack.HasSound(name) ? pack.SoundClip(name) : engine::Ref<engine::AudioClip>();
}

// Takes the same arguments as PackClip and has to choose between voice and sound in the same way,
// or the wrong clip would be made ready.
void PrefetchPackClip(engine::ContentPack& pack, engine::EnumKey key, bool localized,
                      services::localization::Language language) {
    auto [name, code] = PackClipNameOf(key, localized, language);
    if (localized)
        pack.PrefetchVoice(name, code);
    else
        pack.PrefetchSound(name);
}

}  // namespace

// The launch is kept here as well as installed globally, so the destructor can tell whether the
// installed one is its own.
struct AppGames::Parts {
    std::shared_ptr<AppRecords> records;
    std::shared_ptr<games::GamesLaunch> launch;
};

// Runs once the start-up can give its services. The launch is made and installed first, since the
// scenes' starter comes from it; the scene builders are registered last. They keep references to
// the pack, the scenes and the configs, so these have to outlive every later scene build.
AppGames::AppGames(engine::ContentPack& pack, ContentScenes& scenes, AppStartup& startup)
    : _parts(std::make_unique<Parts>()) {
    auto& configs = startup.Configs();
    _parts->records = std::make_shared<AppRecords>(
        configs, startup.Progress(), startup.Container().Resolve<std::shared_ptr<core::play_counters::GamesStorage>>());
    auto localization = startup.Localization();

    games::GamesLaunch::Services services;
    // One AppRecords fills four places of the launcher, so counts, progress and split tests go
    // through the same object.
    services.Launcher.GamesStorage = _parts->records;
    services.Launcher.ProgressSystem = _parts->records;
    services.Launcher.SplitTestsAnalytics = _parts->records;
    services.Launcher.ConditionsCounter = _parts->records;
    services.Launcher.DeviceData = std::make_shared<AppDevice>(startup.DeviceData());
    auto volumes = std::make_shared<AppVolumes>(startup.AudioVolume());
    services.Launcher.SystemVolume = volumes;
    services.Launcher.AudioVolume = volumes;
    services.Launcher.AnalyticsSender = std::make_shared<AppAnalytics>();
    // The project container's difficulty factory and game loader.
    auto& container = startup.Container();
    services.Launcher.DifficultyControllerFactory =
        container.Resolve<std::shared_ptr<games::IDifficultyControllerFactory>>();
    services.Launcher.GameLoader = container.Resolve<games::IGameLoader>();
    services.SceneSystem = startup.SceneSystem();
    // The child's name is passed as a function, so it is read from the menu when a game needs it
    // and follows a change of profile.
    services.Profiles =
        std::make_shared<games::tracing::TraceableChildName>([&menu = startup.Menu()] { return menu.ChildName(); });
    services.CurrentLanguage = [localization] {
        // Carried over by number: the games' Language and the localization's have to give each
        // language the same value.
        return static_cast<games::Language>(static_cast<int32_t>(localization->GetLanguage()));
    };
    // Reads the configs on each call and returns a copy, so settings that arrive later are picked
    // up. RemoteHelpersOf leaves the slot empty when there are none, and that is what the caller
    // gets.
    services.RemoteHelpers = [&configs]() -> std::optional<games::GamesHelpersSettings> {
        std::optional<games::GamesHelpersSettings> slot;
        RemoteHelpersOf(configs, slot);
        return slot;
    };
    // `services` is moved into the launch, so everything it needs has to be set above this line.
    _parts->launch = std::make_shared<games::GamesLaunch>(
        games::GameEntries::FromPack(pack, engine::TypeRegistry::Global()), std::move(services));
    games::GamesLaunch::Install(_parts->launch);
    // The colouring game gets a launcher of its own type; the maker is handed the launcher
    // services and passes them on whole.
    _parts->launch->LauncherFactory()->SetColoringLauncherMaker([](games::GameLauncherServices launcherServices) {
        return engine::Ref<games::IGameLauncher>(
            engine::New<games::coloring::ColoringGameLauncher>(std::move(launcherServices)));
    });

    // One starter is made for all the games and copied into each builder, so they all run the
    // start-up through the same initializer.
    auto starter = _parts->launch->StarterServices(std::make_shared<StartupRun>(startup.Initializer()));
    // What every game scene is given of the app; the template adds the scene's own.
    games::GameServices sceneServices;
    sceneServices.Vibration =
        std::make_shared<AppVibration>(container.Resolve<std::shared_ptr<core::vibration::IVibration>>());
    sceneServices.ConditionChecker = std::make_shared<AppGameConditions>(startup.Menu());
    sceneServices.TransitionSystem = container.Resolve<services::scenes::ITransitionSystem>();
    sceneServices.ConnectionChecker = container.Resolve<services::web::IConnectionChecker>();
    // Every game scene listens through the app's recognizer.
    sceneServices.SpeechRecognition = std::make_shared<AppSpeechRecognitionService>();
    sceneServices.Gallery = container.Resolve<std::shared_ptr<core::gallery::IGalleryProvider>>();
    sceneServices.RewardSystem = container.Resolve<std::shared_ptr<core::rewards::IRewardSystem>>();
    sceneServices.AvailableRewardIds = container.Resolve<std::shared_ptr<core::rewards::IAvailableRewardIdsProvider>>();
    sceneServices.Fonts = scenes.Fonts();
    sceneServices.Localization = localization;
    // The common sounds (decoded ahead since the pack opened) make the games' storage of them with
    // the first game scene.
    auto common = std::make_shared<engine::Ref<core::audio::SceneAudioStorage>>();
    for (const auto& game : games::BuiltGames::All()) {
        // Game types and scene keys are matched by the names of their enum values, not by number.
        // A game whose type has no scene key of that name is passed over and gets no builder, so
        // both names have to change together.
        auto key = engine::TryParseEnum<SceneKey>(engine::EnumName(game.Type));
        if (!key) continue;
        games::GameType type = game.Type;
        // The builder runs after this constructor has returned, so local values are captured by
        // copy. Only the pack, the scenes and the configs, which live outside it, are captured by
        // reference.
        core::scene_tools::SceneBuilders::Register(
            *key, [type, starter, common, sceneServices, &scenes, &pack, &configs](engine::Scene& scene) {
                // Filled anew for each build, so the audio settings further down are read from the
                // configs as they are then; without them the defaults of GameSceneSettings stay.
                games::GameSceneSettings settings;
                settings.Services = sceneServices;
                settings.Starter = starter;
                // `common` is a shared pointer to the reference, so the copies in all the builders
                // lead to one slot. Whichever game scene is built first fills it and the later
                // ones use the same storage; a plain reference copied into each builder would give
                // every game its own.
                if (!*common)
                    *common = games::CommonSounds([&pack](const std::string& name) {
                        // A common sound is looked up under its plain name, without the type
                        // prefix that PackClipNameOf adds. One the pack lacks gives a null clip.
                        return pack.HasSound(name) ? pack.SoundClip(name) : engine::Ref<engine::AudioClip>();
                    });
                settings.Sounds = {*common};
                // The game's sounds play in the app's configured audio groups.
                if (auto audio =
                        core::initialization::TryGetSettings<services::audio::AudioSettings>(configs, "AudioSettings"))
                    settings.AudioSettings = *audio;
                // The source and the prefetch below get the language with each call, so a voice
                // line follows the language asked for and not the one at build time.
                settings.ClipSource = [&pack](engine::EnumKey key, bool localized,
                                              services::localization::Language language) {
                    return PackClip(pack, key, localized, language);
                };
                settings.ClipPrefetch = [&pack](engine::EnumKey key, bool localized,
                                                services::localization::Language language) {
                    PrefetchPackClip(pack, key, localized, language);
                };
                // The scene to load into is given by the caller, so content can be loaded under a
                // key after the build as well.
                settings.LoadContent = [&scenes](engine::Scene& into, const std::string& key) {
                    return scenes.Load(into, key);
                };
                // Comes last, because the game reads the finished settings from here on.
                games::BuiltGames::BuildScene(type, scene, settings);
            });
    }
}

// Uninstalls only its own launch. If another AppGames has installed a newer one in the meantime,
// the addresses differ and that launch stays in place.
AppGames::~AppGames() {
    if (games::GamesLaunch::Exists() && &games::GamesLaunch::Current() == _parts->launch.get())
        games::GamesLaunch::Uninstall();
}

}  // namespace app
