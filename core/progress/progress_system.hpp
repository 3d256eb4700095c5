#pragma once
// Per-device counters of what the child did in each game, by launch source, with the time of the
// last level end. Every registration rewrites the whole store. An entry that cannot be read (its key
// is no key, its count no whole number) is skipped, reported once, and kept in the file as it was.

#include "core/progress/progress_key.hpp"
#include "engine/core/event.hpp"
#include "foundation/common/date_time.hpp"
#include "foundation/storage/savable_base.hpp"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace core::progress {

// Counts in the order their keys were first registered.
using ProgressCounts = std::vector<std::pair<ProgressKey, int32_t>>;

class IProgressSystem {
public:
    virtual ~IProgressSystem() = default;
    // Raised after each registration, with the key.
    engine::Event<const ProgressKey&> ProgressChanged;
    virtual void RegisterProgress(const ProgressKey& key) = 0;
    // A new list on every call; empty on a fresh install.
    virtual ProgressCounts GetProgresses() const = 0;
    // Records the current universal time for the key.
    virtual void SetTimestamp(const ProgressKey& key) = 0;
    // The recorded time in local time, or nothing.
    virtual std::optional<foundation::DateTime> GetTimestamp(const ProgressKey& key) const = 0;
};

class ProgressSystem final : public IProgressSystem {
public:
    static constexpr std::string_view StoreName = "progress_system";
    static constexpr std::string_view ProgressStoreKey = "progress";
    static constexpr std::string_view TimestampsStoreKey = "timestamps";

    ProgressSystem();
    void RegisterProgress(const ProgressKey& key) override;
    ProgressCounts GetProgresses() const override;
    void SetTimestamp(const ProgressKey& key) override;
    std::optional<foundation::DateTime> GetTimestamp(const ProgressKey& key) const override;
    // Sets the key's count and saves every count; announces nothing (the development tools' edit).
    void SetProgress(const ProgressKey& key, int32_t count);

private:
    struct Entries {
        ProgressCounts counts;
        // Every entry in the file's order, those that read under their key's own text.
        nlohmann::ordered_json file = nlohmann::ordered_json::object();
    };
    Entries ReadEntries() const;
    void ReportBadEntry(const std::string& entry, const std::string& why) const;

    foundation::SavableBase _store;
    mutable std::set<std::string> _reported;
};

}  // namespace core::progress
