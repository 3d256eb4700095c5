#pragma once
// Shipping and downloading groups. Every group ships with the app unless the bake leaves it out;
// a left-out group becomes one pack file for the content host, listed in the host's catalog,
// which the app's content system downloads, verifies and caches. The pack's own catalog
// (AssetsSystem/catalog.json) lists the shipped groups. In both, a group's keys are its files'
// paths in the pack, and a group with a module path is named with dots ("games.memory_cards").

#include <filesystem>
#include <set>
#include <string>

#include "tools/content/output_folder.hpp"

namespace content_baker {

// The catalog name of a group: "games/memory_cards" -> "games.memory_cards".
std::string CatalogGroupName(const std::string& group);

// Places the shipped catalog in the pack. For left-out groups, writes `<host>/content/<name>.pack`
// and `<host>/content/catalog.json`, the layout `pello-backend --data <host>` serves; the folder's
// other packs are removed. Call after every file is placed and before Finish.
void WriteCatalogs(OutputFolder& output, const std::set<std::string>& leftOut, const std::filesystem::path& host);

}  // namespace content_baker
