/*
 * Keeps one game type's difficulty in the player preferences and announces its changes. Initialize
 * has to come first, since it creates the stored value that SetCurrentDifficulty writes. SetGame
 * then ties the game's level completion to the OnLevelCompleted hook for subclasses, and Dispose
 * cuts that tie.
 */
#include "games/framework/difficulty/difficulty_controller.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "games/framework/game/game.hpp"

#include <stdexcept>

namespace games {

DifficultyType DifficultyController::CurrentDifficulty() const {
    // None means "not initialized yet": reading is allowed before Initialize, while writing
    // throws.
    return _savedDifficulty ? _savedDifficulty->Value() : DifficultyType::None;
}

void DifficultyController::SetCurrentDifficulty(DifficultyType difficulty) {
    if (!_savedDifficulty) throw std::logic_error("the difficulty controller is not initialized");
    // Setting the stored value again ends here, so a handler that sets the same difficulty back
    // starts no loop of events.
    if (_savedDifficulty->Value() == difficulty) return;
    _savedDifficulty->SetValue(difficulty);
    Log(_gameData->GameId() + " changed to: " + engine::EnumName(difficulty));
    _difficultyChanged.Raise(difficulty);
}

void DifficultyController::Initialize(const GameDataRef& gameData) {
    if (!gameData) throw std::invalid_argument("gameData");
    _gameData = gameData;
    _availableDifficulties = gameData->AvailableDifficulties();
    // The key is built from the type, not the game id, so games of one type share their saved
    // difficulty.
    _savedDifficulty.emplace(DifficultyPrefix + engine::EnumName(gameData->Type()), gameData->DefaultDifficulty());
    Log(gameData->GameId() + " initialized with: " + KindName() +
        ", current difficulty: " + engine::EnumName(CurrentDifficulty()));
}

void DifficultyController::SetGame(IGame* game) {
    if (!game) throw std::invalid_argument("game");
    _game = game;
    _gameObject = engine::Handle<engine::Object>(static_cast<engine::Object*>(game));
    _levelCompletedListener = game->LevelCompleted().Add([this] { OnLevelCompleted(); });
}

// The raw pointer is handed out only while the handle to the same object is alive, so Dispose
// leaves a destroyed game alone.
IGame* DifficultyController::KeptGame() const { return _gameObject ? _game : nullptr; }

void DifficultyController::Dispose() {
    if (auto* game = KeptGame(); game && _levelCompletedListener)
        game->LevelCompleted().Remove(_levelCompletedListener);
    _levelCompletedListener = 0;
}

void DifficultyController::Log(const std::string& message) const {
    foundation::DevLog::LogMessage(foundation::LogTags::Game(), "[Difficulty] " + message);
}

}  // namespace games
