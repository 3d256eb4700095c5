/*
 * Keeps parents' accounts in an SQLite database, on disk or in memory, and answers each request
 * about them with an outcome of status and JSON. Requests to sign up, sign in or reset a password
 * check the body, hash the password with the mutex released, then take the mutex again and look
 * once more at what may have changed meanwhile. Sign-ups and sign-ins that succeed end in Issue,
 * which hands out a new session token. Counters of failed attempts and of mails live in memory
 * beside the database, under the same mutex, so a restart forgets them. The private helpers take
 * no lock themselves and rely on their caller to hold it.
 */
#include "tools/backend_accounts/account_book.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <stdexcept>

namespace backend {

namespace {

// These sizes count raw bytes. The values are stored and sent as hex, which doubles them: a salt
// is 32 characters, a hash or a token 64.
constexpr size_t SaltBytes = 16;
constexpr size_t HashBytes = 32;
constexpr size_t TokenBytes = 32;
// Failed attempts are remembered for this many keys at most; older, unlocked ones go first.
constexpr size_t KeptAttempts = 10000;

// Runs at every opening, so each statement has to be harmless on a database that already has its
// tables. Tokens and secrets are looked up by their SHA-256, and expires is in seconds since the
// epoch. The cascades work only while foreign_keys is on, which the constructor sees to for its
// connection.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS accounts (
    email TEXT PRIMARY KEY, salt TEXT NOT NULL, hash TEXT NOT NULL, iterations INTEGER NOT NULL,
    user_type TEXT NOT NULL, user_metadata TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (
    hash TEXT PRIMARY KEY, email TEXT NOT NULL REFERENCES accounts(email) ON DELETE CASCADE,
    expires INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_by_email ON tokens(email, expires);
CREATE TABLE IF NOT EXISTS reset_tokens (
    hash TEXT PRIMARY KEY, email TEXT NOT NULL REFERENCES accounts(email) ON DELETE CASCADE,
    expires INTEGER NOT NULL);
DROP TABLE IF EXISTS sign_in_links;
CREATE TABLE IF NOT EXISTS sign_in_secrets (
    hash TEXT PRIMARY KEY, email TEXT NOT NULL REFERENCES accounts(email) ON DELETE CASCADE,
    expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS outbox (
    id INTEGER PRIMARY KEY AUTOINCREMENT, recipient TEXT NOT NULL, subject TEXT NOT NULL, link TEXT NOT NULL);
)";

// Writes two lower-case digits per byte, the high half first: 0xAF becomes "af". Stored hashes are
// compared as this text, so the case of the digits must not change.
std::string Hex(const unsigned char* bytes, size_t count) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 0xF];
    }
    return text;
}

std::string RandomHex(size_t count) {
    std::vector<unsigned char> bytes(count);
    // Throws when the generator fails, so that no salt or token is ever made from the zeroed
    // buffer.
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes");
    return Hex(bytes.data(), count);
}

// Returns 64 hex characters. It serves tokens and addresses; passwords go through the slower,
// salted _hash instead.
std::string Sha256(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("no SHA-256");
    return Hex(digest, length);
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes past 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Normalise(std::string email) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    email.erase(email.begin(), std::find_if_not(email.begin(), email.end(), blank));
    // The search runs from the end, and base() turns the last character that is not blank into the
    // position just after it.
    email.erase(std::find_if_not(email.rbegin(), email.rend(), blank).base(), email.end());
    return Lower(std::move(email));
}

// A field that is missing or is not a string reads as empty, so callers need no type checks and a
// wrong type cannot throw.
std::string Text(const nlohmann::json& body, const char* name) {
    auto found = body.find(name);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Takes the same time wherever the texts differ, so timing does not tell how much of a hash
// matched. The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both.
bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// One prepared statement, its parameters bound in order.
class Statement final {
public:
    // The fold over the comma operator runs from left to right, so the first value goes to
    // parameter 1, as SQLite counts from one. A parameter used twice, such as ?1, takes a single
    // value.
    template <typename... Values>
    Statement(sqlite3* database, const char* sql, const Values&... values) : _database(database) {
        if (sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr) != SQLITE_OK) Throw();
        int index = 0;
        (Bind(++index, values), ...);
    }
    ~Statement() { sqlite3_finalize(_statement); }
    // Not copyable, since two owners would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while there is a row to read.
    bool Step() {
        // SQLITE_DONE ends the loop of a caller; any other result, such as a database still locked
        // after the busy timeout, is thrown.
        int result = sqlite3_step(_statement);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) Throw();
        return false;
    }
    std::string Text(int column) const {
        // The text is fetched before its length, because sqlite3_column_bytes then counts the
        // bytes of that very text. A NULL column reads as empty.
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_statement, column))) : std::string();
    }
    int64_t Integer(int column) const { return sqlite3_column_int64(_statement, column); }

private:
    void Bind(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the value at once. Callers pass temporaries such as
        // Sha256(token), which are gone by the time Step runs.
        if (sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            Throw();
    }
    void Bind(int index, int64_t value) {
        if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) Throw();
    }
    void Bind(int index, int value) { Bind(index, static_cast<int64_t>(value)); }
    // The message is that of the connection's latest failure, so this must be called before
    // anything else uses the database.
    [[noreturn]] void Throw() const {
        throw std::runtime_error(std::string("the accounts database failed: ") + sqlite3_errmsg(_database));
    }

    sqlite3* _database;
    sqlite3_stmt* _statement = nullptr;
};

// Runs a statement for its effect: it steps to the end, since a prepared statement does nothing
// until it is stepped, and ignores any rows.
template <typename... Values>
void Run(sqlite3* database, const char* sql, const Values&... values) {
    Statement statement(database, sql, values...);
    while (statement.Step()) {
    }
}

// For fixed SQL without parameters, which may hold several statements; Statement would run just
// the first of them.
void RunScript(sqlite3* database, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is copied before it is freed, and it belongs to SQLite, so sqlite3_free has
        // to release it.
        std::string text = message ? message : sqlite3_errmsg(database);
        sqlite3_free(message);
        throw std::runtime_error("the accounts database failed: " + text);
    }
}

}  // namespace

// Finds a parameter in the link's query and returns its value as it stands, without
// percent-decoding. With "?a=1&b=2", "b" gives "2". The first match wins, and a name without "="
// gives the same empty text as a name that is absent.
std::string SentMail::LinkParameter(std::string_view name) const {
    auto query = link.find('?');
    if (query == std::string::npos) return {};
    std::string_view rest = std::string_view(link).substr(query + 1);
    while (!rest.empty()) {
        auto end = rest.find('&');
        auto pair = rest.substr(0, end);
        auto equals = pair.find('=');
        // Without an "=", equals is npos and the whole pair is taken as the name.
        if (pair.substr(0, equals) == name)
            return equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return {};
}

void AccountBook::DatabaseCloser::operator()(sqlite3* database) const noexcept { sqlite3_close_v2(database); }

// Opens the book in the folder, or in memory without one. The _unknown credentials stand in for
// addresses that have no account: they have the current number of rounds, and their hash is 64
// dashes, which no hex text can equal.
AccountBook::AccountBook(std::optional<std::filesystem::path> folder, int iterations, Now now, Hasher hasher)
    : _iterations(iterations),
      _now(std::move(now)),
      _hash(hasher ? std::move(hasher) : Hasher(&AccountBook::Pbkdf2)),
      _unknown{RandomHex(SaltBytes), std::string(HashBytes * 2, '-'), iterations} {
    std::string path = ":memory:";
    if (folder) {
        std::filesystem::create_directories(*folder);
        // The folder is closed to other users before the database file is created in it.
        std::filesystem::permissions(*folder, std::filesystem::perms::owner_all);
        path = (*folder / FileName).string();
    }
    sqlite3* database = nullptr;
    int opened = sqlite3_open_v2(path.c_str(), &database,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // The handle is taken over before the result is checked, because SQLite usually returns one
    // even when opening fails, and it has to be closed all the same.
    _database.reset(database);
    if (opened != SQLITE_OK)
        throw std::runtime_error("cannot open " + path + ": " + (database ? sqlite3_errmsg(database) : "no memory"));
    // Journal files take the database's mode.
    if (folder && ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0) throw std::runtime_error("cannot protect " + path);
    // Waits up to five seconds for another connection's lock before a statement fails.
    sqlite3_busy_timeout(database, 5000);
    // SQLite leaves foreign keys off on each new connection. Without this, deleting an account
    // would leave its tokens behind.
    RunScript(database, "PRAGMA foreign_keys = ON;");
    // With WAL, NORMAL keeps the file consistent after a power cut, though the last commits may be
    // lost.
    if (folder) RunScript(database, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    RunScript(database, Schema);
}

AccountBook::~AccountBook() = default;

// Normalises first, so that spellings differing in case or outer blanks give the same hash.
std::string AccountBook::HashEmail(const std::string& email) { return Sha256(Normalise(email)); }

// The default hasher. The salt goes in as its hex text, not decoded to bytes; changing that, the
// digest or the length would make every stored password fail.
std::string AccountBook::Pbkdf2(const std::string& password, const std::string& salt, int iterations) {
    unsigned char hash[HashBytes];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), HashBytes, hash) != 1)
        throw std::runtime_error("no PBKDF2");
    return Hex(hash, HashBytes);
}

// Drops fractions of a second. Queries ask for expires > now, so a token is already void in the
// second that equals its expiry.
int64_t AccountBook::Seconds(std::chrono::system_clock::time_point time) const {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

// The rounds are stored with each account, so passwords hashed under an earlier setting can still
// be checked after the setting changes.
std::optional<AccountBook::Credentials> AccountBook::FindCredentials(const std::string& email) const {
    Statement found(_database.get(), "SELECT salt, hash, iterations FROM accounts WHERE email = ?", email);
    if (!found.Step()) return std::nullopt;
    return Credentials{found.Text(0), found.Text(1), static_cast<int>(found.Integer(2))};
}

// Gives the address a live session token belongs to, and leaves the token in place.
std::optional<std::string> AccountBook::FindByToken(const std::string& token) const {
    if (token.empty()) return std::nullopt;
    Statement found(_database.get(), "SELECT email FROM tokens WHERE hash = ? AND expires > ?", Sha256(token),
                    Seconds(_now()));
    if (!found.Step()) return std::nullopt;
    return found.Text(0);
}

// Makes a new session token for the account and returns it with the account's data, or 404 when
// the account is gone. The token itself is in the answer alone; the table gets its hash. It opens
// a transaction, so it must not be called inside another.
AccountOutcome AccountBook::Issue(const std::string& email) {
    std::string userType, metadataText;
    {
        Statement account(_database.get(), "SELECT user_type, user_metadata FROM accounts WHERE email = ?", email);
        if (!account.Step()) return AccountOutcome::Error(404, AccountErrors::UserNotFound);
        userType = account.Text(0);
        metadataText = account.Text(1);
    }
    auto token = RandomHex(TokenBytes);
    auto now = Seconds(_now());
    RunScript(_database.get(), "BEGIN");
    try {
        // Clears the expired tokens of all accounts, so the table needs no other sweep.
        Run(_database.get(), "DELETE FROM tokens WHERE expires <= ?", now);
        Run(_database.get(), "INSERT INTO tokens (hash, email, expires) VALUES (?, ?, ?)", Sha256(token), email,
            Seconds(_now() + TokenLifetime));
        // Keeps the TokensPerAccount tokens that expire last. Tokens made in the same second tie
        // on expires, and rowid then puts the later one first, so the new token is not the one
        // dropped.
        Run(_database.get(),
            "DELETE FROM tokens WHERE email = ?1 AND hash NOT IN "
            "(SELECT hash FROM tokens WHERE email = ?1 ORDER BY expires DESC, rowid DESC LIMIT ?2)",
            email, TokensPerAccount);
        RunScript(_database.get(), "COMMIT");
    } catch (...) {
        // The result of the rollback is ignored so that the first failure is the one the caller
        // sees.
        sqlite3_exec(_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Accounts without answers hold the text "null". Text that cannot be parsed also becomes null,
    // so it does not block the sign-in.
    auto metadata = nlohmann::json::parse(metadataText, nullptr, false);
    if (metadata.is_discarded()) metadata = nullptr;
    return {
        200,
        {{"user_data", {{"token", token}, {"email", email}, {"user_type", userType}, {"user_metadata", metadata}}}}};
}

// Puts the mail in the outbox table, then trims it to the newest ones. If KeptMails were 100 and
// the newest id 105, ids up to 5 would go.
void AccountBook::Mail(const std::string& to, std::string subject, std::string link) {
    Run(_database.get(), "INSERT INTO outbox (recipient, subject, link) VALUES (?, ?, ?)", to, subject, link);
    Run(_database.get(), "DELETE FROM outbox WHERE id <= (SELECT MAX(id) FROM outbox) - ?", KeptMails);
}

// A lock ends at the very moment lockedUntil names, and nothing has to clear it.
bool AccountBook::Locked(const std::string& key) const {
    auto found = _attempts.find(key);
    return found != _attempts.end() && found->second.lockedUntil > _now();
}

// Returns the key's counter, creating it if needed and starting a new window when the old one has
// run out. The reference holds only until the entry is erased.
AccountBook::Attempts& AccountBook::Count(const std::string& key) {
    auto now = _now();
    if (_attempts.size() >= KeptAttempts && !_attempts.contains(key)) {
        // When the table is full, entries go that have no check in flight, no lock and no open
        // window, as they would start afresh anyway. If that frees nothing, the first entry goes,
        // which keeps the limit.
        std::erase_if(_attempts, [&](const auto& entry) {
            return entry.second.pending == 0 && entry.second.lockedUntil <= now &&
                   entry.second.windowStart + AttemptWindow <= now;
        });
        if (_attempts.size() >= KeptAttempts) _attempts.erase(_attempts.begin());
    }
    auto& attempts = _attempts[key];
    // Pending checks are left alone here, since they are still running whatever the window does.
    if (attempts.windowStart + AttemptWindow <= now) {
        attempts.failures = 0;
        attempts.windowStart = now;
    }
    return attempts;
}

// Counts a failure and locks the key when the limit is reached: with a limit of 5, the fifth
// failure locks it for AttemptWindow. The count returns to zero, so a full set of attempts is open
// after the lock.
void AccountBook::Fail(const std::string& key, int limit) {
    auto& attempts = Count(key);
    if (++attempts.failures >= limit) {
        attempts.failures = 0;
        attempts.windowStart = _now();
        attempts.lockedUntil = _now() + AttemptWindow;
    }
}

// Reserves an attempt before the slow hashing starts. Checks in flight count as if they had
// failed: with a limit of 5, three failures and two pending checks refuse a sixth request. Each
// true result needs one Settle, or the place stays taken.
bool AccountBook::Take(const std::string& key, int limit) {
    if (Locked(key)) return false;
    auto& attempts = Count(key);
    if (attempts.failures + attempts.pending >= limit) return false;
    ++attempts.pending;
    return true;
}

void AccountBook::Settle(const std::string& key, int limit, bool failed) {
    auto& attempts = Count(key);
    // Held at zero because ResetPassword and DeleteAccount may have erased the entry while the
    // check was running.
    attempts.pending = std::max(0, attempts.pending - 1);
    if (failed)
        Fail(key, limit);
    else
        attempts.failures = 0;  // a right password starts the count afresh
}

// Counts every mail allowed as a failure, so the one that reaches MailsPerAddress is still sent
// and the next is refused until the lock ends. Callers ask before they look for the account, so
// unknown addresses meet the same limit.
bool AccountBook::MayMail(const std::string& email) {
    const std::string key = "mail:" + email;
    if (Locked(key)) return false;
    Fail(key, MailsPerAddress);
    return true;
}

AccountOutcome AccountBook::SignUp(const nlohmann::json& body, std::string_view) {
    auto email = Normalise(Text(body, "email"));
    auto password = Text(body, "password");
    // Lengths are counted in bytes. The limit on the password also bounds what is handed to the
    // hasher.
    if (email.empty() || email.size() > MaxEmailLength || email.find('@') == std::string::npos || password.empty() ||
        password.size() > MaxPasswordLength)
        return AccountOutcome::Error(400, AccountErrors::InvalidRequest);
    {
        // Refuses a known address before the costly hashing. The lock is released again so that
        // others are served while this password is hashed.
        std::lock_guard lock(_mutex);
        if (FindCredentials(email)) return AccountOutcome::Error(409, AccountErrors::UserExists);
    }
    // The web quiz signs its parents up with their answers; the app's own sign-up has none.
    std::string metadata = "null";
    if (auto given = body.find("user_metadata"); given != body.end() && !given->is_null()) {
        if (!given->is_object()) return AccountOutcome::Error(400, AccountErrors::InvalidRequest);
        // The limit applies to the answers as they will be stored, without the spacing of the
        // request.
        metadata = given->dump();
        if (metadata.size() > MaxMetadataLength) return AccountOutcome::Error(400, AccountErrors::InvalidRequest);
    }
    Credentials credentials{RandomHex(SaltBytes), {}, _iterations};
    credentials.hash = _hash(password, credentials.salt, credentials.iterations);
    std::lock_guard lock(_mutex);
    // Another sign-up for the same address may have finished during the hashing. Without this
    // second look the insert would break the primary key and throw instead of answering 409.
    if (FindCredentials(email)) return AccountOutcome::Error(409, AccountErrors::UserExists);
    Run(_database.get(),
        "INSERT INTO accounts (email, salt, hash, iterations, user_type, user_metadata) VALUES (?, ?, ?, ?, ?, ?)",
        email, credentials.salt, credentials.hash, credentials.iterations, std::string("parent"), metadata);
    return Issue(email);
}

AccountOutcome AccountBook::SignIn(const nlohmann::json& body, std::string_view client) {
    // The mere presence of the field chooses the sign-in by link, even if its value is unusable;
    // the password is then not looked at.
    if (body.contains("hashed_email")) {
        // The secret names no account until it is found, so failures are counted per client. The
        // prefixes "link:", "account:" and "mail:" keep the three kinds of counter apart in one
        // map.
        const std::string key = "link:" + std::string(client);
        std::lock_guard lock(_mutex);
        if (Locked(key)) return AccountOutcome::Error(429, TooManyAttempts);
        auto secret = Sha256(Text(body, "hashed_email"));
        std::string email;
        {
            Statement link(_database.get(), "SELECT email FROM sign_in_secrets WHERE hash = ? AND expires > ?", secret,
                           Seconds(_now()));
            if (link.Step()) email = link.Text(0);
        }
        if (email.empty()) {
            Fail(key, AddressAttempts);
            return AccountOutcome::Error(401, AccountErrors::Unauthorized);
        }
        Run(_database.get(), "DELETE FROM sign_in_secrets WHERE hash = ?", secret);  // used once
        return Issue(email);
    }
    auto email = Normalise(Text(body, "email"));
    auto password = Text(body, "password");
    const std::string account = "account:" + email;
    std::optional<Credentials> credentials;
    {
        std::lock_guard lock(_mutex);
        // The place is taken under the lock and before hashing, so that many requests at once
        // cannot all pass the check while none has failed yet.
        if (!Take(account, AccountAttempts)) return AccountOutcome::Error(429, TooManyAttempts);
        credentials = FindCredentials(email);
    }
    // An unknown address costs the same hashing as a known one.
    const auto& checked = credentials ? *credentials : _unknown;
    bool right = false;
    try {
        // A password past the limit is wrong without being hashed. The test of credentials comes
        // last, so an unknown address is hashed first and then refused whatever the comparison
        // gave.
        right = password.size() <= MaxPasswordLength &&
                SameText(_hash(password, checked.salt, checked.iterations), checked.hash) && credentials;
    } catch (...) {
        // A hasher that throws must still give its place back, or the account would lose one
        // attempt for good. It counts as a failure.
        std::lock_guard lock(_mutex);
        Settle(account, AccountAttempts, true);
        throw;
    }
    std::lock_guard lock(_mutex);
    // A password changed meanwhile was checked against the old one.
    if (right) {
        // The password may have been reset, or the account deleted, while the hash was being
        // computed without the lock.
        auto current = FindCredentials(email);
        right = current && current->hash == credentials->hash;
    }
    Settle(account, AccountAttempts, !right);
    // A wrong password and an unknown address get the same answer.
    if (!right) return AccountOutcome::Error(401, AccountErrors::Unauthorized);
    return Issue(email);
}

// Trades a live token for a new one. The old token stays valid until it expires or newer ones push
// it out, so a client that loses the answer can try again.
AccountOutcome AccountBook::SignInByToken(const nlohmann::json& body, std::string_view) {
    std::lock_guard lock(_mutex);
    auto email = FindByToken(Text(body, "token"));
    if (!email) return AccountOutcome::Error(401, AccountErrors::Unauthorized);
    return Issue(*email);
}

AccountOutcome AccountBook::SendSignInLink(const nlohmann::json& body, std::string_view) {
    std::lock_guard lock(_mutex);
    auto email = Normalise(Text(body, "email"));
    if (!MayMail(email)) return AccountOutcome::Error(429, TooManyAttempts);
    // Returns the same outcome as when a mail is sent, so the answer does not tell whether the
    // address has an account.
    if (!FindCredentials(email)) return {};
    auto secret = RandomHex(TokenBytes);
    // One link at a time: a new one replaces the last.
    Run(_database.get(), "DELETE FROM sign_in_secrets WHERE email = ? OR expires <= ?", email, Seconds(_now()));
    // The table gets the secret's hash; SignIn hashes what it receives in hashed_email and looks
    // for that.
    Run(_database.get(), "INSERT INTO sign_in_secrets (hash, email, expires) VALUES (?, ?, ?)", Sha256(secret), email,
        Seconds(_now() + SignInLinkLifetime));
    Mail(email, "Your link to sign in to Pello", std::string(SignInLinkPrefix) + secret);
    return {};
}

// Works as SendSignInLink does, with a table, a lifetime and a link of its own; a new token
// likewise voids the one before.
AccountOutcome AccountBook::SendResetPasswordEmail(const nlohmann::json& body, std::string_view) {
    std::lock_guard lock(_mutex);
    auto email = Normalise(Text(body, "email"));
    if (!MayMail(email)) return AccountOutcome::Error(429, TooManyAttempts);
    if (!FindCredentials(email)) return {};
    auto token = RandomHex(TokenBytes);
    Run(_database.get(), "DELETE FROM reset_tokens WHERE email = ? OR expires <= ?", email, Seconds(_now()));
    Run(_database.get(), "INSERT INTO reset_tokens (hash, email, expires) VALUES (?, ?, ?)", Sha256(token), email,
        Seconds(_now() + ResetTokenLifetime));
    Mail(email, "Reset your Pello password", std::string(ResetLinkPrefix) + token);
    return {};
}

// Only looks: the token stays usable, and ResetPassword checks it again, since it may expire in
// between.
AccountOutcome AccountBook::ValidateResetPasswordToken(const nlohmann::json& body, std::string_view) {
    std::lock_guard lock(_mutex);
    Statement found(_database.get(), "SELECT 1 FROM reset_tokens WHERE hash = ? AND expires > ?",
                    Sha256(Text(body, "reset_password_token")), Seconds(_now()));
    if (!found.Step()) return AccountOutcome::Error(400, AccountErrors::TokenExpired);
    return {};
}

// Uses up the reset token under a first lock, hashes without the lock, and stores the new password
// under a second one.
AccountOutcome AccountBook::ResetPassword(const nlohmann::json& body, std::string_view) {
    auto password = Text(body, "password");
    auto tokenHash = Sha256(Text(body, "reset_password_token"));
    std::string email;
    {
        std::lock_guard lock(_mutex);
        Statement found(_database.get(), "SELECT email FROM reset_tokens WHERE hash = ? AND expires > ?", tokenHash,
                        Seconds(_now()));
        if (!found.Step()) return AccountOutcome::Error(400, AccountErrors::TokenExpired);
        // Checked after the token but before it is used up, so a parent whose new password is
        // refused can try again with the same link.
        if (password.empty() || password.size() > MaxPasswordLength)
            return AccountOutcome::Error(400, AccountErrors::InvalidRequest);
        email = found.Text(0);
        // Deleted before the hashing, so that a second request with the same token finds nothing
        // while the first is still at work.
        Run(_database.get(), "DELETE FROM reset_tokens WHERE hash = ?", tokenHash);  // used once
    }
    Credentials credentials{RandomHex(SaltBytes), {}, _iterations};
    credentials.hash = _hash(password, credentials.salt, credentials.iterations);
    std::lock_guard lock(_mutex);
    // The account may have been deleted during the hashing.
    if (!FindCredentials(email)) return AccountOutcome::Error(404, AccountErrors::UserNotFound);
    Run(_database.get(), "UPDATE accounts SET salt = ?, hash = ?, iterations = ? WHERE email = ?", credentials.salt,
        credentials.hash, credentials.iterations, email);
    // A new password ends every session of the old one, and its lock.
    Run(_database.get(), "DELETE FROM tokens WHERE email = ?", email);
    // Drops the failures and the lock together. A check still in flight finds a new entry when it
    // settles.
    _attempts.erase("account:" + email);
    return {};
}

AccountOutcome AccountBook::DeleteAccount(const nlohmann::json& body, std::string_view) {
    std::lock_guard lock(_mutex);
    auto email = FindByToken(Text(body, "token"));
    if (!email) return AccountOutcome::Error(401, AccountErrors::Unauthorized);
    // The cascades take the account's session tokens, reset tokens and sign-in secrets with it;
    // mails in the outbox stay.
    Run(_database.get(), "DELETE FROM accounts WHERE email = ?", *email);
    _attempts.erase("account:" + *email);
    return {};
}

// Lists the mails still kept, oldest first, as copies that later changes do not touch.
std::vector<SentMail> AccountBook::SentMails() const {
    std::lock_guard lock(_mutex);
    std::vector<SentMail> mails;
    Statement all(_database.get(), "SELECT recipient, subject, link FROM outbox ORDER BY id");
    while (all.Step()) mails.push_back({all.Text(0), all.Text(1), all.Text(2)});
    return mails;
}

bool AccountBook::HasAccount(const std::string& email) const {
    std::lock_guard lock(_mutex);
    // Normalises as the sign-up does, so any spelling that could sign in is found.
    return FindCredentials(Normalise(email)).has_value();
}

}  // namespace backend
