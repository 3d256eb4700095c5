// The magical drawing game played through the framework's playthrough, with the game's own entry of
// the game tables: won by touch from the first-launch tutorial on, and left at random moments; and
// the drawing of a level, read for that level only.

#include "cmake/build_tree.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/tracing/common/tests/tracing_playthrough.hpp"
#include "games/tracing/magical_drawing/magical_drawing_game.hpp"
#include "games/tracing/magical_drawing/magical_drawing_scene.hpp"
#include "games/tracing/magical_drawing/module.hpp"

namespace games::tracing::testing {
namespace {

// Set up with the program's globals, outside any test. The two enum tables are the ones whose
// names stand for clips, and the level test below reads the pack through this pointer.
const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterMagicalDrawingTypes}, &MagicalDrawingScene::ClipSource,
    {&engine::TableOfEnum<MagicalDrawingAudioEnum>(), &engine::TableOfEnum<ShapeObject>()});

// The lambda gives the stroke tasks the shape system of whichever game instance is running. Its
// cast throws if that is another kind of game.
games::testing::GameUnderTest MagicalDrawing() {
    return WithStrokeTasks(
        games::testing::UnderTestFromPack(&RegisterMagicalDrawing, GameType::MagicalDrawing, PELLO_CONTENT_DIR),
        [](Game& game) -> ShapeSystemBase& { return dynamic_cast<MagicalDrawingGame&>(game).ShapeSystem(); });
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(MagicalDrawing, GamePlaythroughTest, ::testing::Values(MagicalDrawing()));
INSTANTIATE_TEST_SUITE_P(MagicalDrawing, GameWrongMovesTest, ::testing::Values(MagicalDrawing()));

// A fixture type of its own keeps the test below out of the shared playthrough suite, where it
// would run as one more of the general tests.
class MagicalDrawingLevel : public GamePlaythroughTest {};
INSTANTIATE_TEST_SUITE_P(MagicalDrawing, MagicalDrawingLevel, ::testing::Values(MagicalDrawing()));

// Follows the picture through two levels: unread while the child traces, kept by the pack while
// shown, and released once the level is over.
TEST_P(MagicalDrawingLevel, ReadsItsDrawingOnlyToShowItAndLetsItGoWhenItEnds) {
    const engine::ContentPack& pack = *Content->Pack();
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        // Only the first level is opened by hand. The second has to start by itself after the
        // first is won.
        if (level == 0) Open(GetParam().Data->AvailableDifficulties().front());
        ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 10));
        auto& game = CurrentGameAs<MagicalDrawingGame>();
        const DrawingObject* drawing = game.LevelDrawing();
        ASSERT_TRUE(drawing && drawing->Image);
        EXPECT_FALSE(drawing->Image.IsLoaded()) << "named, not read, while the child traces";
        EXPECT_FALSE(pack.KeepsPicture(drawing->Image.Name()));

        // Read before the player starts, so that the wait further down is for one completion more
        // than there were.
        int completed = counters->completedLevels;
        auto task = GetParam().MakePlayer()->WinLevelAsync(touches, sceneSystem->CurrentGame());
        auto shown = [&] {
            auto* renderer = game.DrawingRenderer();
            return renderer && renderer->Enabled() && renderer->sprite;
        };
        ASSERT_TRUE(RunUntil(shown));
        // Compares addresses: the renderer must show the very picture the drawing holds, not a
        // second one read for it.
        EXPECT_EQ(game.DrawingRenderer()->sprite.Raw(), drawing->Image.Shared().get());
        EXPECT_TRUE(pack.KeepsPicture(drawing->Image.Name()));
        ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completed; }));
        EXPECT_FALSE(drawing->Image.IsLoaded());
        EXPECT_FALSE(pack.KeepsPicture(drawing->Image.Name())) << "nothing else held it";
        // The count can go up before the player's task has returned, so it gets time to end before
        // the next round makes another player.
        RunUntil([&] { return task.IsDone(); }, 5);
    }
    Leave();
    // Looked at after leaving, so errors raised on the way out count too.
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::tracing::testing
