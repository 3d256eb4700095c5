#pragma once
// The error keys every account operation reports instead of throwing. Lower-case keys arise on the
// device; upper-case ones and the last come from the backend unchanged.

#include "integrations/accounts/account_error_keys.hpp"
#include "services/web/web_response.hpp"

#include <string>
#include <string_view>

namespace integrations {

struct CustomRequestErrors : AccountErrorKeys {
    static constexpr std::string_view NoInternetConnection = "no_internet_connection";
    static constexpr std::string_view AuthenticationMethodNotSupported = "authentication_method_not_supported";
    static constexpr std::string_view RestorePasswordMethodNotSupported = "restore_password_method_not_supported";
    static constexpr std::string_view InvalidRequestData = "invalid_request_data";
    static constexpr std::string_view InvalidEmail = "invalid_email";
    static constexpr std::string_view InvalidToken = "invalid_token";
    static constexpr std::string_view InvalidPassword = "invalid_password";
    static constexpr std::string_view InvalidResponseData = "invalid_response_data";
    static constexpr std::string_view UnknownError = "unknown_error";
    // The backend's keys (UserNotFound, Unauthorized, TokenExpired ...) come from AccountErrorKeys.
    static constexpr std::string_view UserExist = AccountErrorKeys::UserExists;
    // The backend passes on the text of a failed lookup; the restore-password screen compares it.
    static constexpr std::string_view EmailNotFound = "Request failed with status code 404";
};

struct AccountDeletionResultErrorMessage {
    static constexpr std::string_view AuthenticationError = "USER_NOT_AUTHENTICATED";
    static constexpr std::string_view NoConnectionError = "NO_CONNECTION";
};

// Turns a failed answer into its error key: the "error" member of a JSON error body, else the
// whole error text, else "unknown_error" when there is none.
class ICustomResponseErrorParser {
public:
    virtual ~ICustomResponseErrorParser() = default;
    virtual std::string ParseCustomResponseError(const services::web::IWebResponse& response) const = 0;
};

class CustomResponseErrorParser final : public ICustomResponseErrorParser {
public:
    std::string ParseCustomResponseError(const services::web::IWebResponse& response) const override;
};

}  // namespace integrations
