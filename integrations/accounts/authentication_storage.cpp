/*
 * Keeps the account record in memory and writes each save through to the secret store. The
 * constructor works in a fixed order: it moves plain values over, reads both keys, then turns a
 * lone token into a record.
 */
#include "integrations/accounts/authentication_storage.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/accounts/user_data.hpp"

namespace integrations {

PrefsAuthenticationStorage::PrefsAuthenticationStorage(ISecretStore& secrets) : _secrets(secrets) {
    // Both moves come before the reads below, or a value still in the plain store would be missed
    // in this run.
    TakeOverPlainValue(UserDataSavingKey);
    TakeOverPlainValue(TokenSavingKey);
    _userData = _secrets.Get(std::string(UserDataSavingKey)).value_or("");
    _legacyToken = _secrets.Get(std::string(TokenSavingKey)).value_or("");
    MigrateLegacyTokenIfNeeded();
}

void PrefsAuthenticationStorage::SaveUserData(const std::string& text) {
    _userData = text;
    Write(UserDataSavingKey, _userData);
}

void PrefsAuthenticationStorage::TakeOverPlainValue(std::string_view key) {
    auto& plain = foundation::PlayerPrefs::Store();
    if (!plain.HasKey(key)) return;
    auto value = plain.GetString(key);
    // A value already in the secret store is newer than a plain one left behind.
    if (!_secrets.Get(std::string(key))) _secrets.Set(std::string(key), value);
    // Deleted only after the copy, so a stop in between still leaves the value in a store.
    plain.DeleteKey(key);
}

void PrefsAuthenticationStorage::MigrateLegacyTokenIfNeeded() {
    // An existing record wins, and the lone token is then left as it is.
    if (_legacyToken.empty() || !_userData.empty()) return;
    UserData record;
    record.Token = _legacyToken;
    nlohmann::ordered_json json = record;
    // The record is saved before the token is emptied, so the token is not lost if the run ends
    // between the two.
    SaveUserData(json.dump());
    _legacyToken.clear();
    Write(TokenSavingKey, _legacyToken);
    foundation::DevLog::LogMessage(foundation::LogTags::Authentication(), "Migrated legacy token to UserData");
}

void PrefsAuthenticationStorage::Write(std::string_view key, const std::string& value) {
    _secrets.Set(std::string(key), value);
}

}  // namespace integrations
