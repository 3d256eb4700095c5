/*
 * Joins the app's services to the games framework and starts games by id or by type. The
 * constructor makes the scene link before the loader that uses it, and settles the loader and the
 * difficulty factory before the launcher factory copies the services. The OpenAsync forms all end
 * in Launch, which makes a launcher, keeps it in _launcher and starts it with the game's first
 * level. Scene loads pass through LoadThrough, which translates the framework's request for the
 * app's scene system and the loaded controller back into a Game.
 */
#include "games/framework/launch/games_launch.hpp"

#include "core/scene_tools/transition.hpp"
#include "games/framework/difficulty/difficulty_controller_factory.hpp"
#include "games/framework/launch/game_loader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <stdexcept>

namespace games {
namespace {

// The one slot behind Current, Exists, Install and Uninstall, made at first use. Installing
// another launch drops this slot's share in the former one.
std::shared_ptr<GamesLaunch>& Installed() {
    static std::shared_ptr<GamesLaunch> launch;
    return launch;
}

// A free coroutine that takes the scene system by value: it holds its own reference while
// suspended, so the load does not depend on the SceneSystemLink that began it.
engine::Task<engine::Handle<ISceneController>> LoadThrough(engine::Ref<services::scenes::ISceneSystem> scenes,
                                                           SceneKey key, Transition transition, SceneArguments args) {
    std::shared_ptr<services::scenes::ITransition> passage;
    // An empty transition id leaves `passage` null, and the scene is loaded without a transition.
    if (!transition.Id.empty())
        passage = std::make_shared<core::scene_tools::Transition>(transition.Id, transition.Origin);
    services::scenes::SceneArguments values;
    // Each pair is wrapped as it is; GameSceneControllerLink::InitializeSceneAsync unwraps it by
    // exactly that type, so the two must change together.
    for (auto& pair : args) values.emplace_back(std::move(pair));
    auto loaded = co_await scenes->LoadSceneAsync(key, std::move(passage), std::move(values));
    if (auto* link = dynamic_cast<GameSceneControllerLink*>(loaded.controller))
        if (Game* game = link->GetGame().TryGet()) co_return engine::Handle<ISceneController>(game);
    // Another scene's controller (the menu's) is the app's own business.
    co_return engine::Handle<ISceneController>();
}

// The hints of one game out of every game's, with the settings' split test. A launcher is kept
// after its game, until the next launch, and launches that game alone: every game's hints, some
// hundreds of KiB, stayed in memory with it through the menu.
SharedHelpersSettings HintsOfTheLaunchedGame(std::optional<GamesHelpersSettings> all, const std::string& gameId) {
    if (!all) return nullptr;
    std::erase_if(all->GameHelpers, [&](const GameHelpersSettings& game) { return game.GameId != gameId; });
    // Erasing keeps the vector's capacity: with 40 games and one match, room for 40 would stay
    // allocated. This asks for the surplus to be given back.
    all->GameHelpers.shrink_to_fit();
    return ShareHelpersSettings(std::move(all));
}

}  // namespace

engine::Task<> GameSceneControllerLink::InitializeSceneAsync(services::scenes::SceneArguments args) {
    SceneArguments pairs;
    // The pointer form of any_cast gives null for another type instead of throwing, so arguments
    // that are not pairs of texts are skipped and the rest keep their order.
    for (const auto& arg : args)
        if (const auto* pair = std::any_cast<std::pair<std::string, std::string>>(&arg)) pairs.push_back(*pair);
    if (Game* game = _game.TryGet()) co_await game->InitializeSceneAsync(std::move(pairs));
}

SceneKey SceneSystemLink::SceneLaunched() const { return _scenes->SceneLaunched(); }

engine::Task<engine::Handle<ISceneController>> SceneSystemLink::LoadSceneAsync(SceneKey key, Transition transition,
                                                                               SceneArguments args) {
    return LoadThrough(_scenes, key, std::move(transition), std::move(args));
}

GamesLaunch::GamesLaunch(GameEntries entries, Services services)
    : _entries(std::move(entries)), _services(std::move(services)) {
    if (!_services.SceneSystem) throw std::invalid_argument("The games' launch needs the scene system");
    // Must come before the factories are made: both receive this function, and GameLauncherFactory
    // throws on an empty one.
    if (!_services.CurrentLanguage) _services.CurrentLanguage = [] { return Language::English; };
    _sceneSystem = std::make_shared<SceneSystemLink>(_services.SceneSystem);
    // A copy, so the defaults filled in below do not alter the services the app gave.
    GameLauncherServices shared = _services.Launcher;
    // The app's own difficulty factory and game loader when it gives them, else ones over the
    // entries' difficulty tables and the scene system.
    if (!shared.DifficultyControllerFactory) {
        auto difficulties = _entries.DifficultiesData();
        // The lambda ignores the key it is asked for and returns the entries' tables, which its
        // captured pointer keeps alive.
        auto dataProvider = std::make_shared<GameDifficultyDataProvider>(
            "GamesDifficultiesData", [difficulties](const std::string&) { return difficulties; });
        shared.DifficultyControllerFactory =
            std::make_shared<DifficultyControllerFactory>(dataProvider, _services.CurrentLanguage);
    }
    if (!shared.GameLoader) shared.GameLoader = engine::New<SceneGameLoader>(_sceneSystem);
    _factory = std::make_shared<GameLauncherFactory>(shared, _services.Profiles, _services.CurrentLanguage);
    _factory->SetLauncherData(_entries.LauncherData());
}

GamesLaunch::~GamesLaunch() = default;

GamesLaunch& GamesLaunch::Current() {
    if (!Installed()) throw std::logic_error("No games' launch is installed");
    return *Installed();
}
bool GamesLaunch::Exists() { return static_cast<bool>(Installed()); }
void GamesLaunch::Install(std::shared_ptr<GamesLaunch> launch) { Installed() = std::move(launch); }
void GamesLaunch::Uninstall() { Installed().reset(); }

std::optional<GamesHelpersSettings> GamesLaunch::GamesHelpersSettingsConfig() {
    std::optional<GamesHelpersSettings> remote;
    // Asked anew on each call, so settings that changed in the app count from the next launch on.
    if (_services.RemoteHelpers) remote = _services.RemoteHelpers();
    return _entries.HelpersSettings(remote);
}

engine::Task<> GamesLaunch::OpenAsync(std::string gameId, GameSource source, std::string fromSection) {
    return Launch(gameId, std::nullopt, source, std::move(fromSection));
}

engine::Task<> GamesLaunch::OpenAsync(GameType type, DifficultyType difficulty, GameSource source,
                                      std::string fromSection) {
    GameDataRef data = _entries.FindGame(type);
    if (!data) throw std::invalid_argument("No game entry is of the type " + engine::EnumName(type));
    // Checked before Launch, so that a refused difficulty leaves the kept launcher in place.
    if (std::ranges::find(data->AvailableDifficulties(), difficulty) == data->AvailableDifficulties().end())
        throw std::invalid_argument(
            fmt::format("{} offers no {} difficulty", engine::EnumName(type), engine::EnumName(difficulty)));
    return Launch(data->GameId(), difficulty, source, std::move(fromSection));
}

// A plain function, not a coroutine: its checks throw at the call rather than through the returned
// task, and `gameId` need only last until it returns.
engine::Task<> GamesLaunch::Launch(const std::string& gameId, std::optional<DifficultyType> difficulty,
                                   GameSource source, std::string fromSection) {
    GameDataRef data = _entries.FindGame(gameId);
    if (!data) throw std::invalid_argument("No game entry has the id " + gameId);
    // The former launcher is let go only once Create has succeeded. Keeping the new one in the
    // member lets it outlive this call while its launch runs.
    _launcher = _factory->Create(data, source, HintsOfTheLaunchedGame(GamesHelpersSettingsConfig(), data->GameId()),
                                 std::move(fromSection));
    if (difficulty) {
        auto* kept = dynamic_cast<BaseGameLauncher*>(&_launcher.Get());
        if (!kept) throw std::invalid_argument(fmt::format("the launcher of {} keeps no difficulty", gameId));
        // Has to precede LaunchGameAsync, so that the launcher knows its difficulty when it
        // starts.
        kept->StartAtDifficulty(*difficulty);
    }
    auto levels = data->LevelsData();
    // A game without levels is launched with a null level.
    return _launcher->LaunchGameAsync(std::make_shared<LauncherModel>(data, levels.empty() ? nullptr : levels.front()));
}

engine::Task<> GamesLaunch::OpenAsync(GameType type, GameSource source, std::string fromSection) {
    GameDataRef data = _entries.FindGame(type);
    if (!data) throw std::invalid_argument("No game entry is of the type " + engine::EnumName(type));
    return OpenAsync(data->GameId(), source, std::move(fromSection));
}

// The two adapters below hold plain pointers to this launch and its entries, so the launch must
// outlive the services returned here.
SceneGameStarterServices GamesLaunch::StarterServices(std::shared_ptr<IServicesInitializer> initializer) {
    // The starter takes shared ownership of its structure provider, while _entries is a plain
    // member; this adapter forwards to it and disposes of nothing.
    struct EntriesStructure final : IGamesStructureProvider {
        GameEntries* entries;
        explicit EntriesStructure(GameEntries* e) : entries(e) {}
        const IGameStructure& Structure() override { return entries->Structure(); }
        void Dispose() override {}
    };
    struct Hints final : IHelpersSettingsProvider {
        GamesLaunch* launch;
        explicit Hints(GamesLaunch* l) : launch(l) {}
        std::optional<GamesHelpersSettings> GamesHelpersSettingsConfig() override {
            return launch->GamesHelpersSettingsConfig();
        }
    };
    return {std::move(initializer), _factory, std::make_shared<Hints>(this),
            std::make_shared<EntriesStructure>(&_entries), _sceneSystem};
}

}  // namespace games
