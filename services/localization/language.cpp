/*
 * Turns a language into its locale code by using the enum's number as an index into a table.
 */
#include "services/localization/language.hpp"

#include <array>
#include <stdexcept>

namespace services::localization {

std::string LanguageExtensions::ToLocaleCode(Language language) {
    // The order must match the enumeration: English is 0 and gives "en-US", Polish is 18 and gives
    // "pl-PL".
    static constexpr std::array<std::string_view, 19> Codes{
        "en-US", "pt-PT", "ru-RU", "de-DE", "es-ES", "zh-CN", "ja-JP", "ko-KR", "ar-SA", "fr-FR",
        "it-IT", "uk-UA", "tr-TR", "nl-NL", "sv-SE", "fi-FI", "nb-NO", "da-DK", "pl-PL"};
    auto index = static_cast<int32_t>(language);
    // Also catches None, whose number is -1.
    if (index < 0 || index >= static_cast<int32_t>(Codes.size()))
        throw std::invalid_argument("Unsupported language: " + engine::EnumName(language));
    return std::string(Codes[static_cast<size_t>(index)]);
}

}  // namespace services::localization
