/*
 * Adds one component type and one enum to the registry the caller passes in.
 */
#include "engine/sound/sound_types.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/sound/audio_source.hpp"

namespace engine {

void RegisterSoundTypes(TypeRegistry& registry) {
    registry.Add<AudioSource>();
    registry.AddEnum<MixerGroup>();
}

}  // namespace engine
