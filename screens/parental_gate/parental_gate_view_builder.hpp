#pragma once
// The gate as the app draws it, in the kit's look: a card over the dimmed screen with its question,
// four cells for the year, a pad of ten digits, a delete key beside the cells and a close button
// astride the card's corner.

#include "engine/text/font_library.hpp"
#include "services/localization/localization_system.hpp"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class SceneObject;
}

namespace screens::parental_gate {

class ParentalGateScreenView;

class ParentalGateViewBuilder final {
public:
    static constexpr const char* TitleKey = "parental_gate_title";
    static constexpr const char* MessageKey = "parental_gate_message";

    // Throws std::invalid_argument without fonts or texts.
    ParentalGateViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                            std::shared_ptr<services::localization::ILocalizationSystem> texts);

    // The view on `root` (which gets the canvas), fitted to the screen, hidden.
    ParentalGateScreenView& Build(engine::SceneObject& root, glm::ivec2 screenPixels) const;

private:
    engine::Ref<engine::FontLibrary> _fonts;
    std::shared_ptr<services::localization::ILocalizationSystem> _texts;
};

}  // namespace screens::parental_gate
