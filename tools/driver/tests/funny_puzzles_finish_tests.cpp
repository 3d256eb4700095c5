// The jigsaw's finished puzzle, drawn: it moves to the middle and grows over the board's kept
// picture, which stays as it is, instead of being drawn again into that picture every frame, and
// shows what it showed on the board. Under the next level's cover the board's picture is not held.
#include "engine/scene_render/drawing_cache.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/funny_puzzles/jigsaw_controller.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <cstdlib>

namespace driver {
namespace {

class FunnyPuzzlesFinishTest : public LaterLaunchTest {};
using games::funny_puzzles::JigsawController;

TEST_F(FunnyPuzzlesFinishTest, TheFinishedPuzzleGrowsOverTheStillBoardAndShowsWhatItShowedOnIt) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen FunnyPuzzles\nautoplay\n", "open");
    ASSERT_TRUE(session.FramesUntil([] { return FirstInScene<JigsawController>() != nullptr; }, 20));
    auto* jigsaw = FirstInScene<JigsawController>();
    ASSERT_TRUE(jigsaw);
    engine::SceneObject& picture = jigsaw->SourceImage().Owner();
    engine::SceneObject* board = picture.Parent();
    engine::SceneObject* lifted = jigsaw->_liftedPieces.TryGet();
    ASSERT_TRUE(board && lifted);
    ASSERT_TRUE(session.FramesUntil([&] { return picture.Parent() == lifted; }, 60)) << "the puzzle was not finished";

    // Drawn frame by frame while it grows: the board's picture is drawn again as the puzzle leaves
    // it, and no more.
    int growing = 0, redrawn = 0;
    session.ObserveFrames(
        [&] {
            if (picture.Parent() != lifted) return;
            ++growing;
            redrawn += engine::RenderSystem::Current().LastFrameStats().cachedLayersRedrawn;
        },
        true);
    ASSERT_TRUE(session.FramesUntil([&] { return growing >= 30; }, 2)) << "the puzzle did not grow";
    session.ObserveFrames({}, false);
    EXPECT_LE(redrawn, 2) << "the board's picture was drawn again " << redrawn << " times in " << growing << " frames";

    // Halfway, over the board's picture, then on the board inside it as before: the same pixels,
    // but for a few at the puzzle's edge a shade apart.
    ASSERT_EQ(picture.Parent(), lifted);
    const engine::Image over = application.Screenshot();
    picture.SetParent(board, true);
    const engine::Image on = application.Screenshot();
    picture.SetParent(lifted, true);
    ASSERT_EQ(over.Width(), on.Width());
    int apart = 0, far = 0;
    for (int y = 0; y < over.Height(); ++y)
        for (int x = 0; x < over.Width(); ++x) {
            glm::ivec4 gap = glm::abs(glm::ivec4(over.At(x, y)) - glm::ivec4(on.At(x, y)));
            int most = std::max(std::max(gap.r, gap.g), std::max(gap.b, gap.a));
            if (most > 0) ++apart;
            if (most > 2) ++far;
        }
    EXPECT_EQ(far, 0) << apart << " pixels apart";
    EXPECT_LE(apart, over.Width() * over.Height() / 1000);
}

// The board changes under the next level's cover, which hides it: its kept picture goes, and is not
// made again while the next picture is cut, however long the board stands still meanwhile; it is
// kept again once the game shows.
TEST_F(FunnyPuzzlesFinishTest, TheBoardsKeptPictureIsNotHeldWhileTheNextPictureIsCutUnderTheCover) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen FunnyPuzzles\nautoplay\n", "open");
    ASSERT_TRUE(session.FramesUntil([] { return FirstInScene<JigsawController>() != nullptr; }, 20));
    auto* jigsaw = FirstInScene<JigsawController>();
    engine::SpriteRenderer& picture = jigsaw->SourceImage();
    auto* board = picture.Owner().GetComponentInParent<engine::DrawingCache>();
    ASSERT_TRUE(board);
    ASSERT_TRUE(session.FramesUntil([&] { return picture.Owner().Parent() == jigsaw->_liftedPieces.TryGet(); }, 60))
        << "the puzzle was not finished";

    int cutFrames = 0, held = 0;
    session.ObserveFrames(
        [&] {
            // Hidden only while it is cut.
            if (!picture.sprite || picture.IsActiveAndEnabled()) return;
            ++cutFrames;
            if (board->Picture()) ++held;
        },
        true);
    ASSERT_TRUE(session.FramesUntil([&] { return cutFrames > 0 && picture.IsActiveAndEnabled(); }, 30))
        << "the next picture was not cut";
    EXPECT_EQ(held, 0) << "of " << cutFrames << " frames of the cut";
    // Drawn on: the picture is made only in a frame drawn after one that shows the board.
    session.ObserveFrames({}, true);
    EXPECT_TRUE(session.FramesUntil([&] { return board->Picture() != nullptr; }, 5)) << "the board is not kept again";
    session.ObserveFrames({}, false);
}

}  // namespace
}  // namespace driver
