#pragma once
// Steps the difficulty up after every full pass over the game's levels (in the game's language)
// and wraps back to the first difficulty after the last.

#include "games/framework/difficulty/difficulty_controller.hpp"

namespace games {

class RepeatableDifficultyController final : public DifficultyController {
public:
    static constexpr const char* PassedLevelsPrefix = "difficulty_levels_passed_amount_";

    void SetCurrentLanguage(Language language) { _language = language; }
    void Initialize(const GameDataRef& gameData) override;
    int PassedLevels() const { return _savedPassedLevelsAmount ? _savedPassedLevelsAmount->Value() : 0; }
    // The levels passed are those of the difficulties before it: its first level comes next.
    void StartAt(DifficultyType difficulty) override;

protected:
    void OnLevelCompleted() override;
    std::string KindName() const override { return "RepeatableDifficultyController"; }

private:
    void Update();

    std::optional<foundation::PlayerPrefsInt> _savedPassedLevelsAmount;
    int _maxLevelsPassedAmount = 0;
    int _levelsAmount = 0;
    Language _language = Language::English;
};

}  // namespace games
