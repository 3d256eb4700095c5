// The word tracing game played through the framework's playthrough, with the game's own entry of
// the game tables: won by touch from the first-launch demonstration on, and left at random moments;
// and the word's picture, read for its level only.

#include "cmake/build_tree.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/tracing/common/letter_voices.hpp"
#include "games/tracing/common/tests/tracing_playthrough.hpp"
#include "games/tracing/trace_word/module.hpp"
#include "games/tracing/trace_word/trace_word_game.hpp"
#include "games/tracing/trace_word/trace_word_scene.hpp"

namespace games::tracing::testing {
namespace {

// Set up during static initialisation, before the tests run. Three sound tables are listed because
// the game voices its instructions, its letters and its words from separate enums.
const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTraceWordTypes}, &TraceWordScene::ClipSource,
    {&engine::TableOfEnum<TraceSymbolsAudioEnum>(), &engine::TableOfEnum<TraceLettersVoiceEnum>(),
     &engine::TableOfEnum<WordToTraceAudioEnum>()});

games::testing::GameUnderTest TraceWord() {
    // The cast is to a reference, so a game that is not a TracingGame throws std::bad_cast instead
    // of passing on a null.
    return WithStrokeTasks(
        games::testing::UnderTestFromPack(&RegisterTraceWord, GameType::TraceWord, PELLO_CONTENT_DIR),
        [](Game& game) -> ShapeSystemBase& { return dynamic_cast<TracingGame&>(game).TracedShapes(); });
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(TraceWord, GamePlaythroughTest, ::testing::Values(TraceWord()));
INSTANTIATE_TEST_SUITE_P(TraceWord, GameWrongMovesTest, ::testing::Values(TraceWord()));
INSTANTIATE_TEST_SUITE_P(TraceWord, TracingMistakeTest, ::testing::Values(TraceWord()));

// An empty subclass gives the test below a suite of its own, so it runs for this game only and the
// shared playthrough tests are not repeated under it.
class TraceWordLevel : public GamePlaythroughTest {};
INSTANTIATE_TEST_SUITE_P(TraceWord, TraceWordLevel, ::testing::Values(TraceWord()));

// Levels 0 and 1 are won. Level 2 is only opened, to see that the picture of level 1 has gone, and
// the loop breaks before playing it.
TEST_P(TraceWordLevel, ReadsItsWordPictureOnlyToShowItAndLetsItGoWithTheLevel) {
    const engine::ContentPack& pack = *Content->Pack();
    const TracedWordData* previous = nullptr;
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        // Only the first level is opened by hand; the later ones follow from the win before them.
        if (level == 0) Open(GetParam().Data->AvailableDifficulties().front());
        ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 10));
        auto& game = CurrentGameAs<TraceWordGame>();
        const TracedWordData* word = game.LevelWord();
        ASSERT_TRUE(word && word->Sprite);
        // Two levels running must differ in word, or the checks on the previous picture would be
        // looking at the current one.
        ASSERT_NE(word, previous);
        EXPECT_FALSE(word->Sprite.IsLoaded()) << "named, not read, while the child traces";
        EXPECT_FALSE(pack.KeepsPicture(word->Sprite.Name()));
        if (previous) {
            EXPECT_FALSE(previous->Sprite.IsLoaded()) << "the last level's picture went with it";
            EXPECT_FALSE(pack.KeepsPicture(previous->Sprite.Name())) << "nothing else held it";
        }
        if (level == 2) break;

        // Read before the win starts, so the increase awaited below cannot be missed.
        int completed = counters->completedLevels;
        auto task = GetParam().MakePlayer()->WinLevelAsync(touches, sceneSystem->CurrentGame());
        // The renderer is looked up anew on each poll and counts as showing only when it is both
        // active and given a sprite.
        auto shown = [&] {
            auto* picture = game.WordImage();
            return picture && picture->Owner().ActiveInHierarchy() && picture->sprite;
        };
        ASSERT_TRUE(RunUntil(shown));
        // Compares addresses: the renderer must draw the very object the word's reference loaded,
        // not a second copy.
        EXPECT_EQ(game.WordImage()->sprite.Raw(), word->Sprite.Shared().get());
        EXPECT_TRUE(pack.KeepsPicture(word->Sprite.Name()));
        ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completed; }));
        // Gives the player's task time to finish; the result is deliberately not asserted, as the
        // level is already counted.
        RunUntil([&] { return task.IsDone(); }, 5);
        previous = word;
    }
    // Leaving comes before the check, so errors logged while the game closes are caught too.
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::tracing::testing
