#pragma once
// What the core reads from the localization service: the current language and texts by key. The
// localization module registers its implementation; tests use a table.

#include "core/common/language.hpp"

#include <string>
#include <string_view>

namespace core {

class ILocalizedTexts {
public:
    virtual ~ILocalizedTexts() = default;
    virtual Language CurrentLanguage() const = 0;
    // The text of the key in that language, as stored. Throws when the key has no text.
    virtual std::string GetText(std::string_view key, Language language) const = 0;
    // The text of the key in the current language, falling back as the service's rule says.
    virtual std::string GetText(std::string_view key) const = 0;
};

}  // namespace core
