/*
 * Maps game records from data onto structs and turns them into what launching needs: the games
 * with their levels, the launcher data and the difficulty data. The Fields functions name the keys
 * a record may hold, and FromPack reads the matching records of a content pack and hands them to
 * the constructor, which sorts, checks and converts them. The entries are kept as well, because
 * HelpersSettings later fills in their hints for games the remote settings do not cover.
 */
#include "games/framework/launch/game_entries.hpp"

#include "engine/content/content_pack.hpp"
#include "engine/data/data_asset.hpp"
#include "engine/data/type_registry.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace games {

void GameCondition::Fields(engine::FieldTable<GameCondition>& t) {
    // The keys of the base condition are accepted beside the two added here.
    t.Inherit<core::conditions::Condition>();
    t.Add("AvailableDifficulties", &GameCondition::AvailableDifficulties);
    t.Add("ActionStates", &GameCondition::ActionStates);
}

// The hint settings read as the app's remote settings write them.
void HelperSettings::Fields(engine::FieldTable<HelperSettings>& t) {
    // The strings are the keys in the data and the members only their targets: a member can be
    // renamed freely, a key only together with the data that uses it.
    t.Add("Id", &HelperSettings::Id).Required();
    t.Add("ResetAllCountersAfterInvoke", &HelperSettings::ResetAllCountersAfterInvoke);
    t.Add("ResetTypesCounterAfterInvoke", &HelperSettings::ResetTypesCounterAfterInvoke);
    t.Add("Condition", &HelperSettings::Condition);
}

void GameHelpersSettings::Fields(engine::FieldTable<GameHelpersSettings>& t) {
    t.Add("GameId", &GameHelpersSettings::GameId).Required();
    t.Add("Helpers", &GameHelpersSettings::Helpers);
}

void GamesHelpersSettings::Fields(engine::FieldTable<GamesHelpersSettings>& t) {
    t.Add("GameHelpers", &GamesHelpersSettings::GameHelpers);
    t.Add("SplitGroup", &GamesHelpersSettings::SplitGroup);
    t.Add("SplitName", &GamesHelpersSettings::SplitName);
}

void PointsRangeData::Fields(engine::FieldTable<PointsRangeData>& t) {
    t.Add("min", &PointsRangeData::Min).Required();
    t.Add("max", &PointsRangeData::Max).Required();
    t.Add("difficulty", &PointsRangeData::Difficulty).Required();
}

void DifficultyPointsRangeData::Fields(engine::FieldTable<DifficultyPointsRangeData>& t) {
    t.Add("min", &DifficultyPointsRangeData::Min).Required();
    t.Add("max", &DifficultyPointsRangeData::Max).Required();
    t.Add("difficulty", &DifficultyPointsRangeData::Difficulty).Required();
}

void DifficultyCoefficient::Fields(engine::FieldTable<DifficultyCoefficient>& t) {
    t.Add("difficulty", &DifficultyCoefficient::Difficulty).Required();
    t.Add("coefficient", &DifficultyCoefficient::Coefficient).Required();
}

void MistakesCoefficient::Fields(engine::FieldTable<MistakesCoefficient>& t) {
    // Only the coefficient must be given; a bound left out keeps the member's initial value.
    t.Add("coefficient", &MistakesCoefficient::Coefficient).Required();
    t.Add("minMistakes", &MistakesCoefficient::MinMistakesCount);
    t.Add("maxMistakes", &MistakesCoefficient::MaxMistakesCount);
}

void PointsRateEntry::Fields(engine::FieldTable<PointsRateEntry>& t) {
    t.Add("type", &PointsRateEntry::type).Required();
    t.Add("points", &PointsRateEntry::points).Required();
    t.Add("coefficients", &PointsRateEntry::coefficients);
    t.Add("mistakesCoefficients", &PointsRateEntry::mistakesCoefficients);
}

void LevelEntry::Fields(engine::FieldTable<LevelEntry>& t) {
    t.Add("id", &LevelEntry::id).Required();
    t.Add("languages", &LevelEntry::languages);
    t.Add("difficulties", &LevelEntry::difficulties);
}

void GameDataEntry::Fields(engine::FieldTable<GameDataEntry>& t) {
    t.Add("id", &GameDataEntry::id).Required();
    t.Add("type", &GameDataEntry::type).Required();
    t.Add("defaultDifficulty", &GameDataEntry::defaultDifficulty);
    t.Add("difficulties", &GameDataEntry::difficulties).Required();
    t.Add("levels", &GameDataEntry::levels).Required();
    // Optional, but its presence matters: MakeGame builds another class of game data when it is
    // filled.
    t.Add("pointsRanges", &GameDataEntry::pointsRanges);
}

void LauncherEntry::Fields(engine::FieldTable<LauncherEntry>& t) {
    t.Add("kind", &LauncherEntry::kind);
    t.Add("shuffleLevels", &LauncherEntry::shuffleLevels);
    t.Add("shuffleLevelsOnStart", &LauncherEntry::shuffleLevelsOnStart);
    t.Add("saveProgressAfterCompletion", &LauncherEntry::saveProgressAfterCompletion);
    t.Add("languages", &LauncherEntry::languages);
}

void DifficultyEntry::Fields(engine::FieldTable<DifficultyEntry>& t) {
    t.Add("controller", &DifficultyEntry::controller);
    t.Add("pointsRanges", &DifficultyEntry::pointsRanges);
    t.Add("pointsRates", &DifficultyEntry::pointsRates);
}

void GameEntry::Fields(engine::FieldTable<GameEntry>& t) {
    t.Add("order", &GameEntry::order);
    // The one required part. An entry that gives nothing else gets the initial values of the other
    // structs.
    t.Add("game", &GameEntry::game).Required();
    t.Add("launcher", &GameEntry::launcher);
    t.Add("difficulty", &GameEntry::difficulty);
    t.Add("helpers", &GameEntry::helpers);
}

// Must have been run on the registry that is passed to FromPack. The name GameEntry is also the
// key FromPack looks for in an asset, so the two have to change together.
void RegisterGameEntryTypes(engine::TypeRegistry& registry) {
    registry.Add<GameEntry>("GameEntry");
    registry.AddEnum<GameType>();
    registry.AddEnum<DifficultyType>();
    registry.AddEnum<LauncherKind>();
    registry.AddEnum<DifficultyControllerKind>();
    registry.AddEnum<RateType>();
    registry.AddEnum<Language>();
}

namespace {

// A level that names no language is played in each language its game is (`played`).
LevelRef MakeLevel(const LevelEntry& level, const std::vector<Language>& played) {
    // Neither list handed to the level is empty, so the launcher's rule that an empty list fits
    // anything does not apply to these levels: one that names no difficulty is Easy only.
    auto languages = level.languages.empty() ? played : level.languages;
    auto difficulties =
        level.difficulties.empty() ? std::vector<DifficultyType>{DifficultyType::Easy} : level.difficulties;
    return std::make_shared<LevelData>(level.id, std::move(languages), std::move(difficulties));
}

// A launcher entry without languages means English. The levels and the launcher data both take
// their languages from here and so agree.
std::vector<Language> PlayedLanguages(const LauncherEntry& launcher) {
    return launcher.languages.empty() ? std::vector<Language>{Language::English} : launcher.languages;
}

// Points ranges decide the class: a game that has them becomes DifficultyPointsGameData, any other
// plain GameData.
GameDataRef MakeGame(const GameDataEntry& game, const std::vector<Language>& played) {
    std::vector<LevelRef> levels;
    levels.reserve(game.levels.size());
    for (const auto& level : game.levels) levels.push_back(MakeLevel(level, played));
    if (!game.pointsRanges.empty())
        return std::make_shared<DifficultyPointsGameData>(game.id, game.type, game.defaultDifficulty, game.difficulties,
                                                          std::move(levels), game.pointsRanges);
    return std::make_shared<GameData>(game.id, game.type, game.defaultDifficulty, game.difficulties, std::move(levels));
}

// The kind follows from which list is filled, and both at once is refused because a rate has one
// kind. An entry with points and neither list is Plain; with one mistakes coefficient it is
// WithMistakesCoefficient.
PointsRateData MakeRate(const PointsRateEntry& entry) {
    if (!entry.coefficients.empty() && !entry.mistakesCoefficients.empty())
        throw std::invalid_argument(
            fmt::format("The rate of {} has coefficients of both kinds", engine::EnumName(entry.type)));
    PointsRateData rate;
    rate.Type = entry.type;
    rate.Points = entry.points;
    rate.Coefficients = entry.coefficients;
    rate.MistakesCoefficients = entry.mistakesCoefficients;
    rate.RateKind = !entry.coefficients.empty()           ? PointsRateData::Kind::WithCoefficient
                    : !entry.mistakesCoefficients.empty() ? PointsRateData::Kind::WithMistakesCoefficient
                                                          : PointsRateData::Kind::Plain;
    return rate;
}

}  // namespace

GameEntries::GameEntries(std::vector<GameEntry> entries) : _entries(std::move(entries)) {
    // Sorted by order, then by id, so the result does not depend on the order in which entries
    // were read: orders 2, 1, 1 with ids c, b, a give a, b, c.
    std::sort(_entries.begin(), _entries.end(), [](const GameEntry& a, const GameEntry& b) {
        return a.order != b.order ? a.order < b.order : a.game.id < b.game.id;
    });
    std::map<std::string, size_t> seen;
    std::vector<engine::Ref<GameDataStorage>> storages;
    std::vector<games::LauncherData> launchers;
    auto difficulties = std::make_shared<GameDifficultiesDataStorage>();
    for (size_t i = 0; i < _entries.size(); ++i) {
        const GameEntry& entry = _entries[i];
        if (entry.game.id.empty()) throw std::invalid_argument("A game entry has no game id");
        // The emplace adds nothing when the id is already there, and that stops the construction:
        // FindGame and the hint settings look games up by id and need it to be unique.
        if (auto [at, fresh] = seen.emplace(entry.game.id, i); !fresh)
            throw std::invalid_argument(fmt::format("Two game entries have the id {}", entry.game.id));
        storages.push_back(engine::New<GameDataStorage>(MakeGame(entry.game, PlayedLanguages(entry.launcher))));

        AdditionalGameTypeData launch;
        // The launch settings are tied to the game's id and not to its type, so two games of one
        // type can have different ones.
        launch.MatchByGameType = false;
        launch.Type = entry.game.type;
        launch.GameId = entry.game.id;
        launch.NeedShuffleLevels = entry.launcher.shuffleLevels;
        launch.NeedShuffleLevelsOnStart = entry.launcher.shuffleLevelsOnStart;
        launch.SaveProgressAfterCompletion = entry.launcher.saveProgressAfterCompletion;
        launch.SupportedLanguages = PlayedLanguages(entry.launcher);
        launchers.push_back({entry.launcher.kind, {launch}});

        // The difficulty data is filed under the game's type. A rate with both kinds of
        // coefficients makes MakeRate throw and so fails the whole construction.
        GameDifficultyData difficulty;
        difficulty.Type = entry.game.type;
        difficulty.Controller = entry.difficulty.controller;
        difficulty.PointsRanges = entry.difficulty.pointsRanges;
        for (const auto& rate : entry.difficulty.pointsRates) difficulty.PointsRates.push_back(MakeRate(rate));
        difficulties->DifficultiesData.push_back(std::move(difficulty));
    }
    // The storages keep the sorted order, which the searches by FindGame rely on.
    _structure = engine::New<GamesStructureStorage>(std::move(storages));
    _launcherData = std::make_shared<GamesLauncherData>(std::move(launchers));
    _difficulties = std::move(difficulties);
}

GameEntries GameEntries::FromPack(const engine::ContentPack& pack, const engine::TypeRegistry& registry) {
    std::vector<GameEntry> entries;
    engine::ReadOptions options;
    options.registry = &registry;
    for (const auto& key : pack.DataAssets()) {
        // The index names each asset's record type: the others (levels, word lists) are not read.
        const std::string& type = pack.DataAssetInfo(key).type;
        // An asset whose type the index leaves empty is not skipped here; its source is opened and
        // decides.
        if (!type.empty() && type != "GameEntry") continue;
        engine::DataValue source = pack.DataAssetSource(key);
        // A game entry is a map with the single key GameEntry; an asset of any other shape is
        // passed over without an error.
        if (!source.IsMap() || source.AsMap().Size() != 1 || source.AsMap().begin()->first != "GameEntry") continue;
        engine::DataAsset asset = engine::ReadDataAsset(source, options);
        // The static cast holds because the key was checked above and the registry ties that name
        // to GameEntry. The record is copied, since the asset's own is const and shared.
        entries.push_back(*std::static_pointer_cast<const GameEntry>(asset.value));
    }
    return GameEntries(std::move(entries));
}

// Null when no game has the id.
GameDataRef GameEntries::FindGame(const std::string& gameId) const {
    for (const auto& data : _structure->GamesData())
        if (data->GameId() == gameId) return data;
    return nullptr;
}

// Several games may share a type; the first in sorted order is returned.
GameDataRef GameEntries::FindGame(GameType type) const {
    for (const auto& data : _structure->GamesData())
        if (data->Type() == type) return data;
    return nullptr;
}

// Remote settings win game by game and are not merged with the entry's hints. If they cover game
// A, and entries A and B both have hints, A keeps the remote ones and B gets its own. A remote
// record for A with no hints still counts, so A then has none. Without remote settings the result
// holds just the entries' hints.
GamesHelpersSettings GameEntries::HelpersSettings(const std::optional<GamesHelpersSettings>& remote) const {
    GamesHelpersSettings settings;
    if (remote) settings = *remote;
    for (const auto& entry : _entries) {
        bool overridden = std::any_of(settings.GameHelpers.begin(), settings.GameHelpers.end(),
                                      [&](const GameHelpersSettings& game) { return game.GameId == entry.game.id; });
        if (!overridden && !entry.helpers.empty()) settings.GameHelpers.push_back({entry.game.id, entry.helpers});
    }
    return settings;
}

}  // namespace games
