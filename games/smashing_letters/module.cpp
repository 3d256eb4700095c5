/*
 * Makes the smashing letters game known to the rest of the program. One function enters its enums,
 * data types and components in the type registry; the other builds the game's entry from its scene
 * and player, fills in the settings and hands it to the list of built games.
 */
#include "games/smashing_letters/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/smashing_letters/hanging_chain.hpp"
#include "games/smashing_letters/smashing_letters_player.hpp"
#include "games/smashing_letters/smashing_letters_scene.hpp"

namespace games::smashing_letters {

// The strings are the names the types are registered under, and they can differ from the C++
// names: BuildingData goes in as SmashingLettersBuildingData.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<SmashingLettersAudioEnum>();
    registry.AddEnum<SmashingLettersLetterVoice>();
    registry.AddEnum<BuildingType>();
    // The audio enums are registered a second time, with the audio converter, and both go under
    // the same key.
    core::audio::AudioEnumConverter::Register<SmashingLettersAudioEnum>("games::smashing_letters");
    core::audio::AudioEnumConverter::Register<SmashingLettersLetterVoice>("games::smashing_letters");
    registry.Add<BuildingData>("SmashingLettersBuildingData");
    registry.Add<BuildingDifficultyData>("SmashingLettersBuildingDifficultyData");
    registry.Add<BuildingDataStorage>("SmashingLettersBuildingDataStorage");
    registry.Add<BuildingsDataHolder>("SmashingLettersBuildingsDataHolder");
    registry.Add<BuildingPrefabsDataStorage>("SmashingLettersBuildingPrefabsDataStorage");
    registry.Add<BuildingBlockColor>("SmashingLettersBuildingBlockColor");
    AddSharedType<AuthoredAlphabet>(registry, "AuthoredAlphabet");
    registry.Add<BlockDataHolder>("BlockDataHolder");
    registry.Add<BuildingBlockAppearanceChanger>("BuildingBlockAppearanceChanger");
    registry.Add<WreckingBallMachineController>("WreckingBallMachineController");
    registry.Add<HangingChain>("HangingChain");
    registry.Add<SmashingGamePart>("SmashingGamePart");
    registry.Add<SmashingLettersGame>("SmashingLettersGame");
}

void Register() {
    auto game = MakeBuiltGame<SmashingLettersScene, SmashingLettersPlayer>(GameType::SmashingLetters);
    // The building and the crane's standing place, with Tibo on their left.
    game.Settings.Board = WorldRect{{-4.2f, -3.5f}, {4.8f, 3.3f}};
    game.Settings.Mascot = "Tibo";
    game.Settings.Background = {0.56f, 0.83f, 0.95f, 1};
    // The entry is moved away here, so its settings have to be complete before this line.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::smashing_letters
