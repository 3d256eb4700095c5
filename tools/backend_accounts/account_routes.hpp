#pragma once
// The account, legal-text and feedback endpoints of the loopback backend, installed on its server:
// JSON over POST (legal texts over GET), error bodies {"error": KEY}. A body is a JSON object
// nested at most MaxDepth deep. Of the push-token and feedback bodies the newest are kept in memory
// (KeptEntries, KeptBytes at most); with a folder each is also appended to its file there, which
// past MaxFileBytes moves to NAME.1.jsonl, so neither grows without bound.

#include "tools/backend_accounts/account_book.hpp"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    // The backend's own: mails the address a link whose secret signs it in once.
    static constexpr std::string_view SignInLinkPath = "/accounts/sign-in-link";
    static constexpr std::string_view SendResetPasswordEmailPath = "/accounts/reset-password/send";
    static constexpr std::string_view ValidateResetPasswordTokenPath = "/accounts/reset-password/validate";
    static constexpr std::string_view ResetPasswordPath = "/accounts/reset-password";
    static constexpr std::string_view DeleteAccountPath = "/accounts/delete";
    static constexpr std::string_view PushTokenPath = "/push-tokens";
    static constexpr std::string_view FeedbackPath = "/feedback";
    // Followed by the document's type name: "/legal/PrivacyPolicy".
    static constexpr std::string_view LegalPathPrefix = "/legal/";
    static constexpr int MaxDepth = 32;
    static constexpr size_t KeptEntries = 100;
    static constexpr size_t KeptBytes = size_t{1} << 20;
    static constexpr uintmax_t MaxFileBytes = uintmax_t{1} << 20;

    // `folder` (optional) keeps the push tokens and feedback across restarts.
    explicit AccountRoutes(std::shared_ptr<AccountBook> book,
                           std::optional<std::filesystem::path> folder = std::nullopt);

    // Called ahead of every route once the body has arrived; true when it has answered instead.
    using Ahead = std::function<bool(const httplib::Request&, httplib::Response&)>;
    void Install(httplib::Server& server, Ahead ahead = {});

    // Answers one POST body on an account, push-token or feedback path as the server does, for a
    // client at `client`; nullopt for any other path.
    std::optional<AccountOutcome> Handle(std::string_view path, const std::string& body, std::string_view client);
    // The body when it is a JSON object nested at most MaxDepth deep.
    static std::optional<nlohmann::json> ParseBody(const std::string& text);

    // A legal document's text, served with its Last-Modified time.
    void SetLegalText(const std::string& type, std::string text, std::string lastModified);
    std::shared_ptr<AccountBook> Book() const;
    // Replaces the accounts, for instance by a book kept in a folder or one with quicker hashing.
    void UseBook(std::shared_ptr<AccountBook> book);
    // Where push-token and feedback bodies are appended from now on.
    void UseFolder(std::filesystem::path folder);
    // Bodies received, oldest first, without their device data.
    std::vector<nlohmann::json> PushTokens() const;
    std::vector<nlohmann::json> Feedback() const;

private:
    struct Kept {
        std::deque<std::pair<nlohmann::json, size_t>> entries;  // with their size as text
        size_t bytes = 0;
    };
    AccountOutcome Keep(Kept& kept, const char* file, nlohmann::json entry);
    void Append(const char* file, const std::string& line) const;

    std::shared_ptr<AccountBook> _book;
    std::optional<std::filesystem::path> _folder;
    mutable std::mutex _mutex;
    std::map<std::string, std::pair<std::string, std::string>> _legal;
    Kept _pushTokens;
    Kept _feedback;
};

}  // namespace backend
