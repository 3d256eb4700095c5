/*
 * Makes the numbers order game known to the rest of the program in two separate steps: one fills a
 * type registry with the enums, records and components its data uses, the other adds the game, as
 * a pairing of scene and player, to the built games.
 */
#include "games/numbers_order/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/numbers_order/numbers_order_game.hpp"
#include "games/numbers_order/numbers_order_player.hpp"
#include "games/numbers_order/numbers_order_scene.hpp"
#include "ui/tools/state_button.hpp"

namespace games::numbers_order {

// The registered names are separate from the C++ names: NumberBehaviour, for one, is entered as
// NumbersOrderNumberBehaviour. Renaming a class therefore leaves its string as it was, and the two
// have to be kept in step by hand.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<NumbersOrderAudioEnum>();
    registry.AddEnum<NumbersAudioEnum>();
    core::audio::AudioEnumConverter::Register<NumbersOrderAudioEnum>("games::numbers_order");
    registry.Add<NumbersSequenceStorage>("NumbersSequenceStorage");
    registry.Add<NumberSprite>("NumbersOrderNumberSprite");
    registry.Add<NumberSpritesStorage>("NumberSpritesStorage");
    registry.Add<NumberPositions>("NumbersOrderNumberPositions");
    registry.Add<NumberBehaviour>("NumbersOrderNumberBehaviour");
    registry.Add<CloudBehaviour>("NumbersOrderCloudBehaviour");
    registry.Add<NumbersPart>("NumbersPart");
    registry.Add<SmilingCloudBehaviour>("SmilingCloudBehaviour");
    registry.Add<AnimationsPart>("NumbersOrderAnimationsPart");
    registry.Add<NumbersOrderGame>("NumbersOrderGame");
    AddSharedType<ui::tools::StateButton>(registry, "StateButton");
}

void Register() { BuiltGames::Register(MakeBuiltGame<NumbersOrderScene, NumbersOrderPlayer>(GameType::NumbersOrder)); }

}  // namespace games::numbers_order
