/*
 * Turns small numbers into spoken-number keys and holds the table of voice recording suffixes by
 * language.
 */
#include "core/audio/audio_enums.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <fmt/format.h>

namespace core::audio {

using services::localization::Language;

NumbersAudioEnum NumberToAudioEnumConverter::GetDigitAudioKey(int number) {
    // The cast relies on each member's value being its number, so 7 gives Seven. The range check
    // also stops 11 to 20, although the enumeration has members for them, and -1, which would
    // otherwise become None.
    if (number >= 0 && number <= 10) return static_cast<NumbersAudioEnum>(number);
    foundation::DevLog::LogError(foundation::LogTags::Game(),
                                 fmt::format("Digit {} is not supported for audio stream", number));
    return NumbersAudioEnum::One;
}

const std::map<Language, std::string>& AudioConstants::LanguageSuffixes() {
    // Several suffixes differ from the ISO language codes, such as "_gr" for German and "_jp" for
    // Japanese, so they cannot be derived from the language.
    static const std::map<Language, std::string> suffixes{
        {Language::English, ""},     {Language::Portuguese, "_por"}, {Language::Russian, "_ru"},
        {Language::German, "_gr"},   {Language::Spanish, "_sp"},     {Language::Chinese, "_ch"},
        {Language::Japanese, "_jp"}, {Language::Korean, "_kr"},      {Language::Arabic, "_ar"},
        {Language::French, "_fr"},   {Language::Italian, "_it"},     {Language::Ukrainian, "_ukr"},
        {Language::Turkish, "_tr"},  {Language::Dutch, "_dt"},       {Language::Swedish, "_sw"},
        {Language::Finnish, "_fsh"}, {Language::Norwegian, "_nr"},   {Language::Danish, "_dn"},
        {Language::Polish, "_pl"}};
    return suffixes;
}

}  // namespace core::audio
