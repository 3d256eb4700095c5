#include "screens/printables/instanced_views.hpp"

namespace screens::printables {

void ConstructTexts(engine::SceneObject& object,
                    const std::shared_ptr<services::localization::ILocalizationSystem>& localization) {
    for (auto* text : object.GetComponentsInChildren<ui::tools::LocalizedText>(true))
        if (!text->IsConstructed()) text->Construct(localization);
}

}  // namespace screens::printables
