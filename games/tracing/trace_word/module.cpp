#include "games/tracing/trace_word/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "games/framework/built_games.hpp"
#include "games/tracing/common/module.hpp"
#include "games/tracing/trace_word/trace_word_player.hpp"
#include "games/tracing/trace_word/trace_word_scene.hpp"

namespace games::tracing {

void RegisterTraceWordTypes(engine::TypeRegistry& registry) {
    RegisterTracingCommonTypes(registry);
    if (registry.Find("TraceWordGame")) return;
    registry.AddEnum<WordToTraceAudioEnum>();
    core::audio::AudioEnumConverter::Register<WordToTraceAudioEnum>("games::tracing");
    registry.Add<TracedWordRecord>("TracedWordRecord");
    registry.Add<TracedWordsRecords>("TracedWordsRecords");
    registry.Add<TraceWordGame>("TraceWordGame");
}

void RegisterTraceWord() {
    BuiltGames::Register(MakeBuiltGame<TraceWordScene, TraceWordPlayer>(GameType::TraceWord, &RegisterTraceWordTypes));
}

}  // namespace games::tracing
