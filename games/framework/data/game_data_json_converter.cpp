/*
 * Turns a parsed JSON object into one of the game data classes. The shared members are read first,
 * then the type name selects the class, and the points variant also reads its ranges. The small
 * helpers give a missing or null member a default, so short objects are accepted, but an unknown
 * type name is an error. Text input goes through the JSON parser and then the same path.
 */
#include "games/framework/data/game_data_json_converter.hpp"

#include "engine/data/json_data.hpp"

namespace games {

namespace {

// Accepts both forms of an enumeration: for DifficultyType, the number 2 and the name "Hard" give
// the same value.
template <class E>
E ReadEnum(const engine::DataValue& value) {
    if (value.IsString()) return engine::ParseEnum<E>(value.AsString());
    return static_cast<E>(value.AsInt());
}

template <class E>
std::vector<E> ReadEnums(const engine::DataValue& object, std::string_view name) {
    std::vector<E> values;
    // A missing or null list gives an empty vector, which for a level's languages or difficulties
    // means that it belongs to any.
    if (auto* list = object.Find(name); list && !list->IsNull())
        for (const auto& item : list->AsList()) values.push_back(ReadEnum<E>(item));
    return values;
}

std::string ReadString(const engine::DataValue& object, std::string_view name) {
    auto* value = object.Find(name);
    return value && !value->IsNull() ? value->AsString() : std::string();
}

// Makes new level objects at each read, so levels from two reads of the same JSON are different
// pointers and don't compare equal by identity.
std::vector<LevelRef> ReadLevels(const engine::DataValue& object) {
    std::vector<LevelRef> levels;
    if (auto* list = object.Find("Levels"); list && !list->IsNull())
        for (const auto& level : list->AsList())
            levels.push_back(std::make_shared<LevelData>(ReadString(level, "Id"),
                                                         ReadEnums<Language>(level, "AvailableLanguages"),
                                                         ReadEnums<DifficultyType>(level, "AvailableDifficulties")));
    return levels;
}

DifficultyType ReadDifficulty(const engine::DataValue& object, std::string_view name) {
    auto* value = object.Find(name);
    // The fallback is Easy, the member numbered 0, and not None, which is -1.
    return value && !value->IsNull() ? ReadEnum<DifficultyType>(*value) : DifficultyType::Easy;
}

}  // namespace

GameDataRef GameDataJsonConverter::Read(const engine::DataValue& value) {
    if (value.IsNull()) return nullptr;
    auto typeName = ReadString(value, "SerializationTypeName");
    auto gameId = ReadString(value, "GameId");
    auto* typeValue = value.Find("GameType");
    GameType type = typeValue && !typeValue->IsNull() ? ReadEnum<GameType>(*typeValue) : GameType::None;
    auto defaultDifficulty = ReadDifficulty(value, "DefaultDifficultyType");
    auto difficulties = ReadEnums<DifficultyType>(value, "AvailableDifficultyTypes");
    // A missing type name was read as an empty string; it matches neither class and ends in the
    // exception below.
    if (typeName == "GameData")
        return std::make_shared<GameData>(gameId, type, defaultDifficulty, difficulties, ReadLevels(value));
    if (typeName == "DifficultyPointsGameData") {
        std::vector<DifficultyPointsRangeData> ranges;
        if (auto* list = value.Find("PointsRanges"); list && !list->IsNull())
            for (const auto& range : list->AsList())
                ranges.push_back({static_cast<int>(range.Find("Min") ? range.Find("Min")->AsInt() : 0),
                                  static_cast<int>(range.Find("Max") ? range.Find("Max")->AsInt() : 0),
                                  ReadDifficulty(range, "DifficultyType")});
        return std::make_shared<DifficultyPointsGameData>(gameId, type, defaultDifficulty, difficulties,
                                                          ReadLevels(value), std::move(ranges));
    }
    throw GameDataSerializationError("Cannon convert object with serialization type id: " + typeName);
}

GameDataRef GameDataJsonConverter::ReadJson(std::string_view json) { return Read(engine::JsonData::Parse(json)); }

void GameDataJsonConverter::Write(const IGameData&) { throw std::logic_error("Use default serialization."); }

}  // namespace games
