#pragma once
// How many noise items a level hides beside its targets. The count starts from a value drawn by
// the child's age, moves with the game's difficulty and grows or shrinks with streaks of correct
// taps, wrong taps and hints; it never exceeds MaxFakeObjects. Streaks of one level count from the
// next level on, and last as long as the controller (one visit of the game).

#include "core/onboarding/onboarding_storage.hpp"
#include "engine/data/field_table.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/hidden_objects/hidden_objects_enums.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games::hidden_objects {

struct FakeObjectNumberByDifficulty {
    DifficultyType DifficultyType = DifficultyType::Easy;
    int DeltaFakeObjectNumber = 0;
    static void Fields(engine::FieldTable<FakeObjectNumberByDifficulty>& t);
};

struct FakeObjectNumberByAge {
    std::vector<int> _ages;
    std::vector<int> _initialFakeObjectNumber;  // the starting values drawn from
    static void Fields(engine::FieldTable<FakeObjectNumberByAge>& t);
    // A random starting value when the entry serves the age; 0 and false otherwise.
    bool TryGetInitialFakeObjectNumber(int age, int& number) const;
};

struct FakeObjectNumberByCombination {
    GameActionType GameActionType = GameActionType::None;
    int ActionNumber = 0;  // the streak's length
    int DeltaFakeObjectNumber = 0;
    static void Fields(engine::FieldTable<FakeObjectNumberByCombination>& t);
    std::string ToString() const;
};

struct FakeObjectsNumberData {
    std::vector<FakeObjectNumberByDifficulty> _fakeObjectNumbersByDifficulty;
    std::vector<FakeObjectNumberByAge> _fakeObjectNumberByAges;
    std::vector<FakeObjectNumberByCombination> _fakeObjectNumberByCombinations;
    static void Fields(engine::FieldTable<FakeObjectsNumberData>& t);
    const std::vector<FakeObjectNumberByDifficulty>& FakeObjectNumberByDifficultyList() const {
        return _fakeObjectNumbersByDifficulty;
    }
    const std::vector<FakeObjectNumberByAge>& FakeObjectNumberByAgesList() const { return _fakeObjectNumberByAges; }
    const std::vector<FakeObjectNumberByCombination>& FakeObjectNumberByCombinationsList() const {
        return _fakeObjectNumberByCombinations;
    }
};

class FakeObjectsNumberController final {
public:
    static constexpr int MaxFakeObjects = 9;

    FakeObjectsNumberController(const core::onboarding::OnBoardingStorage* boardingStorage,
                                const IDifficultyProvider* difficultyProvider, const FakeObjectsNumberData* data);

    // The noise count of the level being built: a fresh draw of the by-age part, the difficulty's
    // part and the streak part, which is cut (and kept cut) so that the total stays within the
    // maximum. Call it once per level; LevelFakeObjectNumber reports what it gave. Throws
    // std::out_of_range ("No fake object number found for age N") for an age no entry serves.
    int GetFakeObjectNumber();
    // The count the last GetFakeObjectNumber gave, without a new draw; none before any.
    std::optional<int> LevelFakeObjectNumber() const noexcept { return _levelFakeObjectNumber; }

    void ActionPerformed(GameActionType type);
    // Moves the streak changes of the level just played into the streak part.
    void ApplyChanges();
    void ResetPreviousActions();
    // Forgets the storage and the provider and every streak.
    void Reset();

    int NumberByCombination() const noexcept { return _numberByCombination; }
    int NumberByCombinationTemp() const noexcept { return _numberByCombinationTemp; }

private:
    const FakeObjectsNumberData* _numberData;
    const core::onboarding::OnBoardingStorage* _boardingStorage;
    const IDifficultyProvider* _difficultyProvider;
    GameActionType _previousActionType = GameActionType::None;
    int _actionCount = 0;
    int _numberByCombination = 0;
    int _numberByCombinationTemp = 0;
    std::optional<int> _levelFakeObjectNumber;
};

}  // namespace games::hidden_objects
