/*
 * Makes the game known to the engine in two separate steps: its enums and data or component types
 * go to the type registry, and the built game with its settings goes to the game framework.
 */
#include "games/candy_words/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/candy_words/candy_words_data.hpp"
#include "games/candy_words/candy_words_player.hpp"
#include "games/candy_words/candy_words_scene.hpp"
#include "games/framework/launch/built_games.hpp"

namespace games::candy_words {

// The string is the name a type is registered under and does not always follow from the C++ name:
// WordsFieldBehaviour is "CandyWordsFieldBehaviour" and CandyMountainBehaviour is
// "CandyWordsCandyMountain". Renaming a class therefore does not change its registered name.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<WordType>();
    registry.AddEnum<PinataType>();
    registry.AddEnum<CandyWordsAudioEnum>();
    // The string repeats the enum's namespace, and the compiler does not check that the two agree.
    core::audio::AudioEnumConverter::Register<CandyWordsAudioEnum>("games::candy_words");
    registry.Add<DifficultyDataStorage>("CandyWordsDifficultyDataStorage");
    registry.Add<WordWithAudioData>("CandyWordsWordWithAudioData");
    registry.Add<WordsData>("CandyWordsWordsData");
    registry.Add<WordsDataStorage>("CandyWordsWordsDataStorage");
    registry.Add<CandyWordsLevelData>("CandyWordsLevelData");
    registry.Add<CandyWordsLevelsDataStorage>("CandyWordsLevelsDataStorage");
    registry.Add<WordTypeSpritesData>("CandyWordsWordTypeSpritesData");
    registry.Add<WordsSpritesDataStorages>("CandyWordsWordsSpritesDataStorages");
    registry.Add<WordsPlaceholdersData>("CandyWordsPlaceholdersData");
    registry.Add<PinataSpritesData>("CandyWordsPinataSpritesData");
    registry.Add<PinataGamePart::PinataDataController>("CandyWordsPinataDataController");
    registry.Add<WordCard>("CandyWordsWordCard");
    registry.Add<WordsFieldBehaviour>("CandyWordsFieldBehaviour");
    registry.Add<SmallPinataController>("CandyWordsSmallPinataController");
    registry.Add<CandyParticle>("CandyWordsCandyParticle");
    registry.Add<CandyParticlesController>("CandyWordsCandyParticlesController");
    registry.Add<WordsGamePart>("CandyWordsWordsGamePart");
    registry.Add<PinataView>("CandyWordsPinataView");
    registry.Add<CandyMountainBehaviour>("CandyWordsCandyMountain");
    registry.Add<PinataController>("CandyWordsPinataController");
    registry.Add<PinataGamePart>("CandyWordsPinataGamePart");
    registry.Add<CandyWordsGame>("CandyWordsGame");
}

// Ties the scene builder and the automatic player to the game type.
void Register() {
    auto game = MakeBuiltGame<CandyWordsScene, CandyWordsPlayer>(GameType::CandyWords);
    // The word field and the sentence's slots, with the small piñata on their right and Tibo on
    // their left.
    game.Settings.Board = WorldRect{{-4.3f, -3.3f}, {4.6f, 3.3f}};
    game.Settings.Mascot = "Tibo";
    // The grass, which the camera's pan after a burst shows below the meadow.
    game.Settings.Background = {0.57f, 0.85f, 0.5f, 1};
    // The settings must be complete by here, because the game is moved away.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::candy_words
