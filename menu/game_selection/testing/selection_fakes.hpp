/*
 * In-memory versions of the condition, profile and milestone services, which tests steer and
 * inspect through public fields. The setters raise the same events that listeners of the real
 * interfaces subscribe to, so code under test reacts to a change without any storage behind it.
 */
#pragma once
// Stand-ins around game selection for tests: conditions that fit by id, one child profile,
// milestone values by type, and settings given as JSON text.

#include "core/conditions/condition_checker.hpp"
#include "core/milestones/milestones_system.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace menu::game_selection::testing {

// Fits the conditions whose id is in `fitting`; remembers every id asked.
class FakeConditions final : public core::conditions::IConditionChecker {
public:
    bool IsConditionFits(const core::conditions::Condition& condition, bool) override {
        // Ids are recorded in call order, repeats included, whether or not they fit. The second
        // argument has no influence.
        asked.push_back(condition.Id);
        return fitting.contains(condition.Id);
    }
    std::set<std::string> fitting;
    std::vector<std::string> asked;
};

class FakeProfiles final : public core::profiles::IProfilesManager {
public:
    // One profile exists from the start, and Add makes it the current one.
    FakeProfiles() { Add("Profile_1"); }
    engine::Ref<core::profiles::Profile> CurrentProfile() override { return _current; }
    void SetCurrentProfile(const engine::Ref<core::profiles::Profile>& profile) override {
        _current = profile;
        // Raised on every call, even when the same profile is set again.
        CurrentProfileChanged.Raise();
    }
    const std::vector<engine::Ref<core::profiles::Profile>>& Profiles() override { return _profiles; }
    engine::Ref<core::profiles::Profile> CreateProfile(engine::Ref<core::profiles::UserData> user) override {
        // The id comes from the count before adding: with one profile present, the new one is
        // "Profile_2".
        auto& profile = Add("Profile_" + std::to_string(_profiles.size() + 1), user);
        ProfileAdded.Raise(profile);
        return profile;
    }
    void DeleteProfile(std::string_view) override {}
    void ForceSaveChanges() override { ++saves; }

    // Unlike CreateProfile, this raises no ProfileAdded. The returned reference points into the
    // vector, so it holds only until the next profile is added.
    engine::Ref<core::profiles::Profile>& Add(const std::string& id, engine::Ref<core::profiles::UserData> user = {}) {
        if (!user) user = engine::New<core::profiles::UserData>("Mia", "", 5, core::Language::English);
        auto profile =
            engine::New<core::profiles::Profile>(id, std::vector<engine::Ref<core::profiles::ProfileData>>{user});
        // The callback is stored in the profile's own event; capturing a Ref there would make the
        // profile keep itself alive.
        engine::Handle<core::profiles::Profile> watched(profile.Raw());
        profile->Updated.Add(profile.Raw(), [this, watched] { ProfileUpdated.Raise(engine::Ref(watched.Raw())); });
        _profiles.push_back(profile);
        if (!_current) _current = profile;
        return _profiles.back();
    }
    int saves = 0;

private:
    std::vector<engine::Ref<core::profiles::Profile>> _profiles;
    engine::Ref<core::profiles::Profile> _current;
};

class FakeMilestones final : public core::milestones::IMilestonesSystem {
public:
    void SetMilestoneValue(std::string_view, core::milestones::MilestoneType type, float value) override {
        // Values are kept by type alone, so all ids share them: a 3 set for one id is read back
        // for any other.
        values[type] = value;
        MilestoneValueChanged.Raise();
    }
    float GetMilestoneValue(std::string_view, core::milestones::MilestoneType type) override {
        auto found = values.find(type);
        // A type that was never set reads as -1, which tells it apart from a stored 0.
        return found == values.end() ? -1.0f : found->second;
    }
    void Dispose() override {}
    std::map<core::milestones::MilestoneType, float> values;
};

}  // namespace menu::game_selection::testing
