/*
 * Reads and writes the two formats that describe content, the JSON catalog and the binary pack,
 * and computes the digest that ties a pack to its catalog entry. Both readers treat their input as
 * untrusted: names pass the path checks and sizes pass one shared number check before a result is
 * returned, and a failure throws instead of giving a partial result. Keys are kept in a sorted
 * vector, so lookups are binary searches and catalogs are written in key order.
 */
#include "services/assets/content_catalog.hpp"

#include <algorithm>
#include <stdexcept>

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

namespace services::assets {

// Refusing the colon keeps out Windows drive prefixes such as "C:". The cast to unsigned matters
// where char is signed: UTF-8 bytes from 128 up would otherwise be negative and be refused as
// control characters.
bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
    return true;
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: "a/" leaves start at 2,
    // equal to the size, and the empty last name is refused. For "a" start also becomes 2, but
    // that is past the size of 1 and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (!IsSafeFileName(path.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

void KeyFiles::Set(std::string_view key, std::string_view file) {
    if (key.size() > UINT32_MAX) throw std::invalid_argument("a key past 4 GiB");
    // LowerBound gives a const iterator; its distance from the start turns it into one that can be
    // written through.
    auto at = _entries.begin() + (LowerBound(key) - _entries.cbegin());
    // Key "Menu" with file "menu.yaml" is stored as "Menumenu.yaml" with keyLength 4; key "a.png"
    // with file "a.png" is stored once.
    Entry entry{std::string(key), uint32_t(key.size()), file == key};
    if (!entry.fileIsKey) entry.text += file;
    if (at != _entries.end() && at->Key() == key)
        *at = std::move(entry);
    else
        _entries.insert(at, std::move(entry));
}

// Relies on the entries being sorted by key, which Set keeps by inserting at the position found
// here.
std::vector<KeyFiles::Entry>::const_iterator KeyFiles::LowerBound(std::string_view key) const {
    return std::lower_bound(_entries.begin(), _entries.end(), key,
                            [](const Entry& entry, std::string_view sought) { return entry.Key() < sought; });
}

// The result points into the entry's own text, so a later Set or Fit can leave it dangling.
std::optional<std::string_view> KeyFiles::Find(std::string_view key) const {
    auto found = LowerBound(key);
    if (found == _entries.end() || found->Key() != key) return std::nullopt;
    return found->File();
}

std::string_view KeyFiles::at(std::string_view key) const {
    if (auto file = Find(key)) return *file;
    throw std::out_of_range("no content key " + std::string(key));
}

KeyFiles::Iterator::value_type KeyFiles::Iterator::operator*() const {
    const Entry& entry = _keys->_entries[_index];
    return {entry.Key(), entry.File()};
}

namespace {

// A byte count as a whole number: a fraction, a text or a number past 64 bits is refused, never
// converted.
int64_t SizeOf(const nlohmann::json& entry, int64_t absent) {
    auto found = entry.find("size");
    if (found == entry.end()) return absent;
    // Checked first, because an unsigned number also counts as an integer and get<int64_t> would
    // wrap it to a negative one. Negative sizes do pass here and are left to the callers.
    if (found->is_number_unsigned() && found->get<uint64_t>() > uint64_t(INT64_MAX))
        throw std::invalid_argument("a size past 64 bits");
    if (!found->is_number_integer()) throw std::invalid_argument("a size that is no whole number");
    return found->get<int64_t>();
}

}  // namespace

ContentCatalog ContentCatalog::Parse(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::invalid_argument("the catalog is no JSON object");
    ContentCatalog catalog;
    try {
        catalog.version = json.value("version", std::string());
        // A missing "groups", "name" or "keys" makes at() throw, which the catch below turns into
        // std::invalid_argument.
        for (const auto& entry : json.at("groups")) {
            ContentGroup group;
            group.name = entry.at("name").get<std::string>();
            group.file = entry.value("file", std::string());
            group.size = SizeOf(entry, 0);
            group.sha256 = entry.value("sha256", std::string());
            // In the order of their keys, each one goes at the end.
            for (auto it = entry.at("keys").begin(); it != entry.at("keys").end(); ++it)
                group.keys.Set(it.key(), it.value().get_ref<const std::string&>());
            group.keys.Fit();
            // The name becomes a folder in the cache, so it is held to a single path component.
            // This exception is no JSON exception and passes the catch below unchanged.
            if (!IsSafeFileName(group.name)) throw std::invalid_argument("unsafe group name: " + group.name);
            if (group.IsRemote() && !IsSafeFileName(group.file))
                throw std::invalid_argument("unsafe file name in group " + group.name + ": " + group.file);
            // A SHA-256 is 32 bytes, written as 64 hex digits. Shipped groups skip this check, as
            // nothing is downloaded for them.
            if (group.IsRemote() && (group.size <= 0 || group.sha256.size() != 64))
                throw std::invalid_argument("group " + group.name + " needs a size and a SHA-256");
            for (const auto& [key, path] : group.keys)
                if (!IsSafeRelativePath(path))
                    throw std::invalid_argument("unsafe path of key " + std::string(key) + ": " + std::string(path));
            catalog.groups.push_back(std::move(group));
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("catalog: ") + error.what());
    }
    return catalog;
}

std::string ContentCatalog::ToJson() const {
    // The ordered variant writes fields in the order they are added here instead of
    // alphabetically.
    nlohmann::ordered_json json{{"version", version}, {"groups", nlohmann::ordered_json::array()}};
    for (const auto& group : groups) {
        nlohmann::ordered_json entry{{"name", group.name}};
        if (group.IsRemote()) {
            entry["file"] = group.file;
            entry["size"] = group.size;
            entry["sha256"] = group.sha256;
        }
        // Starting from an object makes a group without keys write {} instead of null.
        auto& keys = entry["keys"] = nlohmann::ordered_json::object();
        for (const auto& [key, path] : group.keys) keys[std::string(key)] = std::string(path);
        json["groups"].push_back(std::move(entry));
    }
    return json.dump();
}

// Where two groups share a key, the earlier one wins. The pointer is into the groups vector and
// lasts until that vector changes or its catalog is replaced.
const ContentGroup* ContentCatalog::GroupOfKey(const std::string& key) const {
    for (const auto& group : groups)
        if (group.keys.contains(key)) return &group;
    return nullptr;
}

std::string ContentPack::Write(const std::vector<std::pair<std::string, std::string>>& files) {
    nlohmann::json index{{"files", nlohmann::json::array()}};
    for (const auto& [name, bytes] : files) index["files"].push_back({{"name", name}, {"size", bytes.size()}});
    std::string pack(Magic);
    // dump() without an indent stays on one line and escapes line breaks inside names, so the
    // first '\n' after the header surely ends the index.
    pack += index.dump() + "\n";
    for (const auto& [name, bytes] : files) pack += bytes;
    return pack;
}

std::vector<std::pair<std::string, std::string>> ContentPack::Read(const std::string& bytes) {
    auto damaged = [](const std::string& why) { return std::invalid_argument("damaged content pack: " + why); };
    if (!bytes.starts_with(Magic)) throw damaged("no pack header");
    // The search starts behind the header, which itself ends in '\n'.
    size_t line = bytes.find('\n', Magic.size());
    if (line == std::string::npos) throw damaged("no index");
    auto index = nlohmann::json::parse(bytes.substr(Magic.size(), line - Magic.size()), nullptr, false);
    if (index.is_discarded() || !index.is_object() || !index.contains("files")) throw damaged("unreadable index");
    const auto& list = index["files"];
    if (!list.is_array()) throw damaged("unreadable index");
    std::vector<std::pair<std::string, std::string>> files;
    size_t at = line + 1;
    for (const auto& entry : list) {
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string()) throw damaged("a file without a name");
        // An absent size stays -1 and is refused as a short file below.
        int64_t size = -1;
        try {
            size = SizeOf(entry, -1);
        } catch (const std::invalid_argument& error) {
            throw damaged(name->get<std::string>() + ": " + error.what());
        }
        const auto& path = name->get_ref<const std::string&>();
        if (!IsSafeRelativePath(path)) throw damaged("unsafe name " + path);
        // The sign is tested before the cast. The position never exceeds the pack's length, so
        // even the largest int64_t added to it does not wrap a 64-bit size_t.
        if (size < 0 || at + static_cast<size_t>(size) > bytes.size()) throw damaged("short file " + path);
        files.emplace_back(path, bytes.substr(at, static_cast<size_t>(size)));
        at += static_cast<size_t>(size);
    }
    // Sizes 3 and 5 move the position 8 bytes past the index, which must be exactly the end of the
    // pack.
    if (at != bytes.size()) throw damaged("bytes after the last file");
    return files;
}

std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    // Two lowercase digits per byte, so 10 gives "0a". Digests are compared as text, so a catalog
    // must write them in lowercase too.
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

}  // namespace services::assets
