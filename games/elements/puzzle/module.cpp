/*
 * Enters the puzzle types in the engine's registry, each under a text key spelled like its class;
 * renaming a class does not change its key, which is a separate string.
 */
#include "games/elements/puzzle/module.hpp"

#include "engine/data/type_registry.hpp"
#include "games/elements/puzzle/figured_puzzle_generator.hpp"
#include "games/elements/puzzle/pieces_panel.hpp"
#include "games/elements/puzzle/puzzle_controller.hpp"

namespace games::puzzle {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<BasePuzzlePiece>("BasePuzzlePiece");
    registry.Add<DraggablePuzzlePiece>("DraggablePuzzlePiece");
    registry.Add<SquarePuzzleGenerator>("SquarePuzzleGenerator");
    registry.Add<FiguredPuzzleGenerator>("FiguredPuzzleGenerator");
    registry.Add<PiecesPanel>("PiecesPanel");
    registry.Add<PuzzleDifficultySettings>("PuzzleDifficultySettings");
}

}  // namespace games::puzzle
