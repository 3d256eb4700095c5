#pragma once
// The types the tracing games' scenes and data name: the engine's, the levels and environments,
// the dots, particles and guides, and the shape systems built on them. Added once, whichever
// tracing game registers first.

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"

namespace games::tracing {

void RegisterTracingCommonTypes(engine::TypeRegistry& registry);

// A sound enumeration that scenes and data name, known to the audio converter under `scope`; added
// once, whichever game registers it first.
template <class E>
void AddAudioEnum(engine::TypeRegistry& registry, const char* scope) {
    if (registry.FindEnum(engine::TableOfEnum<E>().TypeName())) return;
    registry.AddEnum<E>();
    core::audio::AudioEnumConverter::Register<E>(scope);
}

}  // namespace games::tracing
