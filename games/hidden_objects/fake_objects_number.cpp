/*
 * Works out a count from three parts: a random draw by age, an offset by difficulty and a part
 * earned by streaks of equal actions. During a level ActionPerformed gathers streak changes in
 * _numberByCombinationTemp, where they do not yet affect the count. ApplyChanges moves them into
 * _numberByCombination, and the next GetFakeObjectNumber adds that to the other two parts and
 * limits the total. ApplyChanges therefore has to run between the level's last action and the next
 * count.
 */
#include "games/hidden_objects/fake_objects_number.hpp"

#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::hidden_objects {

namespace {
constexpr std::string_view NoiseLogTag = "FakeObjectsNumberData";
}

void FakeObjectNumberByDifficulty::Fields(engine::FieldTable<FakeObjectNumberByDifficulty>& t) {
    t.Add("difficultyType", &FakeObjectNumberByDifficulty::DifficultyType).Required();
    t.Add("deltaFakeObjectNumber", &FakeObjectNumberByDifficulty::DeltaFakeObjectNumber);
}

void FakeObjectNumberByAge::Fields(engine::FieldTable<FakeObjectNumberByAge>& t) {
    t.Add("ages", &FakeObjectNumberByAge::_ages).Required();
    t.Add("initialFakeObjectNumber", &FakeObjectNumberByAge::_initialFakeObjectNumber).Required();
}

// Serving an age and having a value are separate: an entry that lists the age but has no starting
// values returns true with 0, so the search in GetFakeObjectNumber stops there and does not throw.
bool FakeObjectNumberByAge::TryGetInitialFakeObjectNumber(int age, int& number) const {
    number = 0;
    if (std::ranges::find(_ages, age) == _ages.end()) return false;
    if (!_initialFakeObjectNumber.empty())
        number =
            _initialFakeObjectNumber[foundation::PelloRandom::Range(static_cast<int>(_initialFakeObjectNumber.size()))];
    return true;
}

// The delta is not marked Required and starts at 0. A record with a delta of 0 still matches and
// restarts the streak.
void FakeObjectNumberByCombination::Fields(engine::FieldTable<FakeObjectNumberByCombination>& t) {
    t.Add("gameActionType", &FakeObjectNumberByCombination::GameActionType).Required();
    t.Add("actionNumber", &FakeObjectNumberByCombination::ActionNumber).Required();
    t.Add("deltaFakeObjectNumber", &FakeObjectNumberByCombination::DeltaFakeObjectNumber);
}

std::string FakeObjectNumberByCombination::ToString() const {
    return fmt::format("GameActionType: {0}, ActionNumber: {1}, DeltaFakeObjectNumber: {2}",
                       engine::EnumName(GameActionType), ActionNumber, DeltaFakeObjectNumber);
}

void FakeObjectsNumberData::Fields(engine::FieldTable<FakeObjectsNumberData>& t) {
    t.Add("fakeObjectNumbersByDifficulty", &FakeObjectsNumberData::_fakeObjectNumbersByDifficulty);
    t.Add("fakeObjectNumberByAges", &FakeObjectsNumberData::_fakeObjectNumberByAges);
    t.Add("fakeObjectNumberByCombinations", &FakeObjectsNumberData::_fakeObjectNumberByCombinations);
}

// The three pointers are borrowed, so their objects must outlive the controller's use of them.
// Null is accepted here, but GetFakeObjectNumber throws std::logic_error if one is missing.
FakeObjectsNumberController::FakeObjectsNumberController(const core::onboarding::OnBoardingStorage* boardingStorage,
                                                         const IDifficultyProvider* difficultyProvider,
                                                         const FakeObjectsNumberData* data)
    : _numberData(data), _boardingStorage(boardingStorage), _difficultyProvider(difficultyProvider) {}

// A difficulty without a record is only logged and counts as 0, while an unserved age throws. The
// throw comes before any member is changed, so the streak part and the last level's count survive
// it.
int FakeObjectsNumberController::GetFakeObjectNumber() {
    if (!_numberData || !_boardingStorage || !_difficultyProvider)
        throw std::logic_error("The noise count was asked for after the game was left");
    const auto difficulty = _difficultyProvider->CurrentDifficulty();
    int byDifficulty = 0;
    const auto& byDifficulties = _numberData->FakeObjectNumberByDifficultyList();
    if (auto found = std::ranges::find(byDifficulties, difficulty, &FakeObjectNumberByDifficulty::DifficultyType);
        found != byDifficulties.end())
        byDifficulty = found->DeltaFakeObjectNumber;
    else
        foundation::DevLog::LogError(NoiseLogTag,
                                     "No fake object number found for difficulty " + engine::EnumName(difficulty));

    const int age = _boardingStorage->PlayerAge();
    int byAge = 0;
    const auto& byAges = _numberData->FakeObjectNumberByAgesList();
    // none_of stops at the first entry that serves the age, leaving its draw in byAge. Later
    // entries for the same age are not consulted, and only one random value is drawn.
    if (std::ranges::none_of(byAges,
                             [&](const auto& entry) { return entry.TryGetInitialFakeObjectNumber(age, byAge); }))
        throw std::out_of_range(fmt::format("No fake object number found for age {0}", age));

    // With 5 by age, 2 by difficulty and a streak part of 4, the room left is 9 - 2 - 5 = 2, so
    // the streak part drops to 2 and the total is 9. If the first two parts already make 10, the
    // streak part becomes -1 and again gives 9. The reduced value is stored, so the excess does
    // not return on a later level.
    _numberByCombination = std::min(_numberByCombination, MaxFakeObjects - byDifficulty - byAge);
    const int total = byAge + byDifficulty + _numberByCombination;
    foundation::DevLog::LogMessage(NoiseLogTag, [&] {
        return fmt::format("GetFakeObjectNumber: \nAge: {0} \nDifficulty: {1} ", age, engine::EnumName(difficulty)) +
               fmt::format("\nByAge: {0} \nByDifficulty: {1} \nByCombination: {2} \nTotal: {3}", byAge, byDifficulty,
                           _numberByCombination, total);
    });
    _levelFakeObjectNumber = total;
    return total;
}

void FakeObjectsNumberController::ActionPerformed(GameActionType type) {
    // Another type starts a new streak at 1: two hits of one type and then one of another count 1,
    // 2, 1.
    _actionCount = type == _previousActionType ? _actionCount + 1 : 1;
    _previousActionType = type;
    // The conditional yields a temporary vector, whose life the const reference extends to the end
    // of the function. The iterator found below points into it and must not be kept any longer.
    const auto& combinations =
        _numberData ? _numberData->FakeObjectNumberByCombinationsList() : std::vector<FakeObjectNumberByCombination>{};
    auto found = std::ranges::find_if(combinations, [&](const auto& entry) {
        return entry.GameActionType == type && entry.ActionNumber == _actionCount;
    });
    const bool hit = found != combinations.end();
    foundation::DevLog::LogMessage(NoiseLogTag, [&] {
        return fmt::format("ActionPerformed: {0} \nActionCount: {1} \nCombination found: {2}", engine::EnumName(type),
                           _actionCount, hit ? found->ToString() : std::string());
    });
    if (!hit) return;
    _numberByCombinationTemp += found->DeltaFakeObjectNumber;
    // The match required equal numbers, so this brings the count to 0 and the next action of the
    // same type is 1 again. With a record for 3 actions, six in a row add its delta twice.
    _actionCount -= found->ActionNumber;
}

void FakeObjectsNumberController::ApplyChanges() {
    // The streak part cannot go below zero here: 1 with a pending -3 gives 0. Clearing the pending
    // sum afterwards keeps a second call from applying it again.
    _numberByCombination = std::max(0, _numberByCombination + _numberByCombinationTemp);
    _numberByCombinationTemp = 0;
    ResetPreviousActions();
}

// Drops only the running streak. Changes already earned stay pending until ApplyChanges.
void FakeObjectsNumberController::ResetPreviousActions() {
    _previousActionType = GameActionType::None;
    _actionCount = 0;
}

// Keeps _numberData, so ActionPerformed still finds its records. Nothing sets the storage and
// provider again, so GetFakeObjectNumber throws from here on and a new visit needs a new
// controller.
void FakeObjectsNumberController::Reset() {
    _boardingStorage = nullptr;
    _difficultyProvider = nullptr;
    ResetPreviousActions();
    _numberByCombination = 0;
    _numberByCombinationTemp = 0;
    _levelFakeObjectNumber.reset();
}

}  // namespace games::hidden_objects
