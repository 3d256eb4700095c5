/*
 * Keeps the entries in a vector searched from the front by exact name; names stay unique because
 * Append also adds through Set.
 */
#include "games/framework/analytics/analytics_parameters.hpp"

namespace games {

void AnalyticsParameters::Set(const std::string& name, AnalyticsValue value) {
    for (auto& entry : _entries)
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    _entries.emplace_back(name, std::move(value));
}

void AnalyticsParameters::Append(const AnalyticsParameters& other) {
    for (const auto& [name, value] : other._entries) Set(name, value);
}

// The pointer leads into the vector, so a later Set that adds a name can invalidate it.
const AnalyticsValue* AnalyticsParameters::Find(const std::string& name) const {
    for (const auto& entry : _entries)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

}  // namespace games
