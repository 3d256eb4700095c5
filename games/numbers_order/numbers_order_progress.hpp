#pragma once
// Which numbers a numbers order level shows, and the progress through them kept on the device.
//
// The numbers come from one ascending sequence (1, 2, ... 20): the entry at position i is i + 1.
// Easy shows runs of five from the start; Medium first 6 to 10, then five random picks of the
// first ten; Hard walks up from 11, then picks from the first twenty; VeryHard walks the even
// numbers, then the odd ones, then random runs of one parity. One stored number, shared by every
// difficulty, says where the next run starts; a completed level moves it on (SaveResults), an
// interrupted one leaves what generation wrote.

#include "foundation/storage/player_prefs_property.hpp"
#include "games/framework/data/game_enums.hpp"

#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldTable;
}

namespace games::numbers_order {

// The sequence as authored: integers separated by ",".
struct NumbersSequenceStorage {
    std::string numbersSequence;

    static void Fields(engine::FieldTable<NumbersSequenceStorage>& t);
    // Every piece between commas as a decimal integer (white space and a sign allowed). Throws
    // std::invalid_argument naming the piece for one that does not parse, an empty one included.
    std::vector<int> GetNumbersSequence() const;
};

class NumbersOrderProgress final {
public:
    static constexpr int RunLength = 5;
    static constexpr int EasyLastStart = 6;
    static constexpr int EasyPassedAbove = 9;
    static constexpr int MediumRange = 10;
    static constexpr int HardRange = 20;
    static constexpr int HardFirstStart = 11;
    static constexpr int HardPassedAt = 20;

    static constexpr const char* EasyLevelPassedKey = "easyLevelPassedNumbersOrder";
    static constexpr const char* FirstHardLevelKey = "firstHardLevel";
    static constexpr const char* AllNumbersArePassedKey = "allNumbersArePassed";
    static constexpr const char* VeryHardEvenStartKey = "veryHardEvenStart";
    static constexpr const char* VeryHardEvenPassedKey = "veryHardEvenPassed";
    static constexpr const char* VeryHardOddStartKey = "veryHardOddStart";
    static constexpr const char* VeryHardOddPassedKey = "veryHardOddPassed";
    static constexpr const char* RandomVeryHardLevelChosenKey = "randomVeryHardLevelChosen";
    static constexpr const char* LastNumberKey = "_lastNumberNumbersOrder";

    // Reads the stored progress; `sequence` is the level's, read from its asset.
    explicit NumbersOrderProgress(std::vector<int> sequence);

    // The level's numbers in board order. Writes the stored number (and some flags) at once.
    // Throws std::invalid_argument "Not supported difficulty level: <name>" for None.
    std::vector<int> GenerateNumbers(DifficultyType difficulty);
    // Moves the progress on after a completed level of the difficulty last generated.
    void SaveResults();

    int StoredNumber() const noexcept { return _lastNumber.Value(); }
    const std::vector<int>& Sequence() const noexcept { return _sequence; }

private:
    std::vector<int> RandomPick(int range, int start);
    std::vector<int> RunFrom(int position) const;
    // The first RunLength entries of the parity above `start` (from `start` on when inclusive).
    std::vector<int> OfParity(int start, bool even, bool inclusive) const;
    std::vector<int> GenerateVeryHard();
    int LastOfParity(bool even) const;

    std::vector<int> _sequence;
    DifficultyType _currentDifficulty = DifficultyType::None;
    int _lastNumberToSave = 0;
    foundation::PlayerPrefsBool _easyLevelPassed{EasyLevelPassedKey, false};
    foundation::PlayerPrefsBool _firstHardLevel{FirstHardLevelKey, true};
    foundation::PlayerPrefsBool _allNumbersArePassed{AllNumbersArePassedKey, false};
    foundation::PlayerPrefsBool _veryHardEvenStart{VeryHardEvenStartKey, true};
    foundation::PlayerPrefsBool _veryHardEvenPassed{VeryHardEvenPassedKey, false};
    foundation::PlayerPrefsBool _veryHardOddStart{VeryHardOddStartKey, true};
    foundation::PlayerPrefsBool _veryHardOddPassed{VeryHardOddPassedKey, false};
    foundation::PlayerPrefsBool _randomVeryHardLevelChosen{RandomVeryHardLevelChosenKey, false};
    foundation::PlayerPrefsInt _lastNumber{LastNumberKey, 1};
};

}  // namespace games::numbers_order
