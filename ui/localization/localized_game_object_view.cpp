/*
 * Switches scene objects on or off by the current language. Construct stores the localization
 * system and updates at once, and later enables update again; UpdateView needs Construct to have
 * run.
 */
#include "ui/localization/localized_game_object_view.hpp"

#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <stdexcept>

namespace ui::localization {

void LocalizedGameObjectView::Construct(
    std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem) {
    if (!localizationSystem) throw std::invalid_argument("A localized object view needs the localization system");
    _localizationSystem = std::move(localizationSystem);
    _isInitialized = true;
    UpdateView();
}

void LocalizedGameObjectView::OnEnabled() {
    // Until Construct has run there is no localization system to ask.
    if (_isInitialized) UpdateView();
}

void LocalizedGameObjectView::UpdateView() {
    auto language = _localizationSystem->GetLanguage();
    auto entry = std::find_if(localizedObjects.begin(), localizedObjects.end(),
                              [&](const LocalizedObject& object) { return object.Language == language; });
    // An entry with an empty list counts as no entry, so the default object shows.
    bool hasEntry = entry != localizedObjects.end() && !entry->Objects.empty();
    if (auto* fallback = defaultObject.TryGet()) fallback->SetActive(!hasEntry);
    auto listed = [&](const engine::SceneObject* object) {
        if (entry == localizedObjects.end()) return false;
        return std::any_of(entry->Objects.begin(), entry->Objects.end(),
                           [&](const engine::Handle<engine::SceneObject>& own) { return own.TryGet() == object; });
    };
    for (auto& localized : localizedObjects) {
        for (auto& handle : localized.Objects) {
            // Membership decides, not the entry being visited: an object listed for both English
            // and French stays on under English when the French entry is reached.
            if (auto* object = handle.TryGet()) object->SetActive(listed(object));
        }
    }
}

}  // namespace ui::localization
