/*
 * Deals one task out to the holders. Initialize comes first, then ConfigureLevel sums the level's
 * numbers and sets the range of wrong counts, and FillCandyHolders deals counts, replaces the
 * candies and remembers which holder has the answer. The factory is kept as a bare pointer, so it
 * must outlive its use here.
 */
#include "games/candy_counting/candy_counting_generator.hpp"

#include "games/candy_counting/candy_counting_data.hpp"

#include <fmt/format.h>

#include <numeric>
#include <stdexcept>

namespace games::candy_counting {

void CandyCountingGameGenerator::Initialize(CandyFactory& factory, CandyHoldersSetup setup) {
    _candyFactory = &factory;
    _randomCandySprites.emplace(std::move(setup.Sprites));
    _candyHolders = std::move(setup.Holders);
}

void CandyCountingGameGenerator::ConfigureLevel(const LevelData& level) {
    _currentKeysScope.clear();
    const auto& values = level.GetAllVariables();
    // Numbers 2 and 3 make the target 5; a level with one number uses it as it is.
    _predefinedDigit = std::accumulate(values.begin(), values.end(), 0);
    GeneratePossibleGuesses(ItemCount);
    for (const auto& holder : _candyHolders)
        if (holder.IsAlive()) holder->Grid().InitializeGrid();
}

void CandyCountingGameGenerator::GeneratePossibleGuesses(int itemCount) {
    _currentKeysScope.clear();
    for (int count = 1; count < itemCount; ++count) _currentKeysScope.push_back(count);
}

std::vector<int> CandyCountingGameGenerator::DealCounts(int target, const std::vector<int>& scope, size_t holders) {
    foundation::RandomList<int> distractors(scope);
    // The target leaves the scope first, or a distractor could equal it and two holders would be
    // right. For target 4 the distractors come from 1 to 3 and 5 to 9.
    distractors.Remove(target);
    int first = distractors.Get();
    int second = distractors.Get();
    foundation::RandomList<int> keys({target, first, second});
    std::vector<int> counts;
    for (size_t i = 0; i < holders; ++i) counts.push_back(keys.Get());
    return counts;
}

void CandyCountingGameGenerator::FillCandyHolders() {
    if (_predefinedDigit <= 0)
        throw std::logic_error(fmt::format("a task with the sum {} has no holder to show it", _predefinedDigit));
    _guessedDigit = _predefinedDigit;
    _guessedHolder = {};
    auto counts = DealCounts(_guessedDigit, _currentKeysScope, _candyHolders.size());
    for (size_t i = 0; i < _candyHolders.size(); ++i) {
        auto* holder = _candyHolders[i].TryGet();
        // A holder that is gone is passed over with its count, so counts[i] still belongs to
        // holder i.
        if (!holder) continue;
        auto sprite = _randomCandySprites->Get();
        int count = counts[i];
        if (count == _guessedDigit) _guessedHolder = _candyHolders[i];
        // AddVariableItems only forgets the old handles, so the old candies must be removed before
        // it.
        holder->RemoveVariableItems();
        holder->AddVariableItems(_candyFactory->CreateItems(sprite, count), count);
    }
}

}  // namespace games::candy_counting
