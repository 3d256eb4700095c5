/*
 * Sits between the store and the rest of the app: it creates, deletes and selects profiles, and
 * saves the store whenever a followed profile raises Updated. The store owns the list, while the
 * current profile is held twice, as the reference _current and as the saved id _currentId, and the
 * two are set together. _current starts empty and is resolved from the saved id on the first
 * CurrentProfile call. Profiles enter through the constructor or CreateProfile, which both call
 * Follow, and DeleteProfile ends that subscription.
 */
#include "core/profiles/profiles_manager.hpp"

#include "foundation/log/log_tags.hpp"

#include <algorithm>

namespace core::profiles {

namespace {
const std::string& Tag() { return foundation::LogTags::Profiles(); }
}  // namespace

ProfilesManager::ProfilesManager(IProfilesStorage& storage, IChildrenDataProvider& childrenData)
    : _storage(storage),
      _childrenData(childrenData),
      _currentId(std::string(CurrentIdKey), ""),
      _counter(std::string(CounterKey), 0) {
    const auto& iconIds = _childrenData.GetIconIds();
    // This loop runs before the profiles are followed, so SetIconName does not reach
    // OnProfileUpdated and causes no save here. Profiles without user data are skipped.
    for (auto& profile : _storage.Profiles()) {
        engine::Ref<UserData> user;
        if (!profile->TryToGetData(user)) continue;
        if (std::find(iconIds.begin(), iconIds.end(), user->IconName()) == iconIds.end())
            user->SetIconName(_childrenData.GetDefaultIconId());
    }
    for (auto& profile : _storage.Profiles()) Follow(*profile);
}

// Making the default profile raises ProfileAdded but not CurrentProfileChanged; the false result
// lets DeleteProfile raise that itself.
bool ProfilesManager::EnsureProfileExists() {
    if (!_storage.Profiles().empty()) return true;
    auto user = engine::New<UserData>(_childrenData.GetDefaultName(), _childrenData.GetDefaultIconId(),
                                      UserData::UnknownAge, Language::English);
    auto profile = CreateProfile(std::move(user));
    _currentId.SetValue(profile->Id());
    _current = profile;
    foundation::DevLog::LogMessage(Tag(), "Default profile created and setted, id: " + profile->Id());
    return false;
}

const std::vector<engine::Ref<Profile>>& ProfilesManager::Profiles() {
    EnsureProfileExists();
    return _storage.Profiles();
}

engine::Ref<Profile> ProfilesManager::CurrentProfile() {
    EnsureProfileExists();
    if (_current) return _current;
    const auto& profiles = _storage.Profiles();
    // The first profile is the fallback for an empty or unknown saved id; front() is valid because
    // EnsureProfileExists left at least one. After SetCurrentProfile(null), the next call
    // therefore selects the first profile again.
    engine::Ref<Profile> chosen = profiles.front();
    if (!_currentId.Value().empty()) {
        auto found = std::find_if(profiles.begin(), profiles.end(),
                                  [&](auto& profile) { return profile->Id() == _currentId.Value(); });
        if (found != profiles.end()) chosen = *found;
    }
    _current = chosen;
    _currentId.SetValue(chosen->Id());
    return chosen;
}

void ProfilesManager::SetCurrentProfile(const engine::Ref<Profile>& profile) {
    // While _current is still unresolved this does not return early, so even the profile whose id
    // is already saved is set and announced.
    if (_current && profile == _current) return;
    const auto& profiles = _storage.Profiles();
    if (profile && std::find(profiles.begin(), profiles.end(), profile) == profiles.end()) {
        foundation::DevLog::LogException(Tag(), std::make_exception_ptr(std::invalid_argument(
                                                    "Profile: " + profile->Id() + ", is not in the list of profiles")));
        return;
    }
    _current = profile;
    std::string id = profile ? profile->Id() : std::string();
    _currentId.SetValue(id);
    foundation::DevLog::LogMessage(Tag(), "Current profile changed to: " + id);
    CurrentProfileChanged.Raise();
}

std::string ProfilesManager::GetNewProfileId() {
    int32_t next = _counter.Value() + 1;
    // Stored before the id is used, so a deleted or refused profile's number is not handed out
    // again: a counter of 1 gives Profile_2 and stays at 2.
    _counter.SetValue(next);
    return std::string(IdPrefix) + std::to_string(next);
}

engine::Ref<Profile> ProfilesManager::CreateProfile(engine::Ref<UserData> userData) {
    std::vector<engine::Ref<ProfileData>> blocks{std::move(userData)};
    auto profile = engine::New<Profile>(GetNewProfileId(), std::move(blocks));
    if (!_storage.Add(profile)) return profile;
    Follow(*profile);
    foundation::DevLog::LogMessage(Tag(), "Profile: " + profile->Id() + ", added.");
    ProfileAdded.Raise(profile);
    return profile;
}

void ProfilesManager::DeleteProfile(std::string_view profileId) {
    // The view may point into the Id of the profile being deleted, so a copy serves the log and
    // the event afterwards.
    std::string id(profileId);
    engine::Ref<Profile> deleted;
    for (auto& profile : _storage.Profiles())
        if (profile->Id() == id) {
            deleted = profile;
            break;
        }
    if (!_storage.Delete(id)) return;
    // Someone may still hold the deleted profile; without this, its later changes would go on
    // saving the store.
    if (deleted) deleted->Updated.RemoveAll(this);
    foundation::DevLog::LogMessage(Tag(), "Profile: " + id + ", deleted.");
    ProfileDeleted.Raise(id);
    if (!EnsureProfileExists()) {
        CurrentProfileChanged.Raise();
        return;
    }
    // _current still refers to the deleted profile here, so SetCurrentProfile sees a different one
    // and announces the move.
    if (_current && _current->Id() == id) SetCurrentProfile(_storage.Profiles().front());
}

void ProfilesManager::ForceSaveChanges() {
    _storage.Save();
    foundation::DevLog::LogMessage(Tag(), "Profiles saved.");
}

void ProfilesManager::Follow(Profile& profile) {
    // The lambda lives in the profile's own event, so capturing a Ref would let the profile keep
    // itself alive. The handle is locked just for the call.
    engine::Handle<Profile> handle(&profile);
    profile.Updated.Add(this, [this, handle] {
        if (auto locked = handle.TryLock()) OnProfileUpdated(*locked);
    });
}

void ProfilesManager::OnProfileUpdated(Profile& profile) {
    ForceSaveChanges();
    foundation::DevLog::LogMessage(Tag(), "Profile: " + profile.Id() + ", updated.");
    ProfileUpdated.Raise(engine::Ref<Profile>(&profile));
}

}  // namespace core::profiles
