#pragma once
// The child profiles of the device and which one is current. Every change inside a profile is saved
// at once. Reading Profiles or CurrentProfile makes sure at least one profile exists, creating a
// default one when the store is empty.

#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profiles_storage.hpp"
#include "foundation/storage/player_prefs_property.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace core::profiles {

class IProfilesManager {
public:
    virtual ~IProfilesManager() = default;
    virtual engine::Ref<Profile> CurrentProfile() = 0;
    // Ignores a profile that is not in the list (logging it); null clears the current profile.
    virtual void SetCurrentProfile(const engine::Ref<Profile>& profile) = 0;
    virtual const std::vector<engine::Ref<Profile>>& Profiles() = 0;
    engine::Event<> CurrentProfileChanged;
    engine::Event<const engine::Ref<Profile>&> ProfileAdded;
    engine::Event<const engine::Ref<Profile>&> ProfileUpdated;
    engine::Event<const std::string&> ProfileDeleted;
    // The new profile, also when the store refused it (then it is not in Profiles).
    virtual engine::Ref<Profile> CreateProfile(engine::Ref<UserData> userData) = 0;
    virtual void DeleteProfile(std::string_view profileId) = 0;
    virtual void ForceSaveChanges() = 0;
};

class ProfilesManager final : public engine::Object, public IProfilesManager {
public:
    static constexpr std::string_view CurrentIdKey = "profiles_current_id";
    static constexpr std::string_view CounterKey = "profiles_counter";
    static constexpr std::string_view IdPrefix = "Profile_";

    // Replaces avatar ids that are no longer offered by the default one (saved with the next save).
    ProfilesManager(IProfilesStorage& storage, IChildrenDataProvider& childrenData);

    engine::Ref<Profile> CurrentProfile() override;
    void SetCurrentProfile(const engine::Ref<Profile>& profile) override;
    const std::vector<engine::Ref<Profile>>& Profiles() override;
    engine::Ref<Profile> CreateProfile(engine::Ref<UserData> userData) override;
    void DeleteProfile(std::string_view profileId) override;
    void ForceSaveChanges() override;

private:
    // True when profiles existed; otherwise creates the default profile and makes it current.
    bool EnsureProfileExists();
    std::string GetNewProfileId();
    void Follow(Profile& profile);
    void OnProfileUpdated(Profile& profile);

    IProfilesStorage& _storage;
    IChildrenDataProvider& _childrenData;
    foundation::PlayerPrefsString _currentId;
    foundation::PlayerPrefsInt _counter;
    engine::Ref<Profile> _current;
};

}  // namespace core::profiles
