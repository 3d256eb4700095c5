/*
 * Makes the digit game known in two separate steps: its types, along with the common tracing types
 * and number sounds, go into the registry passed in, while its scene and player go into the list
 * of built games.
 */
#include "games/tracing/trace_numbers/module.hpp"

#include "games/framework/launch/built_games.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/tracing/common/module.hpp"
#include "games/tracing/common/tracing_game_player.hpp"
#include "games/tracing/trace_numbers/trace_numbers_scene.hpp"

namespace games::tracing {

void RegisterTraceNumbersTypes(engine::TypeRegistry& registry) {
    RegisterTracingCommonTypes(registry);
    AddAudioEnum<NumbersAudioEnum>(registry, "games");
    AddSharedType<TraceNumbersGame>(registry, "TraceNumbersGame");
}

void RegisterTraceNumbers() {
    BuiltGames::Register(MakeBuiltGame<TraceNumbersScene, TracingGamePlayer>(GameType::TraceNumbers));
}

}  // namespace games::tracing
