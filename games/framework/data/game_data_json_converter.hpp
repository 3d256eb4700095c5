#pragma once
// Reads game data from its JSON form; the member "SerializationTypeName" picks the class.
// Enumerations are numbers, and names are accepted too.

#include "engine/data/data_value.hpp"
#include "games/framework/data/game_data.hpp"

#include <stdexcept>
#include <string_view>

namespace games {

class GameDataSerializationError : public std::runtime_error {
public:
    explicit GameDataSerializationError(const std::string& what) : std::runtime_error(what) {}
};

class GameDataJsonConverter final {
public:
    static constexpr bool CanRead = true;
    static constexpr bool CanWrite = false;

    // A JSON null gives no game data.
    static GameDataRef Read(const engine::DataValue& value);
    static GameDataRef ReadJson(std::string_view json);
    // Refused: game data is written by the default serialization.
    [[noreturn]] static void Write(const IGameData& gameData);
};

}  // namespace games
