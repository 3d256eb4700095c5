/*
 * Chooses the numbers of a level and advances the stored position when the level is won.
 * GenerateNumbers stores where the level starts in most cases and keeps the number to continue
 * from in _lastNumberToSave; SaveResults commits that number and updates the stored flags that
 * switch difficulties between fixed, consecutive, even, odd and random runs. SaveResults therefore
 * has to follow the GenerateNumbers call of the same level. All difficulties share one stored
 * number, so each has to cope with a value another one left.
 */
#include "games/numbers_order/numbers_order_progress.hpp"

#include "engine/data/field_table.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace games::numbers_order {

namespace {

// Also right for negative numbers: -3 % 2 is -1, which is not 0, so -3 is odd.
bool IsEven(int number) { return number % 2 == 0; }

// Text of nothing but spaces comes back empty. The cast to unsigned char is needed because isspace
// is undefined for negative values other than EOF.
std::string Trimmed(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

int ParseInteger(std::string_view piece) {
    std::string text = Trimmed(piece);
    std::string_view digits = text;
    // from_chars accepts a minus sign but no plus, so a leading plus is taken off first: " +7 "
    // gives 7.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole piece must be consumed: "7a" stops before its end and throws, as do an empty piece
    // and a value too large for int.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw std::invalid_argument(fmt::format("The numbers sequence has a piece that is no integer: \"{}\"", piece));
    return value;
}

}  // namespace

void NumbersSequenceStorage::Fields(engine::FieldTable<NumbersSequenceStorage>& t) {
    t.Add("numbersSequence", &NumbersSequenceStorage::numbersSequence).Required();
}

std::vector<int> NumbersSequenceStorage::GetNumbersSequence() const {
    std::vector<int> numbers;
    std::string_view rest = numbersSequence;
    while (true) {
        size_t comma = rest.find(',');
        // At the last piece `comma` is npos, and substr then takes everything left. Empty text and
        // a trailing comma, as in "1,2,", both yield an empty piece, which throws.
        numbers.push_back(ParseInteger(rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return numbers;
}

NumbersOrderProgress::NumbersOrderProgress(std::vector<int> sequence) : _sequence(std::move(sequence)) {}

// The position is an index from 0, not a number of the sequence. With 20 numbers and a run of 5,
// position 15 is the last one accepted.
std::vector<int> NumbersOrderProgress::RunFrom(int position) const {
    if (position < 0 || position + RunLength > static_cast<int>(_sequence.size()))
        throw std::out_of_range(fmt::format("A run of {} from position {} leaves the numbers sequence of {}", RunLength,
                                            position, _sequence.size()));
    return {_sequence.begin() + position, _sequence.begin() + position + RunLength};
}

std::vector<int> NumbersOrderProgress::RandomPick(int range, int start) {
    if (range > static_cast<int>(_sequence.size()))
        throw std::out_of_range(
            fmt::format("A pick of the first {} leaves the numbers sequence of {}", range, _sequence.size()));
    std::vector<int> picked(_sequence.begin(), _sequence.begin() + range);
    foundation::ListExtensions::Shuffle(picked);
    // Cut after the shuffle, so any number of the range can be picked; cutting first would leave
    // the same opening numbers each time.
    if (static_cast<int>(picked.size()) > RunLength) picked.resize(RunLength);
    // A pick of 4, 9, 2, 7, 1 saves 9; an empty pick saves the start.
    _lastNumberToSave = picked.empty() ? start : *std::max_element(picked.begin(), picked.end());
    _lastNumber.SetValue(start);
    return picked;
}

// Takes matches in sequence order up to RunLength, so the result can be shorter or empty near the
// end. In 1 to 20, even numbers from 4 begin with 4 when inclusive and with 6 when not.
std::vector<int> NumbersOrderProgress::OfParity(int start, bool even, bool inclusive) const {
    std::vector<int> numbers;
    for (int number : _sequence) {
        if (static_cast<int>(numbers.size()) == RunLength) break;
        bool above = inclusive ? number >= start : number > start;
        if (above && IsEven(number) == even) numbers.push_back(number);
    }
    return numbers;
}

int NumbersOrderProgress::LastOfParity(bool even) const {
    for (auto it = _sequence.rbegin(); it != _sequence.rend(); ++it)
        if (IsEven(*it) == even) return *it;
    return 0;
}

std::vector<int> NumbersOrderProgress::GenerateNumbers(DifficultyType difficulty) {
    _currentDifficulty = difficulty;
    const int count = static_cast<int>(_sequence.size());
    switch (difficulty) {
        case DifficultyType::Easy: {
            // Past EasyLastStart the numbers begin again from 1.
            int start = _lastNumber.Value() <= EasyLastStart ? _lastNumber.Value() : 1;
            _lastNumberToSave = start + RunLength;
            _lastNumber.SetValue(start);
            // Number n is expected at index n - 1, so a start of 6 reads from index 5. The max
            // covers a stored 0, which would give index -1.
            return RunFrom(std::max(start - 1, 0));
        }
        case DifficultyType::Medium:
            // The fixed numbers are given until an easy run gets far enough or one medium level is
            // completed; SaveResults sets the flag in both cases.
            if (!_easyLevelPassed.Value()) {
                _lastNumberToSave = MediumRange;
                return {6, 7, 8, 9, 10};
            }
            return RandomPick(MediumRange, 0);
        case DifficultyType::Hard: {
            if (_firstHardLevel.Value()) {
                // Cleared when the level is generated, not when it is won, so these numbers come
                // up once even if the level is left.
                _firstHardLevel.SetValue(false);
                _lastNumber.SetValue(HardFirstStart);
                _lastNumberToSave = HardFirstStart + RunLength;
                return {11, 12, 13, 14, 15};
            }
            int start = _lastNumber.Value() < count - 3 ? _lastNumber.Value() : 1;
            if (_allNumbersArePassed.Value()) return RandomPick(HardRange, start);
            // Lifts a start within the medium range, including the fallback to 1 above, to the
            // first hard number. It follows the random pick, which stores the start unlifted.
            if (start <= MediumRange) start = HardFirstStart;
            _lastNumberToSave = start + RunLength;
            _lastNumber.SetValue(start);
            return RunFrom(start - 1);
        }
        case DifficultyType::VeryHard:
            return GenerateVeryHard();
        default:
            break;
    }
    throw std::invalid_argument(fmt::format("Not supported difficulty level: {}", engine::EnumName(difficulty)));
}

std::vector<int> NumbersOrderProgress::GenerateVeryHard() {
    const int count = static_cast<int>(_sequence.size());
    // False in the odd phase and also in the random phase that follows both.
    const bool evenPhase = !_veryHardEvenPassed.Value();
    // The search below excludes the start itself: 1 leads to 2, 4, 6 and 0 leads to 1, 3, 5. Later
    // levels of a phase carry on from the stored number.
    int start = 0;
    if (evenPhase)
        start = _veryHardEvenStart.Value() ? 1 : _lastNumber.Value();
    else
        start = _veryHardOddStart.Value() ? 0 : _lastNumber.Value() + 1;

    std::vector<int> numbers;
    if (_veryHardEvenPassed.Value() && _veryHardOddPassed.Value()) {
        if (_randomVeryHardLevelChosen.Value()) {
            int stored = _lastNumber.Value();
            // Continues the random run from the stored number, that number included: after a level
            // ending at 13 the next begins 13, 15, 17. Too few numbers left clears the flag, and
            // the loop below draws a new start.
            numbers = OfParity(stored, IsEven(stored), true);
            _randomVeryHardLevelChosen.SetValue(static_cast<int>(numbers.size()) == RunLength);
        }
        while (!_randomVeryHardLevelChosen.Value()) {
            // With 12 numbers the upper bound would be 1, leaving no range to draw from, so it
            // throws; 13 is the shortest length accepted.
            if (count - 11 <= 1)
                throw std::out_of_range(
                    fmt::format("The numbers sequence of {} is too short for random very hard runs", count));
            _randomVeryHardLevelChosen.SetValue(true);
            // The bound leaves room above the start: in 1 to 20, a start of 9 still has 11, 13,
            // 15, 17 and 19.
            start = foundation::PelloRandom::Range(1, count - 11);
            numbers = OfParity(start, IsEven(start), false);
            _randomVeryHardLevelChosen.SetValue(static_cast<int>(numbers.size()) == RunLength);
        }
    } else {
        numbers = OfParity(start, evenPhase, false);
        // The stored number is shared: another difficulty may have moved it past the last number
        // of this parity, and a level without numbers would never end. The phase starts over.
        if (numbers.empty()) {
            start = evenPhase ? 1 : 0;
            numbers = OfParity(start, evenPhase, false);
        }
    }
    foundation::ListExtensions::Shuffle(numbers);
    _lastNumber.SetValue(start);
    // The largest has to be searched for because the numbers have just been shuffled.
    _lastNumberToSave = numbers.empty() ? start : *std::max_element(numbers.begin(), numbers.end());
    return numbers;
}

void NumbersOrderProgress::SaveResults() {
    _lastNumber.SetValue(_lastNumberToSave);
    if (!_easyLevelPassed.Value() && _currentDifficulty == DifficultyType::Easy) {
        _easyLevelPassed.SetValue(_lastNumber.Value() > EasyPassedAbove);
        return;
    }
    switch (_currentDifficulty) {
        case DifficultyType::VeryHard:
            if (!_veryHardEvenPassed.Value()) {
                _veryHardEvenStart.SetValue(false);
                // The even phase ends when the saved number is the sequence's last even one, 20 in
                // 1 to 20. The odd phase then begins from 0 rather than from that 20, because its
                // own start flag is still set.
                _veryHardEvenPassed.SetValue(_lastNumberToSave == LastOfParity(true));
            } else if (!_veryHardOddPassed.Value()) {
                _veryHardOddStart.SetValue(false);
                _veryHardOddPassed.SetValue(_lastNumberToSave == LastOfParity(false));
            }
            break;
        case DifficultyType::Hard:
            // Once set, the flag is not cleared here, and later hard levels are random picks.
            if (_lastNumberToSave >= HardPassedAt) _allNumbersArePassed.SetValue(true);
            break;
        case DifficultyType::Medium:
            _easyLevelPassed.SetValue(true);
            break;
        default:
            break;
    }
}

}  // namespace games::numbers_order
