// The digit tracing game played through the framework's playthrough, with the game's own entry of
// the game tables: won by touch from the first-launch demonstration on, and left at random moments.

#include "cmake/build_tree.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/tracing/trace_numbers/module.hpp"
#include "games/tracing/trace_numbers/trace_numbers_scene.hpp"

namespace games::tracing::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTraceNumbersTypes}, &TraceNumbersScene::ClipSource,
    {&engine::TableOfEnum<TraceSymbolsAudioEnum>(), &engine::TableOfEnum<NumbersAudioEnum>()});

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(TraceNumbers, GamePlaythroughTest,
                         ::testing::Values(games::testing::UnderTestFromPack(&RegisterTraceNumbers,
                                                                             GameType::TraceNumbers,
                                                                             PELLO_CONTENT_DIR)));

}  // namespace
}  // namespace games::tracing::testing
