// The level generator's scene: generating draws the first task, the buttons browse, delete and
// save, a designer's arrangement is kept while browsing, a save replaces the level's entry and a
// save with nothing to write leaves the file alone; the pointer drags a drawn tile.

#include "engine/data/type_registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/tetris_party/level_generator.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace games::tetris_party {
namespace {

// Builds the generator's scene by hand: five buttons, the centre object, inactive templates for a
// cell and a tile, and a data folder of its own. The physics world is there for the pointer test,
// which finds a tile through its collider. A test calls Start first, then works through the
// buttons or the generator's methods.
class LevelGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The drawn cells and tiles are copies of their templates; the program's environment may
        // have registered the engine's types already.
        auto& registry = engine::TypeRegistry::Global();
        if (!registry.Find(typeid(engine::SpriteRenderer))) engine::RegisterSceneRenderTypes(registry);
        if (!registry.Find(typeid(engine::BoxCollider2D))) engine::RegisterPhysicsTypes(registry);
        // The folder is named after the running test, so tests do not see each other's saves. It
        // is removed here too, in case an interrupted run left one behind.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        physics.emplace(*runtime);
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        scene = &scenes->LoadScene("Generator");
        LevelGenerator::Parts parts;
        // The loop goes over the addresses of the pointers in the parts, so that each new button
        // is stored in its own member.
        for (auto** button :
             {&parts.Generate, &parts.DeleteElement, &parts.SaveConfig, &parts.NextConfig, &parts.PrevConfig})
            *button = &scene->CreateObject("Button").AddComponent<engine::Button>();
        parts.GridCentre = &scene->CreateObject("Centre");
        parts.GridWorldMaxSize = {4, 4};
        parts.GridTile = &Template("Cell", false);
        parts.GenerationAnimalTile = &Template("Tile", true);
        // The parts hold pointers, so this copy lets the tests press and inspect the same buttons
        // the generator listens to.
        buttons = parts;
        generator = &scene->CreateObject("Generator").AddComponent<LevelGenerator>();
        generator->SetParts(parts);
        generator->SetDataFolder(folder);
    }
    void TearDown() override {
        // Scene objects, colliders among them, go while the physics world and the runtime still
        // exist; the reverse order would leave them pointing at things already destroyed.
        scenes.reset();
        physics.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
        std::filesystem::remove_all(folder);
    }
    engine::SceneObject& Template(const std::string& name, bool collider) {
        auto& object = scene->CreateObject(name);
        object.SetActive(false);
        if (collider) {
            auto& box = object.AddComponent<engine::BoxCollider2D>();
            box.SetSize({1, 1});
            // The offset of half the size puts the box from (0, 0) to (1, 1), so the object's
            // origin is its lower left corner. Scaled to 4 x 2, the collider then covers exactly
            // the drawn tile.
            box.SetOffset({0.5f, 0.5f});
        }
        return object;
    }
    // Sizes {1x1, 2x1}, three tiles, on a 2 x 2 grid; with `wide` also four tiles, and a 3 x 2
    // grid too: three tasks (three 2 x 1 tiles cannot lie in a 3 x 2 grid).
    static LevelGenerationConfig Config(bool wide) {
        LevelGenerationConfig config;
        config.LevelId = "7";
        config.SubLevelsPerOneCycle = 2;
        config.FiguresCounts = {3};
        config.AvailableFieldSizes = {{2, 2}};
        // The three tasks are: on 2 x 2, one 2 x 1 with two 1 x 1, and four 1 x 1; on 3 x 2, two 2
        // x 1 with two 1 x 1. Three 2 x 1 tiles have the right area of 6, but a row of three cells
        // holds only one of them, so two rows hold two.
        if (wide) {
            config.FiguresCounts.push_back(4);
            config.AvailableFieldSizes.push_back({3, 2});
        }
        config.AvailableFiguresSizes = {{1, 1}, {2, 1}};
        return config;
    }
    // The configuration is set before the first step, so the generator already has its input when
    // it starts running.
    void Start(LevelGenerationConfig config) {
        generator->SetConfig(std::move(config));
        runtime->Step(0.02f);
    }
    // Reads the file from disk each time, so a comparison sees what was really written and not
    // what the generator holds in memory.
    std::string FileText() const {
        std::ifstream in(generator->FullSavePath());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::PhysicsWorld> physics;
    engine::Scene* scene = nullptr;
    LevelGenerator::Parts buttons;
    LevelGenerator* generator = nullptr;
};

TEST_F(LevelGeneratorTest, GeneratingDrawsTheFirstTaskAtItsSolutionAndSwitchesTheControlsOn) {
    Start(Config(false));
    EXPECT_TRUE(buttons.Generate->Enabled());
    // Before anything is generated there is nothing to browse, delete or save, so only the
    // generate button is on.
    for (auto* button : {buttons.DeleteElement, buttons.SaveConfig, buttons.NextConfig, buttons.PrevConfig})
        EXPECT_FALSE(button->Enabled());
    // Goes through the button's own event, which also proves that the generator is connected to
    // it.
    buttons.Generate->Clicked();
    ASSERT_EQ(generator->GeneratedConfigs().size(), 1u);
    const auto& set = generator->GeneratedConfigs()[0].Set;
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[0].GridSize, glm::ivec2(2, 1)) << "the largest tile first";
    // One drawn cell for each of the 2 x 2 cells.
    EXPECT_EQ(generator->GridTiles().size(), 4u);
    ASSERT_EQ(generator->AnimalTiles().size(), 3u);
    // Cells of 2 units from the corner (-2, -2); the tiles at their cells, as large as they are.
    const auto& first = generator->AnimalTiles()[0]->GetTransform();
    // The 4 x 4 room over two cells gives cells of 2 units, so the 2 x 1 tile is 4 units wide and
    // 2 high.
    EXPECT_EQ(first.LocalScale(), glm::vec3(4, 2, 0));
    EXPECT_EQ(first.Position(), glm::vec3(glm::vec2(-2, -2) + 2.0f * glm::vec2(set[0].Position), 0));
    for (auto* button : {buttons.DeleteElement, buttons.SaveConfig, buttons.NextConfig, buttons.PrevConfig})
        EXPECT_TRUE(button->Enabled());
}

TEST_F(LevelGeneratorTest, BrowsingWrapsAroundKeepsWhereTilesWereMovedAndDeletingTheLastShowsTheNewLast) {
    Start(Config(true));
    generator->GenerateConfigs();
    const int count = static_cast<int>(generator->GeneratedConfigs().size());
    ASSERT_EQ(count, 3);
    // Generating leaves index 0 on show, so one step back wraps to 2, the last of three, and one
    // step on wraps to 0 again.
    generator->ShowPrevious();
    EXPECT_EQ(generator->CurrentConfigIndex(), count - 1);
    generator->ShowNext();
    EXPECT_EQ(generator->CurrentConfigIndex(), 0);

    // Moves a tile the way a designer would. Going to the next task and back draws the first task
    // anew, so the position survives only if it was stored with the task on leaving it. The tile
    // is looked up again afterwards because the drawn objects may have been replaced.
    generator->AnimalTiles()[1]->GetTransform().SetPosition({6, 1.5f, 0});
    generator->ShowNext();
    generator->ShowPrevious();
    EXPECT_EQ(generator->AnimalTiles()[1]->GetTransform().Position(), glm::vec3(6, 1.5f, 0));

    // Back from 0 to 2, so that the delete hits the last task. Index 2 no longer exists among the
    // two left, and the view must fall back to 1, which is count - 2.
    generator->ShowPrevious();
    ASSERT_EQ(generator->CurrentConfigIndex(), count - 1);
    generator->DeleteElement();
    EXPECT_EQ(generator->GeneratedConfigs().size(), static_cast<size_t>(count - 1));
    EXPECT_EQ(generator->CurrentConfigIndex(), count - 2);
    while (!generator->GeneratedConfigs().empty()) generator->DeleteElement();
    // With the last task gone the drawing is cleared and saving is switched off, as it was before
    // generating.
    EXPECT_TRUE(generator->AnimalTiles().empty());
    EXPECT_TRUE(generator->GridTiles().empty());
    EXPECT_FALSE(buttons.SaveConfig->Enabled());
}

TEST_F(LevelGeneratorTest, SavingReplacesTheLevelsEntryAtTheEndAndANothingToSaveLeavesTheFileAlone) {
    // Opening an output stream does not create missing folders, so the path is made first.
    std::filesystem::create_directories(generator->FullSavePath().parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the generator reads it. Level "7" stands first here and has 9 per cycle, which lets
    // the checks tell a replaced entry from a kept one.
    std::ofstream(generator->FullSavePath())
        << R"({"LevelsConfigs":[{"LevelId":"7","LevelPerOneComplete":9,"Tasks":[]},)"
           R"({"LevelId":"8","LevelPerOneComplete":1,"Tasks":[]}]})";
    Start(Config(false));
    generator->GenerateConfigs();
    ASSERT_TRUE(generator->SaveConfig());
    // Saving twice shows that a level is replaced rather than added again: the file still has two
    // entries, "8" and then "7", and the 9 has become the configuration's 2.
    ASSERT_TRUE(generator->SaveConfig());
    auto file = LevelsTasksData::FromJson(FileText());
    ASSERT_EQ(file.LevelsConfigs.size(), 2u);
    EXPECT_EQ(file.LevelsConfigs[0].LevelId, "8");
    EXPECT_EQ(file.LevelsConfigs[1].LevelId, "7");
    EXPECT_EQ(file.LevelsConfigs[1].LevelPerOneComplete, 2);
    ASSERT_EQ(file.LevelsConfigs[1].Tasks.size(), 1u);
    // One starting position for each of the three tiles, filled in by the save although no tile
    // was moved.
    EXPECT_EQ(file.LevelsConfigs[1].Tasks[0].FiguresPositions().size(), 3u);

    const std::string saved = FileText();
    // The configuration yields a single task, so one delete leaves nothing to save. The save must
    // then report false and keep the file's text unchanged, not write an empty level over the good
    // one.
    generator->DeleteElement();
    EXPECT_FALSE(generator->SaveConfig()) << "a level with no task was saved";
    EXPECT_EQ(FileText(), saved);
}

TEST_F(LevelGeneratorTest, ThePointerDragsADrawnTileByTheGrabbedPoint) {
    Start(Config(false));
    generator->GenerateConfigs();
    runtime->Step(0.02f);
    auto& moving = scene->CreateObject("Pointer").AddComponent<GeneratingMovingSystem>();
    auto& tile = *generator->AnimalTiles()[0];
    glm::vec3 corner = tile.GetTransform().Position();
    // Half a unit in from the lower left corner, well inside the tile of 4 x 2 units and
    // deliberately not at its origin.
    glm::vec2 grab = glm::vec2(corner) + glm::vec2(0.5f, 0.5f);
    // The two flags are the press itself and the button being held: both set begins a drag, held
    // alone continues it, and neither ends it.
    moving.Pointer(grab, true, true);
    ASSERT_EQ(moving.CurrentTile(), &tile);
    moving.Pointer(grab + glm::vec2(3, 1), false, true);
    // The tile moves by as much as the pointer did, (3, 1), keeping the grabbed point under it.
    // Had its corner snapped to the pointer, it would be off by a further (0.5, 0.5).
    EXPECT_EQ(tile.GetTransform().Position(), corner + glm::vec3(3, 1, 0));
    moving.Pointer(grab + glm::vec2(3, 1), false, false);
    EXPECT_EQ(moving.CurrentTile(), nullptr);
    // Held without a new press after the release. A drag still going on would pull the tile back
    // to its first corner, so its staying put shows that the release ended it.
    moving.Pointer(grab, false, true);
    EXPECT_EQ(tile.GetTransform().Position(), corner + glm::vec3(3, 1, 0));
}

}  // namespace
}  // namespace games::tetris_party
