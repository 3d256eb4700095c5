#pragma once
// The key search over a baked content pack: the keys its settings, content and code use, and
// beside each language the app offers, the used keys it has no text for, those it shows in English
// (the bake's fallback) and the texts that no found key reaches.

#include "tools/localization_keys/localization_key_finder.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace localization_keys {

struct LanguageReport {
    std::string language;  // as the settings name it ("Spanish")
    std::string code;      // of its texts ("es")
    Keys missing;          // used, in the order found, without a text in the language or English
    Keys english;          // used, in the order found, shown in English for want of a text of its own
    Keys unreached;        // the language's texts that no used key names, in the texts' order
};

struct KeyReport {
    Keys used;
    std::vector<LanguageReport> languages;

    bool AnyMissing() const;
    // A list for people: the used keys' count, then each language's missing keys and those shown
    // in English, and how many texts no key reaches (listed too when asked).
    std::string Text(bool listUnreached) const;
};

// Searches the pack's shipped settings and content. Throws what the search throws, and
// std::runtime_error for a pack without the settings or the texts of a language it offers.
KeyReport ReportOnPack(const std::filesystem::path& pack);

}  // namespace localization_keys
