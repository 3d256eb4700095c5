#include "core/progress/progress_system.hpp"

#include "core/common/wall_clock.hpp"

namespace core::progress {

using Json = nlohmann::ordered_json;

ProgressSystem::ProgressSystem() : _store(std::string(StoreName)) {}

ProgressCounts ProgressSystem::GetProgresses() const {
    auto stored = _store.GetObject<Json>(ProgressStoreKey);
    ProgressCounts counts;
    if (!stored.is_object()) return counts;
    for (auto& [name, count] : stored.items())
        counts.emplace_back(ProgressKey::FromJsonText(name), count.get<int32_t>());
    return counts;
}

void ProgressSystem::RegisterProgress(const ProgressKey& key) {
    auto counts = GetProgresses();
    auto found = std::find_if(counts.begin(), counts.end(), [&](auto& entry) { return entry.first == key; });
    if (found != counts.end())
        ++found->second;
    else
        counts.emplace_back(key, 1);
    Json map = Json::object();
    for (auto& [counted, count] : counts) map[counted.ToJsonText()] = count;
    _store.SetObject(ProgressStoreKey, map);
    ProgressChanged.Raise(key);
}

void ProgressSystem::SetTimestamp(const ProgressKey& key) {
    auto stamps = _store.GetObject<Json>(TimestampsStoreKey);
    if (!stamps.is_object()) stamps = Json::object();
    stamps[key.ToJsonText()] = UtcNow();
    _store.SetObject(TimestampsStoreKey, stamps);
}

std::optional<foundation::DateTime> ProgressSystem::GetTimestamp(const ProgressKey& key) const {
    auto stamps = _store.GetObject<Json>(TimestampsStoreKey);
    if (!stamps.is_object()) return std::nullopt;
    auto found = stamps.find(key.ToJsonText());
    if (found == stamps.end()) return std::nullopt;
    return UtcToLocal(found->get<foundation::DateTime>());
}

}  // namespace core::progress
