#pragma once
// Turns a level's task into the holders' counts: the task's sum is the target, two other counts
// from 1 to 9 are the distractors, and each holder gets one of the three counts in random order,
// its candies all of one picture.

#include "foundation/collections/random_list.hpp"
#include "games/candy_counting/candy_items.hpp"

#include <optional>
#include <vector>

namespace games::candy_counting {

class LevelData;

// What the generator needs of the scene: the holders in the order they are filled, and the candy
// pictures.
struct CandyHoldersSetup {
    std::vector<engine::Handle<CandyChoiseItem>> Holders;
    std::vector<engine::Ref<engine::Sprite>> Sprites;
};

class CandyCountingGameGenerator final {
public:
    static constexpr int ItemCount = 10;  // holders show 1 to ItemCount - 1 candies as distractors

    void Initialize(CandyFactory& factory, CandyHoldersSetup setup);
    // Reads the record's drawn task and rebuilds the holders' grids.
    void ConfigureLevel(const LevelData& level);
    // The counts a distractor may take: 1 to itemCount - 1.
    void GeneratePossibleGuesses(int itemCount);
    // Fills the holders. Throws std::logic_error for a task without a positive sum, which no
    // holder could show.
    void FillCandyHolders();

    // The counts of the holders in order, target among them; for tests without a scene.
    static std::vector<int> DealCounts(int target, const std::vector<int>& scope, size_t holders);

    int GuessedDigit() const noexcept { return _guessedDigit; }
    const engine::Handle<CandyChoiseItem>& GuessedHolder() const noexcept { return _guessedHolder; }
    const std::vector<engine::Handle<CandyChoiseItem>>& CandyHolders() const noexcept { return _candyHolders; }

private:
    CandyFactory* _candyFactory = nullptr;
    std::vector<engine::Handle<CandyChoiseItem>> _candyHolders;
    std::optional<foundation::RandomList<engine::Ref<engine::Sprite>>> _randomCandySprites;
    std::vector<int> _currentKeysScope;
    int _predefinedDigit = 0;
    int _guessedDigit = 0;
    engine::Handle<CandyChoiseItem> _guessedHolder;
};

}  // namespace games::candy_counting
