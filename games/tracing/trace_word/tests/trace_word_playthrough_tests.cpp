// The word tracing game played through the framework's playthrough, with the game's own entry of
// the game tables: won by touch from the first-launch demonstration on, and left at random moments.

#include "games/elements/effects/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/tracing/common/letter_voices.hpp"
#include "games/tracing/trace_word/module.hpp"
#include "games/tracing/trace_word/trace_word_scene.hpp"

namespace games::tracing::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTraceWordTypes}, &TraceWordScene::ClipSource,
    {&engine::TableOfEnum<TraceSymbolsAudioEnum>(), &engine::TableOfEnum<TraceLettersVoiceEnum>(),
     &engine::TableOfEnum<WordToTraceAudioEnum>()});

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(TraceWord, GamePlaythroughTest,
                         ::testing::Values(games::testing::UnderTestFromPack(&RegisterTraceWord, GameType::TraceWord,
                                                                             PELLO_CONTENT_DIR)));

}  // namespace
}  // namespace games::tracing::testing
