#include "games/framework/framework_types.hpp"

#include "engine/data/type_registry.hpp"
#include "games/framework/built_games.hpp"
#include "games/framework/difficulty_screen.hpp"
#include "games/framework/game_entries.hpp"
#include "games/framework/horizontal_world_space_layout.hpp"
#include "games/framework/speech_recognition_imitator.hpp"
#include "games/framework/sprite_renderer_aspect_ratio_fitter.hpp"

namespace games {

void RegisterGameFrameworkTypes(engine::TypeRegistry& registry) {
    RegisterGameEntryTypes(registry);
    registry.Add<HorizontalWorldSpaceLayout>();
    registry.Add<SpriteRendererAspectRatioFitter>();
    registry.Add<SpeechRecognitionImitator>();
    if (!registry.Find("StateButton")) registry.Add<ui::tools::StateButton>("StateButton");
    registry.Add<DifficultyViewSettings>("DifficultyViewSettings");
    registry.Add<DifficultyScreenView>();
    registry.Add<DifficultyButtonView>();
    registry.Add<DifficultyScreenController>();
    for (const auto& game : BuiltGames::All())
        if (game.RegisterTypes) game.RegisterTypes(registry);
}

}  // namespace games
