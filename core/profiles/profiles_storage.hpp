#pragma once
// The JSON store of all child profiles, kept under one key as an array in list order.

#include "core/profiles/profile.hpp"
#include "foundation/storage/savable_base.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace core::profiles {

class IProfilesStorage {
public:
    virtual ~IProfilesStorage() = default;
    virtual const std::vector<engine::Ref<Profile>>& Profiles() const = 0;
    // Refuses (logging, never throwing) a null profile and one whose id is already stored.
    virtual bool Add(const engine::Ref<Profile>& profile) = 0;
    // Refuses (logging) an empty id and one not stored.
    virtual bool Delete(std::string_view profileId) = 0;
    virtual void Save() = 0;
};

class ProfilesStorage final : public IProfilesStorage {
public:
    static constexpr std::string_view DefaultFileName = "profiles_storage";
    static constexpr std::string_view ProfilesKey = "Profiles";

    // Reads the profiles; a store without them starts empty and is saved at once. Names a newer
    // version wrote are kept and written back. A store whose profiles cannot be read (a value of
    // the wrong type) is set aside and reported, and starts empty as well.
    explicit ProfilesStorage(std::string fileName);

    const std::vector<engine::Ref<Profile>>& Profiles() const override { return _profiles; }
    bool Add(const engine::Ref<Profile>& profile) override;
    bool Delete(std::string_view profileId) override;
    void Save() override;

private:
    foundation::SavableBase _store;
    std::vector<engine::Ref<Profile>> _profiles;
};

}  // namespace core::profiles
