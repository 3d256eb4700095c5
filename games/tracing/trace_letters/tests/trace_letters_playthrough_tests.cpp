// The letter tracing games, of capitals and of capitals and small letters, played through the
// framework's playthrough, with each game's own entry of the game tables: won by touch from the
// first-launch demonstration on, and left at random moments.

#include "games/elements/effects/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/tracing/trace_letters/module.hpp"
#include "games/tracing/trace_letters/trace_letters_scene.hpp"

namespace games::tracing::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTraceLettersTypes}, &TraceLettersScene::ClipSource,
    {&engine::TableOfEnum<TraceSymbolsAudioEnum>(), &engine::TableOfEnum<TraceLettersVoiceEnum>()});

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(TraceLetters, GamePlaythroughTest,
                         ::testing::Values(games::testing::UnderTestFromPack(&RegisterTraceLetters,
                                                                             GameType::TraceLetters, PELLO_CONTENT_DIR),
                                           games::testing::UnderTestFromPack(&RegisterTraceLetters,
                                                                             GameType::TraceLettersWithSmallCase,
                                                                             PELLO_CONTENT_DIR)));

}  // namespace
}  // namespace games::tracing::testing
