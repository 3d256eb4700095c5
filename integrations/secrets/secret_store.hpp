#pragma once
// The store for secrets (account tokens): text values by name, kept in one file enciphered with
// AES-256-GCM under a random key made at install. Both files are readable by the owner only (0600);
// the key file stands in for the phone's key store.
//
// Every change rewrites the file atomically. A file that does not decipher (tampered, or its key
// lost) is refused with SecretStoreError rather than silently emptied.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace integrations {

class SecretStoreError : public std::runtime_error {
public:
    explicit SecretStoreError(const std::string& what) : std::runtime_error(what) {}
};

class ISecretStore {
public:
    virtual ~ISecretStore() = default;
    virtual std::optional<std::string> Get(const std::string& name) const = 0;
    virtual void Set(const std::string& name, const std::string& value) = 0;
    virtual void Remove(const std::string& name) = 0;
};

class FileSecretStore final : public ISecretStore {
public:
    static constexpr std::string_view FileName = "secrets.bin";
    static constexpr std::string_view KeyFileName = "secrets.key";
    static constexpr size_t KeyBytes = 32;

    // Reads (or, on a first start, makes) the key and the file in `folder`.
    explicit FileSecretStore(std::filesystem::path folder);
    // As the constructor, but when the key or the file cannot be used (damaged, unreadable, not a
    // file), both are set aside (renamed "NAME.damaged-N", never over an earlier one), and so is a
    // file in the folder's place; each is reported through engine::StorageReports and the store
    // starts empty under a new key: its secrets are lost (an account signs in again), nothing else
    // is. Throws SecretStoreError only when they cannot be set aside.
    static std::unique_ptr<FileSecretStore> OpenOrStartAfresh(const std::filesystem::path& folder);

    std::optional<std::string> Get(const std::string& name) const override;
    void Set(const std::string& name, const std::string& value) override;
    void Remove(const std::string& name) override;

    const std::filesystem::path& Path() const noexcept { return _path; }

private:
    void Save() const;

    std::filesystem::path _path;
    std::string _key;
    std::map<std::string, std::string> _values;
};

}  // namespace integrations
