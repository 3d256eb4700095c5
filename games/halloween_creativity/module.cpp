/*
 * Makes the Halloween game known to the engine in two separate steps. RegisterTypes enters its
 * enums, data records, components and configs in a type registry under fixed names. Register
 * builds the game's entry from its scene and player classes, fills in the settings and hands it to
 * the list of built games.
 */
#include "games/halloween_creativity/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/halloween_creativity/character_placeholder.hpp"
#include "games/halloween_creativity/characters.hpp"
#include "games/halloween_creativity/edit_behaviours.hpp"
#include "games/halloween_creativity/editor_mediator.hpp"
#include "games/halloween_creativity/editor_screen.hpp"
#include "games/halloween_creativity/halloween_creativity_game.hpp"
#include "games/halloween_creativity/halloween_creativity_player.hpp"
#include "games/halloween_creativity/halloween_creativity_scene.hpp"
#include "games/halloween_creativity/interactive_items.hpp"
#include "games/halloween_creativity/pick_panel.hpp"

#include <utility>

namespace games::halloween_creativity {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<HalloweenCreativityAudioEnum>();
    // The audio enum is entered twice: in the type registry above, and here with the audio
    // converter under the game's own name.
    core::audio::AudioEnumConverter::Register<HalloweenCreativityAudioEnum>("games::halloween_creativity");
    // The registered name is given apart from the C++ type, and most carry a Halloween prefix that
    // the class lacks. Renaming a class therefore leaves its registered name as it is, while
    // changing the string changes what the type is looked up by.
    registry.Add<PlaceholderData>("HalloweenPlaceholderData");
    registry.Add<CauldronSkinData>("HalloweenCauldronSkinData");
    registry.Add<AnimationAudioPair>("HalloweenAnimationAudioPair");
    registry.Add<PumpkinItemConfig>("HalloweenPumpkinItemConfig");
    registry.Add<MonsterItemConfig>("HalloweenMonsterItemConfig");
    registry.Add<CauldronItemConfig>("HalloweenCauldronItemConfig");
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
    // Only the concrete actors are entered. Their base ActorAbstract has a pure virtual Act, so no
    // object of it can be created.
    registry.Add<SwitchStateActor>("HalloweenSwitchStateActor");
    registry.Add<SingleEyesActor>("HalloweenSingleEyesActor");
    registry.Add<MultipleEyesActor>("HalloweenMultipleEyesActor");
    registry.Add<InteractiveItem>("HalloweenInteractiveItem");
    registry.Add<PumpkinConfig>("HalloweenPumpkinConfig");
    registry.Add<MonsterConfig>("HalloweenMonsterConfig");
    registry.Add<CauldronConfig>("HalloweenCauldronConfig");
    registry.Add<HalloweenCreativity>("HalloweenCreativity");
}

void Register() {
    // The template arguments bind the scene to its player, and GameType::HalloweenCreativity
    // identifies the pair.
    auto game = MakeBuiltGame<HalloweenCreativityScene, HalloweenCreativityPlayer>(GameType::HalloweenCreativity);
    // The ghost house's places and props, with Tibo on their left; the dusk runs beyond them to 21:9.
    game.Settings.Board = WorldRect{{-3.85f, -3.65f}, {4.25f, 3.35f}};
    game.Settings.Mascot = "Tibo";
    game.Settings.Background = {0.81f, 0.77f, 0.93f, 1};
    // The entry is moved away here, so every setting has to be filled in before this call.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::halloween_creativity
