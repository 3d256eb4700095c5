/*
 * Turns a game's launcher entry into a launcher that is ready to start. Create finds the entry
 * through LauncherData, fills a copy of the shared services with what belongs to this launch, and
 * picks the launcher class by the entry's kind. LauncherData prefers data handed in over the
 * asset, which it loads at first need and Dispose gives back. CanLaunch goes only by the game's
 * type and the child's name.
 */
#include "games/framework/launch/game_launcher_factory.hpp"

#include "services/assets/assets_system.hpp"

#include <algorithm>
#include <stdexcept>

namespace games {

GameLauncherFactory::GameLauncherFactory(GameLauncherServices services, std::shared_ptr<IChildNameProvider> profiles,
                                         std::function<Language()> currentLanguage, std::string gamesLaunchersDataPath)
    : _services(std::move(services)),
      _profiles(std::move(profiles)),
      _currentLanguage(std::move(currentLanguage)),
      _gamesLaunchersDataPath(std::move(gamesLaunchersDataPath)) {
    // Create calls this function for each launcher, so an empty one is refused here instead of
    // failing at the first launch.
    if (!_currentLanguage) throw std::invalid_argument("currentLanguage");
}

const GamesLauncherData& GameLauncherFactory::LauncherData() {
    // While given data is set it wins on each call, and nothing is loaded under the key.
    if (_givenLauncherData) return *_givenLauncherData;
    if (!_gamesLauncherData) {
        auto loaded = services::assets::AssetsSystem::LoadAsset(_gamesLaunchersDataPath, typeid(GamesLauncherData));
        if (services::assets::IsNullOrInvalid(loaded) || !loaded->Source<GamesLauncherData>()) {
            // This handle never reaches _gamesLauncherData, so Dispose would not see it; it has to
            // be released before the throw.
            if (loaded && !loaded->IsReleased()) loaded->Release();
            throw std::runtime_error("No games launcher data under the key " + _gamesLaunchersDataPath);
        }
        _gamesLauncherData = std::move(loaded);
    }
    return *_gamesLauncherData->Source<GamesLauncherData>();
}

engine::Ref<IGameLauncher> GameLauncherFactory::Create(const GameDataRef& gameData, GameSource source,
                                                       SharedHelpersSettings helpersSettings, std::string fromSection) {
    if (!gameData) throw std::invalid_argument("gameData");
    auto entry = LauncherData().GetGameLauncherData(*gameData);

    // A copy, so that one launch's source, hints, section and language do not leak into _services
    // and the next launch.
    auto services = _services;
    services.Source = source;
    services.HelpersSettings = std::move(helpersSettings);
    services.FromSection = std::move(fromSection);
    Language current = _currentLanguage();
    const auto& supported = entry.AdditionalGameTypeData.SupportedLanguages;
    // A language the entry does not list gives English, even when the entry does not list English
    // either.
    services.GameLanguage = std::ranges::find(supported, current) != supported.end() ? current : Language::English;

    switch (entry.LauncherType) {
        case LauncherKind::Coloring:
            if (!_coloringLauncherMaker) throw std::logic_error("No colouring launcher is known to the factory");
            return _coloringLauncherMaker(std::move(services));
        case LauncherKind::TraceChildName:
            return engine::New<TraceChildNameGameLauncher>(std::move(services), _profiles);
        case LauncherKind::Sequenced:
            break;
    }
    const auto& settings = entry.AdditionalGameTypeData;
    // Filled by position, so the values must follow the field order of SequenceFlags; the first
    // and third are on for each game, the others come from the entry.
    SequenceFlags flags{true, settings.NeedShuffleLevels, true, settings.SaveProgressAfterCompletion,
                        settings.NeedShuffleLevelsOnStart};
    return engine::New<SequencedGameLauncher>(std::move(services), flags);
}

BaseGameLauncher* GameLauncherFactory::CurrentLauncher() { return BaseGameLauncher::LastLaunched(); }

bool GameLauncherFactory::CanLaunch(const GameDataRef& gameData) {
    if (!gameData) return false;
    if (gameData->Type() != GameType::TraceChildName) return true;
    return _profiles && _profiles->IsNameTraceable();
}

void GameLauncherFactory::Dispose() {
    if (!_gamesLauncherData) return;
    // The member is emptied before the release, so a second call, such as the destructor's after
    // an explicit one, returns at once, and a later LauncherData loads the asset again.
    auto data = std::move(_gamesLauncherData);
    _gamesLauncherData.reset();
    if (data->IsValid()) data->Release();
}

}  // namespace games
