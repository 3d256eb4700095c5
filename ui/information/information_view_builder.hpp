#pragma once
// The information popups as the app draws them, in the kit's style: a paper card over a dimmed
// screen with a title, a message and pill buttons (violet for yes, coral for the destructive no,
// pale violet for skip), and a note card with a round icon that fades in and out at the top.
// Each view id of the catalogue has its layout here; the view factory's recipes call it.

#include "engine/text/font_library.hpp"
#include "services/localization/localization_system.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class SceneObject;
}

namespace ui::information {

// Where a note that fades in and out by itself stands: at the top of the screen, or at its foot,
// clear of the header and title of the screen beneath.
enum class NotePlace { Top, Bottom };

class InformationViewBuilder final {
public:
    InformationViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                           std::shared_ptr<services::localization::ILocalizationSystem> texts);

    // Builds the view of the id on `root` (which gets the canvas), fitted to the screen; a note
    // stands where `place` says. Throws std::invalid_argument for an id that is none of the
    // catalogue's.
    void Build(const std::string& viewId, engine::SceneObject& root, glm::ivec2 screenPixels,
               NotePlace place = NotePlace::Top) const;

private:
    void BuildAction(const std::string& viewId, engine::SceneObject& root) const;
    void BuildAuto(engine::SceneObject& root, NotePlace place) const;

    engine::Ref<engine::FontLibrary> _fonts;
    std::shared_ptr<services::localization::ILocalizationSystem> _texts;
};

}  // namespace ui::information
