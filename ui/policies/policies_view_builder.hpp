#pragma once
// The in-app legal texts screen as the app draws it: a paper page with a tab a text, a round close
// button, and the text on a card that scrolls, with a loading note while a text is laid in.

#include "engine/text/font_library.hpp"
#include "services/localization/localization_system.hpp"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class SceneObject;
}

namespace ui::policies {

class PoliciesScreenView;

class PoliciesViewBuilder final {
public:
    PoliciesViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                        std::shared_ptr<services::localization::ILocalizationSystem> texts);
    // Builds the view on `root`, fitted to the screen, hidden until its controller shows it.
    PoliciesScreenView& Build(engine::SceneObject& root, glm::ivec2 screenPixels) const;

private:
    engine::Ref<engine::FontLibrary> _fonts;
    std::shared_ptr<services::localization::ILocalizationSystem> _texts;
};

}  // namespace ui::policies
