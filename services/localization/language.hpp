#pragma once
// The app's languages, with their locale codes, and the display enumerations of localized texts.

#include "engine/data/enum_table.hpp"
#include "foundation/common/enum_names.hpp"

#include <cstdint>
#include <string>

namespace services::localization {

PELLO_ENUM(Language, int32_t, None = -1, English = 0, Portuguese, Russian, German, Spanish, Chinese, Japanese, Korean,
           Arabic, French, Italian, Ukrainian, Turkish, Dutch, Swedish, Finnish, Norwegian, Danish, Polish)
PELLO_ENUM(HorizontalTextAlignment, int32_t, Center = 0, Left, Right)
PELLO_ENUM(VerticalTextAlignment, int32_t, Top = 0, Center, Bottom)
PELLO_ENUM(TextDirectionRule, int32_t, LeftToRight = 0, RightToLeft)

class LanguageExtensions final {
public:
    // "en-US", "nb-NO"...; throws std::invalid_argument "Unsupported language: NAME" otherwise.
    static std::string ToLocaleCode(Language language);
};

}  // namespace services::localization
