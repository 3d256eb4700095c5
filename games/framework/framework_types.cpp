/*
 * Registers the framework's components and data types in the type registry, starting with the game
 * entries, so that scenes and assets can name them.
 */
#include "games/framework/framework_types.hpp"

#include "engine/data/type_registry.hpp"
#include "games/framework/difficulty/difficulty_screen.hpp"
#include "games/framework/launch/game_entries.hpp"
#include "games/framework/layout/horizontal_world_space_layout.hpp"
#include "games/framework/layout/sprite_renderer_aspect_ratio_fitter.hpp"
#include "games/framework/speech/speech_recognition_imitator.hpp"

namespace games {

void RegisterGameFrameworkTypes(engine::TypeRegistry& registry) {
    RegisterGameEntryTypes(registry);
    registry.Add<HorizontalWorldSpaceLayout>();
    registry.Add<SpriteRendererAspectRatioFitter>();
    registry.Add<SpeechRecognitionImitator>();
    // StateButton belongs to the ui tools and may be registered already; in that case the earlier
    // entry stands.
    if (!registry.Find("StateButton")) registry.Add<ui::tools::StateButton>("StateButton");
    registry.Add<DifficultyViewSettings>("DifficultyViewSettings");
    registry.Add<DifficultyScreenView>();
    registry.Add<DifficultyButtonView>();
    registry.Add<DifficultyScreenController>();
}

}  // namespace games
