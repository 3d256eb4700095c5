/*
 * Makes the game known to the program in two separate steps. RegisterTypes enters its enums, data
 * types and scene components in the type registry under fixed names, and Register adds the game,
 * with its scene builder, player and display settings, to the built games.
 */
#include "games/hungry_frogs/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/hungry_frogs/hungry_frogs_game.hpp"
#include "games/hungry_frogs/hungry_frogs_player.hpp"
#include "games/hungry_frogs/hungry_frogs_scene.hpp"
#include "games/hungry_frogs/water_ripples.hpp"

namespace games::hungry_frogs {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<HungryFrogsAudioEnum>();
    registry.AddEnum<SpeechCardPlayerInteractionStatus>();
    core::audio::AudioEnumConverter::Register<HungryFrogsAudioEnum>("games::hungry_frogs");
    registry.Add<SpeechCardLetterData>("SpeechCardLetterData");
    registry.Add<SpeechCardData>("SpeechCardData");
    registry.Add<SpeechCardsData>("SpeechCardsData");
    // The registered name is a string of its own, here longer than the class name, so renaming a
    // class doesn't change the name it is looked up by.
    registry.Add<LevelsDataStorage>("HungryFrogsLevelsDataStorage");
    registry.Add<AnimationToLetter>("HungryFrogsAnimationToLetter");
    registry.Add<AnimationsForLetters>("HungryFrogsAnimationsForLetters");
    registry.Add<BigFrogSoundAnimationsStorage>("BigFrogSoundAnimationsStorage");
    registry.Add<SpeechCardHolderData>("SpeechCardHolderData");
    registry.Add<SpeechCard>("SpeechCard");
    registry.Add<SpeechCardsController>("SpeechCardsController");
    registry.Add<SmallFrogBehaviour>("SmallFrogBehaviour");
    registry.Add<SmallFrogsGamePart>("SmallFrogsGamePart");
    registry.Add<BeetleBehaviour>("BeetleBehaviour");
    registry.Add<BigFrogBehaviour>("BigFrogBehaviour");
    registry.Add<DippingFrogBehaviour>("DippingFrogBehaviour");
    registry.Add<BeetlesGamePart>("BeetlesGamePart");
    registry.Add<WaterRipples>("HungryFrogsWaterRipples");
    registry.Add<HungryFrogsGame>("HungryFrogsGame");
    // PoolController comes from foundation and isn't this game's own type, so it goes through the
    // shared call and not through registry.Add.
    AddSharedType<foundation::PoolController>(registry, "PoolController");
}

void Register() {
    auto game = MakeBuiltGame<HungryFrogsScene, HungryFrogsPlayer>(GameType::HungryFrogs);
    // The pond with its frogs and the row of cards, with Tibo on their left.
    game.Settings.Board = WorldRect{{-4.2f, -3.5f}, {4.8f, 3.3f}};
    game.Settings.Mascot = "Tibo";
    game.Settings.Characters = {"BigFrog"};
    game.Settings.Background = {0.56f, 0.83f, 0.95f, 1};
    // The game is moved away here, so its settings must be complete before this line.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::hungry_frogs
