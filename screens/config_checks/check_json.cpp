/*
 * Reads lists and texts out of configuration JSON so that a wrong shape gives an empty result
 * instead of an exception, and gathers repeated values and page views for the checks.
 */
#include "screens/config_checks/check_json.hpp"

#include "foundation/log/log_tag.hpp"

#include <map>

namespace screens::config_checks::detail {

const Json& ListAt(const Json& record, const char* key) {
    // Static, because the function returns a reference that must outlive the call.
    static const Json empty = Json::array();
    if (!record.is_object()) return empty;
    auto found = record.find(key);
    if (found == record.end() || !found->is_array()) return empty;
    return *found;
}

bool HasItems(const Json& record, const char* key) { return !ListAt(record, key).empty(); }

std::string TextAt(const Json& record, const char* key) {
    if (!record.is_object()) return {};
    auto found = record.find(key);
    if (found == record.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

bool IsBlankAt(const Json& record, const char* key) { return foundation::IsBlank(TextAt(record, key)); }

std::vector<std::string> Repeated(const std::vector<std::string>& values) {
    std::map<std::string, int> counts;
    for (const auto& value : values) ++counts[value];
    std::vector<std::string> repeated;
    for (const auto& value : values) {
        auto& count = counts[value];
        if (count > 1) {
            repeated.push_back(value);
            // Zero marks the value as reported: a, b, a, b, a counts 3 and 2 and gives a, b.
            count = 0;
        }
    }
    return repeated;
}

std::vector<Json> OnBoardingViewEntries(const Json& config) {
    // Holds copies, "Engine" entries first, so the result doesn't depend on config staying alive.
    std::vector<Json> entries;
    for (const char* list : {"Engine", "Settings"})
        for (const auto& entry : ListAt(config, list)) entries.push_back(entry);
    return entries;
}

}  // namespace screens::config_checks::detail
