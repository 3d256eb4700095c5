// The digit tracing game played through the framework's playthrough, with the game's own entry of
// the game tables: won by touch from the first-launch demonstration on, and left at random moments.
// Then the pictures a level's background shares with the game's own scene, as the child leaves.

#include "cmake/build_tree.hpp"
#include "core/scene_tools/scene_content.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/tracing/common/tests/tracing_playthrough.hpp"
#include "games/tracing/trace_numbers/module.hpp"
#include "games/tracing/trace_numbers/trace_numbers_game.hpp"
#include "games/tracing/trace_numbers/trace_numbers_scene.hpp"

namespace games::tracing::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTraceNumbersTypes}, &TraceNumbersScene::ClipSource,
    {&engine::TableOfEnum<TraceSymbolsAudioEnum>(), &engine::TableOfEnum<NumbersAudioEnum>()});

games::testing::GameUnderTest TraceNumbers() {
    return WithStrokeTasks(
        games::testing::UnderTestFromPack(&RegisterTraceNumbers, GameType::TraceNumbers, PELLO_CONTENT_DIR),
        [](Game& game) -> ShapeSystemBase& { return dynamic_cast<TracingGame&>(game).TracedShapes(); });
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(TraceNumbers, GamePlaythroughTest, ::testing::Values(TraceNumbers()));
INSTANTIATE_TEST_SUITE_P(TraceNumbers, GameWrongMovesTest, ::testing::Values(TraceNumbers()));
INSTANTIATE_TEST_SUITE_P(TraceNumbers, TracingMistakeTest, ::testing::Values(TraceNumbers()));

using SharedPicturesTest = GamePlaythroughTest;

// Space's stars twinkle with the sparkle the stage's fire shows too. Left from space, the game lets
// the background's own pictures go and keeps the sparkle with the rest of its scene, as it would
// have been left from any other background, until the scene release lets unused content go.
TEST_P(SharedPicturesTest, LeftFromSpaceTheBackgroundsOwnPicturesGoAndThoseOfTheGamesSceneStay) {
    Open(GetParam().Data->AvailableDifficulties().front());
    // The first level is the meadow's, the next one space's.
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 10));
    auto& game = CurrentGameAs<TraceNumbersGame>();
    ASSERT_EQ(game.CurrentEnvironment(), EnvironmentType::Space);
    std::vector<engine::Handle<engine::Texture>> background;
    for (auto* sprite : game.CurrentBackground()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (sprite->sprite) background.emplace_back(sprite->sprite->SourceTexture().Raw());
    ASSERT_FALSE(background.empty());
    auto& pack = core::scene_tools::SceneContent::Pack();
    ASSERT_TRUE(pack.KeepsPicture("particle_sparkle"));
    Leave();
    Frames(30);
    for (const auto& texture : background) EXPECT_FALSE(texture) << "a picture of space is still held";
    EXPECT_FALSE(pack.KeepsPicture("space"));
    EXPECT_TRUE(pack.KeepsPicture("particle_sparkle"));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(TraceNumbers, SharedPicturesTest,
                         ::testing::Values(games::testing::UnderTestFromPack(&RegisterTraceNumbers,
                                                                             GameType::TraceNumbers,
                                                                             PELLO_CONTENT_DIR)));

}  // namespace
}  // namespace games::tracing::testing
