#include "games/tracing/trace_numbers/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "games/framework/built_games.hpp"
#include "games/framework/symbols_audio.hpp"
#include "games/tracing/common/module.hpp"
#include "games/tracing/common/tracing_game_player.hpp"
#include "games/tracing/trace_numbers/trace_numbers_scene.hpp"

namespace games::tracing {

void RegisterTraceNumbersTypes(engine::TypeRegistry& registry) {
    RegisterTracingCommonTypes(registry);
    if (!registry.FindEnum("NumbersAudioEnum")) {
        registry.AddEnum<NumbersAudioEnum>();
        core::audio::AudioEnumConverter::Register<NumbersAudioEnum>("games");
    }
    if (!registry.Find("TraceNumbersGame")) registry.Add<TraceNumbersGame>("TraceNumbersGame");
}

void RegisterTraceNumbers() {
    BuiltGames::Register(
        MakeBuiltGame<TraceNumbersScene, TracingGamePlayer>(GameType::TraceNumbers, &RegisterTraceNumbersTypes));
}

}  // namespace games::tracing
