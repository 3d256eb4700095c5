#pragma once
// The app's games: a scene for every built game's scene key, made from the game-scene template
// over the app's services, and the games' launch over the pack's game entries, installed for game
// selection, the driver and a game scene the process started in.

#include "engine/core/object.hpp"
#include "games/framework/scene/game_services.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class ContentPack;
}

namespace app {

class AppStartup;
class ContentScenes;

class AppGames final {
public:
    // Registers the game scenes and installs the launch. Throws DataError for a faulty game entry.
    AppGames(engine::ContentPack& pack, ContentScenes& scenes, AppStartup& startup);
    ~AppGames();
    AppGames(const AppGames&) = delete;
    AppGames& operator=(const AppGames&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace app
