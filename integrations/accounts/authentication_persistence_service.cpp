/*
 * Converts between the user object and the JSON text held by the storage. Empty text stands for no
 * user in both directions, so a first run and a start after signing out look the same to LoadUser.
 */
#include "integrations/accounts/authentication_persistence_service.hpp"

#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

namespace integrations {

void AuthenticationPersistenceService::SaveUser(const std::shared_ptr<const User>& user) {
    if (!user || !user->Data()) {
        _storage.SaveUserData({});
        return;
    }
    nlohmann::ordered_json json = *user->Data();
    _storage.SaveUserData(json.dump());
}

std::shared_ptr<const User> AuthenticationPersistenceService::LoadUser() {
    auto text = _storage.LoadUserData();
    if (text.empty()) return nullptr;
    try {
        // Parsing and conversion share one handler, so a JSON error in either step gives the same
        // result.
        auto record = std::make_shared<UserData>(foundation::ParseOutsideJson(text).get<UserData>());
        return std::make_shared<const User>(std::move(record));
    } catch (const nlohmann::json::exception& error) {
        // The library's own message quotes the text it read, which holds the token: only its id goes out.
        foundation::DevLog::LogException(foundation::LogTags::Authentication(),
                                         std::make_exception_ptr(std::runtime_error(
                                             fmt::format("stored user data does not read (JSON error {})", error.id))));
        // A record that does not read looks like no user to the caller, who then starts signed
        // out.
        return nullptr;
    }
}

}  // namespace integrations
