#pragma once
// What content exists and where it lives. A catalog lists groups; each group holds keys, each key
// a file inside the group. Shipped groups live in the content pack; downloadable ones are one file
// on the content host, described by its size and SHA-256, unpacked into the cache folder.
//
// Catalog JSON: {"version": "3", "groups": [{"name": "memory_cards", "file": "memory_cards.pack",
// "size": 1234, "sha256": "...", "keys": {"MemoryCardsScene": "scene.yaml", ...}}]}; a shipped group
// has no "file". Every name from a catalog or a pack is checked: none may leave its folder.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services::assets {

struct ContentGroup {
    std::string name;
    std::string file;  // empty for a shipped group
    int64_t size = 0;
    std::string sha256;
    std::map<std::string, std::string> keys;  // key to its file inside the group
    bool IsRemote() const noexcept { return !file.empty(); }
};

struct ContentCatalog {
    std::string version;
    std::vector<ContentGroup> groups;

    // Throws std::invalid_argument for bad JSON, a bad field or an unsafe name.
    static ContentCatalog Parse(const std::string& json);
    std::string ToJson() const;
    const ContentGroup* GroupOfKey(const std::string& key) const;
};

// A plain relative path of names: no root, no "..", no backslash, no empty or control characters.
bool IsSafeRelativePath(std::string_view path);
// One name, no separator at all.
bool IsSafeFileName(std::string_view name);

// A group's download: "PELLOPACK1\n", one line of JSON {"files":[{"name":...,"size":N}, ...]}, then
// the files' bytes in that order.
class ContentPack final {
public:
    static constexpr std::string_view Magic = "PELLOPACK1\n";
    static std::string Write(const std::vector<std::pair<std::string, std::string>>& files);
    // Throws std::invalid_argument for a damaged pack or an unsafe name.
    static std::vector<std::pair<std::string, std::string>> Read(const std::string& bytes);
};

std::string Sha256Hex(const std::string& bytes);

}  // namespace services::assets
