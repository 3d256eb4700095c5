/*
 * Keeps markers and processed conditions both in memory for the session and in the preferences for
 * later launches. Add writes a marker to the session map and straight to the store, while acting
 * on a condition sets the current id and writes its date through a cached property. The two paths
 * can meet on one date key, so a cached property may be older than the store and is dropped where
 * that matters.
 */
#include "core/conditions/conditions_buffer.hpp"

#include "core/common/wall_clock.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/storage/player_prefs_property.hpp"

#include <map>
#include <memory>

namespace core::conditions {

namespace {

struct BufferState {
    std::string current;
    // Keyed by the bare marker value, unlike the map below, which is keyed by the full date key.
    std::map<std::string, foundation::DateTime, std::less<>> session;
    std::map<std::string, std::unique_ptr<foundation::PlayerPrefsDateTime>, std::less<>> processed;
};

BufferState& State() {
    static BufferState state;
    return state;
}

void CheckValue(std::string_view value) {
    if (foundation::StringExtensions::IsNullOrWhiteSpace(value)) throw std::invalid_argument("value can`t be empty");
}
void CheckConditionId(std::string_view id) {
    if (foundation::StringExtensions::IsNullOrWhiteSpace(id))
        throw std::invalid_argument("conditionId can`t be empty!");
}

// Builds the property on first use with the present time as its default, so a caller that must not
// invent a date has to check for the key first.
foundation::PlayerPrefsDateTime& Processed(const std::string& dateKey) {
    auto& processed = State().processed;
    auto found = processed.find(dateKey);
    if (found == processed.end())
        found =
            processed.emplace(dateKey, std::make_unique<foundation::PlayerPrefsDateTime>(dateKey, LocalNow())).first;
    return *found->second;
}

}  // namespace

std::string ConditionsBuffer::GetSaveKey(std::string_view input) {
    return std::string(SaveKeyPrefix) + std::string(input);
}
// The value "popup" gives "conditions_buffer_popup_date", and its marker key is
// "conditions_buffer_popup".
std::string ConditionsBuffer::GetDateSaveKey(std::string_view input) {
    return GetSaveKey(input) + std::string(DateSaveKeySuffix);
}

const std::string& ConditionsBuffer::CurrentProcessedConditionId() { return State().current; }

void ConditionsBuffer::SetCurrentProcessedConditionId(std::string_view conditionId) {
    CheckConditionId(conditionId);
    State().current = std::string(conditionId);
    // Only the date key is written. Exist therefore stays false for an id that was processed but
    // never added, while the historical GetLastUpdateDate does find its date.
    Processed(GetDateSaveKey(conditionId)).SetValue(LocalNow());
}

void ConditionsBuffer::ResetCurrentProcessedConditionId() { State().current.clear(); }

std::optional<foundation::DateTime> ConditionsBuffer::GetConditionLatestProcessedDate(std::string_view conditionId) {
    CheckConditionId(conditionId);
    auto dateKey = GetDateSaveKey(conditionId);
    // Must come before Processed, whose default would otherwise report the present time for a
    // condition never acted on.
    if (!foundation::PlayerPrefs::Store().HasKey(dateKey)) return std::nullopt;
    // A marker may have written the key behind the cached property's back.
    State().processed.erase(dateKey);
    return Processed(dateKey).Value();
}

void ConditionsBuffer::Add(std::string_view value) {
    CheckValue(value);
    auto now = LocalNow();
    State().session[std::string(value)] = now;
    auto& store = foundation::PlayerPrefs::Store();
    // The stored 0 is a placeholder: Exist looks at whether the key is there, not at its value.
    store.SetInt(GetSaveKey(value), 0);
    store.SetString(GetDateSaveKey(value), foundation::FormatInvariantDateTime(now));
}

void ConditionsBuffer::Remove(std::string_view value) {
    CheckValue(value);
    if (auto found = State().session.find(value); found != State().session.end()) State().session.erase(found);
    // Dropped together with its key, so that the next use builds a property from the store again
    // and does not keep the removed date.
    State().processed.erase(GetDateSaveKey(value));
    auto& store = foundation::PlayerPrefs::Store();
    store.DeleteKey(GetSaveKey(value));
    store.DeleteKey(GetDateSaveKey(value));
}

bool ConditionsBuffer::Exist(std::string_view value, bool historically) {
    CheckValue(value);
    if (historically) return foundation::PlayerPrefs::Store().HasKey(GetSaveKey(value));
    return State().session.contains(value);
}

std::optional<foundation::DateTime> ConditionsBuffer::GetLastUpdateDate(std::string_view value, bool historically) {
    CheckValue(value);
    if (!historically) {
        auto found = State().session.find(value);
        if (found == State().session.end()) return std::nullopt;
        return found->second;
    }
    auto& store = foundation::PlayerPrefs::Store();
    auto dateKey = GetDateSaveKey(value);
    if (!store.HasKey(dateKey)) return std::nullopt;
    auto text = store.GetString(dateKey);
    // An empty text counts as no date, the same as a missing key.
    if (text.empty()) return std::nullopt;
    // Add writes the invariant format, so that is tried first; ISO text is accepted as a fallback,
    // and its parser decides the result for anything else.
    if (auto parsed = foundation::ParseInvariantDateTime(text)) return parsed;
    return foundation::ParseIsoDateTime(text);
}

void ConditionsBuffer::Reset() {
    State().current.clear();
    State().session.clear();
    State().processed.clear();
}

}  // namespace core::conditions
