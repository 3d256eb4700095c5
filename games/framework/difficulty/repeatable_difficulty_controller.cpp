/*
 * Derives the difficulty from a stored count of passed levels: the count divided by the number of
 * countable levels is the difficulty's value. Initialize works out the length of a pass and of the
 * whole cycle, each completed level adds one, and Update wraps the count and sets the difficulty.
 * The language is read in Initialize, so SetCurrentLanguage has to be called before it.
 */
#include "games/framework/difficulty/repeatable_difficulty_controller.hpp"

#include <algorithm>
#include <stdexcept>

namespace games {

void RepeatableDifficultyController::Initialize(const GameDataRef& gameData) {
    DifficultyController::Initialize(gameData);
    auto levels = gameData->LevelsData();
    if (levels.empty()) throw std::invalid_argument("Game data levels are empty");
    _savedPassedLevelsAmount.emplace(PassedLevelsPrefix + gameData->GameId(), 0);
    auto lists = [](const LevelRef& level, Language language) {
        const auto& languages = level->AvailableLanguages();
        return std::find(languages.begin(), languages.end(), language) != languages.end();
    };
    bool anyInLanguage =
        std::any_of(levels.begin(), levels.end(), [&](const LevelRef& l) { return lists(l, _language); });
    // When no level lists the game's language, the English levels are counted instead. Levels that
    // list no language count in either case.
    Language search = anyInLanguage ? _language : Language::English;
    _levelsAmount = static_cast<int>(std::count_if(levels.begin(), levels.end(), [&](const LevelRef& l) {
        return l->AvailableLanguages().empty() || lists(l, search);
    }));
    // Five levels and three difficulties make a cycle of 15.
    _maxLevelsPassedAmount = _levelsAmount * static_cast<int>(gameData->AvailableDifficulties().size());
    Update();
}

void RepeatableDifficultyController::OnLevelCompleted() {
    _savedPassedLevelsAmount->SetValue(PassedLevels() + 1);
    Update();
}

void RepeatableDifficultyController::StartAt(DifficultyType difficulty) {
    const int before = static_cast<int>(difficulty) * _levelsAmount;
    // A difficulty outside the cycle, or a call before Initialize, sets the difficulty without
    // touching the count. Otherwise, with five levels, difficulty value 2 stores 10, and 10 / 5
    // gives 2 back.
    if (!_savedPassedLevelsAmount || before < 0 || before >= _maxLevelsPassedAmount) {
        SetCurrentDifficulty(difficulty);
        return;
    }
    _savedPassedLevelsAmount->SetValue(before);
    Update();
}

void RepeatableDifficultyController::Update() {
    // Guards the division and the remainder below against zero.
    if (_levelsAmount == 0 || _maxLevelsPassedAmount == 0) {
        SetCurrentDifficulty(DifficultyType::Easy);
        return;
    }
    // Reduced by whole cycles: a count stored under a longer cycle (more countable levels before a
    // language change) must still name a difficulty the game has.
    if (PassedLevels() >= _maxLevelsPassedAmount)
        _savedPassedLevelsAmount->SetValue(PassedLevels() % _maxLevelsPassedAmount);
    // The quotient is cast directly, so the game's difficulties must have the values 0, 1, 2 and
    // so on. With five levels, 7 passed gives 1.
    SetCurrentDifficulty(static_cast<DifficultyType>(PassedLevels() / _levelsAmount));
}

}  // namespace games
