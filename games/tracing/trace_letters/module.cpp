#include "games/tracing/trace_letters/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "games/framework/built_games.hpp"
#include "games/tracing/common/module.hpp"
#include "games/tracing/trace_letters/trace_letters_player.hpp"
#include "games/tracing/trace_letters/trace_letters_scene.hpp"

namespace games::tracing {

void RegisterTraceLettersTypes(engine::TypeRegistry& registry) {
    RegisterTracingCommonTypes(registry);
    if (!registry.FindEnum("TraceLettersVoiceEnum")) {
        registry.AddEnum<TraceLettersVoiceEnum>();
        core::audio::AudioEnumConverter::Register<TraceLettersVoiceEnum>("games::tracing");
    }
    if (!registry.Find("TraceLettersGame")) registry.Add<TraceLettersGame>("TraceLettersGame");
}

void RegisterTraceLetters() {
    BuiltGames::Register(
        MakeBuiltGame<TraceLettersScene, TraceLettersPlayer>(GameType::TraceLetters, &RegisterTraceLettersTypes));
}

}  // namespace games::tracing
