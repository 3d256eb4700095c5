#include "tools/backend_accounts/account_book.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace backend {

namespace {

constexpr size_t SaltBytes = 16;
constexpr size_t HashBytes = 32;
constexpr size_t TokenBytes = 32;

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
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes");
    return Hex(bytes.data(), count);
}

std::string Sha256(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("no SHA-256");
    return Hex(digest, length);
}

std::string Normalise(std::string email) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    email.erase(email.begin(), std::find_if_not(email.begin(), email.end(), blank));
    email.erase(std::find_if_not(email.rbegin(), email.rend(), blank).base(), email.end());
    std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) { return std::tolower(c); });
    return email;
}

std::string Text(const nlohmann::json& body, const char* name) {
    auto found = body.find(name);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

AccountBook::AccountBook(std::optional<std::filesystem::path> folder, int iterations, Now now)
    : _folder(std::move(folder)), _iterations(iterations), _now(std::move(now)) {
    Load();
}

std::string AccountBook::HashEmail(const std::string& email) { return Sha256(Normalise(email)); }

std::string AccountBook::HashPassword(const std::string& password, const std::string& salt, int iterations) const {
    unsigned char hash[HashBytes];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), HashBytes, hash) != 1)
        throw std::runtime_error("no PBKDF2");
    return Hex(hash, HashBytes);
}

AccountBook::Account* AccountBook::FindByEmail(const std::string& email) {
    auto found = _accounts.find(Normalise(email));
    return found == _accounts.end() ? nullptr : &found->second;
}

AccountBook::Account* AccountBook::FindByToken(const std::string& token) {
    if (token.empty()) return nullptr;
    auto hash = Sha256(token);
    for (auto& [email, account] : _accounts)
        if (std::find(account.tokenHashes.begin(), account.tokenHashes.end(), hash) != account.tokenHashes.end())
            return &account;
    return nullptr;
}

AccountOutcome AccountBook::Issue(Account& account) {
    auto token = RandomHex(TokenBytes);
    account.tokenHashes.push_back(Sha256(token));
    Save();
    return {200,
            {{"user_data",
              {{"token", token},
               {"email", account.email},
               {"user_type", account.userType},
               {"user_metadata", account.metadata}}}}};
}

AccountOutcome AccountBook::SignUp(const nlohmann::json& body) {
    std::lock_guard lock(_mutex);
    auto email = Normalise(Text(body, "email"));
    auto password = Text(body, "password");
    if (email.empty() || email.find('@') == std::string::npos || password.empty())
        return AccountOutcome::Error(400, AccountErrors::InvalidRequest);
    if (_accounts.contains(email)) return AccountOutcome::Error(409, AccountErrors::UserExists);
    Account account{email, RandomHex(SaltBytes), {}, _iterations, "parent", nullptr, {}};
    account.hash = HashPassword(password, account.salt, account.iterations);
    return Issue(_accounts[email] = std::move(account));
}

AccountOutcome AccountBook::SignIn(const nlohmann::json& body) {
    std::lock_guard lock(_mutex);
    if (body.contains("hashed_email")) {
        auto hashed = Text(body, "hashed_email");
        for (auto& [email, account] : _accounts)
            if (!hashed.empty() && SameText(Sha256(email), hashed)) return Issue(account);
        return AccountOutcome::Error(404, AccountErrors::UserNotFound);
    }
    auto* account = FindByEmail(Text(body, "email"));
    if (!account) return AccountOutcome::Error(404, AccountErrors::UserNotFound);
    if (!SameText(HashPassword(Text(body, "password"), account->salt, account->iterations), account->hash))
        return AccountOutcome::Error(401, AccountErrors::Unauthorized);
    return Issue(*account);
}

AccountOutcome AccountBook::SignInByToken(const nlohmann::json& body) {
    std::lock_guard lock(_mutex);
    auto* account = FindByToken(Text(body, "token"));
    if (!account) return AccountOutcome::Error(401, AccountErrors::Unauthorized);
    return Issue(*account);
}

AccountOutcome AccountBook::SendResetPasswordEmail(const nlohmann::json& body) {
    std::lock_guard lock(_mutex);
    auto* account = FindByEmail(Text(body, "email"));
    if (!account) return AccountOutcome::Error(404, AccountErrors::UserNotFound);
    auto token = RandomHex(TokenBytes);
    _resetTokens[Sha256(token)] = {account->email, _now() + ResetTokenLifetime};
    _mails.push_back({account->email, token});
    return {};
}

AccountOutcome AccountBook::ValidateResetPasswordToken(const nlohmann::json& body) {
    std::lock_guard lock(_mutex);
    auto found = _resetTokens.find(Sha256(Text(body, "reset_password_token")));
    if (found == _resetTokens.end() || found->second.expires <= _now())
        return AccountOutcome::Error(400, AccountErrors::TokenExpired);
    return {};
}

AccountOutcome AccountBook::ResetPassword(const nlohmann::json& body) {
    std::lock_guard lock(_mutex);
    auto password = Text(body, "password");
    auto found = _resetTokens.find(Sha256(Text(body, "reset_password_token")));
    if (found == _resetTokens.end() || found->second.expires <= _now())
        return AccountOutcome::Error(400, AccountErrors::TokenExpired);
    if (password.empty()) return AccountOutcome::Error(400, AccountErrors::InvalidRequest);
    auto* account = FindByEmail(found->second.email);
    _resetTokens.erase(found);
    if (!account) return AccountOutcome::Error(404, AccountErrors::UserNotFound);
    account->salt = RandomHex(SaltBytes);
    account->iterations = _iterations;
    account->hash = HashPassword(password, account->salt, account->iterations);
    // A new password ends every session of the old one.
    account->tokenHashes.clear();
    Save();
    return {};
}

AccountOutcome AccountBook::DeleteAccount(const nlohmann::json& body) {
    std::lock_guard lock(_mutex);
    auto* account = FindByToken(Text(body, "token"));
    if (!account) return AccountOutcome::Error(401, AccountErrors::Unauthorized);
    auto email = account->email;
    _accounts.erase(email);
    std::erase_if(_resetTokens, [&](const auto& entry) { return entry.second.email == email; });
    Save();
    return {};
}

std::vector<ResetMail> AccountBook::SentMails() const {
    std::lock_guard lock(_mutex);
    return _mails;
}

bool AccountBook::HasAccount(const std::string& email) const {
    std::lock_guard lock(_mutex);
    return _accounts.contains(Normalise(email));
}

void AccountBook::Load() {
    if (!_folder) return;
    std::ifstream file(*_folder / "accounts.json");
    if (!file) return;
    auto json = nlohmann::json::parse(file, nullptr, false);
    if (!json.is_array()) throw std::runtime_error("accounts.json is not a list of accounts");
    for (const auto& entry : json) {
        Account account{entry.at("email"),
                        entry.at("salt"),
                        entry.at("hash"),
                        entry.at("iterations"),
                        entry.value("user_type", "parent"),
                        entry.value("user_metadata", nlohmann::json()),
                        entry.value("token_hashes", std::vector<std::string>{})};
        _accounts[account.email] = std::move(account);
    }
}

void AccountBook::Save() const {
    if (!_folder) return;
    auto json = nlohmann::json::array();
    for (const auto& [email, account] : _accounts)
        json.push_back({{"email", account.email},
                        {"salt", account.salt},
                        {"hash", account.hash},
                        {"iterations", account.iterations},
                        {"user_type", account.userType},
                        {"user_metadata", account.metadata},
                        {"token_hashes", account.tokenHashes}});
    std::filesystem::create_directories(*_folder);
    auto path = *_folder / "accounts.json";
    auto temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << json.dump(2);
        if (!file.flush()) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::rename(temporary, path);
}

}  // namespace backend
