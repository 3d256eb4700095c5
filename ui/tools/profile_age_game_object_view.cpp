/*
 * Picks one age range for the current profile, then walks the objects of all ranges and switches
 * each on or off by whether the picked range lists it.
 */
#include "ui/tools/profile_age_game_object_view.hpp"

#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"

#include <algorithm>

namespace ui::tools {

void ProfileAgeGameObjectView::Construct(::core::profiles::IProfilesManager& profilesManager) {
    _profilesManager = &profilesManager;
    _isInitialized = true;
    UpdateView();
}

void ProfileAgeGameObjectView::OnEnabled() {
    if (_isInitialized) UpdateView();
}

void ProfileAgeGameObjectView::UpdateView() {
    // Without a manager or a current profile the age stays -1, which no range starting at 0 or
    // above holds, so the default object shows.
    int age = -1;
    if (auto profile = _profilesManager != nullptr ? _profilesManager->CurrentProfile() : nullptr)
        age = profile->GetData<::core::profiles::UserData>()->Age();
    auto entry = std::find_if(ageObjects.begin(), ageObjects.end(),
                              [&](const AgeRangeObject& range) { return range.MinAge <= age && age <= range.MaxAge; });
    bool hasEntry = entry != ageObjects.end();
    if (auto* fallback = defaultObject.TryGet()) fallback->SetActive(!hasEntry || entry->Objects.empty());
    for (auto& range : ageObjects)
        for (auto& object : range.Objects) {
            auto* live = object.TryGet();
            if (live == nullptr) continue;
            // Compared by object, not by range: one shared by the ranges 3-5 and 6-8 stays on at
            // age 7, even while the first range is walked.
            bool listed = hasEntry && std::any_of(entry->Objects.begin(), entry->Objects.end(),
                                                  [&](const auto& o) { return o.TryGet() == live; });
            live->SetActive(listed);
        }
}

}  // namespace ui::tools
