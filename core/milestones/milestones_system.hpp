#pragma once
// The child's level in each skill area, per profile: numbers from 1 up, 1 to start with. New
// profiles get their map when they are added; others get it on first use.

#include "core/profiles/profiles_manager.hpp"
#include "engine/data/enum_table.hpp"

namespace core::milestones {

PELLO_ENUM(MilestoneType, int32_t, None = 0, ABC = 1, Math = 2, Speech = 3, MemoryAndFocus = 4, Logic = 5,
           Readiness = 6, SecondLanguage = 7, FineMotor = 8, LearningHabit = 9, Vocabulary = 10)

class IMilestonesSystem {
public:
    virtual ~IMilestonesSystem() = default;
    engine::Event<> MilestoneValueChanged;
    // Throws std::out_of_range for a value below 1 and std::invalid_argument for an empty id.
    virtual void SetMilestoneValue(std::string_view profileId, MilestoneType type, float value) = 0;
    // The stored value, or -1 when the profile's map has none for the type.
    virtual float GetMilestoneValue(std::string_view profileId, MilestoneType type) = 0;
    virtual void Dispose() = 0;
};

class MilestonesSystem final : public engine::Object, public IMilestonesSystem {
public:
    static constexpr std::string_view StoreName = "milestones_cache";
    static constexpr float StartValue = 1;

    explicit MilestonesSystem(profiles::IProfilesManager& profilesManager);

    void SetMilestoneValue(std::string_view profileId, MilestoneType type, float value) override;
    float GetMilestoneValue(std::string_view profileId, MilestoneType type) override;
    void Dispose() override;

private:
    nlohmann::ordered_json GetOrCreateMilestoneProfile(std::string_view profileId);
    nlohmann::ordered_json CreateMilestoneProfile(std::string_view profileId);
    void OnProfileAdded(const engine::Ref<profiles::Profile>& profile);

    profiles::IProfilesManager& _profilesManager;
    foundation::SavableBase _store;
    bool _following = false;
};

}  // namespace core::milestones
