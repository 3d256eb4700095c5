#pragma once
// What a game brings of its own to the app's game tables: its data and levels, its launcher
// entry, its difficulty data and its hint settings, written as one data asset in the game's content
// folder:
//
//   # games/memory_cards/content/memory_cards.asset.yaml
//   GameEntry:
//     order: 29
//     game: { id: memory_cards, type: MemoryCards, defaultDifficulty: Easy,
//             difficulties: [Easy, Medium, Hard], levels: [{ id: animals }, { id: fruits }] }
//     launcher: { shuffleLevels: true }
//     difficulty: { controller: Repeatable }
//     helpers: [{ Id: show_pair, Condition: { ... } }]   # as in "GamesHelpersSettings"
//
// GameEntries gathers every entry of the pack into the games structure (by `order`, then id), the
// launcher data, the difficulty tables and the hint settings the launch path reads.

#include "engine/data/field_table.hpp"
#include "games/framework/data/games_structure.hpp"
#include "games/framework/difficulty/difficulty_data.hpp"
#include "games/framework/hints/game_helpers_settings.hpp"
#include "games/framework/launch/games_launcher_data.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class ContentPack;
class TypeRegistry;
}  // namespace engine

namespace games {

struct LevelEntry {
    std::string id;
    std::vector<Language> languages;           // empty: each language the launcher lists
    std::vector<DifficultyType> difficulties;  // empty: Easy
    static void Fields(engine::FieldTable<LevelEntry>& t);
};

struct GameDataEntry {
    std::string id;
    GameType type = GameType::None;
    DifficultyType defaultDifficulty = DifficultyType::Easy;
    std::vector<DifficultyType> difficulties;
    std::vector<LevelEntry> levels;
    // Present: the game's difficulty follows points, in these ranges.
    std::vector<DifficultyPointsRangeData> pointsRanges;
    static void Fields(engine::FieldTable<GameDataEntry>& t);
};

struct LauncherEntry {
    LauncherKind kind = LauncherKind::Sequenced;
    bool shuffleLevels = false;
    bool shuffleLevelsOnStart = false;
    bool saveProgressAfterCompletion = false;
    // Empty: English only.
    std::vector<Language> languages;
    static void Fields(engine::FieldTable<LauncherEntry>& t);
};

// The points one event adds; with coefficients by difficulty or by mistakes count, at most one kind.
struct PointsRateEntry {
    RateType type = RateType::None;
    int points = 0;
    std::vector<DifficultyCoefficient> coefficients;
    std::vector<MistakesCoefficient> mistakesCoefficients;
    static void Fields(engine::FieldTable<PointsRateEntry>& t);
};

struct DifficultyEntry {
    DifficultyControllerKind controller = DifficultyControllerKind::Plain;
    std::vector<PointsRangeData> pointsRanges;
    std::vector<PointsRateEntry> pointsRates;
    static void Fields(engine::FieldTable<DifficultyEntry>& t);
};

struct GameEntry {
    int order = 0;
    GameDataEntry game;
    LauncherEntry launcher;
    DifficultyEntry difficulty;
    std::vector<HelperSettings> helpers;
    static void Fields(engine::FieldTable<GameEntry>& t);
};

// Adds the entry records and the enumerations they use.
void RegisterGameEntryTypes(engine::TypeRegistry& registry);

class GameEntries final : public IGamesStructureProvider {
public:
    // Throws std::invalid_argument naming both entries when two share a game id.
    explicit GameEntries(std::vector<GameEntry> entries);
    // Every data asset of the pack that is a GameEntry. Throws DataError at a faulty entry.
    static GameEntries FromPack(const engine::ContentPack& pack, const engine::TypeRegistry& registry);

    const std::vector<GameEntry>& Entries() const noexcept { return _entries; }
    const IGameStructure& Structure() override { return *_structure; }
    void Dispose() override {}
    // The game's data by id; null when no entry has it.
    GameDataRef FindGame(const std::string& gameId) const;
    GameDataRef FindGame(GameType type) const;

    std::shared_ptr<const GamesLauncherData> LauncherData() const { return _launcherData; }
    std::shared_ptr<const GameDifficultiesDataStorage> DifficultiesData() const { return _difficulties; }
    // Each game's hints, overridden game by game by those of `remote` (the app's settings).
    GamesHelpersSettings HelpersSettings(const std::optional<GamesHelpersSettings>& remote = std::nullopt) const;

private:
    std::vector<GameEntry> _entries;
    engine::Ref<GamesStructureStorage> _structure;
    std::shared_ptr<const GamesLauncherData> _launcherData;
    std::shared_ptr<const GameDifficultiesDataStorage> _difficulties;
};

}  // namespace games
