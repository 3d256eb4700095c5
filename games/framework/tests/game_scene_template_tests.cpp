#include "core/scene_tools/scene_content.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/scene/game_camera_fit.hpp"
#include "games/framework/scene/game_scene_content.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/framework/testing/game_test_world.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace games::testing {
namespace {

class GameSceneTemplateTest : public ::testing::Test, public GameTestWorld {
protected:
    void SetUp() override { Start(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override { Stop(); }
};

TEST_F(GameSceneTemplateTest, GivesTheGameItsCameraInputHiddenHandAndAMenuButtonThatTakesEveryPress) {
    auto& scene = scenes->LoadScene("Game");
    GameScene parts = GameSceneTemplate::Build(scene, {});
    runtime->Step(0.1f);
    EXPECT_EQ(GamePlayInputBase::FindMainCamera(), parts.Camera.TryGet());
    EXPECT_EQ(parts.Input->Camera(), parts.Camera.TryGet());
    EXPECT_FALSE(parts.Hand->ActiveSelf());
    EXPECT_EQ(parts.Services.GamePlayInput, parts.Input);
    EXPECT_FALSE(parts.MenuButton->LockOnSelect());

    int presses = 0;
    parts.Services.MenuButton->Clicked().Add([&] { ++presses; });
    glm::vec2 centre = parts.MenuButton->ScreenCentre(ScreenSize);
    // In the top left corner, a tenth of the screen's height at least.
    EXPECT_LT(centre.x, ScreenSize.x / 4.0f);
    EXPECT_GT(centre.y, ScreenSize.y * 3 / 4.0f);
    events->Tap(centre);
    events->Tap(centre);
    EXPECT_EQ(presses, 2);

    parts.MenuButton->SetLockOnSelect(true);
    events->Tap(centre);
    events->Tap(centre);
    EXPECT_EQ(presses, 3);

    // Off: hidden and deaf.
    parts.Services.MenuButton->SetState(true, 0, false);
    parts.Services.MenuButton->SetState(false, 0, false);
    events->Tap(centre);
    EXPECT_EQ(presses, 3);
    EXPECT_FALSE(parts.MenuButton->Button()->Owner().ActiveSelf());

    // A game that outlives its scene switches nothing.
    scenes->LoadScene("Menu");
    runtime->Step(0.1f);
    EXPECT_FALSE(parts.MenuButton.IsAlive());
    parts.Services.MenuButton->SetState(true, 0, true);
    parts.Services.MenuButton->Clicked().Raise();
    EXPECT_EQ(presses, 3);
}

}  // namespace
}  // namespace games::testing

namespace games::testing {
namespace {

TEST_F(GameSceneTemplateTest, RegisteredPartsJoinEveryGameSceneInOrderAndReplaceByName) {
    std::vector<std::string> built;
    GameSceneTemplate::AddPart("a", [&](engine::Scene&, GameScene&) { built.push_back("a"); });
    GameSceneTemplate::AddPart("b", [&](engine::Scene& scene, GameScene& parts) {
        built.push_back("b");
        parts.TutorialFader = &scene.CreateObject("Fader").AddComponent<TutorialFader>();
    });
    GameSceneTemplate::AddPart("a", [&](engine::Scene&, GameScene&) { built.push_back("a2"); });
    EXPECT_THROW(GameSceneTemplate::AddPart("c", nullptr), std::invalid_argument);
    GameScene parts = GameSceneTemplate::Build(scenes->LoadScene("Game"), {});
    EXPECT_EQ(built, (std::vector<std::string>{"a2", "b"}));
    EXPECT_TRUE(parts.TutorialFader.IsAlive());
    GameSceneTemplate::ResetParts();
    built.clear();
    GameSceneTemplate::Build(scenes->LoadScene("Other"), {});
    EXPECT_TRUE(built.empty());
}

// A camera that looks away from the origin fits the board about the point it looks at: the view is
// as wide as for the same board about the origin, and the backdrop grows about that point.
TEST_F(GameSceneTemplateTest, TheCameraFitsTheBoardAboutThePointItLooksAt) {
    auto fitted = [&](glm::vec2 at, const std::string& name) {
        GameSceneSettings settings;
        settings.Board = WorldRect{at + glm::vec2(-4.0f, -4.0f), at + glm::vec2(4.0f, 4.0f)};
        auto& scene = scenes->LoadScene(name);
        auto& backdrop = scene.CreateObject("Scenery");
        backdrop.GetTransform().SetLocalPosition({at, 0});
        GameScene parts = GameSceneTemplate::Build(scene, settings);
        auto& transform = parts.Camera->GetTransform();
        transform.SetPosition({at, transform.Position().z});
        runtime->Step(0.1f);
        return std::pair{parts.Camera->OrthographicSize(), glm::vec2(backdrop.GetTransform().LocalPosition())};
    };
    const auto [atOrigin, originBackdrop] = fitted({0, 0}, "Origin");
    const auto [aside, asideBackdrop] = fitted({2.2f, -0.7f}, "Aside");
    // Taller than authored, so that the backdrop grows.
    EXPECT_GT(atOrigin, GameSceneSettings{}.CameraHalfHeight);
    EXPECT_NEAR(aside, atOrigin, 1e-4f);
    EXPECT_NEAR(asideBackdrop.x, 2.2f, 1e-4f);
    EXPECT_NEAR(asideBackdrop.y, -0.7f, 1e-4f);
    EXPECT_NEAR(originBackdrop.x, 0.0f, 1e-4f);
}

// A game that pans its camera on, to a second zone of its field, takes the board along: the view
// keeps the size it was fitted to instead of widening to keep the first zone's board in sight.
TEST_F(GameSceneTemplateTest, ACameraTheGamePansTakesTheBoardAlongAndKeepsItsView) {
    GameSceneSettings settings;
    settings.Board = WorldRect{{-7.0f, -3.7f}, {7.0f, 3.1f}};
    auto& scene = scenes->LoadScene("Pan");
    GameScene parts = GameSceneTemplate::Build(scene, settings);
    runtime->Step(0.1f);
    const float fitted = parts.Camera->OrthographicSize();
    auto& transform = parts.Camera->GetTransform();
    for (float x : {11.5f, 23.0f}) {
        transform.SetPosition({x, 0, transform.Position().z});
        runtime->Step(0.1f);
        EXPECT_NEAR(parts.Camera->OrthographicSize(), fitted, 1e-4f) << "with the camera at " << x;
        EXPECT_NEAR(transform.Position().x, x, 1e-4f);
    }
}

// A part of the board raised over the bottom left corner lets Tibo stand beneath it on a narrow
// screen, where a column beside it would widen the view; a part too low for him to stand beneath
// needs the column, and a wide screen keeps the view its height gives.
TEST(GameCameraFitTest, TiboStandsBeneathARaisedPartOfTheBoardWhereThatNeedsTheSmallerView) {
    const WorldRect board{{-1, -4}, {7, 3}};
    const float column = 3, mascot = 3, margin = 0.2f, aspect = 4.0f / 3;
    struct Case {
        WorldRect raised;
        float aspect;
        float halfWidth;
    };
    for (const Case& c : {
             // High enough: his top, three units up from the view's bottom, stays below it.
             Case{{{-7, -2.5f}, {-1, 3}}, aspect, aspect * (mascot + margin + 2.5f)},
             // Too low: the column beside it.
             Case{{{-7, -5}, {-1, 3}}, aspect, 7 + column},
             // Wide: the view's own height.
             Case{{{-7, -2.5f}, {-1, 3}}, 21.0f / 9, 5.6f * 21.0f / 9},
         })
        EXPECT_NEAR(FittedHalfWidth(board, c.raised, 5.6f, c.aspect, column, {0, 0}, mascot, margin), c.halfWidth,
                    1e-4f);
}

// A game that names a least height has a wide screen close the view in on its board, slid so that
// the board with Tibo's column beside it stands in the middle; a 4:3 screen, which needs the
// view the placed camera gives, and a game without one keep looking where the camera was placed.
TEST(GameCameraFitTest, AWideScreenClosesInOnTheBoardBesideTiboWhereTheGameLetsIt) {
    const WorldRect board{{-1, -3}, {7, 3}}, raised{{-7, -2.5f}, {-1, 3}};
    const float column = 3, mascot = 3, margin = 0.2f, halfHeight = 5.6f;
    // Tibo's column from -10 to the board's right edge at 7: its middle is at -1.5.
    struct Case {
        float least, aspect;
        FittedView view;
    };
    for (const Case& c : {
             Case{3, 21.0f / 9, {8.5f, -1.5f}},
             // Not lower than the least height, which leaves the board room to spare.
             Case{4.5f, 21.0f / 9, {4.5f * 21.0f / 9, -1.5f}},
             Case{4, 16.0f / 9, {8.5f, -1.5f}},
             // Tibo beneath the raised part needs less than any slide.
             Case{4, 4.0f / 3, {4.0f / 3 * (mascot + margin + 2.5f), 0}},
             Case{halfHeight, 21.0f / 9, {halfHeight * 21.0f / 9, 0}},
         }) {
        SCOPED_TRACE(::testing::Message() << "least " << c.least << " aspect " << c.aspect);
        const FittedView view = FitView(board, raised, halfHeight, c.least, c.aspect, column, {0, 0}, mascot, margin);
        EXPECT_NEAR(view.HalfWidth, c.view.HalfWidth, 1e-4f);
        EXPECT_NEAR(view.Slide, c.view.Slide, 1e-4f);
    }
}

// A game's builder finds its component among the objects its content scene added, and is told which
// scene lacks it; its camera canvases, and those alone, come to lie before the game's camera.
TEST_F(GameSceneTemplateTest, AGamesContentIsLoadedOverTheTemplateAndItsMissingComponentIsNamed) {
    std::vector<std::string> loaded;
    core::scene_tools::SceneContent::Install({}, [&](engine::Scene& scene, std::string_view key, engine::SceneObject*) {
        loaded.emplace_back(key);
        auto& board = scene.CreateObject("Board");
        board.AddComponent<GameMenuButton>();
        auto& labels = scene.CreateObject("Labels");
        labels.AddComponent<engine::Canvas>().mode = engine::CanvasMode::Camera;
        auto& bar = scene.CreateObject("Bar");
        bar.AddComponent<engine::Canvas>();
        return std::vector<engine::SceneObject*>{&scene.CreateObject("Sky"), &board, &labels, &bar};
    });
    auto& scene = scenes->LoadScene("Game");
    GameScene parts = GameSceneTemplate::Build(scene, {});
    GameSceneContent content(scene, parts, "board_game");
    EXPECT_EQ(loaded, std::vector<std::string>{"board_game"});
    EXPECT_EQ(&content.Find<GameMenuButton>().Owner(), content.Roots()[1]);
    content.PutCanvasesBeforeGameCamera();
    ASSERT_TRUE(parts.Camera);
    EXPECT_TRUE(content.Roots()[2]->GetComponent<engine::Canvas>()->camera == parts.Camera);
    EXPECT_FALSE(content.Roots()[3]->GetComponent<engine::Canvas>()->camera) << "an overlay canvas keeps none";
    try {
        content.Find<TutorialFader>();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "The scene board_game has no games::TutorialFader");
    }
    // Without a pack the audio controller is the template's and a text is its key.
    EXPECT_EQ(content.Audio({}, false), parts.Audio);
    EXPECT_EQ(content.Texts({})("Find_the_pair"), "Find_the_pair");
    core::scene_tools::SceneContent::Reset();
}

}  // namespace
}  // namespace games::testing
