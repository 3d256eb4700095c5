/*
 * Chooses the letter of each level and stores it, with a flag for a finished alphabet, in two
 * preferences whose keys end in the level id. StartLevel opens that pair and must come before
 * Current or CompleteLevel; CompleteLevel then writes what the next StartLevel will read.
 */
#include "games/smashing_letters/asked_letters.hpp"

#include "foundation/collections/collection_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::smashing_letters {

AskedLetters::AskedLetters(std::vector<std::string> alphabet) : _alphabet(std::move(alphabet)) {
    if (_alphabet.empty()) throw std::invalid_argument("The smashing letters game has no alphabet");
}

const std::string& AskedLetters::StartLevel(const std::string& levelId) {
    _isAllLettersPassed.emplace(AllLettersPassedKey + levelId, false);
    if (_isAllLettersPassed->Value()) {
        _currentStringCharacter.emplace(CurrentCharacterKey + levelId, std::string());
        auto shuffled = _alphabet;
        // A copy is shuffled, since CompleteLevel steps through _alphabet in its own order.
        foundation::ListExtensions::Shuffle(shuffled);
        _currentStringCharacter->SetValue(shuffled.front());
    } else {
        _currentStringCharacter.emplace(CurrentCharacterKey + levelId, _alphabet.front());
        // A letter of no other alphabet could never be smashed.
        _currentStringCharacter->KeepIf(
            [this](const std::string& letter) { return std::ranges::find(_alphabet, letter) != _alphabet.end(); },
            _alphabet.front());
    }
    return _currentStringCharacter->Value();
}

const std::string& AskedLetters::Current() const {
    if (!_currentStringCharacter) throw std::logic_error("No smashing letters level has started");
    return _currentStringCharacter->Value();
}

// With the letters a, b, c, winning a stores b, and winning c sets the flag. If the next start
// then draws b, winning it clears the flag and stores c.
void AskedLetters::CompleteLevel() {
    const std::string asked = Current();
    _isAllLettersPassed->SetValue(asked == _alphabet.back());
    if (_isAllLettersPassed->Value()) return;
    auto found = std::ranges::find(_alphabet, asked);
    // A letter the alphabet lacks starts it again from its first letter.
    size_t next = found == _alphabet.end() ? 0 : static_cast<size_t>(found - _alphabet.begin()) + 1;
    // The index stays in range: the last letter has already returned above, and the constructor
    // refuses an empty alphabet, so 0 is valid too.
    _currentStringCharacter->SetValue(_alphabet[next]);
}

std::string AskedLetters::LevelIdOf(const std::string& letter, Language language) {
    return fmt::format("{}_{}", letter, engine::EnumName(language));
}

}  // namespace games::smashing_letters
