#pragma once
// The sentence cards game: its types for the scene loader and the data assets.

namespace engine {
class TypeRegistry;
}

namespace games::speech_cards {

// The components, records and enumerations the game's scene and data assets name.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::speech_cards
