#pragma once
// The shape of the backend's account errors, which the backend writes and the app reads: a JSON
// body whose one member "error" holds one of these keys.

#include <string_view>

namespace integrations {

struct AccountErrorKeys {
    static constexpr std::string_view Member = "error";

    static constexpr std::string_view UserExists = "USER_EXISTS";
    static constexpr std::string_view UserNotFound = "USER_NOT_FOUND";
    static constexpr std::string_view Unauthorized = "UNAUTHORIZED";
    static constexpr std::string_view TokenExpired = "RESET_PASSWORD_TOKEN_EXPIRED";
    static constexpr std::string_view InvalidRequest = "INVALID_REQUEST";
    static constexpr std::string_view NotFound = "NOT_FOUND";
};

}  // namespace integrations
