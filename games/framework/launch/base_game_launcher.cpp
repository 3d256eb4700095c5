/*
 * Carries a game from launch to the return to the menu. LaunchGameAsync settles the difficulty,
 * the levels that fit it, the launcher model and the game model in that order, since each step
 * reads what an earlier one stored, then loads the scene, subscribes to the game's events and
 * starts the first level. From there the events drive it: a level's end is recorded and leads
 * through LevelEnded to the next random level, and an interruption of the game ends its tasks,
 * unsubscribes and loads the menu. The game is held by a handle and can vanish at a wait, so
 * IsLeft is asked before a level is started.
 */
#include "games/framework/launch/base_game_launcher.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene_render/render_system.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/difficulty/difficulty_controller.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace games {

namespace {
template <class T>
bool Holds(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
// The game is gone, or was left: its task scope has ended.
bool IsLeft(const engine::Handle<IGame>& game) {
    auto* alive = game.TryGet();
    return !alive || alive->Tasks().IsEnded();
}
}  // namespace

// Checks run in the order of the struct's members, and the first absent one decides what is
// thrown. HelpersSettings, FromSection, AnalyticsSender and ConditionsCounter are not checked; of
// these, HelpersSettings and ConditionsCounter are tested for null where they are used.
BaseGameLauncher::BaseGameLauncher(GameLauncherServices services) : _services(std::move(services)) {
    if (_services.Source == GameSource::None) throw std::invalid_argument("Game source is None");
    if (!_services.GamesStorage) throw std::logic_error("GamesStorage");
    if (_services.GameLanguage == Language::None) throw std::invalid_argument("Language is None");
    if (!_services.DeviceData) throw std::logic_error("DeviceData");
    if (!_services.ProgressSystem) throw std::logic_error("_progressSystem");
    if (!_services.SplitTestsAnalytics) throw std::logic_error("splitTestsAnalytics");
    if (!_services.DifficultyControllerFactory) throw std::logic_error("_difficultyControllerFactory");
    if (!_services.GameLoader) throw std::logic_error("_gameLoader");
    if (!_services.SystemVolume) throw std::logic_error("systemVolume");
    if (!_services.AudioVolume) throw std::logic_error("audioVolume");
}

BaseGameLauncher::~BaseGameLauncher() = default;

// Looks for the launch level in the current list, so the answer can turn to -1 during a level when
// OnDifficultyChanged replaces that list.
int BaseGameLauncher::CurrentLevelIndex() const {
    if (!_launcherModel) return -1;
    auto found = std::find(_availableLevels.begin(), _availableLevels.end(), _launcherModel->LaunchLevelData());
    return found == _availableLevels.end() ? -1 : static_cast<int>(found - _availableLevels.begin());
}

namespace {
// A handle and not an owner: remembering the launcher does not keep it alive. The static is made
// at the first call.
engine::Handle<BaseGameLauncher>& LastLaunchedLauncher() {
    static engine::Handle<BaseGameLauncher> launcher;
    return launcher;
}
}  // namespace

BaseGameLauncher* BaseGameLauncher::LastLaunched() { return LastLaunchedLauncher().TryGet(); }

engine::Task<> BaseGameLauncher::LaunchGameAsync(std::shared_ptr<const ILauncherModel> launcherModel) {
    if (!launcherModel) throw std::logic_error("launcherModel");
    // Set before the steps that can fail, so a launch that ends back in the menu still counts as
    // the last one.
    LastLaunchedLauncher() = engine::Handle<BaseGameLauncher>(this);
    const GameDataRef gameData = launcherModel->GameData();
    foundation::DevLog::LogMessage(foundation::LogTags::Game(),
                                   "Launching game: " + (gameData ? gameData->GameId() : std::string()));
    // The difficulty comes first because GetAvailableLevelsData filters by it, and the launcher
    // model comes before the game model, which takes its game data from there. Null game data gets
    // past the log line above and is refused here.
    InitializeDifficultyController(gameData);
    _availableLevels = GetAvailableLevelsData(gameData);
    InitializeLauncherModel(std::move(launcherModel));
    InitializeGameModel();
    std::exception_ptr unopened;
    try {
        // Cancellation is passed on and opens no menu. Any other failure is kept and handled after
        // the try block.
        co_await InitializeGameAsync(_gameModel);
    } catch (const engine::TaskCancelledError&) {
        throw;
    } catch (...) {
        unopened = std::current_exception();
    }
    if (unopened) {
        // The game's scene could not be made: the child goes back to the menu instead of staying
        // before an empty screen.
        foundation::DevLog::LogException(foundation::LogTags::Game(), unopened);
        foundation::FrameTaskExtensions::Run(LoadMenu(_services.GameLoader, _launcherModel));
        co_return;
    }
    // Needs the _game that InitializeGameAsync stored, and comes before the game starts so that
    // events raised during the start are handled.
    SubscribeGameEvents();
    _services.GamesStorage->AddPlayedGame();
    if (_services.ConditionsCounter) _services.ConditionsCounter->Increase(gameData->GameId());
    // A copy of the handle: the waits below keep to this game even if _game is given another one
    // meanwhile.
    auto game = _game;
    // The game's own coroutines end with its scope, and so do these waits on them.
    if (IsLeft(game)) throw engine::TaskCancelledError();
    co_await game->StartGameAsync();
    // The game can be left while it starts. The launch then ends quietly, without starting a level
    // in it.
    if (IsLeft(game)) co_return;
    co_await game->StartLevelAsync(_launcherModel->LaunchLevelData());
}

// A later launch reuses the controller object, disposed and initialized again, so those who were
// given the pointer keep a valid one. The factory is asked only the first time.
void BaseGameLauncher::InitializeDifficultyController(const GameDataRef& gameData) {
    if (!gameData) throw std::logic_error("gameData");
    if (_difficulty)
        _difficulty->Dispose();
    else
        _difficulty = _services.DifficultyControllerFactory->Create(gameData);
    _difficulty->Initialize(gameData);
    if (_startDifficulty) {
        // The exchange empties the request, so it holds for one launch. It is applied after
        // Initialize and before LaunchGameAsync picks the levels, which therefore fit it.
        const DifficultyType start = *std::exchange(_startDifficulty, std::nullopt);
        // The namespace is needed: inside this class the plain name DifficultyController means the
        // accessor. Other kinds of controller have no StartAt here and are just set to the
        // difficulty.
        if (auto* kept = dynamic_cast<games::DifficultyController*>(_difficulty.get()))
            kept->StartAt(start);
        else
            _difficulty->SetCurrentDifficulty(start);
    }
}

// Selects in two passes. First come the levels that fit both difficulty and language, where an
// empty list fits anything. If none does, a looser test follows: with one level listing only Easy
// and another listing only some other difficulty, both in English, a game played at a third
// difficulty gets the first level alone.
std::vector<LevelRef> BaseGameLauncher::GetAvailableLevelsData(const GameDataRef& gameData) const {
    if (!gameData) throw std::logic_error("gameData");
    auto all = gameData->LevelsData();
    // Before a controller exists the game's default difficulty stands in for the current one.
    DifficultyType difficulty = _difficulty ? _difficulty->CurrentDifficulty() : gameData->DefaultDifficulty();
    Language language = _services.GameLanguage;
    std::vector<LevelRef> fit;
    for (const auto& level : all) {
        const auto& difficulties = level->AvailableDifficulties();
        const auto& languages = level->AvailableLanguages();
        if ((difficulties.empty() || Holds(difficulties, difficulty)) &&
            (languages.empty() || Holds(languages, language)))
            fit.push_back(level);
    }
    if (!fit.empty()) return fit;
    for (const auto& level : all) {
        const auto& difficulties = level->AvailableDifficulties();
        const auto& languages = level->AvailableLanguages();
        // Any one of the three tests is enough, so an Easy level passes whatever languages it
        // lists, and so does a level that lists no language.
        if (Holds(difficulties, DifficultyType::Easy) ||
            (difficulties.empty() && Holds(languages, Language::English)) || languages.empty())
            fit.push_back(level);
    }
    // The last resort is the whole list, so the result is empty only for a game that has no
    // levels.
    return fit.empty() ? all : fit;
}

void BaseGameLauncher::InitializeLauncherModel(std::shared_ptr<const ILauncherModel> launcherModel) {
    if (!launcherModel) throw std::logic_error("LauncherModel");
    _launcherModel = std::move(launcherModel);
}

void BaseGameLauncher::InitializeGameModel() {
    const auto& gameData = _launcherModel->GameData();
    // The analytics object is kept while the same game data is launched again and made anew for
    // other data.
    if (!_gameAnalytics || gameData != _previousGameData) {
        _gameAnalytics = CreateGameAnalytics(gameData);
        _previousGameData = gameData;
    }
    // Stays empty when there are no settings or none for this game; the first entry with the
    // game's id wins.
    std::optional<GameHelpersSettings> helpers;
    if (_services.HelpersSettings)
        for (const auto& entry : _services.HelpersSettings->GameHelpers)
            if (entry.GameId == gameData->GameId()) {
                helpers = entry;
                break;
            }
    _gameModel = std::make_shared<GameModel>(_gameAnalytics, _difficulty, _services.GameLanguage, gameData, helpers);
    _services.SplitTestsAnalytics->SendSplitTestEvent("GamesHelpersSettings");
}

// Takes _difficulty as it stands, so InitializeDifficultyController must have run before.
std::shared_ptr<IGameAnalytics> BaseGameLauncher::CreateGameAnalytics(const GameDataRef& gameData) {
    if (!gameData) throw std::logic_error("gameData");
    return std::make_shared<GameAnalytics>(_services.AnalyticsSender, _services.DeviceData, _services.Source,
                                           gameData->GameId(), _services.FromSection, _difficulty,
                                           _services.SystemVolume, _services.AudioVolume);
}

engine::Task<> BaseGameLauncher::InitializeGameAsync(std::shared_ptr<const IGameModel> gameModel) {
    if (!gameModel) throw std::logic_error("GameModel");
    // What the game links as it begins (Game::Initialize) is built while its scene waits for its pictures.
    if (engine::RenderSystem::Exists()) engine::RenderSystem::Current().GetRenderer().LinkDefaultProgramSoon();
    auto game = co_await _services.GameLoader->LoadGameAsync(_launcherModel, TransitionId);
    // The game is stored and made known to the difficulty controller before it initializes. An
    // exception from here on is caught in LaunchGameAsync, which opens the menu.
    _game = game;
    _difficulty->SetGame(game.TryGet());
    game->Initialize(gameModel);
}

void BaseGameLauncher::SubscribeGameEvents() {
    // The difficulty controller outlives a launch, so an earlier subscription is removed first;
    // otherwise one change could be handled twice.
    if (_subscribed) UnSubscribeGameEvents();
    _difficulty->DifficultyChanged().Add(this, &BaseGameLauncher::OnDifficultyChanged);
    if (auto* game = _game.TryGet()) {
        game->LevelInterrupted().Add(this, &BaseGameLauncher::OnLevelInterrupted);
        game->LevelCompleted().Add(this, &BaseGameLauncher::OnLevelCompleted);
        game->GameInterrupted().Add(this, &BaseGameLauncher::OnGameInterrupted);
        game->LevelStarted().Add(this, &BaseGameLauncher::OnLevelStarted);
    }
    _subscribed = true;
}

// Either side may be gone: a missing controller or a dead game is passed over and the other is
// still unsubscribed.
void BaseGameLauncher::UnSubscribeGameEvents() {
    if (_difficulty) _difficulty->DifficultyChanged().Remove(this, &BaseGameLauncher::OnDifficultyChanged);
    if (auto* game = _game.TryGet()) {
        game->LevelInterrupted().Remove(this, &BaseGameLauncher::OnLevelInterrupted);
        game->LevelCompleted().Remove(this, &BaseGameLauncher::OnLevelCompleted);
        game->GameInterrupted().Remove(this, &BaseGameLauncher::OnGameInterrupted);
        game->LevelStarted().Remove(this, &BaseGameLauncher::OnLevelStarted);
    }
    _subscribed = false;
}

void BaseGameLauncher::OnLevelStarted() { _services.GamesStorage->AddStartedLevel(); }

// Everything is recorded before LevelEnded, because that call moves _launcherModel on to the next
// level.
void BaseGameLauncher::OnLevelCompleted() {
    _services.GamesStorage->AddCompletedLevel();
    _services.ProgressSystem->RegisterProgress(_launcherModel->GameData()->GameId(),
                                               GameProgressType::GamePlayedWithLevelComplete,
                                               engine::EnumName(_services.Source));
    RecordLevelEnd();
    LevelEnded();
}

// An interrupted level counts as ended but not as completed, and the next level starts all the
// same.
void BaseGameLauncher::OnLevelInterrupted(InterruptionReason) {
    RecordLevelEnd();
    LevelEnded();
}

void BaseGameLauncher::RecordLevelEnd() {
    const auto& gameId = _launcherModel->GameData()->GameId();
    auto source = engine::EnumName(_services.Source);
    _services.ProgressSystem->RegisterProgress(gameId, GameProgressType::LevelEnded, source);
    _services.ProgressSystem->SetTimestampNow(gameId, GameProgressType::LevelEnded, source);
}

void BaseGameLauncher::LevelEnded() { StartNextLevel(); }

// Only the list changes; the running level goes on, and the new list takes effect at the next
// choice.
void BaseGameLauncher::OnDifficultyChanged(DifficultyType difficulty) {
    if (difficulty == DifficultyType::None) throw std::invalid_argument("DifficultyType is None");
    _availableLevels = GetAvailableLevelsData(_launcherModel->GameData());
}

void BaseGameLauncher::OnGameInterrupted(InterruptionReason reason) {
    // Everything the game started ends here; what follows outlives it.
    if (auto* game = _game.TryGet()) game->Tasks().End();
    engine::TaskScope::Outside outside;
    const auto& gameId = _launcherModel->GameData()->GameId();
    _services.ProgressSystem->RegisterProgress(gameId, GameProgressType::GameAttended,
                                               engine::EnumName(_services.Source));
    RecordLevelEnd();
    // Undoes whatever time scale the game left, so that the menu does not run slowed or stopped.
    if (engine::Runtime::Exists()) engine::Runtime::Current().SetTimeScale(1);
    UnSubscribeGameEvents();
    foundation::DevLog::LogMessage(foundation::LogTags::Game(), "Interrupted game: " + gameId);
    foundation::FrameTaskExtensions::Run(LoadMenu(_services.GameLoader, _launcherModel));
}

// Both arguments are held by value and no member is read, so the load does not depend on what the
// launcher stores next.
engine::Task<> BaseGameLauncher::LoadMenu(engine::Ref<IGameLoader> loader,
                                          std::shared_ptr<const ILauncherModel> model) {
    co_await loader->LoadMenuAsync(std::move(model), "from");
}

// Draws from the levels neither used this round nor playing now. With A, B and C and a launch at
// A, the first draw is from B and C. If it gives B, the next is from A and C; once all three were
// drawn the round is cleared, and only the level just played is barred.
LevelRef BaseGameLauncher::ChooseRandomLevel() {
    if (_availableLevels.empty()) throw std::invalid_argument("The list cannot be null or empty.");
    // Compares counts, not contents: after three draws, a new list of two levels starts a new
    // round at once.
    if (_usedItems.size() >= _availableLevels.size()) _usedItems.clear();
    LevelRef current = _launcherModel ? _launcherModel->LaunchLevelData() : nullptr;
    // A lone level has to be allowed to follow itself, or there would be no candidate.
    bool avoidCurrent = _availableLevels.size() >= 2;
    auto candidates = [&] {
        std::vector<LevelRef> free;
        for (const auto& level : _availableLevels)
            if (!Holds(_usedItems, level) && !(avoidCurrent && level == current)) free.push_back(level);
        return free;
    };
    auto free = candidates();
    // Only the current level is left unused (the list was replaced, or the launch began with a
    // level never drawn): start the round over.
    if (free.empty()) {
        _usedItems.clear();
        free = candidates();
    }
    auto chosen = free[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(free.size())))];
    _usedItems.push_back(chosen);
    return chosen;
}

// Turns the drawn level back into its position because StartLevel, which derived launchers can
// override, takes an index.
void BaseGameLauncher::StartNextLevel() {
    auto level = ChooseRandomLevel();
    auto position = std::find(_availableLevels.begin(), _availableLevels.end(), level) - _availableLevels.begin();
    StartLevel(static_cast<int>(position));
}

void BaseGameLauncher::StartLevel(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(_availableLevels.size()))
        throw std::out_of_range("levelIndex");
    auto level = _availableLevels[static_cast<size_t>(levelIndex)];
    // The model is replaced, not changed, as it is held const. CurrentLevelIndex and the next
    // random choice read the level from it.
    _launcherModel = std::make_shared<LauncherModel>(_launcherModel->GameData(), level);
    // A game already left starts nothing.
    if (IsLeft(_game)) return;
    // Not waited for: StartLevel returns while the level starts, and the task holds its own handle
    // and level.
    foundation::FrameTaskExtensions::Run(StartLevelTask(_game, level));
}

engine::Task<> BaseGameLauncher::StartLevelTask(engine::Handle<IGame> game, LevelRef level) {
    co_await game->StartLevelAsync(std::move(level));
}

// Plays the current level again from the list as it is now. With no levels the index stays -1 and
// StartLevel throws std::out_of_range.
void BaseGameLauncher::RelaunchCurrentLevel() {
    int index = CurrentLevelIndex();
    // The current level may not fit a new difficulty: the first level that does is played instead.
    if (index < 0 && !_availableLevels.empty()) index = 0;
    StartLevel(index);
}

}  // namespace games
