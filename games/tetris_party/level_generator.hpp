#pragma once
// The block puzzle's level generator on screen, for authoring the level file the game ships: it
// generates every task of a level's generation input, draws them one at a time (the grid's cells
// and the tiles at their solution), lets the designer browse them, delete the ones not wanted and
// drag the tiles about, and saves the level, each task with a fresh random starting layout of its
// tiles, into the level file beneath its data folder, in place of the level's earlier entry.
//
// Nothing of the game refers to it: a program of the tools opens it in a scene of its own.

#include "engine/scene/component.hpp"
#include "engine/ui/button.hpp"
#include "games/tetris_party/level_generation.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace games::tetris_party {

class LevelGenerator final : public engine::Component {
public:
    // The level file, beneath the data folder.
    static constexpr const char* SavePath = "Data/Games/TetrisParty/LevelsTasksData.json";

    static void Fields(engine::FieldTable<LevelGenerator>& t);
    // What the scene's fields name, for a scene built in code.
    struct Parts {
        engine::Button* Generate = nullptr;
        engine::Button* DeleteElement = nullptr;
        engine::Button* SaveConfig = nullptr;
        engine::Button* NextConfig = nullptr;
        engine::Button* PrevConfig = nullptr;
        engine::SceneObject* GridCentre = nullptr;
        glm::vec2 GridWorldMaxSize{5, 4};
        engine::SceneObject* GenerationAnimalTile = nullptr;
        engine::SceneObject* GridTile = nullptr;
    };
    void SetParts(const Parts& parts);
    // The level to generate, and the folder the level file is beneath; set before the scene starts.
    void SetConfig(LevelGenerationConfig config) { _levelGenerationConfig = std::move(config); }
    void SetDataFolder(const std::filesystem::path& folder) { _fullSavePath = folder / SavePath; }

    void GenerateConfigs();
    void ShowNext();
    void ShowPrevious();
    void DeleteElement();
    // Writes the level into the file; a level that cannot be saved (nothing generated, a task
    // without a place for each tile) is reported and the file is left as it was. True when written.
    bool SaveConfig();

    const std::vector<GeneratedConfig>& GeneratedConfigs() const noexcept { return _generatedConfigs; }
    int CurrentConfigIndex() const noexcept { return _currentConfigIndex; }
    const std::vector<engine::Handle<engine::SceneObject>>& AnimalTiles() const noexcept { return _animalTiles; }
    const std::vector<engine::Handle<engine::SceneObject>>& GridTiles() const noexcept { return _gridTiles; }
    const std::optional<LevelsTasksData>& LevelsTasks() const noexcept { return _levelsTasksData; }
    const std::filesystem::path& FullSavePath() const noexcept { return _fullSavePath; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void EnableControls(bool state);
    void VisualiseConfig(const GeneratedConfig& config);
    void ClearVisuals();
    // Keeps where the designer put the shown task's grid and tiles.
    void SaveElementSettings();
    void Show(int index);
    void SaveCommand();

    engine::Handle<engine::Button> _generate;
    engine::Handle<engine::Button> _deleteElement;
    engine::Handle<engine::Button> _saveConfig;
    engine::Handle<engine::Button> _nextConfig;
    engine::Handle<engine::Button> _prevConfig;
    engine::Handle<engine::SceneObject> _gridCentre;
    glm::vec2 _gridWorldMaxSize{5, 4};
    LevelGenerationConfig _levelGenerationConfig;
    std::optional<LevelsTasksData> _levelsTasksData;
    engine::Handle<engine::SceneObject> _generationAnimalTile;
    engine::Handle<engine::SceneObject> _gridTile;
    glm::vec2 _cellSize{0};
    std::vector<GeneratedConfig> _generatedConfigs;
    int _currentConfigIndex = 0;
    std::vector<engine::Handle<engine::SceneObject>> _gridTiles;
    std::vector<engine::Handle<engine::SceneObject>> _animalTiles;
    std::filesystem::path _fullSavePath;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _clicks;
};

// Drags the generator's drawn tiles with the pointer: a press on a collider picks its object up,
// keeping the grabbed point under the pointer, and the lift puts it down.
class GeneratingMovingSystem final : public engine::Component {
public:
    static void Fields(engine::FieldTable<GeneratingMovingSystem>&) {}
    // One frame of the pointer at `world`: pressed this frame, held, or neither.
    void Pointer(glm::vec2 world, bool pressed, bool held);
    engine::SceneObject* CurrentTile() const { return _currentTile.TryGet(); }

protected:
    void Update(const engine::FrameTime& time) override;

private:
    engine::Handle<engine::SceneObject> _currentTile;
    glm::vec2 _offset{0};
    bool _wasDown = false;
};

}  // namespace games::tetris_party
