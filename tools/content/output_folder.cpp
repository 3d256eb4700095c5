/*
 * Compares one bake with the one before it and writes only what differs. The constructor loads the
 * old manifest into `_previous`, the Place calls record each file in `_current` and write it if
 * needed, and Finish deletes what only `_previous` still names before storing `_current` as the
 * new manifest. Files of left-out groups take the same path but end in `_held` instead of on disk.
 * Finish belongs after the last Place call, since an old file not placed by then is deleted.
 */
#include "tools/content/output_folder.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "tools/content/atomic_file.hpp"
#include "tools/content/content_hash.hpp"

namespace content_baker {
namespace {

constexpr const char* ManifestName = "manifest.json";
constexpr int ManifestFormat = 1;

}  // namespace

OutputFolder::OutputFolder(std::filesystem::path root, std::set<std::string> leftOut)
    : _root(std::move(root)), _leftOut(std::move(leftOut)) {
    std::filesystem::create_directories(_root);
    auto manifest = _root / ManifestName;
    if (!std::filesystem::exists(manifest)) return;
    try {
        auto document = nlohmann::json::parse(ReadFile(manifest));
        // A missing or mistyped field throws here, and the handler then drops the entries already
        // read too, so the old manifest counts whole or not at all.
        for (const auto& [name, entry] : document.at("files").items()) {
            _previous[name] = Entry{entry.at("sha256").get<std::string>(), entry.at("bytes").get<uint64_t>(),
                                    entry.at("group").get<std::string>()};
        }
    } catch (const std::exception&) {
        // An unreadable manifest only means every file is written again.
        _previous.clear();
    }
}

// The hash comes from the old manifest, not from the file itself; on disk only the size is
// checked. A deleted file makes file_size set `error`, so it counts as changed and is written
// again.
bool OutputFolder::IsCurrent(const std::string& relative, const std::string& sha256) const {
    auto found = _previous.find(relative);
    if (found == _previous.end() || found->second.sha256 != sha256) return false;
    std::error_code error;
    auto size = std::filesystem::file_size(_root / relative, error);
    return !error && size == found->second.bytes;
}

void OutputFolder::PlaceCopy(const std::string& relative, const std::filesystem::path& from, const std::string& sha256,
                             const std::string& group) {
    if (_current.contains(relative)) throw std::logic_error("two baked files at " + relative);
    if (_leftOut.contains(group)) {
        // Nothing reaches the folder and `_written` stays as it is, but the entry still goes into
        // `_current` for the manifest and the duplicate check.
        _held[relative] = ReadFile(from);
        _current[relative] = Entry{sha256, _held[relative].size(), group};
        return;
    }
    if (!IsCurrent(relative, sha256)) {
        CopyFileAtomically(from, _root / relative);
        ++_written;
    }
    // The size is taken from the placed file, as that is what IsCurrent compares in the next bake.
    _current[relative] = Entry{sha256, std::filesystem::file_size(_root / relative), group};
}

void OutputFolder::PlaceText(const std::string& relative, const std::string& text, const std::string& group) {
    if (_current.contains(relative)) throw std::logic_error("two baked files at " + relative);
    auto sha256 = ContentHash::OfBytes(text);
    if (_leftOut.contains(group)) {
        _held[relative] = text;
        _current[relative] = Entry{sha256, text.size(), group};
        return;
    }
    if (!IsCurrent(relative, sha256)) {
        WriteFileAtomically(_root / relative, text);
        ++_written;
    }
    _current[relative] = Entry{sha256, text.size(), group};
}

std::vector<std::pair<std::string, std::string>> OutputFolder::HeldFiles(const std::string& group) const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [relative, bytes] : _held) {
        if (_current.at(relative).group == group) files.emplace_back(relative, bytes);
    }
    return files;
}

int OutputFolder::Finish() {
    for (const auto& [relative, entry] : _previous) {
        // A held file is removed as well: if its group shipped in the last bake, a copy is still
        // in the folder. A failed removal is ignored.
        if (_current.contains(relative) && !_held.contains(relative)) continue;
        std::error_code error;
        std::filesystem::remove(_root / relative, error);
    }
    WriteManifest(_current);
    return _written;
}

void OutputFolder::WriteManifest() {
    // Files of the last bake not placed yet are still there until Finish, so they are listed: an
    // unchanged bake then writes the same manifest twice, which costs no write.
    auto listed = _current;
    for (const auto& [relative, entry] : _previous)
        if (!listed.contains(relative) && std::filesystem::exists(_root / relative)) listed.emplace(relative, entry);
    WriteManifest(listed);
}

void OutputFolder::WriteManifest(const std::map<std::string, Entry>& entries) {
    nlohmann::ordered_json manifest;
    manifest["format"] = ManifestFormat;
    std::map<std::string, std::vector<std::string>> groups;
    nlohmann::ordered_json files = nlohmann::ordered_json::object();
    for (const auto& [relative, entry] : entries) {
        files[relative] = {{"group", entry.group}, {"sha256", entry.sha256}, {"bytes", entry.bytes}};
        groups[entry.group].push_back(relative);
    }
    nlohmann::ordered_json groupList = nlohmann::ordered_json::object();
    for (const auto& [group, names] : groups)
        groupList[group] = {{"ships", !_leftOut.contains(group)}, {"files", names}};
    manifest["groups"] = groupList;
    manifest["files"] = files;
    // The maps iterate in sorted order and ordered_json keeps insertion order, so equal entries
    // give equal text and the comparison below can skip the write.
    auto text = manifest.dump(1) + "\n";
    auto path = _root / ManifestName;
    if (!std::filesystem::exists(path) || ReadFile(path) != text) {
        WriteFileAtomically(path, text);
        ++_written;
    }
}

std::string OutputFolder::HashOf(const std::string& relative) const {
    auto found = _current.find(relative);
    return found == _current.end() ? std::string() : found->second.sha256;
}

}  // namespace content_baker
