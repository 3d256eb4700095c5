/*
 * Builds tag lists and writes them as bracketed text; Add works on a copy, so the list it is
 * called on stays unchanged.
 */
#include "foundation/log/log_tag.hpp"

#include <algorithm>

namespace foundation {

bool IsBlank(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

LogTag::LogTag(std::initializer_list<std::string_view> tags) {
    for (auto tag : tags) _tags.emplace_back(tag);
}

LogTag::LogTag(std::initializer_list<LogTag> lists) {
    for (const auto& list : lists) _tags.push_back(list.ToString());
}

LogTag LogTag::Add(std::string_view tag) const {
    LogTag copy = *this;
    // Only the added tag is checked here: duplicates and blanks given to a constructor stay in the
    // list.
    if (IsBlank(tag) || std::find(_tags.begin(), _tags.end(), tag) != _tags.end()) return copy;
    copy._tags.emplace_back(tag);
    return copy;
}

std::string LogTag::FormatTags(const std::vector<std::string>& tags) {
    std::string text;
    for (const auto& tag : tags)
        if (!IsBlank(tag)) text += "[" + tag + "]";
    return text;
}

}  // namespace foundation
