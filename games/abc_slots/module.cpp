/*
 * Makes the letter slots game known to the engine and the app in two separate steps. RegisterTypes
 * gives the type registry the enums, records and components that authored data refers to by name.
 * Register ties the scene and the player to the game's type, adds the board and mascot settings,
 * and hands the result to BuiltGames.
 */
#include "games/abc_slots/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "core/audio/audio_enums.hpp"
#include "engine/data/type_registry.hpp"
#include "games/abc_slots/abc_lesson_data.hpp"
#include "games/abc_slots/abc_lesson_object.hpp"
#include "games/abc_slots/abc_lesson_word.hpp"
#include "games/abc_slots/abc_puzzle_piece.hpp"
#include "games/abc_slots/abc_slots_enums.hpp"
#include "games/abc_slots/abc_slots_game.hpp"
#include "games/abc_slots/abc_slots_player.hpp"
#include "games/abc_slots/abc_slots_scene.hpp"
#include "games/abc_slots/lesson_controller.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <utility>

namespace games::abc_slots {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<AbcSlotsAudioEnum>();
    registry.AddEnum<LetterAudioEnum>();
    registry.AddEnum<core::audio::CommonAudioEnum>();
    // The namespace is repeated here as text, so renaming it in code does not change this string.
    core::audio::AudioEnumConverter::Register<AbcSlotsAudioEnum>("games::abc_slots");
    // The registered name differs from the C++ type's, so authored data has to use the longer one.
    registry.Add<LetterColor>("AbcSlotsLetterColor");
    registry.Add<AbcLessonData>("AbcLessonData");
    registry.Add<AbcLessonEntry>("AbcLessonEntry");
    registry.Add<AbcLessonsStorage>("AbcLessonsStorage");
    registry.Add<AbcLessonWord>("AbcLessonWord");
    registry.Add<SpineEventClip>("SpineEventClip");
    registry.Add<AbcSpineLessonObject>("AbcSpineLessonObject");
    registry.Add<ABCPuzzlePiece>("ABCPuzzlePiece");
    registry.Add<LessonController>("LessonController");
    registry.Add<AbcSlotsGame>("AbcSlotsGame");
    AddSharedType<foundation::PoolController>(registry, "PoolController");
    AddSharedType<AuthoredAlphabet>(registry, "AuthoredAlphabet");
}

void Register() {
    auto game = MakeBuiltGame<AbcSlotsScene, AbcSlotsPlayer>(GameType::AbcSlots);
    // The word and its tip over the walk of the lesson's character, with the panel of letters on
    // the right and Tibo on the left.
    game.Settings.Board = WorldRect{{-3.8f, -3.4f}, {5.0f, 3.2f}};
    game.Settings.Mascot = "Tibo";
    // The game is moved away here, so its settings must be complete before this call.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::abc_slots
