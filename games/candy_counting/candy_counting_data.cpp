/*
 * Turns the value ranges of loaded level records into concrete tasks and builds the string ids
 * that name them. GetAllVariables draws one number per range and tests the sum, and falls back on
 * a full search of the ranges when the draws give nothing usable. The result stays in the record's
 * mutable members, so later reads through a const reference see the same task until ResetVariables
 * empties it.
 */
#include "games/candy_counting/candy_counting_data.hpp"

#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace games::candy_counting {

void LevelData::ValueData::Fields(engine::FieldTable<ValueData>& t) {
    t.Add("minimalRange", &ValueData::MinimalRange).Required();
    t.Add("maximumRange", &ValueData::MaximumRange).Required();
    t.Add("isMinus", &ValueData::IsMinus);
}

// Equal bounds skip the random call, whose upper bound is exclusive: 2 to 5 gives 2, 3 or 4, while
// 4 to 4 gives 4. With IsMinus the same draws become -2, -3 or -4.
int LevelData::ValueData::GetValue() const {
    int value =
        MinimalRange == MaximumRange ? MinimalRange : foundation::PelloRandom::Range(MinimalRange, MaximumRange);
    return IsMinus ? -value : value;
}

std::vector<int> LevelData::ValueData::PossibleValues() const {
    if (MinimalRange > MaximumRange)
        throw std::out_of_range(fmt::format("the range {} to {} is empty", MinimalRange, MaximumRange));
    std::vector<int> values;
    // Must cover the same numbers as GetValue, or the fallback search could offer a task that no
    // draw can give.
    int last = MinimalRange == MaximumRange ? MaximumRange : MaximumRange - 1;
    for (int value = MinimalRange; value <= last; ++value) values.push_back(IsMinus ? -value : value);
    return values;
}

void LevelData::Fields(engine::FieldTable<LevelData>& t) { t.Add("values", &LevelData::_values); }

bool LevelData::CheckIsValuesSame() const {
    return std::any_of(_values.begin(), _values.end(),
                       [](const ValueData& value) { return value.MinimalRange == value.MaximumRange; });
}

int LevelData::Sum() const { return std::accumulate(_variables.begin(), _variables.end(), 0); }

const std::vector<int>& LevelData::GetAllVariables() const {
    if (!_variables.empty()) return _variables;
    // One fixed range is enough to lift the ban on repeats: no real sum equals the int maximum, so
    // the first positive draw is accepted. Otherwise a fully fixed record would use up its
    // attempts before its only sum was allowed again.
    if (CheckIsValuesSame()) _previousResult = std::numeric_limits<int>::max();
    bool accepted = false;
    for (int attempt = 1; attempt <= DrawAttempts && !accepted; ++attempt) {
        _variables.clear();
        for (const auto& value : _values) _variables.push_back(value.GetValue());
        int sum = Sum();
        // The last attempt may repeat the previous sum, never give a sum the holders cannot show.
        accepted = sum > 0 && (sum != _previousResult || attempt == DrawAttempts);
    }
    // Reached when the last draw's sum was zero or less; earlier draws may have been positive but
    // equal to the previous sum.
    if (!accepted) _variables = SmallestPositiveTask();
    _previousResult = Sum();
    return _variables;
}

// Tries every combination, so the cost is the product of the range sizes. For 1 to 3 and a
// subtracted 1 to 3 the sums come as 0, 1, -1, 0, and the result is {2, -1}. On equal sums the
// first one found stays.
std::vector<int> LevelData::SmallestPositiveTask() const {
    std::vector<std::vector<int>> possible;
    for (const auto& value : _values) possible.push_back(value.PossibleValues());
    std::vector<int> best;
    int bestSum = std::numeric_limits<int>::max();
    std::vector<size_t> at(possible.size(), 0);
    bool empty = std::any_of(possible.begin(), possible.end(), [](const auto& values) { return values.empty(); });
    while (!possible.empty() && !empty) {
        std::vector<int> task;
        for (size_t i = 0; i < possible.size(); ++i) task.push_back(possible[i][at[i]]);
        int sum = std::accumulate(task.begin(), task.end(), 0);
        if (sum > 0 && sum < bestSum) {
            bestSum = sum;
            best = task;
        }
        // Counts like an odometer with the first range turning fastest: a position that reaches
        // its end returns to 0 and carries into the next. A carry past the last position means
        // that all combinations have been seen.
        size_t digit = 0;
        while (digit < at.size() && ++at[digit] == possible[digit].size()) at[digit++] = 0;
        if (digit == at.size()) break;
    }
    // A record without ranges ends here too.
    if (best.empty()) throw std::invalid_argument("the level's ranges allow no task with a positive sum");
    return best;
}

void LevelsStorage::Fields(engine::FieldTable<LevelsStorage>& t) {
    t.Add("levelsData", &LevelsStorage::LevelsData).Required();
}

const LevelData& LevelsStorage::GetLevelData(const std::string& key) const {
    // Hands out the stored record itself, so a task drawn through the reference is still there at
    // the next lookup.
    if (auto* level = LevelsData.Find(key)) return *level;
    throw std::invalid_argument("there are no data under " + key + " level id");
}

std::string TaskLevelId(const std::vector<int>& values) {
    if (values.size() == 1) return std::to_string(values.front());
    std::string id;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) id += values[i] > 0 ? "plus-" : "minus-";
        id += std::to_string(std::abs(values[i]));
        if (i + 1 < values.size()) id += "-";
    }
    return id;
}

std::string RecordKey(const std::string& levelId, int step, bool inSequence) {
    return inSequence ? fmt::format("{}_{}", levelId, step) : levelId;
}

}  // namespace games::candy_counting
