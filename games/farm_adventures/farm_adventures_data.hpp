#pragma once
// The farm adventures game's authored data and its rules: the settings of each difficulty, the
// colour set of the eggs, buckets and wheelbarrows, and the draw of a level's colours from it.

#include "core/audio/audio_enums.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/data/game_enums.hpp"

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldTable;
}

namespace games::farm_adventures {

using core::audio::ColorsAudioEnum;

// The rabbits who take the eggs at the end of a level: a level can have no more colours than this.
inline constexpr int RabbitsCount = 3;

// The settings of one difficulty.
struct FarmDifficultyData {
    // The distinct colours of a level: the bucket's is one of them, the barn's eggs are dealt from them.
    int EggsAmount = 1;
    // A chicken lays again only once this many whole seconds have passed since its last egg.
    float ChickenIntervalBetweenEggs = 0;
    // The time an egg is meant to take from its chicken to the end of its chute.
    float OverallTimeToMove = 1;
    // The bounds of the pause after each laid egg.
    float MinimalIntervalBetweenEggs = 0;
    float MaximumIntervalBetweenEggs = 0;
    static void Fields(engine::FieldTable<FarmDifficultyData>& t);
};

struct FarmDifficultyEntry {
    games::DifficultyType Difficulty = games::DifficultyType::Easy;
    FarmDifficultyData Data;
    static void Fields(engine::FieldTable<FarmDifficultyEntry>& t);
};

struct FarmDifficultyConfig {
    std::vector<FarmDifficultyEntry> DifficultyData;
    static void Fields(engine::FieldTable<FarmDifficultyConfig>& t);

    // Throws std::out_of_range naming the difficulty when it has no entry.
    const FarmDifficultyData& Get(games::DifficultyType difficulty) const;
};

// One colour of the farm: the eggs, the bucket and a wheelbarrow in it, and its spoken name.
struct FarmColorHolder {
    std::string EggsColorLocalizationKey;
    // The eggs, the eggs drawn in the bucket, the bucket's grip and the shell pieces.
    glm::vec4 EggsColor{1};
    glm::vec4 BucketLightColor{1};
    glm::vec4 BucketDarkColor{1};
    glm::vec4 WheelBarrowLightColor{1};
    glm::vec4 WheelBarrowDarkColor{1};
    glm::vec4 WheelBarrowWheelColor{1};
    // The name's voice line; the rabbits tell colours apart by it.
    ColorsAudioEnum ColorAudioEnum = ColorsAudioEnum::None;
    static void Fields(engine::FieldTable<FarmColorHolder>& t);
};

struct FarmColorsConfig {
    std::vector<FarmColorHolder> ColorHolders;
    static void Fields(engine::FieldTable<FarmColorsConfig>& t);
};

// Refuses settings with which a level could not end, naming the asset and the difficulty:
// EggsAmount below one, above the colours configured (the draw would never finish) or above the
// rabbits (an egg could get a colour no rabbit carries); a time to move that is not positive; a
// minimal pause above the maximal one. Throws std::invalid_argument.
void CheckFarmData(const FarmDifficultyConfig& difficulties, const FarmColorsConfig& colors);

// The levels' colours, drawn from a colour set that outlives them (the game holds one for its
// whole run), so that the levels rotate through every configured colour. Colours are the set's own
// records and are told apart by address.
class FarmColorDraw final {
public:
    explicit FarmColorDraw(const FarmColorsConfig& config) : _config(&config) {}

    // The level's colours, `amount` distinct ones, and among them the bucket's: never the last one
    // drawn when there are several. Throws std::invalid_argument for an amount the set cannot give.
    const std::vector<const FarmColorHolder*>& GetColorHolders(int amount);
    // The first configured colour not in the level's list; throws std::logic_error when all are.
    const FarmColorHolder* GetNotUsedColor() const;

    const FarmColorHolder* CurrentRightColorHolder() const noexcept { return _right; }
    // The rabbits' part fills the list up and shuffles it.
    std::vector<const FarmColorHolder*>& CurrentSessionColorHolders() noexcept { return _session; }

private:
    const FarmColorsConfig* _config;
    std::optional<foundation::RandomList<const FarmColorHolder*>> _dealer;
    const FarmColorHolder* _right = nullptr;
    std::vector<const FarmColorHolder*> _session;
};

}  // namespace games::farm_adventures
