#pragma once
// What remote settings say a text of a template shows: the text's binding id and the key, or the
// pair of keys chosen by whether the child has a name of its own.

#include <string>

namespace flows::transitions {

struct LocalizationKey {
    virtual ~LocalizationKey() = default;
    std::string Guid;
};

struct FixedLocalizationKey final : LocalizationKey {
    std::string FixedKey;
};

struct ProfileNameLocalizationKey final : LocalizationKey {
    std::string NameExistKey;
    std::string NameNonExistKey;
};

}  // namespace flows::transitions
