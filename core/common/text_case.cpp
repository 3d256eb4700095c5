#include "core/common/text_case.hpp"

#include "foundation/common/utf8.hpp"

#include <unicode/uchar.h>

#include <algorithm>

namespace core {

namespace {
template <class Map>
std::string MapEach(std::string_view text, Map map) {
    auto codePoints = foundation::DecodeUtf8(text);
    for (auto& c : codePoints) c = static_cast<char32_t>(map(static_cast<UChar32>(c)));
    return foundation::EncodeUtf8(codePoints);
}
}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    auto left = foundation::DecodeUtf8(a);
    auto right = foundation::DecodeUtf8(b);
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char32_t x, char32_t y) {
        return u_foldCase(static_cast<UChar32>(x), U_FOLD_CASE_DEFAULT) ==
               u_foldCase(static_cast<UChar32>(y), U_FOLD_CASE_DEFAULT);
    });
}

std::string WithFirstLetterUppercase(std::string_view text) {
    if (text.empty()) return std::string(text);
    auto codePoints = foundation::DecodeUtf8(text);
    codePoints[0] = static_cast<char32_t>(u_toupper(static_cast<UChar32>(codePoints[0])));
    return foundation::EncodeUtf8(codePoints);
}

std::string ToUpper(std::string_view text) { return MapEach(text, u_toupper); }
std::string ToLower(std::string_view text) { return MapEach(text, u_tolower); }

}  // namespace core
