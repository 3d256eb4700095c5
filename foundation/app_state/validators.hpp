#pragma once
// Checks of what the account screens' fields hold before anything is sent.

#include <string_view>

namespace foundation {

class EmailValidator final {
public:
    static constexpr size_t MaxPartLength = 100;
    // A dotted local part of letters, digits and !#$%&'*+/=?^_`{|}~- ; "@"; dotted domain labels of
    // letters, digits and inner hyphens, the last one at least two characters; each side at most 100
    // characters. Letter case does not matter.
    static bool Validate(std::string_view email);
};

class PasswordValidator final {
public:
    static constexpr int MinPasswordLength = 6;
    static constexpr int MaxPasswordLength = 32;
    // 6 to 32 UTF-16 units, without any white space.
    static bool Validate(std::string_view password);
};

}  // namespace foundation
