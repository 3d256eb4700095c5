/*
 * Builds a running game application inside a test process and takes it apart again. Start points
 * storage, preferences, log and random numbers at fresh state, then constructs the runtime and the
 * systems that take a reference to it. Stop destroys those systems, then the runtime, and then
 * clears the process-wide statics that would otherwise carry over into the next test. The log
 * handler captures the object's address, so the object has to stay where it is while started.
 */
#pragma once
// The app around a game, for tests: a frame loop on a stepped clock, scenes, physics, tweens, an
// event system fed from code, preferences in a folder of their own, the developer log's warnings
// and errors collected, and the launcher's stand-ins. Start and Stop bracket one test.

#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/application_events.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/framework/testing/game_test_services.hpp"

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace games::testing {

class GameTestWorld {
public:
    static constexpr glm::ivec2 ScreenSize{1280, 720};

    // `name` keeps the preference folders of tests apart. A parameterised test's name holds a '/',
    // which would make the folder a subfolder and leave its parent behind.
    void Start(std::string name, uint64_t seed = 7) {
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id separates test programs running side by side and the name separates tests
        // within one program: "Foo/0" in process 123 gets "games-123-Foo-0".
        folder = std::filesystem::temp_directory_path() / ("games-" + std::to_string(::getpid()) + "-" + name);
        // A run that died before Stop may have left a folder of the same name, and its stored
        // preferences would change what this test reads. A missing folder is no error here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        foundation::PersistentData::SetFolder(folder);
        preferences = std::make_unique<engine::PreferenceStore>(folder / "prefs");
        // PlayerPrefs gets a bare pointer; the store stays owned by this object.
        foundation::PlayerPrefs::Use(preferences.get());
        foundation::DevLog::Reset();
        foundation::DevLog::AddUnhandledLogReceived(
            [this](const foundation::LoggedMessage& m, const std::string&, foundation::LogType level) {
                // Plain messages are dropped. An entry with an exception is kept as the
                // exception's text, so a test can end by checking that errors is empty.
                if (level != foundation::LogType::Log)
                    errors.push_back(m.exception ? foundation::DevLog::ExceptionText(m.exception) : m.text);
            });
        foundation::RandomSeeds::Seed(seed);
        // The game's draws count from the first, whatever ran before in the program.
        foundation::PelloRandom::Reset();
        // First of the systems, because each one below is constructed with a reference to it.
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        // Loading a scene adds no content: tests put in the objects they need themselves.
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        physics.emplace(*runtime);
        tweens.emplace(*runtime);
        events.emplace(*runtime, nullptr, ScreenSize);
        Game::ResetSession();
    }

    void Stop() {
        // Scenes go first, so that components are destroyed while events, tweens and physics still
        // exist; the runtime goes last because the others refer to it.
        scenes.reset();
        events.reset();
        tweens.reset();
        physics.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
        GameSceneTemplate::ResetParts();
        SceneGameStarter::ResetLaunch();
        foundation::ApplicationPause::Reset();
        foundation::ApplicationQuitCancellationToken::Reset();
        engine::ApplicationEvents::Reset();
        core::conditions::ConditionsCounterRegister::Reset();
        core::conditions::ConditionsBuffer::Reset();
        foundation::DevLog::Reset();
        foundation::PelloRandom::Reset();
        // Detached before the store is destroyed, or PlayerPrefs would be left with a dangling
        // pointer.
        foundation::PlayerPrefs::Use(nullptr);
        preferences.reset();
        foundation::PersistentData::SetFolder(std::nullopt);
        // Deleted once the store in it is gone, so nothing written during the teardown stays on
        // disk.
        std::filesystem::remove_all(folder);
    }

    // The common sounds as silent clips, for the game scenes of tests.
    static engine::Ref<core::audio::SceneAudioStorage> SilentSounds() {
        return CommonSounds([](const std::string& name) {
            return engine::AudioClip::FromSamples(name, std::vector<float>(64, 0.0f), 1, 44100);
        });
    }

    GameLauncherServices LauncherServices(engine::Ref<IGameLoader> loader, GameSource source = GameSource::Games,
                                          std::string section = "Letters") {
        GameLauncherServices s;
        s.Source = source;
        // The same Counters object fills four of the services and the same FakeVolumes two, so a
        // test reads what the launcher did from one place, through the members below.
        s.GamesStorage = counters;
        s.GameLanguage = Language::English;
        s.DeviceData = device;
        s.ProgressSystem = counters;
        s.HelpersSettings = ShareHelpersSettings(helpers);
        s.SplitTestsAnalytics = counters;
        s.FromSection = std::move(section);
        s.DifficultyControllerFactory = difficulty;
        s.GameLoader = std::move(loader);
        s.SystemVolume = volumes;
        s.AudioVolume = volumes;
        s.AnalyticsSender = sender;
        s.ConditionsCounter = counters;
        return s;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::PreferenceStore> preferences;
    // Empty before Start and after Stop, when they must not be dereferenced. The runtime is
    // declared before the systems that refer to it, so even without Stop it is destroyed after
    // them.
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::PhysicsWorld> physics;
    std::optional<engine::TweenSystem> tweens;
    std::optional<engine::EventSystem> events;
    std::vector<std::string> errors;
    std::shared_ptr<RecordingSender> sender = std::make_shared<RecordingSender>();
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    std::shared_ptr<FakeVolumes> volumes = std::make_shared<FakeVolumes>();
    std::shared_ptr<Counters> counters = std::make_shared<Counters>();
    std::shared_ptr<FakeDifficultyFactory> difficulty = std::make_shared<FakeDifficultyFactory>();
    std::optional<GamesHelpersSettings> helpers;
};

}  // namespace games::testing
