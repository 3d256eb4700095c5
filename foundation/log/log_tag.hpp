#pragma once
// An immutable list of tags naming who speaks in a log line; written as [Web][Profiles].

#include "engine/data/enum_table.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace foundation {

class LogTag final {
public:
    LogTag() = default;
    // The tags in order, blanks included (they are skipped when written).
    LogTag(std::initializer_list<std::string_view> tags);
    explicit LogTag(std::string_view tag) : LogTag({tag}) {}
    // A list of lists: each list's written text becomes one tag.
    LogTag(std::initializer_list<LogTag> lists);

    const std::vector<std::string>& Tags() const noexcept { return _tags; }

    // A new list with `tag` at the end; a blank tag or one already present gives an unchanged copy.
    LogTag Add(std::string_view tag) const;
    LogTag Add(const LogTag& other) const { return Add(other.ToString()); }
    // Adds the value's name.
    template <engine::NamedEnum E>
    LogTag Add(E value) const {
        return Add(std::string_view(engine::EnumName(value)));
    }

    // Each non-blank tag as "[" tag "]", nothing between; empty when all are blank.
    static std::string FormatTags(const std::vector<std::string>& tags);
    std::string ToString() const { return FormatTags(_tags); }

    friend bool operator==(const LogTag&, const LogTag&) = default;

private:
    std::vector<std::string> _tags;
};

// True for an empty text or one made only of white space.
bool IsBlank(std::string_view text) noexcept;

}  // namespace foundation
