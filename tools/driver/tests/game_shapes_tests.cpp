// Every built game on a 4:3, a 16:9 and a 21:9 screen, opened from game selection and played on to
// its next level by touch: the menu button, Tibo and every touch target the game offers show
// whole on the screen, and none lies under the menu button or under Tibo.
#include "engine/physics/collider.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene_render/drawing_cache.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_text.hpp"
#include "games/framework/input/game_touch_targets.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/sorting_bin/collecting.hpp"
#include "games/sorting_bin/sorting_bin_game.hpp"
#include "games/tracing/common/tracing_players.hpp"
#include "games/tracing/engine/shape_view.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace driver {
namespace {

// A rectangle on screen in pixels from the bottom left: (left, bottom, right, top).
using ScreenBox = glm::vec4;

ScreenBox Around(const std::vector<glm::vec2>& points) {
    ScreenBox box{points.front(), points.front()};
    for (auto point : points)
        box = {std::min(box.x, point.x), std::min(box.y, point.y), std::max(box.z, point.x), std::max(box.w, point.y)};
    return box;
}

bool Overlap(ScreenBox a, ScreenBox b) {
    constexpr float Slack = 2;
    return a.x < b.z - Slack && b.x < a.z - Slack && a.y < b.w - Slack && b.y < a.w - Slack;
}

// Whether the box lies on a screen of that size, a pixel or two past its edges allowed.
bool Inside(ScreenBox box, glm::ivec2 screen) {
    constexpr float Slack = 2;
    return box.x >= -Slack && box.y >= -Slack && box.z <= float(screen.x) + Slack && box.w <= float(screen.y) + Slack;
}

std::string Show(ScreenBox box) { return fmt::format("({:.0f}, {:.0f})-({:.0f}, {:.0f})", box.x, box.y, box.z, box.w); }

std::optional<ScreenBox> OnScreen(const engine::Collider& collider, glm::ivec2 screen) {
    auto* camera = engine::SceneCamera::Main();
    auto shape = collider.ComputeWorldShape();
    if (shape.Empty() || !camera) return std::nullopt;
    std::vector<glm::vec2> points;
    auto add = [&](glm::vec2 world) { points.push_back(camera->WorldToScreen({world, 0}, screen)); };
    if (shape.isCircle) {
        add(shape.centre - glm::vec2(shape.radius));
        add(shape.centre + glm::vec2(shape.radius));
    }
    for (const auto& part : shape.convexParts)
        for (auto point : part) add(point);
    return Around(points);
}

// Tibo as drawn, from his skeleton's box.
std::optional<ScreenBox> TiboOnScreen(glm::ivec2 screen) {
    auto& scene = engine::SceneManager::Current().ActiveScene();
    auto* camera = engine::SceneCamera::Main();
    for (const auto& root : scene.Roots()) {
        if (root->Name() != "Tibo" || !root->ActiveInHierarchy() || !camera) continue;
        auto* skeleton = root->GetComponent<engine::SkeletonAnimation>();
        if (!skeleton) continue;
        auto bounds = skeleton->GetSkeleton().Bounds();
        std::vector<glm::vec2> points;
        for (auto corner : {glm::vec2{bounds.x, bounds.y}, glm::vec2{bounds.z, bounds.w}})
            points.push_back(camera->WorldToScreen(root->GetTransform().TransformPoint({corner, 0}), screen));
        return Around(points);
    }
    return std::nullopt;
}

// A button of the game's canvases, laid out on the screen as it is drawn, also where no frame was
// drawn yet.
std::optional<ScreenBox> ButtonOnScreen(const std::string& path, glm::ivec2 screen) {
    auto& scene = engine::SceneManager::Current().ActiveScene();
    auto* button = scene.Find(path);
    if (!button) return std::nullopt;
    if (auto* canvas = button->GetComponentInParent<engine::Canvas>(); canvas && canvas->NeedsFit(screen)) {
        canvas->Fit(screen);
        canvas->UpdateLayout();
    }
    auto corners = button->GetComponent<engine::RectTransform>()->WorldCorners();
    return Around({glm::vec2(corners[0]), glm::vec2(corners[2])});
}

std::optional<ScreenBox> MenuButtonOnScreen(glm::ivec2 screen) {
    return ButtonOnScreen(std::string("GameCanvas/") + games::GameSceneTemplate::MenuButtonName, screen);
}

// What is wrong with the game's screen as it stands: a line for each fault.
std::vector<std::string> Faults(const games::BuiltGame& game, glm::ivec2 screen) {
    std::vector<std::string> faults;
    auto& scene = engine::SceneManager::Current().ActiveScene();
    auto button = MenuButtonOnScreen(screen);
    if (!button) return {"no menu button"};
    ScreenBox menu = *button;
    if (!Inside(menu, screen)) faults.push_back("the menu button " + Show(menu) + " is cut");

    auto tibo = TiboOnScreen(screen);
    const bool tiboShown = tibo && Overlap(*tibo, {0, 0, float(screen.x), float(screen.y)});
    if (!game.Settings.Mascot.empty() && !tiboShown) faults.push_back("Tibo is missing");
    if (tiboShown && !Inside(*tibo, screen)) faults.push_back("Tibo " + Show(*tibo) + " is cut");
    // A hundredth of the screen's height: standing on the edge he looks pushed off it.
    const float clear = float(screen.y) / 100;
    if (tiboShown && Inside(*tibo, screen) && (tibo->x < clear || tibo->z > float(screen.x) - clear))
        faults.push_back("Tibo " + Show(*tibo) + " touches the screen's side");
    if (tiboShown && Overlap(*tibo, menu)) faults.push_back("Tibo is under the menu button");

    auto targets = engine::FindTouchTargets(engine::EventSystem::Current());
    for (auto* collider : scene.FindObjectsOfType<engine::Collider>()) {
        if (!collider->Enabled() || !collider->Owner().ActiveInHierarchy()) continue;
        const std::string path = collider->Owner().Path();
        const bool offered = std::any_of(targets.begin(), targets.end(), [&](const engine::TouchTarget& target) {
            return target.path == path || path.starts_with(target.path + "/");
        });
        if (!offered) continue;
        auto box = OnScreen(*collider, screen);
        if (!box) continue;
        if (!Inside(*box, screen)) faults.push_back(path + " " + Show(*box) + " is cut by the screen's edge");
        if (Overlap(*box, menu)) faults.push_back(path + " lies under the menu button");
        if (tiboShown && Overlap(*box, *tibo)) faults.push_back(path + " lies under Tibo");
    }
    return faults;
}

// One test for each game the build holds, so that ctest runs the games beside each other.
class GameShapesTest : public LaterLaunchTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(GameShapesTest, ShowsItsTargetsTiboAndTheMenuButtonWholeAndApartAtEachShape) {
    const std::string& name = GetParam();
    for (glm::ivec2 screen : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
        options.width = screen.x;
        options.height = screen.y;
        SCOPED_TRACE(fmt::format("{} at {}x{}", name, screen.x, screen.y));
        // The app registers the built games as it starts.
        app::Application application(options, Offscreen(5));
        const auto& built = games::BuiltGames::All();
        auto game = std::find_if(built.begin(), built.end(),
                                 [&](const games::BuiltGame& each) { return engine::EnumName(each.Type) == name; });
        ASSERT_NE(game, built.end());
        Session session(application, out);
        Run(session, fmt::format("until game_selection_screen\nwait 1\nopen {}\nwait 3\n", name), "tutorial");
        ASSERT_TRUE(Session::InGame());
        for (const auto& fault : Faults(*game, screen)) ADD_FAILURE() << "in its tutorial: " << fault;
        Run(session, "play 1\nwait 2\n", "next level");
        ASSERT_TRUE(Session::InGame());
        for (const auto& fault : Faults(*game, screen)) ADD_FAILURE() << "on its next level: " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Every, GameShapesTest, ::testing::ValuesIn(BuiltGameNames()),
                         [](const auto& info) { return info.param; });

// A game whose board grows as the child wins lays its later boards out as well: played by touch
// until the difficulty rises, their targets stay whole and clear of Tibo and the menu button.
class LaterBoardsTest : public LaterLaunchTest {};

TEST_F(LaterBoardsTest, TheBiggerBoardsOfAHarderDifficultyFitEachShape) {
    struct Later {
        const char* game;
        int won;            // levels won before the harder board shows
        const char* board;  // what its targets lie in
    };
    // Memory cards deals eight cards, four in a row, from the fourth level on; the child's points
    // carry over from shape to shape, so that a later shape may see the twelve cards.
    for (const Later& later : {Later{"MemoryCards", 3, "Board/"}}) {
        for (glm::ivec2 screen : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
            options.width = screen.x;
            options.height = screen.y;
            SCOPED_TRACE(fmt::format("{} at {}x{}", later.game, screen.x, screen.y));
            app::Application application(options, Offscreen(5));
            const auto& built = games::BuiltGames::All();
            auto game = std::find_if(built.begin(), built.end(), [&](const games::BuiltGame& each) {
                return engine::EnumName(each.Type) == later.game;
            });
            ASSERT_NE(game, built.end());
            Session session(application, out);
            Run(session,
                fmt::format("until game_selection_screen\nwait 1\nopen {}\nplay {}\nwait 8\ntargets\n", later.game,
                            later.won),
                "harder board");
            ASSERT_TRUE(Session::InGame());
            for (const auto& fault : Faults(*game, screen)) ADD_FAILURE() << "on its harder board: " << fault;
            // The board's pieces answer the game's own input: where each is touchable.
            auto* camera = engine::SceneCamera::Main();
            ASSERT_NE(camera, nullptr);
            auto pieces = games::FindGameTouchTargets(*camera, screen, &engine::EventSystem::Current());
            auto menu = MenuButtonOnScreen(screen);
            auto tibo = TiboOnScreen(screen);
            ASSERT_TRUE(menu && tibo);
            int onBoard = 0;
            for (const auto& piece : pieces) {
                if (!piece.path.starts_with(later.board)) continue;
                ++onBoard;
                const ScreenBox box{piece.min, piece.max};
                if (!Inside(box, screen)) ADD_FAILURE() << piece.path << " " << Show(box) << " is cut";
                if (Overlap(box, *menu)) ADD_FAILURE() << piece.path << " lies under the menu button";
                if (Overlap(box, *tibo)) ADD_FAILURE() << piece.path << " " << Show(box) << " lies under Tibo";
            }
            EXPECT_GT(onBoard, 0) << "nothing to touch in " << later.board << ":\n" << out.str();
        }
    }
}

// The drawn pieces of an object and its children that show, as one box on the screen: its
// sprites and its skeletons in their pose of the moment.
std::optional<ScreenBox> DrawnOnScreen(const engine::SceneObject& root, glm::ivec2 screen) {
    auto* camera = engine::SceneCamera::Main();
    if (!camera) return std::nullopt;
    std::vector<glm::vec2> points;
    auto addBox = [&](const engine::SceneObject& object, glm::vec2 low, glm::vec2 high) {
        for (glm::vec2 corner : {low, high, glm::vec2{low.x, high.y}, glm::vec2{high.x, low.y}})
            points.push_back(camera->WorldToScreen(object.GetTransform().TransformPoint({corner, 0}), screen));
    };
    for (auto* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!sprite->Owner().ActiveInHierarchy() || !sprite->style.size) continue;
        const glm::vec2 half = *sprite->style.size / 2.0f;
        addBox(sprite->Owner(), -half, half);
    }
    for (auto* skeleton : root.GetComponentsInChildren<engine::SkeletonAnimation>()) {
        if (!skeleton->Owner().ActiveInHierarchy() || !skeleton->HasData()) continue;
        const glm::vec4 bounds = skeleton->GetSkeleton().Bounds();
        addBox(skeleton->Owner(), {bounds.x, bounds.y}, {bounds.z, bounds.w});
    }
    if (points.empty()) return std::nullopt;
    return Around(points);
}

// What a game's screen is built around stands whole at each shape, a little clear of the screen's
// edges, and neither under the menu button nor behind Tibo.
class GamePiecesTest : public LaterLaunchTest {
protected:
    // Opens the game from game selection at 4:3, 16:9 and 21:9, runs `then` in it and checks it
    // there.
    void AtEachShape(const std::string& game, const std::string& then,
                     const std::function<void(Session&, glm::ivec2)>& check) {
        AtEachShape(game, then, false, check);
    }
    // The same, `fresh`: each time on a data folder where the game was never played.
    void AtEachShape(const std::string& game, const std::string& then, bool fresh,
                     const std::function<void(Session&, glm::ivec2)>& check) {
        for (glm::ivec2 screen : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
            options.width = screen.x;
            options.height = screen.y;
            SCOPED_TRACE(fmt::format("{} at {}x{}", game, screen.x, screen.y));
            if (fresh) {
                std::filesystem::remove_all(folder);
                LaterLaunchTest::SetUp();
            }
            app::Application application(options, Offscreen(5));
            Session session(application, out);
            Run(session, fmt::format("until game_selection_screen\nwait 1\nopen {}\n{}", game, then), "opened");
            ASSERT_TRUE(Session::InGame());
            check(session, screen);
        }
    }
};

TEST_F(GamePiecesTest,
       TheCastleTheGridTheMoonTheMonsterTheBoatAndTheBarStandClearOfTheEdgesTheMenuButtonAndTiboAtEachShape) {
    struct Piece {
        const char* game;
        const char* path;
        float seconds;        // until the piece shows, from the game's opening
        float least = 0;      // of the screen's height it stands at least, for a child's touch
        float wideLeast = 0;  // the same on the screens wider than 4:3
    };
    // The block puzzle's grid is laid after Tibo's introduction, its first grid of two by two large
    // cells at least two fifths of the screen's height: at 4:3 Tibo stands beneath it, and a wider
    // screen closes in on the board, which stands larger still. The underwater boat's mast and the
    // chest at the end of the bar beside it reach up to the top edge.
    for (const Piece& piece :
         {Piece{"ColorFish", "Castle", 3}, Piece{"TetrisParty", "Task/Frame", 16, 0.4f, 0.5f},
          Piece{"SpaceshipCounting", "Scenery/Moon", 3}, Piece{"CandyCounting", "Monster", 3},
          Piece{"UnderwaterTreasures", "Boat", 3}, Piece{"UnderwaterTreasures", "ProgressBar", 3}}) {
        for (glm::ivec2 screen : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
            options.width = screen.x;
            options.height = screen.y;
            SCOPED_TRACE(fmt::format("{} at {}x{}", piece.game, screen.x, screen.y));
            app::Application application(options, Offscreen(5));
            Session session(application, out);
            Run(session,
                fmt::format("until game_selection_screen\nwait 1\nopen {}\nwait {}\n", piece.game, piece.seconds),
                "opened");
            ASSERT_TRUE(Session::InGame());
            auto* root = engine::SceneManager::Current().ActiveScene().Find(piece.path);
            ASSERT_NE(root, nullptr);
            auto drawn = DrawnOnScreen(*root, screen);
            ASSERT_TRUE(drawn) << piece.path << " shows nothing";
            // A hundredth of the screen's height.
            const float clear = float(screen.y) / 100;
            EXPECT_TRUE(drawn->x >= clear && drawn->y >= clear && drawn->z <= float(screen.x) - clear &&
                        drawn->w <= float(screen.y) - clear)
                << piece.path << " " << Show(*drawn) << " touches the screen's edge";
            const bool wide = screen.x * 3 > screen.y * 4;
            EXPECT_GE(drawn->w - drawn->y,
                      float(screen.y) * (wide ? std::max(piece.least, piece.wideLeast) : piece.least))
                << piece.path << " " << Show(*drawn) << " is small on the screen";
            auto menu = MenuButtonOnScreen(screen);
            ASSERT_TRUE(menu);
            EXPECT_FALSE(Overlap(*drawn, *menu)) << piece.path << " " << Show(*drawn) << " is under the menu button";
            if (auto tibo = TiboOnScreen(screen))
                EXPECT_FALSE(Overlap(*drawn, *tibo)) << piece.path << " " << Show(*drawn) << " is behind Tibo";
        }
    }
}

// The patterns game hangs its Christmas toys on garlands across the top of the screen, between the
// menu button and the difficulty button: both layouts, the one row and the two, stand clear of
// those buttons at each shape, glows and places included. The game copies one of its worlds at
// random, so the layouts are read where both wait, under Prefabs, shown or not.
TEST_F(GamePiecesTest, ThePatternsGarlandsAndToysStandClearOfTheCornerButtonsAtEachShape) {
    AtEachShape("Patterns", "wait 3\n", [&](Session&, glm::ivec2 screen) {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        auto* camera = engine::SceneCamera::Main();
        ASSERT_TRUE(camera);
        auto menu = MenuButtonOnScreen(screen);
        auto difficulty = ButtonOnScreen("DifficultyScreen/DifficultyButton", screen);
        ASSERT_TRUE(menu && difficulty);
        int pieces = 0;
        for (const char* layout : {"Prefabs/ChristmasWorld/OneLine", "Prefabs/ChristmasWorld/TwoLines"}) {
            auto* root = scene.Find(layout);
            ASSERT_TRUE(root) << layout;
            for (auto* sprite : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                if (!sprite->style.size) continue;
                const glm::vec2 half = *sprite->style.size / 2.0f;
                std::vector<glm::vec2> corners;
                for (glm::vec2 corner : {-half, half})
                    corners.push_back(
                        camera->WorldToScreen(sprite->Owner().GetTransform().TransformPoint({corner, 0}), screen));
                const ScreenBox box = Around(corners);
                ++pieces;
                EXPECT_FALSE(Overlap(box, *menu))
                    << sprite->Owner().Path() << " " << Show(box) << " is under the menu button";
                EXPECT_FALSE(Overlap(box, *difficulty))
                    << sprite->Owner().Path() << " " << Show(box) << " is under the difficulty button";
            }
        }
        EXPECT_GT(pieces, 0);
    });
}

// The gallery's columns stand on a canvas that grows with the view, its portrait in the world
// beside them: the portrait hangs whole on the wall at every shape, never half behind the frame,
// also round the wider sets of columns of the harder difficulties.
TEST_F(GamePiecesTest, TheGallerysPortraitHangsClearOfTheColumnsFrameAtEachShapeAndDifficulty) {
    for (auto [difficulty, frame] : {std::pair{"Easy", "Columns3/Frame"}, std::pair{"Medium", "Columns5/Frame"},
                                     std::pair{"Hard", "Columns6/Frame"}})
        AtEachShape(fmt::format("ReadingGallery {}", difficulty), "wait 3\n", [&](Session&, glm::ivec2 screen) {
            auto& scene = engine::SceneManager::Current().ActiveScene();
            auto* portrait = scene.Find("Portrait");
            auto* framed = scene.Find(std::string("Gallery/Scrolls/") + frame);
            ASSERT_TRUE(portrait && framed);
            auto drawn = DrawnOnScreen(*portrait, screen);
            ASSERT_TRUE(drawn);
            const ScreenBox frameBox = ScreenRect(*framed, screen);
            EXPECT_FALSE(Overlap(*drawn, frameBox))
                << "the portrait " << Show(*drawn) << " is behind the frame " << Show(frameBox);
            EXPECT_TRUE(Inside(*drawn, screen)) << "the portrait " << Show(*drawn) << " is cut";
        });
}

// The gaps' frame with its place and the jigsaw's board, tray and puzzle are each kept as one
// picture: while the child does nothing they are not drawn again, at each shape. Each game is
// opened once before, so that its first launch's tutorial, which moves a piece for the child, is past.
TEST_F(GamePiecesTest, TheGapsFrameAndTheJigsawsTableAreNotDrawnAgainWhileTheChildWaits) {
    for (auto [game, path] : {std::pair{"FillTheGaps", "Frame"}, std::pair{"FunnyPuzzles", "Table"}}) {
        {
            app::Application application(options, Offscreen(5));
            Session session(application, out);
            Run(session, fmt::format("until game_selection_screen\nwait 1\nopen {}\nwait 8\n", game), "first launch");
        }
        for (glm::ivec2 screen : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
            options.width = screen.x;
            options.height = screen.y;
            SCOPED_TRACE(fmt::format("{} at {}x{}", game, screen.x, screen.y));
            app::Application application(options, Offscreen(5));
            Session session(application, out);
            Run(session, fmt::format("until game_selection_screen\nwait 1\nopen {}\nwait 3\n", game), "opened");
            auto* kept = engine::SceneManager::Current().ActiveScene().Find(path);
            ASSERT_TRUE(kept) << path;
            auto* cache = kept->GetComponent<engine::DrawingCache>();
            ASSERT_TRUE(cache) << path << " is drawn straight";
            (void)application.Screenshot();
            const int redraws = cache->Redraws();
            EXPECT_GT(redraws, 0) << path << " was never drawn";
            Run(session, "wait 1\n", "waited");
            (void)application.Screenshot();
            (void)application.Screenshot();
            EXPECT_EQ(cache->Redraws(), redraws) << path << " was drawn again with nothing in it moving";
        }
    }
}

// The gaps' celebration dims the meadow inside the meadow's kept picture: once the dimming has
// faded in, the meadow is not drawn again while the confetti falls over it, and the screen shows
// the pixels of drawing it straight within two shades (drawn straight, the dimming is mixed into
// the meadow's colours, which rounds once more).
TEST_F(GamePiecesTest, TheGapsCelebrationDimsTheMeadowInItsKeptPictureWhichIsNotDrawnAgain) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    const std::string won = (std::filesystem::path(::testing::TempDir()) / "fill_the_gaps_won.png").string();
    Run(session, fmt::format("until game_selection_screen\nwait 1\nopen FillTheGaps\nautoplay\nwon 0.5 {}\n", won),
        "won");
    auto& scene = engine::SceneManager::Current().ActiveScene();
    auto* meadow = scene.Find("Meadow");
    auto* dimming = scene.Find("Meadow/Dimming");
    ASSERT_TRUE(meadow && dimming);
    ASSERT_TRUE(dimming->ActiveInHierarchy()) << "the celebration has not dimmed the meadow";
    auto* cache = meadow->GetComponent<engine::DrawingCache>();
    ASSERT_TRUE(cache) << "the meadow is drawn straight";
    (void)application.Screenshot();
    const int redraws = cache->Redraws();
    Run(session, "wait 0.1\n", "waited");
    const engine::Image picture = application.Screenshot();
    EXPECT_EQ(cache->Redraws(), redraws) << "the dimmed meadow was drawn again";
    cache->SetEnabled(false);
    const engine::Image straight = application.Screenshot();
    cache->SetEnabled(true);
    const int apart = engine::testing::Difference(picture, straight);
    if (apart > 2) {
        engine::testing::SaveTestPicture(picture, "fill_the_gaps_celebration_kept");
        engine::testing::SaveTestPicture(straight, "fill_the_gaps_celebration_straight");
    }
    EXPECT_LE(apart, 2);
}

// What a game keeps as one picture under what moves: while the child does nothing it is not drawn
// again, and the screen shows the pixels of drawing it straight, within a shade, at each shape. The
// reading train's sky, clouds and hills, at its first station; the twisted picture's board, picture
// and pieces; the gallery's columns, their strips scaled at the wide screen's size and clipped by
// their masks.
TEST_F(GamePiecesTest, WhatAGameKeepsUnderWhatMovesIsNotDrawnAgainAndShowsThePixelsOfDrawingItStraight) {
    struct Kept {
        const char* game;
        const char* path;
        const char* then;
    };
    const std::vector<Kept> kept{
        {"ReadingTrain", "Parallax", "wait 8\n"},
        {"TwistedStories", "Table", "wait 4\n"},
        {"ReadingGallery", "Gallery", "wait 12\n"},
    };
    for (const Kept& each : kept) {
        for (glm::ivec2 screen : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
            options.width = screen.x;
            options.height = screen.y;
            SCOPED_TRACE(fmt::format("{} at {}x{}", each.game, screen.x, screen.y));
            app::Application application(options, Offscreen(5));
            Session session(application, out);
            Run(session, fmt::format("until game_selection_screen\nwait 1\nopen {}\n{}", each.game, each.then),
                "opened");
            auto* root = engine::SceneManager::Current().ActiveScene().Find(each.path);
            ASSERT_TRUE(root) << each.path;
            auto* cache = root->GetComponent<engine::DrawingCache>();
            ASSERT_TRUE(cache) << each.path << " is drawn straight";
            (void)application.Screenshot();
            const int redraws = cache->Redraws();
            Run(session, "wait 1\n", "waited");
            const engine::Image picture = application.Screenshot();
            EXPECT_EQ(cache->Redraws(), redraws) << each.path << " was drawn again with nothing in it moving";
            cache->SetEnabled(false);
            const engine::Image straight = application.Screenshot();
            cache->SetEnabled(true);
            const int apart = engine::testing::Difference(picture, straight);
            if (apart > 1) {
                const std::string name = fmt::format("{}_{}x{}", each.game, screen.x, screen.y);
                engine::testing::SaveTestPicture(picture, name + "_kept");
                engine::testing::SaveTestPicture(straight, name + "_straight");
            }
            EXPECT_LE(apart, 1);
        }
    }
}

// The sorting bins' fields stretch their location's backdrop across their width; what stands on it
// keeps its shape at each screen's: seen from where the camera stands at a field's start, the
// gardens' fence runs from the left edge to the right one, and a sun is whole in the sky, clear of
// the sorting's progress bar and the menu button, or wholly out of sight. The fields wait under
// Prefabs, shown or not, where the level copies them from.
TEST_F(GamePiecesTest, TheSortingBinsSunShowsWholeAndTheGardensFenceRunsToBothEdgesAtEachShape) {
    // A drawn frame lays the menu button's canvas out.
    const std::string drawn = (std::filesystem::path(::testing::TempDir()) / "sorting_bin_fields.png").string();
    AtEachShape("SortingBin", "wait 3\nshot " + drawn + "\n", [&](Session&, glm::ivec2 screen) {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        auto* camera = engine::SceneCamera::Main();
        auto* prefabs = scene.Find("Prefabs");
        auto* progress = scene.Find("Progress");
        ASSERT_TRUE(camera && prefabs && progress);
        auto menu = MenuButtonOnScreen(screen);
        ASSERT_TRUE(menu);
        const ScreenBox bar = *DrawnOnScreen(*progress, screen);
        // Where the sprite is drawn on the screen with its field where the level puts it.
        auto box = [&](const engine::SpriteRenderer& sprite) {
            const glm::vec2 half = *sprite.style.size / 2.0f;
            std::vector<glm::vec2> corners;
            for (glm::vec2 corner : {-half, half})
                corners.push_back(
                    camera->WorldToScreen(sprite.Owner().GetTransform().TransformPoint({corner, 0}), screen));
            return Around(corners);
        };
        const float clear = float(screen.y) / 100;
        int suns = 0;
        int fences = 0;
        for (const auto& field : prefabs->Children()) {
            const bool sorting = field->Name().ends_with("Sorting");
            if (!sorting && !field->Name().ends_with("Collecting")) continue;
            for (auto* sprite : field->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                const std::string& name = sprite->Owner().Name();
                if ((name != "Sun" && name != "Fence") || !sprite->style.size) continue;
                const ScreenBox drawnBox = box(*sprite);
                const std::string path = sprite->Owner().Path();
                if (name == "Fence") {
                    ++fences;
                    EXPECT_TRUE(drawnBox.x <= 0 && drawnBox.z >= float(screen.x))
                        << path << " " << Show(drawnBox) << " stops short of the screen's edge";
                    continue;
                }
                if (!Overlap(drawnBox, {0, 0, float(screen.x), float(screen.y)})) continue;
                ++suns;
                EXPECT_TRUE(drawnBox.x >= clear && drawnBox.y >= clear && drawnBox.z <= float(screen.x) - clear &&
                            drawnBox.w <= float(screen.y) - clear)
                    << path << " " << Show(drawnBox) << " is cut by the screen's edge";
                EXPECT_FALSE(Overlap(drawnBox, *menu)) << path << " " << Show(drawnBox) << " is under the menu button";
                if (sorting)
                    EXPECT_FALSE(Overlap(drawnBox, bar))
                        << path << " " << Show(drawnBox) << " is behind the progress bar " << Show(bar);
            }
        }
        // The gardens' two fields have a fence; the gardens' and the beach's sorting a sun in sight.
        EXPECT_EQ(fences, 2);
        EXPECT_EQ(suns, 2);
    });
}

// Every picture of the sorting bins' fields keeps its own proportions, the backdrops of the
// locations above all, which are wider than any screen: a collecting field's backdrops fill the
// screen with the camera at either zone, a sorting field's at its one.
TEST_F(GamePiecesTest, TheSortingBinsFieldsKeepTheirPicturesProportionsAndFillTheScreenAtEachShape) {
    AtEachShape("SortingBin", "wait 3\n", [&](Session&, glm::ivec2 screen) {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        auto* camera = engine::SceneCamera::Main();
        auto* prefabs = scene.Find("Prefabs");
        auto* pictures = engine::RenderSystem::Current().Pictures();
        ASSERT_TRUE(camera && prefabs && pictures);
        constexpr int BackdropOrder = -10;
        // Of the width a picture would have at its drawn height, what it may be off by.
        constexpr float Tolerance = 0.05f;
        auto* game =
            scene.Find("Game") ? scene.Find("Game")->GetComponent<games::sorting_bin::SortingBinGame>() : nullptr;
        ASSERT_TRUE(game);
        // A backdrop is made only while its field shows: the templates' renderers hold none, and
        // their location names it.
        auto backdropOf = [&](const engine::SceneObject& field) -> engine::Ref<engine::Sprite> {
            for (const auto& location : game->Locations())
                if (&location.CollectingGameField->Owner() == &field || &location.SortingGameField->Owner() == &field)
                    return pictures->FindPicture(location.Backdrop.Name());
            return {};
        };
        auto& view = camera->Owner().GetTransform();
        const glm::vec3 start = view.Position();
        int fields = 0;
        for (const auto& field : prefabs->Children()) {
            const bool collecting = field->Name().ends_with("Collecting");
            if (!collecting && !field->Name().ends_with("Sorting")) continue;
            ++fields;
            std::vector<const engine::SpriteRenderer*> backdrops;
            for (auto* sprite : field->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                auto picture = sprite->Resolve(pictures);
                if (!picture && sprite->SortingOrder() == BackdropOrder) picture = backdropOf(*field);
                if (!picture || !sprite->style.size) continue;
                const glm::vec2 size = *sprite->style.size;
                const float own = picture->Size().x / picture->Size().y;
                EXPECT_NEAR(size.x / size.y, own, own * Tolerance)
                    << sprite->Owner().Path() << " is drawn " << size.x << " by " << size.y
                    << ", out of its picture's proportions of " << picture->Size().x << " by " << picture->Size().y;
                if (sprite->SortingOrder() == BackdropOrder) backdrops.push_back(sprite);
            }
            ASSERT_FALSE(backdrops.empty()) << field->Path();
            std::vector<float> zones{start.x};
            if (collecting)
                zones.push_back(games::sorting_bin::CollectingGameFieldController::SecondZoneCameraXPosition);
            for (float x : zones) {
                view.SetPosition({x, start.y, start.z});
                std::vector<ScreenBox> boxes;
                for (const auto* sprite : backdrops) {
                    const glm::vec2 half = *sprite->style.size / 2.0f;
                    std::vector<glm::vec2> corners;
                    for (glm::vec2 corner : {-half, half})
                        corners.push_back(
                            camera->WorldToScreen(sprite->Owner().GetTransform().TransformPoint({corner, 0}), screen));
                    boxes.push_back(Around(corners));
                }
                std::ranges::sort(boxes, {}, [](const ScreenBox& box) { return box.x; });
                // How far from the left edge the backdrops run on without a gap.
                float reached = 0;
                for (const ScreenBox& box : boxes) {
                    EXPECT_TRUE(box.y <= 0 && box.w >= float(screen.y))
                        << field->Path() << "'s backdrop " << Show(box) << " leaves the screen's top or bottom bare";
                    if (box.x <= reached + 1) reached = std::max(reached, box.z);
                }
                EXPECT_GE(reached, float(screen.x)) << field->Path() << "'s backdrops leave the screen bare from "
                                                    << reached << " with the camera at " << x;
            }
            view.SetPosition(start);
        }
        EXPECT_EQ(fields, 6);
    });
}

// Whether the gallery's cactus stands mixing the picture up: from when it is set down beside the
// columns until it runs off.
bool CactusMixing(const engine::SceneObject& cactus) {
    auto* skeleton = cactus.GetComponent<engine::SkeletonAnimation>();
    auto* entry = skeleton && skeleton->HasData() ? skeleton->State().Current(0) : nullptr;
    return entry && entry->AnimationName() == "cactus_mess";
}

// The gallery's cactus walks in, mixes the picture up beside the columns and runs off, in the first
// level and in the next: at no moment of either opening, at each shape and beside each difficulty's
// columns, does it stand in front of a column's arrows or of a letter in the columns' slot, which
// the child must see and touch.
TEST_F(GamePiecesTest, TheGallerysCactusNeverStandsInFrontOfTheColumnsLettersOrArrowsAtEachShape) {
    for (const char* difficulty : {"Easy", "Medium", "Hard"})
        AtEachShape(fmt::format("ReadingGallery {}", difficulty), "", true, [&](Session& session, glm::ivec2 screen) {
            SCOPED_TRACE(difficulty);
            auto& scene = engine::SceneManager::Current().ActiveScene();
            auto* cactus = scene.Find("Cactus");
            auto* scrolls = scene.Find("Gallery/Scrolls");
            auto* panel = scene.Find("Gallery/Scrolls/BlockingPanel");
            ASSERT_TRUE(cactus && scrolls && panel);
            // What of the shown columns the child reads and taps.
            auto pieces = [&] {
                std::vector<std::pair<std::string, ScreenBox>> found;
                for (const auto& columns : scrolls->Children()) {
                    if (!columns->ActiveSelf() || &columns.Get() == panel) continue;
                    for (const auto& column : columns->Children()) {
                        for (const char* arrow : {"Up", "Down"})
                            if (auto* button = column->Find(arrow))
                                found.emplace_back(button->Path(), ScreenRect(*button, screen));
                        auto* view = column->Find("View");
                        if (!view) continue;
                        const ScreenBox slot = ScreenRect(*view, screen);
                        for (auto* text : view->GetComponentsInChildren<engine::UiText>()) {
                            const ScreenBox letter = ScreenRect(text->Owner(), screen);
                            if (Overlap(letter, slot)) found.emplace_back(text->Owner().Path(), letter);
                        }
                    }
                }
                return found;
            };
            // Quarter seconds until the columns open, checking the cactus at each.
            auto opening = [&](const char* level) {
                SCOPED_TRACE(level);
                constexpr int Steps = 160;
                int checked = 0;
                for (int step = 0; step < Steps && (checked == 0 || panel->ActiveInHierarchy()); ++step) {
                    Run(session, "wait 0.25\n", "opening");
                    if (!panel->ActiveInHierarchy()) continue;
                    auto drawn = DrawnOnScreen(*cactus, screen);
                    if (!drawn || !Overlap(*drawn, {0, 0, float(screen.x), float(screen.y)})) continue;
                    // Between two levels the next columns are not made yet.
                    const auto shown = pieces();
                    if (shown.empty()) continue;
                    ++checked;
                    for (const auto& [path, rect] : shown)
                        ASSERT_FALSE(Overlap(*drawn, rect))
                            << "the cactus " << Show(*drawn) << " stands in front of " << path << " " << Show(rect);
                }
                EXPECT_GT(checked, 0) << "the cactus never showed";
                EXPECT_FALSE(panel->ActiveInHierarchy()) << "the columns never opened";
            };
            opening("the first level");
            Run(session, "play 1\n", "won");
            opening("the next level");
        });
}

// In a later level Tibo already stands in the gallery when the cactus comes back: it mixes the
// picture up where the child sees it whole, clear of Tibo, and runs off to the left behind him,
// never in front of him, at each shape.
TEST_F(GamePiecesTest, TheGallerysCactusComesBackClearOfTiboAndRunsOffBehindHimAtEachShape) {
    AtEachShape("ReadingGallery", "play 1\n", [&](Session& session, glm::ivec2 screen) {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        auto* cactus = scene.Find("Cactus");
        auto* tibo = scene.Find("Tibo");
        auto* panel = scene.Find("Gallery/Scrolls/BlockingPanel");
        ASSERT_TRUE(cactus && tibo && panel);
        const int cactusOrder = cactus->GetComponent<engine::SkeletonRenderer>()->SortingOrder();
        const int tiboOrder = tibo->GetComponent<engine::SkeletonRenderer>()->SortingOrder();
        int checked = 0;
        constexpr int Steps = 200;
        for (int step = 0; step < Steps && (checked == 0 || panel->ActiveInHierarchy()); ++step) {
            Run(session, "wait 0.1\n", "opening");
            auto drawn = DrawnOnScreen(*cactus, screen);
            auto him = DrawnOnScreen(*tibo, screen);
            if (!panel->ActiveInHierarchy() || !drawn || !him || !tibo->ActiveInHierarchy() ||
                !Overlap(*drawn, {0, 0, float(screen.x), float(screen.y)}))
                continue;
            ++checked;
            if (CactusMixing(*cactus))
                EXPECT_FALSE(Overlap(*drawn, *him))
                    << "mixing the picture up, the cactus " << Show(*drawn) << " stands over Tibo " << Show(*him);
            else if (Overlap(*drawn, *him))
                EXPECT_LT(cactusOrder, tiboOrder)
                    << "the cactus " << Show(*drawn) << " runs in front of Tibo " << Show(*him);
        }
        EXPECT_GT(checked, 0) << "the cactus never showed beside Tibo";
        EXPECT_FALSE(panel->ActiveInHierarchy()) << "the columns never opened";
    });
}

// Won by touch at each difficulty, the next level sets the cactus down beside the columns to mix
// their picture up while Tibo waits where the reset left him: for as long as it mixes, it stands
// whole on the screen, clear of Tibo and of whatever of the board is drawn in front of it, also
// beside the six columns of Hard, which leave a 4:3 screen the least room left of the frame.
TEST_F(GamePiecesTest, TheGallerysCactusMixesTheNextPictureUpInSightBesideTiboAtEachShapeAndDifficulty) {
    for (const char* difficulty : {"Easy", "Medium", "Hard"})
        AtEachShape(fmt::format("ReadingGallery {}", difficulty), "play 1\n", [&](Session& session, glm::ivec2 screen) {
            SCOPED_TRACE(difficulty);
            auto& scene = engine::SceneManager::Current().ActiveScene();
            auto* cactus = scene.Find("Cactus");
            auto* tibo = scene.Find("Tibo");
            auto* scrolls = scene.Find("Gallery/Scrolls");
            auto* panel = scene.Find("Gallery/Scrolls/BlockingPanel");
            ASSERT_TRUE(cactus && tibo && scrolls && panel);
            auto* board = scrolls->GetComponentInParent<engine::Canvas>();
            ASSERT_TRUE(board);
            const int cactusOrder = cactus->GetComponent<engine::SkeletonRenderer>()->SortingOrder();
            // How much of the cactus's box the other box hides.
            auto hidden = [](ScreenBox cactusBox, ScreenBox other) {
                const float width = std::min(cactusBox.z, other.z) - std::max(cactusBox.x, other.x);
                const float height = std::min(cactusBox.w, other.w) - std::max(cactusBox.y, other.y);
                return std::max(0.0f, width) * std::max(0.0f, height) /
                       ((cactusBox.z - cactusBox.x) * (cactusBox.w - cactusBox.y));
            };
            int checked = 0;
            constexpr int Steps = 200;
            for (int step = 0; step < Steps && (checked == 0 || panel->ActiveInHierarchy()); ++step) {
                Run(session, "wait 0.1\n", "opening");
                if (!panel->ActiveInHierarchy()) continue;
                if (!CactusMixing(*cactus)) {
                    if (checked > 0) break;
                    continue;
                }
                auto drawn = DrawnOnScreen(*cactus, screen);
                auto him = DrawnOnScreen(*tibo, screen);
                ASSERT_TRUE(drawn && him && tibo->ActiveInHierarchy()) << "the cactus or Tibo is not shown";
                ++checked;
                // A fault is told once, at the first step it shows.
                ASSERT_TRUE(Inside(*drawn, screen)) << "the cactus " << Show(*drawn) << " is cut";
                ASSERT_FALSE(Overlap(*drawn, *him))
                    << "the cactus " << Show(*drawn) << " mixes the picture up behind Tibo " << Show(*him) << ", "
                    << std::lround(100 * hidden(*drawn, *him)) << "% of it hidden";
                for (const auto& columns : scrolls->Children()) {
                    auto* frame = columns->Find("Frame");
                    if (!columns->ActiveSelf() || !frame || board->sort.order < cactusOrder) continue;
                    const ScreenBox framed = ScreenRect(*frame, screen);
                    ASSERT_FALSE(Overlap(*drawn, framed))
                        << "the cactus " << Show(*drawn) << " stands behind the board " << Show(framed);
                }
            }
            EXPECT_GT(checked, 0) << "the cactus never mixed the picture up";
        });
}

// Where a game shows its skip button in the bottom right corner, for Tibo's introduction or the
// reward that ends a level, the scenery's animals and Tibo stand clear of it at each shape: the
// corner is the button's at every shape between 4:3 and 21:9.
TEST_F(GamePiecesTest, TheSkipButtonStandsClearOfTheSceneryAndTiboAtEachShape) {
    struct Skip {
        const char* game;
        std::vector<const char*> scenery;  // roots of what stands near the corner
        const char* then;                  // until the button is about to show, from the game's opening
    };
    const std::vector<Skip> skips{
        {"NumbersOrder", {"GreenBird", "YellowBird", "PinkBird"}, "autoplay\n"},
        // The house and each dancer apart: the dancers stand before the house while Tibo opens the
        // first level, and a box round both would hold the corner that neither reaches.
        {"TetrisParty",
         {"Sky", "House/Hut", "House/Fun", "House/Animals/Crocodile", "House/Animals/Monkey", "House/Animals/Tiger",
          "House/Animals/Zebra", "House/Animals/Elephant", "House/Animals/Giraffe", "House/Animals/Parrot"},
         ""},
    };
    for (const Skip& skip : skips) {
        AtEachShape(skip.game, skip.then, true, [&](Session& session, glm::ivec2 screen) {
            auto& scene = engine::SceneManager::Current().ActiveScene();
            auto* button = scene.Find("SkipBar/Skip");
            ASSERT_TRUE(button);
            constexpr int Steps = 240;  // quarter seconds
            auto shown = [&] { return button->ActiveInHierarchy() && button->GetTransform().LocalScale().x > 0.99f; };
            for (int step = 0; step < Steps && !shown(); ++step) Run(session, "wait 0.25\n", "playing");
            ASSERT_TRUE(shown()) << "the skip button never showed";
            // Laid out on this screen, also where no frame was drawn since it showed.
            if (auto* canvas = button->GetComponentInParent<engine::Canvas>(); canvas && canvas->NeedsFit(screen)) {
                canvas->Fit(screen);
                canvas->UpdateLayout();
            }
            const std::optional<ScreenBox> box = ScreenRect(*button, screen);
            EXPECT_TRUE(Inside(*box, screen)) << "the skip button " << Show(*box) << " is cut";
            for (const char* name : skip.scenery) {
                auto* root = scene.Find(name);
                ASSERT_TRUE(root) << name;
                auto drawn = DrawnOnScreen(*root, screen);
                ASSERT_TRUE(drawn) << name << " shows nothing";
                EXPECT_FALSE(Overlap(*drawn, *box))
                    << name << " " << Show(*drawn) << " is under the skip button " << Show(*box);
            }
            if (auto tibo = TiboOnScreen(screen))
                EXPECT_FALSE(Overlap(*tibo, *box)) << "Tibo " << Show(*tibo) << " is under the skip button";
        });
    }
}

// The reading train stops at the waypoint station, where the child builds the words, and under the
// final station's sentence: once it stands at each, the station's house and platform, the train,
// Tibo on the platform and the final station's sentence show whole at every shape.
TEST_F(GamePiecesTest, TheReadingTrainsStationsShowWholeWithTheTrainAndTiboAtEachShape) {
    struct Station {
        const char* path;
        std::vector<const char*> pieces;
    };
    const std::vector<Station> stations{{"Waypoint", {"Waypoint/House", "Waypoint/Platform"}},
                                        {"Final", {"Final/House", "Final/Platform", "Final/Row"}}};
    AtEachShape("ReadingTrain", "autoplay\n", [&](Session& session, glm::ivec2 screen) {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        auto* camera = engine::SceneCamera::Main();
        ASSERT_TRUE(camera);
        auto train = [&]() -> engine::SceneObject* {
            for (const auto& root : scene.Roots())
                if (root->Name() == "Train" && root->ActiveInHierarchy()) return root.Raw();
            return nullptr;
        };
        for (const Station& station : stations) {
            SCOPED_TRACE(station.path);
            auto* stop = scene.Find(station.path);
            ASSERT_TRUE(stop);
            // The train has stopped there when it stands by the station and the camera stands still.
            constexpr float Step = 0.25f;
            constexpr int Steps = 480;
            float lastX = camera->GetTransform().Position().x;
            int still = 0;
            for (int step = 0; step < Steps && still < 2; ++step) {
                Run(session, fmt::format("wait {}\n", Step), "playing");
                const float x = camera->GetTransform().Position().x;
                auto* moving = train();
                auto* centre = moving ? moving->Find("Centre") : nullptr;
                const float from =
                    centre ? centre->GetTransform().Position().x - stop->GetTransform().Position().x : -99;
                const bool there = stop->ActiveInHierarchy() && from > -0.5f && from < 1.5f;
                still = there && std::abs(x - lastX) < 1e-4f ? still + 1 : 0;
                lastX = x;
            }
            ASSERT_EQ(still, 2) << "the train never stood at the station";
            const float clear = float(screen.y) / 100;
            auto whole = [&](ScreenBox box) {
                return box.x >= clear && box.y >= clear && box.z <= float(screen.x) - clear &&
                       box.w <= float(screen.y) - clear;
            };
            auto pieces = station.pieces;
            pieces.push_back("Train");
            for (const char* path : pieces) {
                auto* piece = std::string_view(path) == "Train" ? train() : scene.Find(path);
                ASSERT_TRUE(piece) << path << " is missing";
                auto drawn = DrawnOnScreen(*piece, screen);
                ASSERT_TRUE(drawn) << path << " shows nothing";
                EXPECT_TRUE(whole(*drawn)) << path << " " << Show(*drawn) << " is cut";
            }
            auto tibo = TiboOnScreen(screen);
            ASSERT_TRUE(tibo) << "no Tibo";
            EXPECT_TRUE(whole(*tibo)) << "Tibo " << Show(*tibo) << " is not whole on the screen";
            auto menu = MenuButtonOnScreen(screen);
            ASSERT_TRUE(menu);
            for (const char* path : pieces) {
                auto* piece = std::string_view(path) == "Train" ? train() : scene.Find(path);
                if (auto drawn = DrawnOnScreen(*piece, screen))
                    EXPECT_FALSE(Overlap(*drawn, *menu)) << path << " " << Show(*drawn) << " is under the menu button";
            }
        }
    });
}

// The child's name runs along the top of the name tracing game, as wide as 4:3 lets it, while each
// letter is traced in the middle, and the whole name stands in the middle for its second pass: the
// letters stand clear of the meadow's sun and clouds at each shape, in both passes, for a long
// name, a short one of large letters and one whose letters hang below the line.
TEST_F(GamePiecesTest, AChildsNameStandsClearOfTheMeadowsSunAndCloudsInBothPassesAtEachShape) {
    struct Name {
        const char* name;
        bool secondPass;  // played on to the second pass (a long name takes long to trace)
    };
    for (const Name& name : {Name{"Maximiliane", false}, Name{"Mia", true}, Name{"Peggy", true}}) {
        for (glm::ivec2 screen : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
            options.width = screen.x;
            options.height = screen.y;
            SCOPED_TRACE(fmt::format("{} at {}x{}", name.name, screen.x, screen.y));
            std::filesystem::remove_all(folder);
            app::Application application(options, Offscreen(5));
            Session session(application, out);
            session.Onboard(name.name);
            auto check = [&](const char* pass) {
                auto& scene = engine::SceneManager::Current().ActiveScene();
                auto* camera = engine::SceneCamera::Main();
                ASSERT_TRUE(camera);
                std::vector<ScreenBox> sky;
                for (auto* sprite : scene.FindObjectsOfType<engine::SpriteRenderer>())
                    if (sprite->Owner().ActiveInHierarchy() &&
                        (sprite->Owner().Name() == "Sun" || sprite->Owner().Name() == "Cloud"))
                        if (auto drawn = DrawnOnScreen(sprite->Owner(), screen)) sky.push_back(*drawn);
                EXPECT_EQ(sky.size(), 3u) << "the meadow's sun and two clouds";
                int letters = 0;
                for (auto* letter : scene.FindObjectsOfType<games::tracing::ShapeView>()) {
                    if (!letter->Owner().ActiveInHierarchy()) continue;
                    ++letters;
                    auto bounds = letter->SpriteBounds();
                    ScreenBox box = Around({camera->WorldToScreen({bounds.Min(), 0}, screen),
                                            camera->WorldToScreen({bounds.Max(), 0}, screen)});
                    EXPECT_TRUE(Inside(box, screen)) << "in the " << pass << " a letter " << Show(box) << " is cut";
                    for (auto decoration : sky)
                        EXPECT_FALSE(Overlap(box, decoration)) << "in the " << pass << " a letter " << Show(box)
                                                               << " touches the sky's " << Show(decoration);
                }
                EXPECT_EQ(letters, static_cast<int>(std::string(name.name).size()));
            };
            // Until the name has gone up to its row and its first letter down to be traced.
            Run(session, "wait 1\nopen TraceChildName\nwait 8\n", "opened");
            ASSERT_TRUE(Session::InGame());
            check("first pass");
            if (!name.secondPass) continue;
            // The name comes down to the middle, at its full size, once its last letter was traced.
            auto& scene = engine::SceneManager::Current().ActiveScene();
            auto* row = scene.Find("Row");
            auto* centre = scene.Find("Centre");
            ASSERT_TRUE(row && centre);
            auto inTheMiddle = [&] {
                return glm::distance(row->GetTransform().Position(), centre->GetTransform().Position()) < 1e-3f &&
                       std::abs(row->GetTransform().LocalScale().x - 1) < 1e-3f;
            };
            Run(session, "autoplay\n", "played");
            constexpr int Steps = 240;  // half seconds
            for (int step = 0; step < Steps && !inTheMiddle(); ++step) Run(session, "wait 0.5\n", "playing");
            ASSERT_TRUE(inTheMiddle()) << "the second pass never began";
            check("second pass");
        }
    }
}

// A long name is traced to its end at 4:3, where its second pass stands smallest: the finger that
// lands on the small guide of each letter drags it along, and the level is won.
TEST_F(GamePiecesTest, ALongNameIsTracedToItsEndAt4To3) {
    options.width = 1024;
    options.height = 768;
    std::filesystem::remove_all(folder);
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    session.Onboard("Maximiliane");
    const std::string win = (std::filesystem::path(::testing::TempDir()) / "long_name_won.png").string();
    EXPECT_NO_THROW(Run(session, "wait 1\nopen TraceChildName\nautoplay\nwon 1 " + win + "\n", "won"));
}

// The guide a finger holds while it traces the name stays large enough to hold in the second pass,
// where the whole name stands in the middle: a long name's letters stand smallest at 4:3, and its
// guide is still at least a twelfth of the screen's height there, as at the other shapes.
TEST_F(GamePiecesTest, TheGuideOfALongNamesSecondPassIsLargeEnoughToHoldAtEachShape) {
    for (const char* name : {"Maximiliane", "Mia"}) {
        for (glm::ivec2 screen : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
            options.width = screen.x;
            options.height = screen.y;
            SCOPED_TRACE(fmt::format("{} at {}x{}", name, screen.x, screen.y));
            std::filesystem::remove_all(folder);
            app::Application application(options, Offscreen(5));
            Session session(application, out);
            session.Onboard(name);
            Run(session, "wait 1\nopen TraceChildName\nautoplay\n", "opened");
            ASSERT_TRUE(Session::InGame());
            auto& scene = engine::SceneManager::Current().ActiveScene();
            auto* row = scene.Find("Row");
            auto* centre = scene.Find("Centre");
            ASSERT_TRUE(row && centre);
            auto guide = [&]() -> games::tracing::Player* {
                for (auto* player : scene.FindObjectsOfType<games::tracing::Player>())
                    if (player->Owner().ActiveInHierarchy()) return player;
                return nullptr;
            };
            // The name has come to the middle and the guide stands on its first letter.
            auto ready = [&] {
                auto* player = guide();
                return glm::distance(row->GetTransform().Position(), centre->GetTransform().Position()) < 1e-3f &&
                       std::abs(row->GetTransform().LocalScale().x - 1) < 1e-3f && player &&
                       glm::distance(player->GetTransform().LocalScale(), glm::vec3(0)) > 1e-3f;
            };
            constexpr int Steps = 480;  // quarter seconds
            for (int step = 0; step < Steps && !ready(); ++step) Run(session, "wait 0.25\n", "playing");
            ASSERT_TRUE(ready()) << "the second pass never began";
            Run(session, "wait 1\n", "playing");
            auto* player = guide();
            ASSERT_TRUE(player);
            auto drawn = DrawnOnScreen(player->Owner(), screen);
            ASSERT_TRUE(drawn) << "the guide shows nothing";
            const float side = std::max(drawn->z - drawn->x, drawn->w - drawn->y);
            EXPECT_GE(side, float(screen.y) / 12) << "the guide " << Show(*drawn) << " is too small to hold";
        }
    }
}

// The word tracing game's stroke bar runs along the top of its meadow: the clouds stand clear of
// it at each shape.
TEST_F(GamePiecesTest, TheWordTracingsStrokeBarStandsClearOfTheMeadowsClouds) {
    // A drawn frame lays the bar's canvas out.
    const std::string drawn = (std::filesystem::path(::testing::TempDir()) / "trace_word_bar.png").string();
    AtEachShape("TraceWord", "wait 3\nshot " + drawn + "\n", [&](Session&, glm::ivec2 screen) {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        auto* bar = scene.Find("Ui/Bar");
        ASSERT_TRUE(bar);
        const ScreenBox barBox = ScreenRect(*bar, screen);
        int clouds = 0;
        for (auto* sprite : scene.FindObjectsOfType<engine::SpriteRenderer>()) {
            if (!sprite->Owner().ActiveInHierarchy() || sprite->Owner().Name() != "Cloud") continue;
            auto cloud = DrawnOnScreen(sprite->Owner(), screen);
            ASSERT_TRUE(cloud);
            ++clouds;
            EXPECT_FALSE(Overlap(*cloud, barBox)) << "a cloud " << Show(*cloud) << " under the bar " << Show(barBox);
        }
        EXPECT_EQ(clouds, 2);
    });
}

// Where a game's play reaches into the sky, its clouds stand clear of it at each shape, neither
// behind what the game shows there nor peeking out from behind it: of candy words' sentence slots
// (the row of two words and the row of three, shown or not), of letter slots' panel of letters, of
// the jigsaw's, the turned picture's and the gaps' boards, of the crane's progress bar, of the
// colouring page and of hide-and-seek's row of icons (as wide as four icons make it), as of every
// touch target and the menu button (also on the tracing games' seaside).
TEST_F(GamePiecesTest, TheSkysCloudsStandClearOfWhatEachGameShowsInIt) {
    struct Sky {
        const char* game;
        std::vector<const char*> pieces;  // roots of what the clouds keep clear of
        bool hidden;                      // their hidden parts too, which show at other levels
        int fewest;                       // clouds in sight at the narrowest shape
        std::vector<const char*> rects;   // UI rectangles they keep clear of
        const char* then = "wait 3\n";    // until the sky is seen, from the game's opening
        bool fresh = false;               // the game never played before at each shape
    };
    // The letters' second level and the digits' third stand on the seaside.
    const std::vector<Sky> skies{
        {"CandyWords", {"Sentence"}, true, 2},
        {"AbcSlots", {"Panel"}, false, 2},
        {"FunnyPuzzles", {"Table/Board", "Table/Tray"}, false, 2},
        {"TwistedStories", {"Table/Board"}, false, 2},
        {"SmashingLetters", {"ProgressBar"}, false, 2},
        {"ColorPop", {"Part"}, false, 0},
        {"FillTheGaps", {"Frame", "Panel"}, false, 0},
        // Of the four locations, the castle's sky has one cloud.
        {"HideAndSeek", {"Bar"}, false, 1, {"Bar/Icons"}},
        {"TraceLetters", {}, false, 1, {}, "play 1\nwait 3\n", true},
        {"TraceNumbers", {}, false, 1, {}, "play 2\nwait 3\n", true},
    };
    // A drawn frame lays the camera canvases out.
    const std::string drawn = (std::filesystem::path(::testing::TempDir()) / "meadow_sky.png").string();
    for (const Sky& sky : skies) {
        AtEachShape(sky.game, sky.then + ("shot " + drawn + "\n"), sky.fresh, [&](Session&, glm::ivec2 screen) {
            auto& scene = engine::SceneManager::Current().ActiveScene();
            auto* camera = engine::SceneCamera::Main();
            ASSERT_TRUE(camera);
            std::vector<std::pair<std::string, ScreenBox>> pieces;
            for (const char* name : sky.pieces) {
                auto* root = scene.Find(name);
                ASSERT_TRUE(root) << name;
                for (auto* sprite : root->GetComponentsInChildren<engine::SpriteRenderer>(sky.hidden)) {
                    if (!sprite->style.size) continue;
                    const glm::vec2 half = *sprite->style.size / 2.0f;
                    std::vector<glm::vec2> corners;
                    for (glm::vec2 corner : {-half, half})
                        corners.push_back(
                            camera->WorldToScreen(sprite->Owner().GetTransform().TransformPoint({corner, 0}), screen));
                    pieces.emplace_back(sprite->Owner().Path(), Around(corners));
                }
            }
            // The small piñata's rope hangs from the top of the sky in front of whatever is there.
            for (auto* collider : scene.FindObjectsOfType<engine::Collider>())
                if (collider->Enabled() && collider->Owner().ActiveInHierarchy() &&
                    collider->Owner().Path().find("/Rope/") == std::string::npos)
                    if (auto box = OnScreen(*collider, screen)) pieces.emplace_back(collider->Owner().Path(), *box);
            for (const char* path : sky.rects) {
                auto* rect = scene.Find(path);
                ASSERT_TRUE(rect) << path;
                pieces.emplace_back(path, ScreenRect(*rect, screen));
            }
            auto menu = MenuButtonOnScreen(screen);
            ASSERT_TRUE(menu);
            pieces.emplace_back("the menu button", *menu);
            int clouds = 0;
            for (auto* sprite : scene.FindObjectsOfType<engine::SpriteRenderer>()) {
                if (!sprite->Owner().ActiveInHierarchy() || sprite->Owner().Name() != "Cloud") continue;
                // The colouring page's own clouds are part of its picture.
                if (!sky.pieces.empty() && sprite->Owner().IsChildOf(*scene.Find(sky.pieces.front()))) continue;
                auto cloud = DrawnOnScreen(sprite->Owner(), screen);
                ASSERT_TRUE(cloud);
                // A cloud wholly off the screen hides nothing.
                if (!Overlap(*cloud, {0, 0, float(screen.x), float(screen.y)})) continue;
                ++clouds;
                for (const auto& [path, box] : pieces)
                    EXPECT_FALSE(Overlap(*cloud, box))
                        << "a cloud " << Show(*cloud) << " under " << path << " " << Show(box);
            }
            EXPECT_GE(clouds, sky.fewest);
            EXPECT_LE(clouds, 2);
        });
    }
}

}  // namespace
}  // namespace driver
