/*
 * Maps a game type to a scene key through their shared name, so renaming either member breaks the
 * match.
 */
#include "games/framework/data/game_enums.hpp"

#include <stdexcept>

namespace games {

SceneKey ToSceneKey(GameType type) {
    auto key = engine::TryParseEnum<SceneKey>(engine::EnumName(type));
    if (!key || *key == SceneKey::None)
        throw std::invalid_argument("There is no scene key for the game type " + engine::EnumName(type));
    return *key;
}

}  // namespace games
