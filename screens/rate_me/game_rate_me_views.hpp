#pragma once
// Draws the game rate-me popups in the kit's look: cards over the dimmed game selection, answers
// as pills of at least a fingertip, and the answer points two to a row.

#include "engine/text/font_library.hpp"
#include "services/localization/localization_system.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace ui::tools {
class LocalizedText;
class StateButton;
struct Swatch;
}  // namespace ui::tools

namespace screens::rate_me {

class FullScreenRateMeView;
class HowChallengingWasGameRateMeScreenView;
class LongRateMeScreenView;
class RatePointsView;
class ShortRateMeScreenView;

class GameRateMeViewBuilder final {
public:
    // Throws std::invalid_argument without fonts or texts.
    GameRateMeViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                          std::shared_ptr<services::localization::ILocalizationSystem> texts);

    // Each view on `root` (which gets the canvas), fitted to the screen, hidden.
    ShortRateMeScreenView& BuildShort(engine::SceneObject& root, glm::ivec2 screenPixels) const;
    LongRateMeScreenView& BuildLong(engine::SceneObject& root, glm::ivec2 screenPixels) const;
    FullScreenRateMeView& BuildStars(engine::SceneObject& root, glm::ivec2 screenPixels) const;
    HowChallengingWasGameRateMeScreenView& BuildChallenge(engine::SceneObject& root, glm::ivec2 screenPixels) const;

private:
    ui::tools::LocalizedText& Text(engine::SceneObject& parent, const std::string& name, glm::vec2 position,
                                   glm::vec2 size, float fontSize, bool bold, const std::string& key = "") const;
    engine::Button& Pill(engine::SceneObject& parent, const std::string& name, const ui::tools::Swatch& swatch,
                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& key,
                         const std::string& icon = "") const;
    ui::tools::StateButton& Toggle(engine::Button& button) const;
    engine::Button& Cross(engine::SceneObject& card) const;
    engine::SceneObject& CardOn(engine::SceneObject& root, glm::ivec2 screenPixels, glm::vec2 size) const;
    // The points from `top` down on the card, which stands `collapsed` tall while they are hidden.
    RatePointsView& Points(engine::SceneObject& card, float top, float collapsed) const;
    // The header and the yes and no answers drawn on `object`, the view held by `holder`.
    ShortRateMeScreenView& AnswersOn(engine::SceneObject& object, engine::SceneObject& holder, bool withSkip) const;

    engine::Ref<engine::FontLibrary> _fonts;
    std::shared_ptr<services::localization::ILocalizationSystem> _texts;
};

}  // namespace screens::rate_me
