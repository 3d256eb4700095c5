#pragma once
// The backend's accounts: e-mail addresses with salted PBKDF2-HMAC-SHA256 password hashes, account
// tokens (kept only as their SHA-256), reset-password tokens that expire, and the reset mails that
// would be sent (kept here, as no mail leaves the machine). With a folder, the book is kept in
// accounts.json there and survives restarts of the backend. Thread-safe.

#include "integrations/accounts/account_error_keys.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// The error keys the app knows.
using AccountErrors = integrations::AccountErrorKeys;

struct AccountOutcome {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();

    static AccountOutcome Error(int status, std::string_view key) { return {status, {{AccountErrors::Member, key}}}; }
};

struct ResetMail {
    std::string email;
    std::string resetToken;
};

class AccountBook final {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;
    static constexpr int DefaultIterations = 210000;
    static constexpr std::chrono::hours ResetTokenLifetime{1};

    explicit AccountBook(std::optional<std::filesystem::path> folder = std::nullopt, int iterations = DefaultIterations,
                         Now now = std::chrono::system_clock::now);

    // Each takes a request body and gives the answer: 200 with "user_data" for sign-up and sign-in.
    AccountOutcome SignUp(const nlohmann::json& body);
    AccountOutcome SignIn(const nlohmann::json& body);
    AccountOutcome SignInByToken(const nlohmann::json& body);
    AccountOutcome SendResetPasswordEmail(const nlohmann::json& body);
    AccountOutcome ValidateResetPasswordToken(const nlohmann::json& body);
    AccountOutcome ResetPassword(const nlohmann::json& body);
    AccountOutcome DeleteAccount(const nlohmann::json& body);

    std::vector<ResetMail> SentMails() const;
    bool HasAccount(const std::string& email) const;
    // The lowercase hexadecimal SHA-256 of the trimmed, lower-cased address: what web links carry.
    static std::string HashEmail(const std::string& email);

private:
    struct Account {
        std::string email;
        std::string salt;  // hexadecimal
        std::string hash;  // hexadecimal
        int iterations = 0;
        std::string userType;
        nlohmann::json metadata;
        std::vector<std::string> tokenHashes;
    };
    struct ResetToken {
        std::string email;
        std::chrono::system_clock::time_point expires;
    };

    AccountOutcome Issue(Account& account);
    Account* FindByEmail(const std::string& email);
    Account* FindByToken(const std::string& token);
    std::string HashPassword(const std::string& password, const std::string& salt, int iterations) const;
    void Load();
    void Save() const;

    mutable std::mutex _mutex;
    std::optional<std::filesystem::path> _folder;
    int _iterations;
    Now _now;
    std::map<std::string, Account> _accounts;        // by normalised e-mail
    std::map<std::string, ResetToken> _resetTokens;  // by SHA-256 of the token
    std::vector<ResetMail> _mails;
};

}  // namespace backend
