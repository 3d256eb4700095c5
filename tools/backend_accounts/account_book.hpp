#pragma once
// The backend's accounts: e-mail addresses with salted PBKDF2-HMAC-SHA256 password hashes, account
// tokens that expire (kept only as their SHA-256), reset-password tokens and sign-in links that
// expire and are used once, and the mails that carry them (the outbox: no mail leaves the machine).
// Everything is kept in an SQLite database, accounts.db in the given folder (0600, the folder
// 0700), so it survives restarts; without a folder the database lives in memory.
//
// Wrong passwords are throttled by the address they were tried on, whether an account has it or
// not: AccountAttempts failures within AttemptWindow lock that address for AttemptWindow, for every
// client, and a locked sign-in is refused with 429 TOO_MANY_ATTEMPTS, right password or not. An
// attempt is counted under the lock before its password is hashed, so a burst of guesses sent at
// once is held to the limit too. Every client of this backend shares the loopback address, so no
// password sign-in is refused by the client it comes from: one client's guesses lock only the
// addresses it guessed at.
//
// The answers do not tell whether an address has an account: a sign-in for an unknown address
// fails as a wrong password does (its password hashed all the same), and a sign-in link or reset
// mail asked for it is answered as if it had been sent. MailsPerAddress mails within
// AttemptWindow go to one address, link and reset mails together; further asks are refused with
// 429 TOO_MANY_ATTEMPTS.
//
// A sign-in link carries a random secret in its "hashed_email" parameter (the name the app reads
// and sends back); the book keeps only the secret's SHA-256. A sign-in by {"hashed_email"} is
// accepted only for such a secret, once and within SignInLinkLifetime: knowing the address is not
// enough. AddressAttempts misses from one client lock that client's sign-ins by link.
//
// Thread-safe. Passwords are hashed outside the lock, so sign-ins by token are not held up by
// other clients' password checks.

#include "integrations/accounts/account_error_keys.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace backend {

// The error keys the app knows.
using AccountErrors = integrations::AccountErrorKeys;

struct AccountOutcome {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();

    static AccountOutcome Error(int status, std::string_view key) { return {status, {{AccountErrors::Member, key}}}; }
};

// A mail the backend sent: its recipient, subject and the link it asks the reader to open.
struct SentMail {
    std::string to;
    std::string subject;
    std::string link;

    // The value of one query parameter of the link, "" when it has none.
    std::string LinkParameter(std::string_view name) const;
    bool operator==(const SentMail&) const = default;
};

class AccountBook final {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;
    // PBKDF2 of (password, salt, iterations) as lowercase hexadecimal.
    using Hasher = std::function<std::string(const std::string& password, const std::string& salt, int iterations)>;

    static constexpr std::string_view FileName = "accounts.db";
    static constexpr int DefaultIterations = 210000;
    static constexpr std::chrono::hours ResetTokenLifetime{1};
    static constexpr std::chrono::minutes SignInLinkLifetime{15};
    static constexpr std::chrono::hours TokenLifetime{24 * 30};
    static constexpr int AccountAttempts = 5;
    static constexpr int AddressAttempts = 20;
    static constexpr int MailsPerAddress = 5;
    static constexpr std::chrono::minutes AttemptWindow{15};
    // The newest tokens of an account that stay valid; an older one ends with the next sign-in.
    static constexpr int TokensPerAccount = 20;
    // The newest mails that the outbox keeps.
    static constexpr int KeptMails = 100;
    static constexpr size_t MaxEmailLength = 254;
    static constexpr size_t MaxPasswordLength = 1024;
    // The web quiz's answers a sign-up may bring, as JSON text.
    static constexpr size_t MaxMetadataLength = 16 * 1024;
    static constexpr std::string_view TooManyAttempts = "TOO_MANY_ATTEMPTS";
    // Followed by the link's secret.
    static constexpr std::string_view SignInLinkPrefix = "pello://sign-in?hashed_email=";
    static constexpr std::string_view ResetLinkPrefix = "pello://reset-password?reset-password-token=";

    // Throws std::runtime_error when the database cannot be opened or is not one.
    explicit AccountBook(std::optional<std::filesystem::path> folder = std::nullopt, int iterations = DefaultIterations,
                         Now now = std::chrono::system_clock::now, Hasher hasher = {});
    ~AccountBook();
    AccountBook(const AccountBook&) = delete;
    AccountBook& operator=(const AccountBook&) = delete;

    // Each takes a request body and the client's address and gives the answer: 200 with
    // "user_data" for sign-up and sign-in.
    AccountOutcome SignUp(const nlohmann::json& body, std::string_view client = {});
    AccountOutcome SignIn(const nlohmann::json& body, std::string_view client = {});
    AccountOutcome SignInByToken(const nlohmann::json& body, std::string_view client = {});
    AccountOutcome SendSignInLink(const nlohmann::json& body, std::string_view client = {});
    AccountOutcome SendResetPasswordEmail(const nlohmann::json& body, std::string_view client = {});
    AccountOutcome ValidateResetPasswordToken(const nlohmann::json& body, std::string_view client = {});
    AccountOutcome ResetPassword(const nlohmann::json& body, std::string_view client = {});
    AccountOutcome DeleteAccount(const nlohmann::json& body, std::string_view client = {});

    // The outbox, oldest first.
    std::vector<SentMail> SentMails() const;
    bool HasAccount(const std::string& email) const;
    // The lowercase hexadecimal SHA-256 of the trimmed, lower-cased address: what web links carry.
    static std::string HashEmail(const std::string& email);
    static std::string Pbkdf2(const std::string& password, const std::string& salt, int iterations);

private:
    struct Credentials {
        std::string salt;
        std::string hash;
        int iterations = 0;
    };
    struct Attempts {
        int failures = 0;
        int pending = 0;  // taken and not yet judged
        std::chrono::system_clock::time_point windowStart;
        std::chrono::system_clock::time_point lockedUntil;
    };
    struct DatabaseCloser {
        void operator()(sqlite3* database) const noexcept;
    };

    // All with _mutex held.
    AccountOutcome Issue(const std::string& email);
    std::optional<Credentials> FindCredentials(const std::string& email) const;
    std::optional<std::string> FindByToken(const std::string& token) const;
    void Mail(const std::string& to, std::string subject, std::string link);
    bool Locked(const std::string& key) const;
    Attempts& Count(const std::string& key);
    void Fail(const std::string& key, int limit);
    // Takes one attempt under `key`, to be judged by Settle; false when the key is locked or its
    // failures and the attempts in flight have reached the limit.
    bool Take(const std::string& key, int limit);
    void Settle(const std::string& key, int limit, bool failed);
    // Counts one mail to `email`; false once MailsPerAddress were sent within the window.
    bool MayMail(const std::string& email);
    int64_t Seconds(std::chrono::system_clock::time_point time) const;

    mutable std::mutex _mutex;
    std::unique_ptr<sqlite3, DatabaseCloser> _database;
    int _iterations;
    Now _now;
    Hasher _hash;
    // What a password for an unknown address is checked against: no hash matches it.
    Credentials _unknown;
    std::map<std::string, Attempts> _attempts;  // "account:EMAIL", "link:CLIENT" and "mail:EMAIL"
};

}  // namespace backend
