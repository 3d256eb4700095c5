// Any request body on every POST route of the backend: it is answered with a status and a JSON
// body, never a fault, however deep, large or malformed it is. A sign-up that succeeds goes on to
// the token's routes. The book's clock moves on by a lock's length with each input, so that no
// lock of an earlier input hides the password checks.

#include "tools/backend_accounts/account_routes.hpp"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using backend::AccountRoutes;
    static auto now = std::chrono::system_clock::time_point{};
    static AccountRoutes routes(std::make_shared<backend::AccountBook>(std::nullopt, 1, [] { return now; }));
    now += backend::AccountBook::AttemptWindow;
    static constexpr std::array Paths{AccountRoutes::SignUpPath,
                                      AccountRoutes::SignInPath,
                                      AccountRoutes::SignInLinkPath,
                                      AccountRoutes::SendResetPasswordEmailPath,
                                      AccountRoutes::ValidateResetPasswordTokenPath,
                                      AccountRoutes::ResetPasswordPath,
                                      AccountRoutes::SignInByTokenPath,
                                      AccountRoutes::DeleteAccountPath,
                                      AccountRoutes::PushTokenPath,
                                      AccountRoutes::FeedbackPath};
    const std::string body(reinterpret_cast<const char*>(data), size);
    for (auto path : Paths) {
        auto outcome = routes.Handle(path, body, "fuzz");
        if (!outcome || outcome->status < 200 || outcome->status > 599) __builtin_trap();
        (void)outcome->body.dump();
        if (path != AccountRoutes::SignUpPath || outcome->status != 200) continue;
        auto token = outcome->body["user_data"]["token"].dump();
        for (auto tokenPath : {AccountRoutes::SignInByTokenPath, AccountRoutes::DeleteAccountPath})
            if (!routes.Handle(tokenPath, R"({"token":)" + token + "}", "fuzz")) __builtin_trap();
    }
    return 0;
}
