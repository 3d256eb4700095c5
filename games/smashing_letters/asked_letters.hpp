#pragma once
// Which letter a level of smashing letters asks, kept across runs for each level id: the
// alphabet's letters in order, one a completed level; past the last letter a random letter, then
// on in order from it again. A level left unfinished keeps its letter.

#include "foundation/storage/player_prefs_property.hpp"
#include "games/framework/data/game_enums.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games::smashing_letters {

class AskedLetters final {
public:
    static constexpr const char* AllLettersPassedKey = "IsAllLettersPassed";
    static constexpr const char* CurrentCharacterKey = "CurrentCharacter";

    // `alphabet`: the game language's letters in order, lower case. Throws std::invalid_argument
    // for an empty one.
    explicit AskedLetters(std::vector<std::string> alphabet);

    // Opens the level id's preferences and gives the letter its level asks.
    const std::string& StartLevel(const std::string& levelId);
    // After the level asked the current letter and was won: the next letter, or random ones once
    // the last was asked.
    void CompleteLevel();
    const std::string& Current() const;
    bool AllLettersPassed() const { return _isAllLettersPassed && _isAllLettersPassed->Value(); }
    const std::vector<std::string>& Alphabet() const noexcept { return _alphabet; }

    // "m_English" for the letter m in English.
    static std::string LevelIdOf(const std::string& letter, Language language);

private:
    std::vector<std::string> _alphabet;
    std::optional<foundation::PlayerPrefsString> _currentStringCharacter;
    std::optional<foundation::PlayerPrefsBool> _isAllLettersPassed;
};

}  // namespace games::smashing_letters
