#pragma once
// Shipping and downloading groups. Every group ships with the app unless the bake leaves it out;
// a left-out group becomes one pack file for the content host, listed in the host's catalog,
// which the app's content system downloads, verifies and caches. The pack's own catalog
// (AssetsSystem/catalog.json) lists the shipped groups. In both, a group's keys are its files'
// paths in the pack, and a group with a module path is named with dots ("games.memory_cards").

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/content/diagnostics.hpp"
#include "tools/content/output_folder.hpp"
#include "tools/content/picture_recipe.hpp"
#include "tools/content/scene_documents.hpp"

namespace content_baker {

// The catalog name of a group: "games/memory_cards" -> "games.memory_cards".
std::string CatalogGroupName(const std::string& group);

// A game of the game tables, with the group its content comes in.
struct GameContent {
    std::string type;   // its game type's name, the key of its content
    std::string group;  // the group of its module's folder
    std::string scene;  // the file of its scene in the pack
};

// What the menu shows of a game ships with the app even when the game's group is downloaded: its
// entry in the game tables (the `GameEntry` data asset) and its selection icon (the picture
// "GameSelection/<game id>") move to the shared group. Gives every game, in entry order; a game
// without a scene of its id in its folder is an error.
std::vector<GameContent> ShipGameEntries(std::vector<DocumentSource>& documents, std::vector<PictureRecipe>& pictures,
                                         Diagnostics& diagnostics);

// The asset group "games" (resources/AssetsSystem/Groups/games.json): the content keys of the games
// left out of the pack, which the app's start-up downloads in the background. Empty when every
// game ships.
std::string GamesAssetGroup(const std::vector<GameContent>& games, const std::set<std::string>& leftOut);

// Places the shipped catalog in the pack. For left-out groups, writes `<host>/content/<name>.pack`
// and `<host>/content/catalog.json`, the layout `pello-backend --data <host>` serves; the folder's
// other packs are removed. Each game's content is also listed under its game type's name, as its
// scene. Call after every file is placed and before Finish.
void WriteCatalogs(OutputFolder& output, const std::set<std::string>& leftOut, const std::filesystem::path& host,
                   const std::vector<GameContent>& games = {});

}  // namespace content_baker
