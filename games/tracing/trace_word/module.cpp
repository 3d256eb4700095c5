/*
 * Enters the word game's types in the type registry and the game in the built games, pairing its
 * scene with the shared tracing player.
 */
#include "games/tracing/trace_word/module.hpp"

#include "games/framework/launch/built_games.hpp"
#include "games/tracing/common/module.hpp"
#include "games/tracing/common/tracing_game_player.hpp"
#include "games/tracing/trace_word/trace_word_scene.hpp"

namespace games::tracing {

void RegisterTraceWordTypes(engine::TypeRegistry& registry) {
    RegisterTracingCommonTypes(registry);
    // TraceWordGame is added last, so finding it means the types below are in and must not be
    // added again.
    if (registry.Find("TraceWordGame")) return;
    AddAudioEnum<WordToTraceAudioEnum>(registry, "games::tracing");
    registry.Add<TracedWordRecord>("TracedWordRecord");
    registry.Add<TracedWordsRecords>("TracedWordsRecords");
    registry.Add<TraceWordGame>("TraceWordGame");
}

void RegisterTraceWord() {
    BuiltGames::Register(MakeBuiltGame<TraceWordScene, TracingGamePlayer>(GameType::TraceWord));
}

}  // namespace games::tracing
