#pragma once
// Shows the scene objects listed for the current language and hides the others; the default object
// stands in when the language lists none. It follows the language when shown, not while shown.

#include "engine/scene/component.hpp"
#include "services/localization/localization_system.hpp"

#include <memory>
#include <vector>

namespace engine {
class SceneObject;
}

namespace ui::localization {

class LocalizedGameObjectView final : public engine::Component {
public:
    struct LocalizedObject {
        services::localization::Language Language = services::localization::Language::None;
        std::vector<engine::Handle<engine::SceneObject>> Objects;
    };

    engine::Handle<engine::SceneObject> defaultObject;
    std::vector<LocalizedObject> localizedObjects;

    // Takes the localization system and updates the objects at once.
    void Construct(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem);
    void UpdateView();

protected:
    void OnEnabled() override;

private:
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    bool _isInitialized = false;
};

}  // namespace ui::localization
