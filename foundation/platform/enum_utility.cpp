#include "foundation/platform/enum_utility.hpp"

#include <charconv>

namespace foundation::detail {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<int64_t> One(const engine::EnumTable& table, std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    for (const auto& member : table.Members())
        if (EqualIgnoringCase(member.name, text)) return member.value;
    int64_t number = 0;
    std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || !table.Fits(number)) return std::nullopt;
    return number;
}

}  // namespace

std::optional<int64_t> ParseLenient(const engine::EnumTable& table, std::string_view text) {
    if (Trim(text).empty()) return std::nullopt;
    if (text.find(',') == std::string_view::npos) return One(table, text);
    int64_t combined = 0;
    for (size_t start = 0;;) {
        size_t comma = text.find(',', start);
        auto part =
            One(table, text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (!part) return std::nullopt;
        combined |= *part;
        if (comma == std::string_view::npos) return combined;
        start = comma + 1;
    }
}

}  // namespace foundation::detail
