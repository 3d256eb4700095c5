/*
 * Keeps counts and times as two JSON objects in one store, both indexed by the key's JSON text. A
 * count change reads every entry, alters one and writes the whole object back. ReadEntries
 * therefore returns two views: the parsed list for callers, and the object to write, which also
 * carries the entries that could not be parsed.
 */
#include "core/progress/progress_system.hpp"

#include "core/common/wall_clock.hpp"
#include "engine/storage/storage_reports.hpp"

namespace core::progress {

using Json = nlohmann::ordered_json;

ProgressSystem::ProgressSystem() : _store(std::string(StoreName)) {}

// Const readers call this, so the set of names already reported is mutable.
void ProgressSystem::ReportBadEntry(const std::string& entry, const std::string& why) const {
    // Once per entry and store: the counts are read on every level end.
    if (!_reported.insert(entry).second) return;
    engine::StorageReports::Report(fmt::format("{}: the entry {} is skipped: {}; the other entries are used",
                                               _store.SavePath().string(), entry.substr(0, 200), why));
}

ProgressSystem::Entries ProgressSystem::ReadEntries() const {
    Entries entries;
    auto stored = _store.GetObject<Json>(ProgressStoreKey);
    if (stored.is_null()) return entries;
    if (!stored.is_object()) {
        ReportBadEntry(std::string(ProgressStoreKey), fmt::format("it holds a JSON {}", stored.type_name()));
        return entries;
    }
    for (auto& [name, count] : stored.items()) {
        try {
            // Without this check, get would quietly turn 2.5 into 2.
            if (!count.is_number_integer()) throw std::invalid_argument("its count is not a whole number");
            auto key = ProgressKey::FromJsonText(name);
            // A name with other spacing or member order is filed under the key's own text, so a
            // later write replaces it instead of adding a second entry. This must run before key
            // is moved into counts.
            entries.file[key.ToJsonText()] = count;
            entries.counts.emplace_back(std::move(key), count.get<int32_t>());
        } catch (const std::exception& error) {
            ReportBadEntry(name, error.what());
            entries.file[name] = count;
        }
    }
    return entries;
}

ProgressCounts ProgressSystem::GetProgresses() const { return ReadEntries().counts; }

void ProgressSystem::RegisterProgress(const ProgressKey& key) {
    auto entries = ReadEntries();
    // A key without a readable count starts at 1, even when an unreadable entry stands under its
    // name: "three" becomes 1.
    auto found =
        std::find_if(entries.counts.begin(), entries.counts.end(), [&](auto& entry) { return entry.first == key; });
    // Entries that could not be read stay in the file as they are: they are reported, not dropped.
    entries.file[key.ToJsonText()] = found != entries.counts.end() ? found->second + 1 : 1;
    _store.SetObject(ProgressStoreKey, entries.file);
    // Raised after the store is set, so a listener that calls GetProgresses gets the new count.
    ProgressChanged.Raise(key);
}

void ProgressSystem::SetProgress(const ProgressKey& key, int32_t count) {
    auto entries = ReadEntries();
    entries.file[key.ToJsonText()] = count;
    _store.SetObject(ProgressStoreKey, entries.file);
}

void ProgressSystem::SetTimestamp(const ProgressKey& key) {
    auto stamps = _store.GetObject<Json>(TimestampsStoreKey);
    // Assigning a member to a stored string or number would throw, so anything but an object is
    // replaced by an empty one.
    if (!stamps.is_object()) stamps = Json::object();
    stamps[key.ToJsonText()] = UtcNow();
    _store.SetObject(TimestampsStoreKey, stamps);
}

std::optional<foundation::DateTime> ProgressSystem::GetTimestamp(const ProgressKey& key) const {
    auto stamps = _store.GetObject<Json>(TimestampsStoreKey);
    if (!stamps.is_object()) return std::nullopt;
    auto found = stamps.find(key.ToJsonText());
    if (found == stamps.end()) return std::nullopt;
    try {
        // The zone is applied at reading, so the stored time does not depend on it.
        return UtcToLocal(found->get<foundation::DateTime>());
    } catch (const std::exception& error) {
        ReportBadEntry(found.key(), fmt::format("its time cannot be read: {}", error.what()));
        return std::nullopt;
    }
}

}  // namespace core::progress
