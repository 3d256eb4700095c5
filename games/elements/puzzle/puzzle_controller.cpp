/*
 * Binds the difficulty settings to their authored keys: difficulty and size must be given, while
 * the other two fall back to 3 pieces and 0.3 seconds.
 */
#include "games/elements/puzzle/puzzle_controller.hpp"

namespace games::puzzle {

void PuzzleDifficultySettings::Fields(engine::FieldTable<PuzzleDifficultySettings>& t) {
    t.Add("difficulty", &PuzzleDifficultySettings::Difficulty).Required();
    t.Add("size", &PuzzleDifficultySettings::Size).Required();
    t.Add("itemsCountInBar", &PuzzleDifficultySettings::ItemsCountInBar);
    t.Add("pieceShuffleDuration", &PuzzleDifficultySettings::PieceShuffleDuration);
}

}  // namespace games::puzzle
