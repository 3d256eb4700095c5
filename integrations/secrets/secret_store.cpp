/*
 * Keeps named text values in memory and writes all of them, as one enciphered JSON object, at each
 * change. The constructor loads or makes the key, deciphers the file and fills the map; Get then
 * reads the map alone, while Set and Remove change it and go through Save. The key is on disk
 * before anything is enciphered under it, so a store without a key is taken as damage and not as a
 * first start. OpenOrStartAfresh wraps the constructor, moves unusable files aside and constructs
 * once more.
 */
#include "integrations/secrets/secret_store.hpp"

#include "engine/core/log.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/storage_reports.hpp"
#include "foundation/common/outside_json.hpp"

#include <fmt/ranges.h>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include <sys/stat.h>

namespace integrations {

namespace {

// The nonce length OpenSSL takes for GCM unless told otherwise, so neither direction sets it.
constexpr size_t NonceBytes = 12;
constexpr size_t TagBytes = 16;
// Opens the sealed file, which is laid out as these 4 bytes, the nonce (12), the tag (16) and then
// the cipher text. Encrypt and Decrypt must agree on this order.
constexpr std::string_view Magic = "PSS1";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

constexpr mode_t OwnerOnly = 0600;

std::string ReadAll(const std::filesystem::path& path) {
    auto bytes = engine::AtomicFile::Read(path);
    if (!bytes) throw SecretStoreError("cannot read " + path.string());
    return *bytes;
}

// Leaves the file at exactly 0600: under a umask of 0200, for example, creation would give 0400,
// and the chmod brings back the owner's right to write.
void WriteOwnerOnly(const std::filesystem::path& path, const std::string& bytes) {
    engine::AtomicFile::Write(path, bytes, OwnerOnly);
    // The mode is asked for at creation; a umask may only have narrowed it.
    if (::chmod(path.c_str(), OwnerOnly) != 0) throw SecretStoreError("cannot restrict " + path.string());
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    // Anything but 1 means failure; throwing here keeps the zero-filled buffer from being used as
    // a key or a nonce.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        throw SecretStoreError("no random bytes for the secret store");
    return bytes;
}

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string Encrypt(const std::string& key, const std::string& plain) {
    // A new nonce for each call: under GCM, using one twice with the same key would expose
    // relations between the texts and allow forged tags. It is no secret and travels in the file.
    std::string nonce = RandomBytes(NonceBytes);
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // GCM does not pad, so the cipher text is as long as the plain text.
    std::string cipher(plain.size(), '\0');
    std::string tag(TagBytes, '\0');
    int length = 0;
    // The calls run in this order and stop at the first failure. The tag can be fetched only after
    // the final step, when all the text has gone into it.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(context.get(), Bytes(cipher), &length, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), Bytes(cipher) + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagBytes, Bytes(tag)) != 1)
        throw SecretStoreError("cannot encipher the secret store");
    return std::string(Magic) + nonce + tag + cipher;
}

std::string Decrypt(const std::string& key, const std::string& sealed, const std::string& where) {
    // The length is checked before the pieces are cut out. The least is 4 + 12 + 16 = 32 bytes,
    // which stands for an empty cipher text.
    if (sealed.size() < Magic.size() + NonceBytes + TagBytes || !sealed.starts_with(Magic))
        throw SecretStoreError(where + " is not a secret store");
    std::string nonce = sealed.substr(Magic.size(), NonceBytes);
    std::string tag = sealed.substr(Magic.size() + NonceBytes, TagBytes);
    std::string cipher = sealed.substr(Magic.size() + NonceBytes + TagBytes);
    std::string plain(cipher.size(), '\0');
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    // The expected tag has to be set before the final step, which compares it. Update has already
    // filled `plain` by then, but the text is returned only if the tag matches; a wrong key and
    // changed bytes fail alike.
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(context.get(), Bytes(plain), &length, Bytes(cipher), static_cast<int>(cipher.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagBytes, Bytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), Bytes(plain) + length, &length) != 1)
        throw SecretStoreError(where + " does not decipher with this install's key");
    return plain;
}

}  // namespace

FileSecretStore::FileSecretStore(std::filesystem::path folder) : _path(folder / FileName) {
    // True only when the folder was made here, so a folder that existed keeps its permissions.
    if (std::filesystem::create_directories(folder))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    auto keyPath = folder / KeyFileName;
    if (std::filesystem::exists(keyPath)) {
        _key = ReadAll(keyPath);
        // The cipher reads 32 bytes from the key's pointer without knowing the string's length, so
        // a shorter key must not get that far.
        if (_key.size() != KeyBytes) throw SecretStoreError(keyPath.string() + " is not a key");
    } else {
        // A new key could not open the old store. Throwing before one is written leaves the folder
        // as it was found.
        if (std::filesystem::exists(_path)) throw SecretStoreError(_path.string() + " has lost its key");
        _key = RandomBytes(KeyBytes);
        WriteOwnerOnly(keyPath, _key);
    }
    // A key without a store is normal: nothing has been set yet.
    if (!std::filesystem::exists(_path)) return;
    auto json = foundation::ParseOutsideJsonOrDiscarded<nlohmann::json>(Decrypt(_key, ReadAll(_path), _path.string()));
    // Text that does not parse comes back as a discarded value, which is no object either and ends
    // here as well.
    if (!json.is_object()) throw SecretStoreError(_path.string() + " holds no values");
    for (const auto& [name, value] : json.items())
        if (value.is_string()) _values[name] = value.get<std::string>();
}

namespace {

// Moves `path` to the first free NAME.damaged-N beside it; throws SecretStoreError when it cannot.
std::filesystem::path SetAside(const std::filesystem::path& path, const std::string& why) {
    std::error_code missing;
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = path;
        target += fmt::format(".damaged-{}", n);
        // Looks at the entry itself and not at what a link points to, so a dangling link also
        // counts as taken. With NAME.damaged-1 present, the loop stops at NAME.damaged-2.
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, missing))) break;
    }
    std::error_code failed;
    std::filesystem::rename(path, target, failed);
    if (failed)
        throw SecretStoreError(
            fmt::format("{} ({}), and it cannot be set aside: {}", why, path.string(), failed.message()));
    return target;
}

}  // namespace

std::unique_ptr<FileSecretStore> FileSecretStore::OpenOrStartAfresh(const std::filesystem::path& folder) {
    std::error_code missing;
    auto status = std::filesystem::symlink_status(folder, missing);
    // A folder that does not exist yet is no damage; it goes on to the constructor, which makes
    // it.
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        auto target = SetAside(folder, "the secrets folder is not a folder");
        engine::StorageReports::Report(fmt::format("secrets: {} is not a folder; set aside as {}, starting with none",
                                                   folder.string(), target.filename().string()));
        return std::make_unique<FileSecretStore>(folder);
    }
    try {
        return std::make_unique<FileSecretStore>(folder);
    } catch (const std::exception& error) {
        // A key or a store that is no file, cannot be read or does not decipher: both go aside
        // together, since neither is of use without the other.
        std::string why = error.what();
        std::vector<std::string> moved;
        // The key goes first. Should the store then refuse to move, the next start finds a store
        // without a key and still refuses it, rather than taking the folder for a new one.
        for (std::string_view name : {KeyFileName, FileName}) {
            auto path = folder / name;
            // With a lost key, for instance, only the store is there to be moved.
            if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing))) continue;
            moved.push_back(SetAside(path, why).filename().string());
        }
        engine::StorageReports::Report(
            fmt::format("secrets: {}; {}, starting with none", why,
                        moved.empty() ? std::string("nothing to set aside")
                                      : "set aside as " + fmt::format("{}", fmt::join(moved, " and "))));
        // Outside the try, so a second failure reaches the caller instead of starting another
        // round.
        return std::make_unique<FileSecretStore>(folder);
    }
}

std::optional<std::string> FileSecretStore::Get(const std::string& name) const {
    auto found = _values.find(name);
    if (found == _values.end()) return std::nullopt;
    return found->second;
}

void FileSecretStore::Set(const std::string& name, const std::string& value) {
    _values[name] = value;
    Save();
}

void FileSecretStore::Remove(const std::string& name) {
    // An unknown name leaves the file untouched.
    if (_values.erase(name) > 0) Save();
}

void FileSecretStore::Save() const {
    // An empty map becomes an empty object, which the constructor accepts. Text that is not valid
    // UTF-8 makes dump throw before the file is written.
    nlohmann::json json = _values;
    WriteOwnerOnly(_path, Encrypt(_key, json.dump()));
}

}  // namespace integrations
