#pragma once
// The parameters of one analytics event: names to strings, numbers or booleans, in insertion order.
// Setting a name that is present replaces its value in place.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace games {

using AnalyticsValue = std::variant<bool, int64_t, double, std::string>;

class AnalyticsParameters final {
public:
    void Set(const std::string& name, AnalyticsValue value);
    // Appends every entry of `other`, its values winning over equal names.
    void Append(const AnalyticsParameters& other);
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    const AnalyticsValue* Find(const std::string& name) const;
    const std::vector<std::pair<std::string, AnalyticsValue>>& Entries() const noexcept { return _entries; }

private:
    std::vector<std::pair<std::string, AnalyticsValue>> _entries;
};

}  // namespace games
