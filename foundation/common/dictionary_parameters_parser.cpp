/*
 * Looks values up by key and hands them out only when the stored type is among those the method
 * tries. Every getter goes through Find, which treats an absent key and an empty value alike, and
 * sets its output to a default before looking.
 */
#include "foundation/common/dictionary_parameters_parser.hpp"

#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace foundation {

// The pointer leads into the dictionary's own entry, so it is good only while that entry stays.
const std::any* DictionaryParametersParser::Find(std::string_view key) const {
    auto found = _parametersData.find(key);
    if (found == _parametersData.end() || !found->second.has_value()) return nullptr;
    return &found->second;
}

bool DictionaryParametersParser::TryGetInt(std::string_view key, int32_t& value) const {
    value = 0;
    const std::any* stored = Find(key);
    if (!stored) return false;
    if (auto small = AnyAs<int32_t>(*stored)) {
        value = *small;
        return true;
    }
    // AnyAs matches the exact type, so each width needs its own try. A stored int64 of 5 gives 5,
    // while 2147483648 is one too many and throws, with the output already 0.
    if (auto big = AnyAs<int64_t>(*stored)) {
        if (*big < std::numeric_limits<int32_t>::min() || *big > std::numeric_limits<int32_t>::max())
            throw std::overflow_error(fmt::format("{} under {} does not fit 32 bits", *big, key));
        value = static_cast<int32_t>(*big);
        return true;
    }
    return false;
}

bool DictionaryParametersParser::TryGetFloat(std::string_view key, float& value) const {
    value = 0;
    const std::any* stored = Find(key);
    if (!stored) return false;
    if (auto single = AnyAs<float>(*stored)) {
        value = *single;
        return true;
    }
    // Narrowing rounds to the nearest float, so a stored double 0.1 does not come back exactly.
    if (auto dbl = AnyAs<double>(*stored)) {
        value = static_cast<float>(*dbl);
        return true;
    }
    if (auto wide = AnyAs<long double>(*stored)) {
        value = static_cast<float>(*wide);
        return true;
    }
    return false;
}

bool DictionaryParametersParser::TryGetBool(std::string_view key, bool& value) const {
    value = false;
    const std::any* stored = Find(key);
    if (!stored) return false;
    auto found = AnyAs<bool>(*stored);
    if (!found) return false;
    value = *found;
    return true;
}

bool DictionaryParametersParser::TryGetString(std::string_view key, std::string& value) const {
    value.clear();
    const std::any* stored = Find(key);
    if (!stored) return false;
    auto found = AnyAs<std::string>(*stored);
    if (!found) return false;
    value = *found;
    return true;
}

}  // namespace foundation
