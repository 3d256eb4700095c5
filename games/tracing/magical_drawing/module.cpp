/*
 * Enters the game in two places: its enums and data types in the given type registry, and its
 * scene and player, paired under the game's type, in the table of built games.
 */
#include "games/tracing/magical_drawing/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/tracing/engine/module.hpp"
#include "games/tracing/magical_drawing/magical_drawing_player.hpp"
#include "games/tracing/magical_drawing/magical_drawing_scene.hpp"

namespace games::tracing {

void RegisterMagicalDrawingTypes(engine::TypeRegistry& registry) {
    RegisterTracingEngineTypes(registry);
    // A repeated call ends here. MagicalDrawingGame is the last type added below, so finding it
    // means that all the others are in as well.
    if (registry.Find("MagicalDrawingGame")) return;
    registry.AddEnum<ShapeType>();
    registry.AddEnum<ShapeObject>();
    registry.AddEnum<MagicalDrawingAudioEnum>();
    // These two enums are also made known to the audio converter; ShapeType is not.
    core::audio::AudioEnumConverter::Register<MagicalDrawingAudioEnum>("games::tracing");
    core::audio::AudioEnumConverter::Register<ShapeObject>("games::tracing");
    registry.Add<DrawingObject>("DrawingObject");
    registry.Add<ShapeGlyph>("ShapeGlyph");
    registry.Add<ShapeData>("ShapeData");
    registry.Add<ShapesObjectsStorage>("ShapesObjectsStorage");
    registry.Add<MagicalDrawingSingleShapeSystem>("MagicalDrawingSingleShapeSystem");
    registry.Add<MagicalDrawingGame>("MagicalDrawingGame");
}

void RegisterMagicalDrawing() {
    auto game = MakeBuiltGame<MagicalDrawingScene, MagicalDrawingPlayer>(GameType::MagicalDrawing);
    // The sheet of paper with the props on its corners.
    game.Settings.Board = WorldRect{{-4.6f, -3.75f}, {4.6f, 3.3f}};
    // The entry is moved away here, so its settings have to be complete by now.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::tracing
