#include "games/halloween_creativity/module.hpp"

#include "engine/data/type_registry.hpp"
#include "games/halloween_creativity/character_placeholder.hpp"
#include "games/halloween_creativity/characters.hpp"

namespace games::halloween_creativity {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<PumpkinCharacter>("HalloweenPumpkinCharacter");
    registry.Add<MonsterCharacter>("HalloweenMonsterCharacter");
    registry.Add<CauldronCharacter>("HalloweenCauldronCharacter");
    registry.Add<CharacterPlaceholder>("HalloweenCharacterPlaceholder");
}

}  // namespace games::halloween_creativity
