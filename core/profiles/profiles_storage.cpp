/*
 * Holds the profile list in memory and writes it whole after each accepted Add or Delete. The
 * constructor fills the list from the file, or saves an empty one when nothing is stored or the
 * content cannot be read. Changes made inside a profile are not noticed here; the caller has to
 * call Save for them.
 */
#include "core/profiles/profiles_storage.hpp"

#include "foundation/log/log_tags.hpp"

#include <algorithm>

namespace core::profiles {

using Json = nlohmann::ordered_json;

namespace {
void LogRefusal(std::exception_ptr error) { foundation::DevLog::LogException(foundation::LogTags::Profiles(), error); }
}  // namespace

ProfilesStorage::ProfilesStorage(std::string fileName) : _store(std::move(fileName)) {
    auto stored = _store.GetObject<Json>(ProfilesKey);
    if (stored.is_null()) {
        Save();
        return;
    }
    try {
        if (!stored.is_array())
            throw std::invalid_argument(fmt::format("the profiles are a JSON {}", stored.type_name()));
        // Filled apart from _profiles, so that a failure at the third entry does not leave the
        // first two in the list that the catch block saves.
        std::vector<engine::Ref<Profile>> profiles;
        for (auto& entry : stored) profiles.push_back(ProfileFromJson(entry));
        _profiles = std::move(profiles);
    } catch (const std::exception& error) {
        // A value of the wrong type would stop every start: the file goes aside whole, with every
        // profile in it, and the app starts as on a first launch.
        _store.SetAsideAsDamaged(fmt::format("a profile cannot be read: {}", error.what()));
        Save();
    }
}

bool ProfilesStorage::Add(const engine::Ref<Profile>& profile) {
    if (!profile) {
        LogRefusal(std::make_exception_ptr(std::invalid_argument("profile")));
        return false;
    }
    // The same object or just the same Id counts as known, since Delete finds profiles by Id
    // alone.
    bool known = std::any_of(_profiles.begin(), _profiles.end(),
                             [&](auto& stored) { return stored == profile || stored->Id() == profile->Id(); });
    if (known) {
        LogRefusal(std::make_exception_ptr(std::invalid_argument("Profile: " + profile->Id() + ", already exist")));
        return false;
    }
    _profiles.push_back(profile);
    Save();
    return true;
}

bool ProfilesStorage::Delete(std::string_view profileId) {
    if (profileId.empty()) {
        LogRefusal(std::make_exception_ptr(std::invalid_argument("profileId")));
        return false;
    }
    auto found =
        std::find_if(_profiles.begin(), _profiles.end(), [&](auto& stored) { return stored->Id() == profileId; });
    if (found == _profiles.end()) {
        LogRefusal(
            std::make_exception_ptr(std::invalid_argument("Profile: " + std::string(profileId) + ", not found")));
        return false;
    }
    // The list changes before Save, because Save writes what _profiles holds at that moment.
    _profiles.erase(found);
    Save();
    return true;
}

// Sets the one key ProfilesKey, with each profile serialized anew, so the cost of a save grows
// with the whole list.
void ProfilesStorage::Save() {
    Json list = Json::array();
    for (auto& profile : _profiles) list.push_back(ProfileToJson(*profile));
    _store.SetObject(ProfilesKey, list);
}

}  // namespace core::profiles
