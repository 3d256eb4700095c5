#pragma once
// The account, legal-text and feedback endpoints of the loopback backend, installed on its server:
// JSON over POST (legal texts over GET), error bodies {"error": KEY}.

#include "tools/backend_accounts/account_book.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace backend {

class AccountRoutes final {
public:
    static constexpr std::string_view SignUpPath = "/accounts/sign-up";
    static constexpr std::string_view SignInPath = "/accounts/sign-in";
    static constexpr std::string_view SignInByTokenPath = "/accounts/sign-in-token";
    static constexpr std::string_view SendResetPasswordEmailPath = "/accounts/reset-password/send";
    static constexpr std::string_view ValidateResetPasswordTokenPath = "/accounts/reset-password/validate";
    static constexpr std::string_view ResetPasswordPath = "/accounts/reset-password";
    static constexpr std::string_view DeleteAccountPath = "/accounts/delete";
    static constexpr std::string_view PushTokenPath = "/push-tokens";
    static constexpr std::string_view FeedbackPath = "/feedback";
    // Followed by the document's type name: "/legal/PrivacyPolicy".
    static constexpr std::string_view LegalPathPrefix = "/legal/";

    // `folder` (optional) keeps the accounts, push tokens and feedback across restarts.
    explicit AccountRoutes(std::shared_ptr<AccountBook> book,
                           std::optional<std::filesystem::path> folder = std::nullopt);

    // Called ahead of every route once the body has arrived; true when it has answered instead.
    using Ahead = std::function<bool(const httplib::Request&, httplib::Response&)>;
    void Install(httplib::Server& server, Ahead ahead = {});

    // A legal document's text, served with its Last-Modified time.
    void SetLegalText(const std::string& type, std::string text, std::string lastModified);
    std::shared_ptr<AccountBook> Book() const;
    // Replaces the accounts, for instance by a book kept in a folder or one with quicker hashing.
    void UseBook(std::shared_ptr<AccountBook> book);
    // Bodies received, oldest first, without their device data.
    std::vector<nlohmann::json> PushTokens() const;
    std::vector<nlohmann::json> Feedback() const;

private:
    void Append(const char* file, const nlohmann::json& entry) const;

    std::shared_ptr<AccountBook> _book;
    std::optional<std::filesystem::path> _folder;
    mutable std::mutex _mutex;
    std::map<std::string, std::pair<std::string, std::string>> _legal;
    std::vector<nlohmann::json> _pushTokens;
    std::vector<nlohmann::json> _feedback;
};

}  // namespace backend
