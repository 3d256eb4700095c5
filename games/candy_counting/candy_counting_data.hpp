#pragma once
// The candy counting game's level records: each record lists the value ranges of its task (one
// number, or signed numbers whose sum is the answer) and keeps the task drawn for it until the
// level is completed, so that a level left unfinished shows the same task again.

#include "engine/data/field_table.hpp"
#include "engine/data/ordered_map.hpp"

#include <string>
#include <vector>

namespace games::candy_counting {

class LevelData {
public:
    struct ValueData {
        int MinimalRange = 0;
        // The bound of the value: drawn values stay below it unless it equals MinimalRange.
        int MaximumRange = 0;
        // The value is subtracted (stored negated).
        bool IsMinus = false;
        static void Fields(engine::FieldTable<ValueData>& t);

        // One draw. Throws std::out_of_range when MinimalRange exceeds MaximumRange.
        int GetValue() const;
        // Every value the range can give, in increasing order of the drawn number.
        std::vector<int> PossibleValues() const;
    };

    static constexpr int DrawAttempts = 7;

    static void Fields(engine::FieldTable<LevelData>& t);

    LevelData() = default;
    explicit LevelData(std::vector<ValueData> values) : _values(std::move(values)) {}

    // The task's values, drawn on the first call after construction or ResetVariables: a positive
    // sum, and one different from the previous draw's unless a range is fixed. When no draw of
    // DrawAttempts gives a positive sum, the task of the smallest positive sum the ranges allow.
    // Throws std::invalid_argument when the ranges allow no positive sum.
    const std::vector<int>& GetAllVariables() const;
    // Whether any range is a fixed value.
    bool CheckIsValuesSame() const;
    void ResetVariables() const { _variables.clear(); }

    int Sum() const;
    const std::vector<ValueData>& Values() const noexcept { return _values; }

private:
    std::vector<int> SmallestPositiveTask() const;

    std::vector<ValueData> _values;
    // The draw lives on the loaded record, from one use of the record to the next.
    mutable std::vector<int> _variables;
    mutable int _previousResult = 0;
};

class LevelsStorage {
public:
    static void Fields(engine::FieldTable<LevelsStorage>& t);

    // Throws std::invalid_argument "there are no data under KEY level id" for an absent key.
    const LevelData& GetLevelData(const std::string& key) const;

    engine::OrderedMap<std::string, LevelData> LevelsData;
};

// "3-plus-2", "5-minus-2-plus-1"; one value as it is ("4", "-3"); nothing for no values.
std::string TaskLevelId(const std::vector<int>& values);

// The record of a level: the launcher's level id, or during the beginner sequence on Easy the id
// and the step ("1_4").
std::string RecordKey(const std::string& levelId, int step, bool inSequence);

}  // namespace games::candy_counting
