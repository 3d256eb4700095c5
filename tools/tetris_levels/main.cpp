// Writes the block puzzle party's level-task file from generation inputs, one JSON file a level:
//
//   pello-tetris-levels --file LEVELS.json INPUT.json...
//   pello-tetris-levels --edit [--data FOLDER] [--shot PICTURE.png] INPUT.json
//
// With --edit it opens the level generator in a window for the one level: generate, browse,
// delete, drag the tiles about, and save into FOLDER/Data/Games/TetrisParty/LevelsTasksData.json
// (FOLDER is the game's shipped resources unless given); --shot draws the first task into a picture
// instead.
//
// For each input, every tiling of its grid sizes by its choices of tile sizes becomes a task of its
// level, each with a fresh random starting layout of its tiles; the level replaces its earlier
// entry in the file (or is added at its end). An input that yields no task, or a task whose tiles
// find no layout, stops the run with its message and leaves the file as it was.

#include "cmake/build_tree.hpp"
#include "games/tetris_party/level_generation.hpp"
#include "tools/tetris_levels/level_editor.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", path.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Run(const std::vector<std::string>& arguments) {
    std::filesystem::path file;
    std::vector<std::filesystem::path> inputs;
    bool edit = false;
    tetris_levels::EditorOptions editor;
    editor.DataFolder = pello::build_tree::Source() / "games/tetris_party/content/resources";
    editor.ContentFolder = pello::build_tree::Root() / "content";
    for (size_t i = 0; i < arguments.size(); ++i) {
        const bool valued = i + 1 < arguments.size();
        if (arguments[i] == "--file" && valued)
            file = arguments[++i];
        else if (arguments[i] == "--edit")
            edit = true;
        else if (arguments[i] == "--data" && valued)
            editor.DataFolder = arguments[++i];
        else if (arguments[i] == "--shot" && valued)
            editor.Shot = std::filesystem::path(arguments[++i]);
        else
            inputs.emplace_back(arguments[i]);
    }
    if (edit && inputs.size() == 1) {
        editor.Config = games::tetris_party::LevelGenerationConfig::FromJson(ReadFile(inputs[0]), inputs[0].string());
        return tetris_levels::RunEditor(editor);
    }
    if (edit || file.empty() || inputs.empty()) {
        std::fputs(
            "usage: pello-tetris-levels --file LEVELS.json INPUT.json...\n"
            "       pello-tetris-levels --edit [--data FOLDER] [--shot PICTURE.png] INPUT.json\n",
            stderr);
        return 2;
    }
    using games::tetris_party::LevelGeneration;
    std::optional<games::tetris_party::LevelsTasksData> levels;
    if (std::filesystem::exists(file))
        levels = games::tetris_party::LevelsTasksData::FromJson(ReadFile(file), file.string());
    LevelGeneration generation(LevelGeneration::AuthoringGridCentre, LevelGeneration::AuthoringGridMaxSize);
    for (const auto& input : inputs) {
        auto config = games::tetris_party::LevelGenerationConfig::FromJson(ReadFile(input), input.string());
        auto results = generation.Generate(config);
        auto level = LevelGeneration::MakeLevel(config, results);
        std::printf("%s: level %s, %zu task(s)\n", input.string().c_str(), config.LevelId.c_str(), level.Tasks.size());
        levels = LevelGeneration::Save(std::move(levels), std::move(level));
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << levels->ToJson() << '\n';
    if (!out) throw std::runtime_error(fmt::format("{}: cannot be written", file.string()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pello-tetris-levels: %s\n", error.what());
        return 1;
    }
}
