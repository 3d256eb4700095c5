/*
 * Runs an authoring screen in which button clicks generate, browse, delete and save tasks while
 * the pointer drags the drawn objects. The generated tasks and the current index are the central
 * state: Show sets the index and redraws everything from the chosen task. Drags change only scene
 * objects, so ShowNext and ShowPrevious first copy the places back into the task before the redraw
 * destroys them. The generator's own position serves as the grid's displacement since the last
 * draw, and ClearVisuals resets it to zero. GeneratingMovingSystem knows nothing of tasks; it
 * moves whatever object owns the collider under the pointer.
 */
#include "games/tetris_party/level_generator.hpp"

#include "engine/data/field_table.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/window/window.hpp"
#include "foundation/log/dev_log.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::tetris_party {

namespace {

constexpr const char* LogTag = "TetrisParty";

}  // namespace

// Only gridWorldMaxSize may be left out, and it then keeps the 5 by 4 of its declaration.
void LevelGenerator::Fields(engine::FieldTable<LevelGenerator>& t) {
    t.Add("generate", &LevelGenerator::_generate).Required();
    t.Add("deleteElement", &LevelGenerator::_deleteElement).Required();
    t.Add("saveConfig", &LevelGenerator::_saveConfig).Required();
    t.Add("nextConfig", &LevelGenerator::_nextConfig).Required();
    t.Add("prevConfig", &LevelGenerator::_prevConfig).Required();
    t.Add("gridCentre", &LevelGenerator::_gridCentre).Required();
    t.Add("gridWorldMaxSize", &LevelGenerator::_gridWorldMaxSize);
    t.Add("generationAnimalTile", &LevelGenerator::_generationAnimalTile).Required();
    t.Add("gridTile", &LevelGenerator::_gridTile).Required();
}

// Sets the same members as the fields above, for scenes built in code. The buttons must be in
// place before OnStarted, which throws on an empty one.
void LevelGenerator::SetParts(const Parts& parts) {
    _generate = engine::Handle<engine::Button>(parts.Generate);
    _deleteElement = engine::Handle<engine::Button>(parts.DeleteElement);
    _saveConfig = engine::Handle<engine::Button>(parts.SaveConfig);
    _nextConfig = engine::Handle<engine::Button>(parts.NextConfig);
    _prevConfig = engine::Handle<engine::Button>(parts.PrevConfig);
    _gridCentre = engine::Handle<engine::SceneObject>(parts.GridCentre);
    _gridWorldMaxSize = parts.GridWorldMaxSize;
    _generationAnimalTile = engine::Handle<engine::SceneObject>(parts.GenerationAnimalTile);
    _gridTile = engine::Handle<engine::SceneObject>(parts.GridTile);
}

void LevelGenerator::OnStarted() {
    // The listeners capture a handle instead of this, so a click that arrives after the generator
    // is gone does nothing.
    engine::Handle<LevelGenerator> self(this);
    auto wire = [&](engine::Handle<engine::Button>& button, void (LevelGenerator::*command)()) {
        if (!button) throw std::invalid_argument("The level generator needs its five buttons");
        // Button and listener id are kept together because OnDestroyed needs both to unsubscribe.
        _clicks.emplace_back(button, button->Clicked.Add([self, command] {
            if (self) (self.Get().*command)();
        }));
    };
    wire(_generate, &LevelGenerator::GenerateConfigs);
    wire(_deleteElement, &LevelGenerator::DeleteElement);
    wire(_saveConfig, &LevelGenerator::SaveCommand);
    wire(_nextConfig, &LevelGenerator::ShowNext);
    wire(_prevConfig, &LevelGenerator::ShowPrevious);
    // There is no task to browse, delete or save until GenerateConfigs has found one.
    EnableControls(false);
    // A levels file that is there but cannot be read stops the generator as a damaged one does: a
    // save would otherwise replace it with the new level alone.
    if (auto text = engine::AtomicFile::Read(_fullSavePath))
        _levelsTasksData = LevelsTasksData::FromJson(*text, _fullSavePath.string());
}

void LevelGenerator::OnDestroyed() {
    for (auto& [button, listener] : _clicks)
        if (auto* b = button.TryGet()) b->Clicked.Remove(listener);
    _clicks.clear();
}

// The generate button is left out on purpose of the list: it is the way back to having tasks after
// the others have been switched off.
void LevelGenerator::EnableControls(bool state) {
    for (auto* button : {_deleteElement.TryGet(), _prevConfig.TryGet(), _nextConfig.TryGet(), _saveConfig.TryGet()})
        if (button) button->SetEnabled(state);
}

void LevelGenerator::GenerateConfigs() {
    // The centre is read on each run, so moving that object affects the next generation.
    glm::vec3 centre = _gridCentre->GetTransform().Position();
    LevelGeneration generation({centre.x, centre.y}, _gridWorldMaxSize);
    // Replaces the previous tasks together with the layouts and grid places kept in them.
    _generatedConfigs = generation.Generate(_levelGenerationConfig);
    if (_generatedConfigs.empty()) {
        foundation::DevLog::LogWarning(
            LogTag, fmt::format("The level {} yields no task: no choice of its tile sizes tiles any of its grids",
                                _levelGenerationConfig.LevelId));
        ClearVisuals();
        EnableControls(false);
        return;
    }
    Show(0);
    EnableControls(true);
}

// The index must lie within _generatedConfigs; callers wrap or clamp it first.
void LevelGenerator::Show(int index) {
    _currentConfigIndex = index;
    VisualiseConfig(_generatedConfigs[static_cast<size_t>(index)]);
}

void LevelGenerator::VisualiseConfig(const GeneratedConfig& config) {
    // Has to come before the cells are placed: it returns the generator to the origin, from which
    // SaveElementSettings later measures how far the grid was moved.
    ClearVisuals();
    const auto& grid = *config.Grid;
    _cellSize = grid.CellSize();
    glm::vec2 corner = config.GridPosition;
    for (int i = 0; i < grid.Size().x; ++i)
        for (int j = 0; j < grid.Size().y; ++j) {
            // Cells are cloned under the generator's object, so moving that one object carries the
            // whole grid along.
            auto& cell = engine::CloneSceneObject(*_gridTile, &Owner());
            cell.SetActive(true);
            cell.GetTransform().SetLocalScale({_cellSize, 0});
            cell.GetTransform().SetPosition({corner + _cellSize * glm::vec2(i, j), 0});
            _gridTiles.emplace_back(&cell);
        }
    for (size_t k = 0; k < config.Set.size(); ++k) {
        const auto& figure = config.Set[k];
        auto& tile = engine::CloneSceneObject(*_generationAnimalTile, nullptr);
        tile.SetActive(true);
        tile.GetTransform().SetLocalScale({figure.FigureSize, 0});
        // A task with kept places shows them; a new one shows its solution. With corner (0.7, -2),
        // cell size 1 and grid position (2, 1) the tile goes to (2.7, -1).
        glm::vec2 at = k < config.FiguresPositions.size() ? config.FiguresPositions[k]
                                                          : corner + _cellSize * glm::vec2(figure.Position);
        tile.GetTransform().SetPosition({at, 0});
        _animalTiles.emplace_back(&tile);
    }
}

void LevelGenerator::ClearVisuals() {
    for (auto& drawn : _animalTiles)
        if (auto* object = drawn.TryGet()) object->Destroy();
    for (auto& drawn : _gridTiles)
        if (auto* object = drawn.TryGet()) object->Destroy();
    _animalTiles.clear();
    _gridTiles.clear();
    GetTransform().SetPosition(glm::vec3(0));
}

// Must be followed by a redraw, as both callers do. The displacement is added to GridPosition, so
// a second call without the reset in ClearVisuals would count it twice: a corner at (0.7, -2)
// moved by (0.5, -1) becomes (1.2, -3), and then wrongly (1.7, -4).
void LevelGenerator::SaveElementSettings() {
    if (_generatedConfigs.empty()) return;
    auto& config = _generatedConfigs[static_cast<size_t>(_currentConfigIndex)];
    // The drawn grid moves with the generator: its corner moves by as much.
    glm::vec3 moved = GetTransform().Position();
    config.GridPosition += glm::vec2(moved.x, moved.y);
    config.FiguresPositions.clear();
    // The drawn tiles were created in the order of config.Set, so the places line up with the
    // set's figures.
    for (auto& drawn : _animalTiles)
        if (auto* object = drawn.TryGet()) {
            glm::vec3 at = object->GetTransform().Position();
            config.FiguresPositions.emplace_back(at.x, at.y);
        }
}

void LevelGenerator::ShowNext() {
    if (_generatedConfigs.empty()) return;
    SaveElementSettings();
    int next = _currentConfigIndex + 1;
    // Wraps round: after index 2 of 3 tasks comes 0. With a single task it is simply drawn again.
    Show(next >= static_cast<int>(_generatedConfigs.size()) ? 0 : next);
}

void LevelGenerator::ShowPrevious() {
    if (_generatedConfigs.empty()) return;
    SaveElementSettings();
    int previous = _currentConfigIndex - 1;
    Show(previous < 0 ? static_cast<int>(_generatedConfigs.size()) - 1 : previous);
}

void LevelGenerator::DeleteElement() {
    if (_generatedConfigs.empty()) return;
    // Nothing is kept from the screen first, since the shown task is the one that goes.
    _generatedConfigs.erase(_generatedConfigs.begin() + _currentConfigIndex);
    if (_generatedConfigs.empty()) {
        EnableControls(false);
        ClearVisuals();
        return;
    }
    // The index now points at the task that followed the deleted one. Deleting the last of three
    // leaves two, and min(2, 1) steps back to index 1.
    Show(std::min(_currentConfigIndex, static_cast<int>(_generatedConfigs.size()) - 1));
}

// The button wiring takes commands that return void; the result can be dropped because SaveConfig
// logs success and failure itself.
void LevelGenerator::SaveCommand() { (void)SaveConfig(); }

bool LevelGenerator::SaveConfig() {
    try {
        // Runs before anything touches the disk, so a level that MakeLevel refuses ends in the
        // catch with the file unchanged.
        auto level = LevelGeneration::MakeLevel(_levelGenerationConfig, _generatedConfigs);
        // Works on a copy of the loaded data. _levelsTasksData is replaced only after the write
        // has succeeded, so a failed write leaves it as it was for the next try.
        auto file = LevelGeneration::Save(_levelsTasksData, std::move(level));
        std::filesystem::create_directories(_fullSavePath.parent_path());
        // A levels file is content, read by everyone who builds it.
        engine::AtomicFile::Write(_fullSavePath, file.ToJson() + '\n', 0644);
        _levelsTasksData = std::move(file);
        foundation::DevLog::LogMessage(
            LogTag, fmt::format("Level {} saved in {}", _levelGenerationConfig.LevelId, _fullSavePath.string()));
        return true;
    } catch (const std::exception& error) {
        foundation::DevLog::LogError(LogTag, error.what());
        return false;
    }
}

void GeneratingMovingSystem::Update(const engine::FrameTime&) {
    auto* camera = engine::SceneCamera::Main();
    auto* window = engine::EventSystem::Current().GetWindow();
    if (!camera || !window) return;
    const auto* mouse = window->Touches().Find(engine::MouseTouchId);
    const bool held =
        mouse && mouse->phase != engine::TouchPhase::Ended && mouse->phase != engine::TouchPhase::Cancelled;
    glm::vec2 pixels = mouse ? mouse->position : glm::vec2(0);
    glm::ivec2 size = window->Size();
    // The vertical coordinate is flipped for the camera: in a window 720 high, a pointer at y 100
    // is passed on as 620.
    glm::vec3 world = camera->ScreenToWorld({pixels.x, static_cast<float>(size.y) - pixels.y}, size);
    // A press is the first frame in which the button is held, found by comparing with the previous
    // frame. Without a mouse entry the position is a dummy zero, which Pointer does not use when
    // neither flag is set.
    Pointer({world.x, world.y}, held && !_wasDown, held);
    _wasDown = held;
}

void GeneratingMovingSystem::Pointer(glm::vec2 world, bool pressed, bool held) {
    if (pressed) {
        auto colliders = engine::PhysicsWorld::Current().OverlapPoint(world);
        if (!colliders.empty()) {
            auto& tile = colliders.front()->Owner();
            _currentTile = engine::Handle<engine::SceneObject>(&tile);
            glm::vec3 at = tile.GetTransform().Position();
            // Keeps the grabbed point under the pointer: a tile at (2, 1) pressed at (2.5, 1.25)
            // gives offset (0.5, 0.25), and moving to (4, 2) puts the tile at (3.5, 1.75).
            _offset = world - glm::vec2(at.x, at.y);
        }
    }
    if (held) {
        // The tile is empty when the press hit no collider, or when a redraw destroyed it during
        // the drag; the movement is then ignored.
        if (auto* tile = _currentTile.TryGet()) tile->GetTransform().SetPosition({world - _offset, 0});
        return;
    }
    // Clearing on release keeps a later press on empty space from dragging the previous object.
    _currentTile = {};
}

}  // namespace games::tetris_party
