/*
 * Registers the authored fields of levels, difficulties, characters and the game field, finds a
 * level or difficulty row on request, and hands out environments from pools. The lookups scan
 * their list in order and throw when nothing fits, so a caller never has to test for a missing
 * row. Environments are pooled by type: creating one builds the pool on first need, and releasing
 * one finds that pool through the type the environment reports, which therefore has to stay the
 * same in between.
 */
#include "games/catch_it/catch_it_data.hpp"

#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::catch_it {

void BasketPositionData::Fields(engine::FieldTable<BasketPositionData>& t) {
    t.Add("BasketPositions", &BasketPositionData::BasketPositions).Required();
}

void EnvironmentData::Fields(engine::FieldTable<EnvironmentData>& t) {
    t.Add("environmentType", &EnvironmentData::_environmentType).Required();
    t.Add("topBorderObject", &EnvironmentData::_topBorderObject).Required();
    t.Add("bottomBorderObject", &EnvironmentData::_bottomBorderObject).Required();
    t.Add("basketPreset", &EnvironmentData::_basketPreset).Required();
    t.Add("basketContainers", &EnvironmentData::_basketContainers).Required();
    t.Add("characterType", &EnvironmentData::_characterType).Required();
    t.Add("pictures", &EnvironmentData::_pictures);
}

void LevelData::Fields(engine::FieldTable<LevelData>& t) {
    t.Add("LevelId", &LevelData::LevelId).Required();
    t.Add("EnvironmentType", &LevelData::EnvironmentType).Required();
    t.Add("EnvironmentData", &LevelData::EnvironmentData).Required();
}

void LevelDifficultyData::Fields(engine::FieldTable<LevelDifficultyData>& t) {
    t.Add("DifficultyType", &LevelDifficultyData::DifficultyType).Required();
    t.Add("BasketAmount", &LevelDifficultyData::BasketAmount).Required();
    t.Add("CharacterColorsAmount", &LevelDifficultyData::CharacterColorsAmount);
    t.Add("_minimalStarsOnBasket", &LevelDifficultyData::_minimalStarsOnBasket).Required();
    // The key is spelt like the member; changing it here alone would cut the field off from data
    // authored under this name.
    t.Add("_maximumStartsOnBasket", &LevelDifficultyData::_maximumStartsOnBasket).Required();
}

// Draws anew on each call, so a caller that needs the same count twice has to keep the result. The
// + 1 lets the authored maximum itself be drawn: 2 and 4 call Range(2, 5), for 2, 3 or 4 stars.
int LevelDifficultyData::GetBasketStarsAmount() const {
    return foundation::PelloRandom::Range(_minimalStarsOnBasket, _maximumStartsOnBasket + 1);
}

void LevelsDataStorage::Fields(engine::FieldTable<LevelsDataStorage>& t) {
    t.Add("LevelsData", &LevelsDataStorage::LevelsData).Required();
    t.Add("LevelDifficultyDatas", &LevelsDataStorage::LevelDifficultyDatas).Required();
}

// The first match wins, so a later level with the same id is never reached. The result refers into
// LevelsData and stays valid only while that list is left unchanged.
const LevelData& LevelsDataStorage::GetLevelData(const std::string& levelId) const {
    for (const auto& level : LevelsData)
        if (level.LevelId == levelId) return level;
    throw std::invalid_argument("Level data for " + levelId + " not found in levels data storage.");
}

const LevelDifficultyData& LevelsDataStorage::GetLevelDifficultyData(games::DifficultyType difficulty) const {
    for (const auto& row : LevelDifficultyDatas)
        if (row.DifficultyType == difficulty) return row;
    throw std::invalid_argument(
        fmt::format("Level difficulty data for {} not found in levels data storage.", engine::EnumName(difficulty)));
}

void PlayableCharacterData::Fields(engine::FieldTable<PlayableCharacterData>& t) {
    t.Add("characterAnimatedObject", &PlayableCharacterData::_characterAnimatedObject).Required();
    t.Add("characterType", &PlayableCharacterData::_characterType).Required();
}

void CharactersDataHolder::Fields(engine::FieldTable<CharactersDataHolder>& t) {
    t.Add("playableCharacters", &CharactersDataHolder::_playableCharacters).Required();
    // Only the character list is required; the two limits and the delay may be left out.
    t.Add("MaxCharactersOnScreen", &CharactersDataHolder::MaxCharactersOnScreen);
    t.Add("CorrectCharacterOnScreenPerColor", &CharactersDataHolder::CorrectCharacterOnScreenPerColor);
    t.Add("DelayBetweenSpawn", &CharactersDataHolder::DelayBetweenSpawn);
}

void GameFieldDataHolder::Fields(engine::FieldTable<GameFieldDataHolder>& t) {
    t.Add("Rows", &GameFieldDataHolder::Rows);
    t.Add("CenterRadius", &GameFieldDataHolder::CenterRadius);
}

void CatchItGameDataHolder::Fields(engine::FieldTable<CatchItGameDataHolder>& t) {
    t.Add("GameFieldData", &CatchItGameDataHolder::GameFieldData);
    t.Add("CharactersData", &CatchItGameDataHolder::CharactersData).Required();
}

EnvironmentData& EnvironmentSpawner::CreateEnvironment(EnvironmentData* environmentTemplate) {
    if (!environmentTemplate || environmentTemplate->IsDestroyed())
        throw std::invalid_argument(fmt::format(
            "Environment data for {} not found in levels data storage.",
            environmentTemplate ? engine::EnumName(environmentTemplate->Type()) : std::string("a missing template")));
    // Indexing adds an empty entry for a type seen for the first time, and the next line fills it.
    // The first template of a type decides what its pool is built from; a later template of the
    // same type does not replace it.
    auto& pool = _pool[environmentTemplate->Type()];
    if (!pool) pool = std::make_unique<foundation::ObjectPool<EnvironmentData>>(*environmentTemplate);
    auto& environment = pool->Get();
    environment.Owner().SetActive(true);
    // Done on every handout, whether or not the environment has been in use before.
    environment.Reset();
    return environment;
}

void EnvironmentSpawner::ReleaseEnvironment(EnvironmentData* environment) {
    if (!environment || environment->IsDestroyed()) return;
    // Looked up with find because indexing would add an empty pool for a type that was never
    // created. The second test below covers an entry left empty when building its pool threw.
    auto pool = _pool.find(environment->Type());
    if (pool == _pool.end() || !pool->second) return;
    pool->second->Release(environment);
}

}  // namespace games::catch_it
