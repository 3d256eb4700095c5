/*
 * Describes the game's configuration to the field tables and answers lookups in it. GetLevelData
 * finds a level by location and then difficulty, while DealLevelAnimals turns a level's list of
 * types into animal entries through GetData. Random picks draw on one bag of indexes that is kept
 * between calls. Results are references or pointers into the configs' own Data, so they hold only
 * while it stays unchanged.
 */
#include "games/hide_and_seek/hide_and_seek_data.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace games::hide_and_seek {

void PlacementData::Fields(engine::FieldTable<PlacementData>& t) {
    t.Add("scale", &PlacementData::Scale);
    t.Add("localPosition", &PlacementData::LocalPosition);
}

void ObjectsCountEntry::Fields(engine::FieldTable<ObjectsCountEntry>& t) {
    t.Add("type", &ObjectsCountEntry::Type).Required();
    t.Add("count", &ObjectsCountEntry::Count).Required();
}

void LevelsConfig::LevelData::Fields(engine::FieldTable<LevelData>& t) {
    t.Add("difficultyType", &LevelData::DifficultyType).Required();
    t.Add("animals", &LevelData::Animals).Required();
    t.Add("objectsCount", &LevelData::ObjectsCount).Required();
}

void LevelsConfig::LevelsDataHolder::Fields(engine::FieldTable<LevelsDataHolder>& t) {
    t.Add("location", &LevelsDataHolder::Location).Required();
    t.Add("levelsData", &LevelsDataHolder::LevelsData);
}

void LevelsConfig::Fields(engine::FieldTable<LevelsConfig>& t) { t.Add("data", &LevelsConfig::Data); }

const LevelsConfig::LevelData& LevelsConfig::GetLevelData(games::DifficultyType difficulty,
                                                          hide_and_seek::Location location) const {
    auto holder = std::find_if(Data.begin(), Data.end(), [&](const auto& entry) { return entry.Location == location; });
    // The levels are not a required field, so a location listed without them fails just like one
    // not listed at all.
    if (holder == Data.end() || !holder->LevelsData)
        throw std::invalid_argument(
            fmt::format("Levels data with location {} doesn't exist in config", engine::EnumName(location)));
    // If a difficulty is listed twice, the first entry wins.
    for (const auto& level : *holder->LevelsData)
        if (level.DifficultyType == difficulty) return level;
    throw std::invalid_argument(
        fmt::format("Level data with id {} doesn't exist in config", engine::EnumName(difficulty)));
}

void AnimalData::Fields(engine::FieldTable<AnimalData>& t) {
    t.Add("type", &AnimalData::Type).Required();
    t.Add("localizedKey", &AnimalData::LocalizedKey).Required();
    t.Add("asset", &AnimalData::Asset).Required();
    t.Add("icon", &AnimalData::Icon).Required();
}

void AnimalsConfig::Fields(engine::FieldTable<AnimalsConfig>& t) { t.Add("data", &AnimalsConfig::Data); }

foundation::RandomList<size_t>& AnimalsConfig::RandomData() const {
    // Built on first use and kept, so draws carry on through the same bag from level to level. It
    // holds positions, 0 to 3 for four entries, and is not rebuilt if Data changes later.
    if (!_randomData) {
        std::vector<size_t> indexes(Data.size());
        std::iota(indexes.begin(), indexes.end(), size_t{0});
        _randomData.emplace(std::move(indexes));
    }
    return *_randomData;
}

const AnimalData* AnimalsConfig::GetData(AnimalType type) const {
    // Empty data gives null for a random pick, whereas a named type that is not found throws.
    if (type == AnimalType::Random) return Data.empty() ? nullptr : &Data.at(RandomData().Get());
    for (const auto& entry : Data)
        if (entry.Type == type) return &entry;
    throw std::runtime_error(fmt::format("Animal data for type {} is not found.", engine::EnumName(type)));
}

std::vector<const AnimalData*> AnimalsConfig::DealLevelAnimals(const std::vector<AnimalType>& types) const {
    std::vector<const AnimalData*> animals(types.size(), nullptr);
    std::vector<AnimalType> taken;
    auto isTaken = [&](AnimalType type) { return std::find(taken.begin(), taken.end(), type) != taken.end(); };
    // Named animals are settled first, so that a random place earlier in the list cannot take one
    // that is named after it. Each result keeps the position of its type.
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] == AnimalType::Random) continue;
        if (isTaken(types[i]))
            throw std::invalid_argument(fmt::format("The level names {} twice", engine::EnumName(types[i])));
        animals[i] = GetData(types[i]);
        taken.push_back(types[i]);
    }
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] != AnimalType::Random) continue;
        // The bag may be part-way through a cycle: twice its size always reaches a whole fresh one.
        for (size_t attempt = 0; attempt < 2 * Data.size() && !animals[i]; ++attempt) {
            const AnimalData* dealt = GetData(AnimalType::Random);
            if (dealt && !isTaken(dealt->Type)) animals[i] = dealt;
        }
        // Reached when every type in the data is already taken, or at once when the data is empty,
        // as the loop above then makes no attempt.
        if (!animals[i])
            throw std::invalid_argument(
                fmt::format("The level needs {} different animals; the data holds {}", types.size(), Data.size()));
        taken.push_back(animals[i]->Type);
    }
    return animals;
}

}  // namespace games::hide_and_seek
