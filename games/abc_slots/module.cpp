#include "games/abc_slots/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/abc_slots/abc_lesson_data.hpp"
#include "games/abc_slots/abc_lesson_object.hpp"
#include "games/abc_slots/abc_lesson_word.hpp"
#include "games/abc_slots/abc_puzzle_piece.hpp"
#include "games/abc_slots/abc_slots_enums.hpp"

namespace games::abc_slots {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<AbcSlotsAudioEnum>();
    core::audio::AudioEnumConverter::Register<AbcSlotsAudioEnum>("games::abc_slots");
    registry.Add<LetterColor>("AbcSlotsLetterColor");
    registry.Add<AbcLessonData>("AbcLessonData");
    registry.Add<AbcLessonWord>("AbcLessonWord");
    registry.Add<SpineEventClip>("SpineEventClip");
    registry.Add<AbcSpineLessonObject>("AbcSpineLessonObject");
    registry.Add<ABCPuzzlePiece>("ABCPuzzlePiece");
}

}  // namespace games::abc_slots
