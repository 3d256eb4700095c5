/*
 * Fills the type registry with what the tracing games share, so that scenes and data can create
 * these types by name. The engine layer's types go in first, then enumerations, level and
 * environment data, pools, guides and shape systems. Sound enumerations are also made known to the
 * audio converter, which is a separate table. Repeated calls are expected, since several games may
 * register.
 */
#include "games/tracing/common/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/tracing/common/letter_voices.hpp"
#include "games/tracing/common/single_trace_symbol_shape_system.hpp"
#include "games/tracing/common/two_trace_symbols_shape_system.hpp"
#include "games/tracing/common/word_trace_shape_system.hpp"
#include "games/tracing/common/word_with_second_phase_shape_system.hpp"
#include "games/tracing/engine/module.hpp"

namespace games::tracing {

void RegisterTracingCommonTypes(engine::TypeRegistry& registry) {
    RegisterTracingEngineTypes(registry);
    // This one name stands for the whole list below: if it is found, the list was added by an
    // earlier call. Renaming or dropping that registration would make the check miss, and a second
    // game would add everything again.
    if (registry.Find("TwoTraceSymbolsShapeSystem")) return;
    registry.AddEnum<EnvironmentType>();
    registry.AddEnum<PlayerType>();
    registry.AddEnum<TraceSymbolsAudioEnum>();
    registry.AddEnum<ShapeInsidesType>();
    registry.AddEnum<TracingLettersParticleType>();
    core::audio::AudioEnumConverter::Register<TraceSymbolsAudioEnum>("games::tracing");
    // The string is the name that data uses, and it need not match the class: Player is registered
    // as TracingPlayer and PoolObject as TracingPoolObject.
    registry.Add<TracingSymbolData>("TracingSymbolData");
    registry.Add<PositionedTraceSymbol>("PositionedTraceSymbol");
    registry.Add<FillSpriteData>("FillSpriteData");
    registry.Add<MultipleTraceShapesLevelsStorage::LevelData>("MultipleTraceShapesLevelData");
    registry.Add<MultipleTraceShapesLevelsStorage>("MultipleTraceShapesLevelsStorage");
    registry.Add<SingleTraceShapeLevelsStorage::LevelData>("SingleTraceShapeLevelData");
    registry.Add<SingleTraceShapeLevelsStorage>("SingleTraceShapeLevelsStorage");
    registry.Add<PlayerData>("TracingPlayerData");
    registry.Add<TracingEnvironmentData>("TracingEnvironmentData");
    registry.Add<TracingEnvironmentsStorage>("TracingEnvironmentsStorage");
    registry.Add<PoolObject>("TracingPoolObject");
    registry.Add<ShapeInsidesPoolTask>("ShapeInsidesPoolTask");
    registry.Add<ShapePoolController>("ShapePoolController");
    registry.Add<TraceSymbolParticleTask>("TraceSymbolParticleTask");
    registry.Add<TraceSymbolsParticlesSystem>("TraceSymbolsParticlesSystem");
    registry.Add<WayVisualization>("WayVisualization");
    registry.Add<Player>("TracingPlayer");
    registry.Add<HedgehogPlayer>("HedgehogPlayer");
    registry.Add<RandomValue>("TracingRandomValue");
    registry.Add<RandomMove>("RandomMove");
    registry.Add<PlayerAnimation>("PlayerAnimation");
    registry.Add<PlayerAnimationData>("PlayerAnimationData");
    registry.Add<PlayerPoolController>("PlayerPoolController");
    registry.Add<PlayerSystem>("PlayerSystem");
    registry.Add<TwoTraceSymbolsShapeSystem>("TwoTraceSymbolsShapeSystem");
    registry.Add<SingleTraceSymbolShapeSystem>("SingleTraceSymbolShapeSystem");
    // Does the same two steps as for TraceSymbolsAudioEnum above, but with its own check on the
    // enumeration's name, so it is harmless if a game has already added this one.
    AddAudioEnum<TraceLettersVoiceEnum>(registry, "games::tracing");
    registry.Add<WordTraceShapeSystem>("WordTraceShapeSystem");
    registry.AddEnum<SecondPhaseItemType>();
    registry.Add<WordWithSecondPhaseShapeSystem::SecondPhasePrefabsHolder>("SecondPhasePrefabsHolder");
    registry.Add<WordWithSecondPhaseShapeSystem>("WordWithSecondPhaseShapeSystem");
    // The pool controller belongs to foundation rather than to tracing, so it goes through the
    // shared-type call instead of a plain Add.
    AddSharedType<foundation::PoolController>(registry, "PoolController");
}

}  // namespace games::tracing
