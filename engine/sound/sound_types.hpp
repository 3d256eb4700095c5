#pragma once
// Registers the AudioSource component and the mixer groups for scenes.

namespace engine {

class TypeRegistry;

void RegisterSoundTypes(TypeRegistry& registry);

}  // namespace engine
