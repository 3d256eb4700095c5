#pragma once
// Stand-ins for tests of what reads the child's profile: one current profile, and a default child
// name with no icons.

#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "core/profiles/profiles_manager.hpp"

#include <string>
#include <vector>

namespace core::profiles::testing {

class OneProfile final : public IProfilesManager {
public:
    engine::Ref<Profile> profile;
    std::vector<engine::Ref<Profile>> list;
    engine::Ref<Profile> CurrentProfile() override { return profile; }
    void SetCurrentProfile(const engine::Ref<Profile>& p) override { profile = p; }
    const std::vector<engine::Ref<Profile>>& Profiles() override { return list; }
    engine::Ref<Profile> CreateProfile(engine::Ref<UserData>) override { return profile; }
    void DeleteProfile(std::string_view) override {}
    void ForceSaveChanges() override {}

    // Makes the current profile one child of that name and age.
    void Child(const std::string& name, int age, ::core::Language language = ::core::Language::English) {
        auto user = engine::New<UserData>(name, "bear", age, language);
        profile = engine::New<Profile>("p", std::vector<engine::Ref<ProfileData>>{user});
    }
};

class DefaultNamed final : public IChildrenDataProvider {
public:
    const std::vector<std::string>& GetIconIds() const override { return _ids; }
    engine::Ref<engine::Sprite> GetIcon(std::string_view) override { return {}; }
    std::string GetDefaultIconId() const override { return {}; }
    std::string GetDefaultName() const override { return "Little one"; }
    bool IsDefaultName(std::string_view name) const override { return name == GetDefaultName(); }

private:
    std::vector<std::string> _ids;
};

}  // namespace core::profiles::testing
