/*
 * Registers the name game's data types and its built game, in two separate calls.
 */
#include "games/tracing/trace_child_name/module.hpp"

#include "games/framework/launch/built_games.hpp"
#include "games/tracing/common/module.hpp"
#include "games/tracing/common/tracing_game_player.hpp"
#include "games/tracing/trace_child_name/trace_child_name_scene.hpp"

namespace games::tracing {

void RegisterTraceChildNameTypes(engine::TypeRegistry& registry) {
    RegisterTracingCommonTypes(registry);
    // A repeated call stops here, so the types below are added once per registry;
    // TraceChildNameGame is added last and stands for the whole group.
    if (registry.Find("TraceChildNameGame")) return;
    AddAudioEnum<TraceChildNameAudioEnum>(registry, "games::tracing");
    registry.Add<TraceChildNameAlphabet>("TraceChildNameAlphabet");
    registry.Add<TraceChildNameGame>("TraceChildNameGame");
}

void RegisterTraceChildName() {
    BuiltGames::Register(MakeBuiltGame<TraceChildNameScene, TracingGamePlayer>(GameType::TraceChildName));
}

}  // namespace games::tracing
