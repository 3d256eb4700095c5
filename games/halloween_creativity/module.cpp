#include "games/halloween_creativity/module.hpp"

#include "engine/data/type_registry.hpp"
#include "games/halloween_creativity/character_placeholder.hpp"
#include "games/halloween_creativity/characters.hpp"
#include "games/halloween_creativity/edit_behaviours.hpp"
#include "games/halloween_creativity/editor_mediator.hpp"
#include "games/halloween_creativity/editor_screen.hpp"
#include "games/halloween_creativity/interactive_items.hpp"
#include "games/halloween_creativity/pick_panel.hpp"

namespace games::halloween_creativity {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<PumpkinCharacter>("HalloweenPumpkinCharacter");
    registry.Add<MonsterCharacter>("HalloweenMonsterCharacter");
    registry.Add<CauldronCharacter>("HalloweenCauldronCharacter");
    registry.Add<CharacterPlaceholder>("HalloweenCharacterPlaceholder");
    registry.Add<PumpkinEditBehaviour>("HalloweenPumpkinEditBehaviour");
    registry.Add<MonsterEditBehaviour>("HalloweenMonsterEditBehaviour");
    registry.Add<CauldronEditBehaviour>("HalloweenCauldronEditBehaviour");
    registry.Add<CharacterPickItem>("HalloweenCharacterPickItem");
    registry.Add<CharactersPickPanel>("HalloweenCharactersPickPanel");
    registry.Add<HalloweenDecorBar>("HalloweenDecorBar");
    registry.Add<CharacterEditorScreen>("HalloweenCharacterEditorScreen");
    registry.Add<CharacterEditorScreenMediator>("HalloweenCharacterEditorScreenMediator");
    registry.AddEnum<HelpAnimationType>();
    registry.Add<SwitchStateActor>("HalloweenSwitchStateActor");
    registry.Add<SingleEyesActor>("HalloweenSingleEyesActor");
    registry.Add<MultipleEyesActor>("HalloweenMultipleEyesActor");
    registry.Add<InteractiveItem>("HalloweenInteractiveItem");
    registry.Add<PumpkinConfig>("HalloweenPumpkinConfig");
    registry.Add<MonsterConfig>("HalloweenMonsterConfig");
    registry.Add<CauldronConfig>("HalloweenCauldronConfig");
}

}  // namespace games::halloween_creativity
