#pragma once
// Shows the objects meant for the current child's age range and hides those of the other ranges;
// a default object stands in for ages no range covers. Brought up to date when given its profiles
// and each time it is shown again, not on profile changes.

#include "core/profiles/profiles_manager.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"

#include <vector>

namespace ui::tools {

class ProfileAgeGameObjectView final : public engine::Component {
public:
    // Whole years, both bounds included.
    struct AgeRangeObject {
        int MinAge = 0;
        int MaxAge = 0;
        std::vector<engine::Handle<engine::SceneObject>> Objects;
    };

    engine::Handle<engine::SceneObject> defaultObject;
    // In priority order: the first range holding the age applies.
    std::vector<AgeRangeObject> ageObjects;

    void Construct(::core::profiles::IProfilesManager& profilesManager);
    // Throws the profile's missing-data error for a current profile without user data.
    void UpdateView();

protected:
    void OnEnabled() override;

private:
    ::core::profiles::IProfilesManager* _profilesManager = nullptr;
    bool _isInitialized = false;
};

}  // namespace ui::tools
