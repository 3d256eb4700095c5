#pragma once
// Stores and loads the signed-in user through the record store.

#include "integrations/accounts/authentication_storage.hpp"
#include "integrations/accounts/user_data.hpp"

#include <memory>

namespace integrations {

class IAuthenticationPersistenceService {
public:
    virtual ~IAuthenticationPersistenceService() = default;
    // No user, or one without data, stores the empty text.
    virtual void SaveUser(const std::shared_ptr<const User>& user) = 0;
    // None for the empty text, and for a text that does not read (logged; the text is left as it is).
    virtual std::shared_ptr<const User> LoadUser() = 0;
    virtual void Clear() = 0;
};

class AuthenticationPersistenceService final : public IAuthenticationPersistenceService {
public:
    explicit AuthenticationPersistenceService(IAuthenticationStorage& storage) : _storage(storage) {}

    void SaveUser(const std::shared_ptr<const User>& user) override;
    std::shared_ptr<const User> LoadUser() override;
    void Clear() override { _storage.SaveUserData({}); }

private:
    IAuthenticationStorage& _storage;
};

}  // namespace integrations
