#include "tools/content/content_groups.hpp"

#include <algorithm>
#include <map>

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
    std::string all;
    for (const auto& group : catalog.groups) {
        all += group.name + group.sha256;
        for (const auto& [key, file] : group.keys) all += key;
    }
    return assets::Sha256Hex(all).substr(0, VersionLength);
}

}  // namespace

std::string CatalogGroupName(const std::string& group) {
    auto name = group;
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

void WriteCatalogs(OutputFolder& output, const std::set<std::string>& leftOut, const std::filesystem::path& host) {
    std::map<std::string, assets::ContentGroup> groups;
    for (const auto& [relative, entry] : output.Files()) {
        auto& group = groups[entry.group];
        group.name = CatalogGroupName(entry.group);
        group.keys[relative] = relative;
    }
    assets::ContentCatalog shipped;
    assets::ContentCatalog remote;
    for (auto& [name, group] : groups) {
        if (!leftOut.contains(name)) {
            shipped.groups.push_back(group);
            continue;
        }
        auto bytes = assets::ContentPack::Write(output.HeldFiles(name));
        group.file = group.name + PackExtension;
        group.size = static_cast<int64_t>(bytes.size());
        group.sha256 = assets::Sha256Hex(bytes);
        WriteFileAtomically(host / HostFolder / group.file, bytes);
        remote.groups.push_back(group);
    }
    shipped.version = CatalogVersion(shipped);
    output.PlaceText(std::string(assets::ContentSystem::ShippedCatalogPath), shipped.ToJson() + "\n", "shared");
    if (host.empty()) return;
    auto folder = host / HostFolder;
    if (std::filesystem::is_directory(folder)) {
        // Packs of groups that now ship would otherwise still be offered.
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            auto file = item.path().filename().string();
            bool current = std::any_of(remote.groups.begin(), remote.groups.end(),
                                       [&](const assets::ContentGroup& group) { return group.file == file; });
            if (item.path().extension() == PackExtension && !current) std::filesystem::remove(item.path());
        }
    }
    if (remote.groups.empty() && !std::filesystem::exists(folder)) return;
    remote.version = CatalogVersion(remote);
    WriteFileAtomically(folder / "catalog.json", remote.ToJson() + "\n");
}

}  // namespace content_baker
