#pragma once
// Where a signed-in account comes from: the text the backend stores with it ("user_type").

#include "integrations/accounts/user_data.hpp"

#include <string>
#include <string_view>

namespace integrations {

struct UserType {
    static constexpr std::string_view App = "App";
    static constexpr std::string_view Web = "Web";
    // An account made in the maker's other product.
    static constexpr std::string_view Vorendo = "Vorendo";

    // The user's type; "App" for nobody, no user data or no type.
    static std::string Of(const User* user) {
        if (!user || !user->Data() || !user->Data()->UserType) return std::string(App);
        return *user->Data()->UserType;
    }
};

}  // namespace integrations
