#pragma once
// The two full-screen overlays as the app draws them: the fader's cover ("view-fader"), above
// everything and taking every touch while it is up, and the busy overlay ("view-processing"): the
// screen dimmed under a card whose three dots bob in a wave while the backend is asked.

#include "engine/text/font_library.hpp"
#include "services/localization/localization_system.hpp"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class SceneObject;
}

namespace ui::tools {

class OverlayViews final {
public:
    static constexpr int FaderOrder = 1000;      // above every other canvas
    static constexpr int ProcessingOrder = 900;  // above the screens and popups
    static constexpr float DotBob = 14;          // canvas units a dot rises
    static constexpr float DotPeriod = 0.9f;     // seconds of one dot's rise and fall

    // The FaderView on `root`, its cover transparent and the object inactive until shown.
    static void BuildFader(engine::SceneObject& root, glm::ivec2 screenPixels);
    // The busy overlay on `root`, with its note ("processing_wait").
    static void BuildProcessing(engine::SceneObject& root, glm::ivec2 screenPixels,
                                const engine::Ref<engine::FontLibrary>& fonts,
                                const std::shared_ptr<services::localization::ILocalizationSystem>& texts);
};

}  // namespace ui::tools
