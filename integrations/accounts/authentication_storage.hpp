#pragma once
// Keeps the signed-in account's record (its JSON text) across runs. The record carries the account
// token, so it lives in the secret store only. Values that earlier versions left in the plain
// preference store are moved into the secret store and deleted from the plain one at the first
// construction, then a token stored alone by earlier versions becomes a record.

#include "integrations/secrets/secret_store.hpp"

#include <string>

namespace integrations {

class IAuthenticationStorage {
public:
    virtual ~IAuthenticationStorage() = default;
    virtual void SaveUserData(const std::string& text) = 0;
    // The empty text when nothing is stored.
    virtual std::string LoadUserData() const = 0;
};

class PrefsAuthenticationStorage final : public IAuthenticationStorage {
public:
    static constexpr std::string_view UserDataSavingKey = "(*&PGVPl2a3555#$";
    static constexpr std::string_view TokenSavingKey = "g,3,[~^)<.QU$M;-";

    // Reads both values once; the preference store must be bound.
    explicit PrefsAuthenticationStorage(ISecretStore& secrets);

    void SaveUserData(const std::string& text) override;
    std::string LoadUserData() const override { return _userData; }

private:
    void TakeOverPlainValue(std::string_view key);
    void MigrateLegacyTokenIfNeeded();
    void Write(std::string_view key, const std::string& value);

    ISecretStore& _secrets;
    std::string _userData;
    std::string _legacyToken;
};

}  // namespace integrations
