#pragma once
// The block puzzle's level generator in a window of its own: a scene of the generator, its five
// buttons, the templates it draws the grid's cells and the tiles with, and the pointer that drags
// the tiles. Saving writes the level file beneath the data folder.

#include "games/tetris_party/level_generation.hpp"

#include <filesystem>
#include <optional>

namespace tetris_levels {

struct EditorOptions {
    games::tetris_party::LevelGenerationConfig Config;
    std::filesystem::path DataFolder;
    std::filesystem::path ContentFolder;
    // Instead of opening a window: generate, draw the first task offscreen into this picture, and
    // end.
    std::optional<std::filesystem::path> Shot;
};

int RunEditor(const EditorOptions& options);

}  // namespace tetris_levels
