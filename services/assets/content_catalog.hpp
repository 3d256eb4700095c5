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
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services::assets {

// A group's keys, each with its file inside the group, sorted by key. Nearly every key is its
// file's own path, which is then kept once: a catalog of the shipped content holds thousands.
class KeyFiles {
public:
    // Adds `key`, or gives it another file where it is there already.
    void Set(std::string_view key, std::string_view file);
    // The file of `key`, or nullopt where the group has no such key.
    std::optional<std::string_view> Find(std::string_view key) const;
    bool contains(std::string_view key) const { return Find(key).has_value(); }
    // The file of `key`; throws std::out_of_range where the group has no such key.
    std::string_view at(std::string_view key) const;
    size_t size() const noexcept { return _entries.size(); }
    bool empty() const noexcept { return _entries.empty(); }
    // Gives back the room that adding keys left over.
    void Fit() { _entries.shrink_to_fit(); }

    // The keys in order, each with its file.
    class Iterator {
    public:
        using value_type = std::pair<std::string_view, std::string_view>;
        using difference_type = std::ptrdiff_t;
        value_type operator*() const;
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++_index;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        friend class KeyFiles;
        Iterator(const KeyFiles* keys, size_t index) : _keys(keys), _index(index) {}
        const KeyFiles* _keys = nullptr;
        size_t _index = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, _entries.size()}; }

private:
    // The key, then the file where it differs from the key.
    struct Entry {
        std::string text;
        uint32_t keyLength = 0;
        bool fileIsKey = true;
        std::string_view Key() const { return std::string_view(text).substr(0, keyLength); }
        std::string_view File() const { return fileIsKey ? Key() : std::string_view(text).substr(keyLength); }
    };
    std::vector<Entry>::const_iterator LowerBound(std::string_view key) const;
    std::vector<Entry> _entries;
};

struct ContentGroup {
    std::string name;
    std::string file;  // empty for a shipped group
    int64_t size = 0;
    std::string sha256;
    KeyFiles keys;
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
