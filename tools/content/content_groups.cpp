/*
 * Decides what ships and what is downloaded, and writes the catalogs for both. ShipGameEntries
 * comes first: it moves menu entries and icons to the shared group in place and returns the games
 * with their original groups. GamesAssetGroup and WriteCatalogs then compare those groups with the
 * left-out set. WriteCatalogs builds its groups from the files already placed in the output, so a
 * file placed later is in neither catalog.
 */
#include "tools/content/content_groups.hpp"

#include <algorithm>
#include <map>

#include <yaml-cpp/yaml.h>
#include <nlohmann/json.hpp>

#include "services/assets/content_catalog.hpp"
#include "services/assets/content_system.hpp"
#include "tools/content/atomic_file.hpp"

namespace content_baker {
namespace {

namespace assets = services::assets;

constexpr const char* HostFolder = "content";
constexpr const char* PackExtension = ".pack";
constexpr size_t VersionLength = 16;

// The version changes whenever any group's content does, so the app sees new content.
std::string CatalogVersion(const assets::ContentCatalog& catalog) {
    // The text follows the order of the groups, which WriteCatalogs takes from a sorted map, so
    // equal catalogs give equal versions.
    std::string all;
    for (const auto& group : catalog.groups) {
        all += group.name + group.sha256;
        for (const auto& [key, file] : group.keys) all += key;
    }
    return assets::Sha256Hex(all).substr(0, VersionLength);
}

// The entry's game id and type; empty when the entry does not state them (its check reports that).
std::pair<std::string, std::string> GameOfEntry(const DocumentSource& entry) {
    // Broken YAML, a wrong shape and a value that does not convert all end as an empty pair, which
    // ShipGameEntries skips.
    try {
        auto game = YAML::Load(entry.text)["GameEntry"]["game"];
        if (!game.IsMap() || !game["id"] || !game["type"]) return {};
        return {game["id"].as<std::string>(), game["type"].as<std::string>()};
    } catch (const YAML::Exception&) {
        return {};
    }
}

}  // namespace

std::vector<GameContent> ShipGameEntries(std::vector<DocumentSource>& documents, std::vector<PictureRecipe>& pictures,
                                         Diagnostics& diagnostics) {
    std::vector<GameContent> games;
    for (auto& entry : documents) {
        if (entry.kind != SourceKind::DataAsset || entry.type != "GameEntry") continue;
        auto [id, type] = GameOfEntry(entry);
        if (id.empty() || type.empty()) continue;
        // The scene is sought in the entry's own group, so this must happen before the entry moves
        // to the shared one.
        auto scene = std::find_if(documents.begin(), documents.end(), [&](const DocumentSource& document) {
            return document.kind == SourceKind::Scene && document.key == id && document.group == entry.group;
        });
        if (scene == documents.end()) {
            // The entry stays in its group and is not listed as a game; the loop goes on, so
            // further games are checked too.
            diagnostics.Error(entry.place, fmt::format("the game '{}' has no scene '{}' in its folder", id, id));
            continue;
        }
        // Records the group before it is overwritten below. Later steps need the module's group to
        // tell whether the game was left out.
        games.push_back({type, entry.group, fmt::format("scenes/{}.yaml", id)});
        for (auto& picture : pictures)
            if (picture.name == "GameSelection/" + id) picture.group = "shared";
        entry.group = "shared";
    }
    return games;
}

std::string GamesAssetGroup(const std::vector<GameContent>& games, const std::set<std::string>& leftOut) {
    // The ordered type writes keys in the order they were added, so the same games give the same
    // bytes.
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const auto& game : games)
        if (leftOut.contains(game.group)) keys.push_back(game.type);
    if (keys.empty()) return {};
    return nlohmann::ordered_json{{"Id", "games"}, {"IsAutoLoadable", true}, {"Keys", keys}}.dump() + "\n";
}

std::string CatalogGroupName(const std::string& group) {
    auto name = group;
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

void WriteCatalogs(OutputFolder& output, const std::set<std::string>& leftOut, const std::filesystem::path& host,
                   const std::vector<GameContent>& games) {
    // Keyed by the name with slashes, which the left-out set and the output folder use too; the
    // dotted form appears in the catalogs and the pack file names.
    std::map<std::string, assets::ContentGroup> groups;
    for (const auto& [relative, entry] : output.Files()) {
        auto& group = groups[entry.group];
        group.name = CatalogGroupName(entry.group);
        group.keys.Set(relative, relative);
    }
    // Adds the game type as a second key for the scene file, provided that file was placed in the
    // game's group. The menu entry was moved, but the scene is still looked up in the original
    // group.
    for (const auto& game : games)
        if (auto found = groups.find(game.group); found != groups.end() && found->second.keys.contains(game.scene))
            found->second.keys.Set(game.type, game.scene);
    assets::ContentCatalog shipped;
    assets::ContentCatalog remote;
    for (auto& [name, group] : groups) {
        if (!leftOut.contains(name)) {
            shipped.groups.push_back(group);
            continue;
        }
        // Size and hash are taken from the same bytes that are written, so the catalog describes
        // the pack exactly.
        auto bytes = assets::ContentPack::Write(output.HeldFiles(name));
        group.file = group.name + PackExtension;
        group.size = static_cast<int64_t>(bytes.size());
        group.sha256 = assets::Sha256Hex(bytes);
        WriteFileAtomically(host / HostFolder / group.file, bytes);
        remote.groups.push_back(group);
    }
    shipped.version = CatalogVersion(shipped);
    // Placed after the groups were gathered, so the catalog does not list itself.
    output.PlaceText(std::string(assets::ContentSystem::ShippedCatalogPath), shipped.ToJson() + "\n", "shared");
    if (host.empty()) return;
    auto folder = host / HostFolder;
    if (std::filesystem::is_directory(folder)) {
        // Packs of groups that now ship would otherwise still be offered.
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            auto file = item.path().filename().string();
            // Packs with a current name stay, and files with another extension, such as
            // catalog.json, are left alone.
            bool current = std::any_of(remote.groups.begin(), remote.groups.end(),
                                       [&](const assets::ContentGroup& group) { return group.file == file; });
            if (item.path().extension() == PackExtension && !current) std::filesystem::remove(item.path());
        }
    }
    // With nothing left out, no folder is made for an empty catalog. If the folder exists, the
    // catalog is still rewritten, so that it stops listing groups from an earlier bake.
    if (remote.groups.empty() && !std::filesystem::exists(folder)) return;
    remote.version = CatalogVersion(remote);
    WriteFileAtomically(folder / "catalog.json", remote.ToJson() + "\n");
}

}  // namespace content_baker
