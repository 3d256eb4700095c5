/*
 * Hooks the game into the program through two entry points that never call each other. One fills a
 * type registry with the game's enums, data records and components under string names; the other
 * builds the game's launch entry from its scene and player types and hands it to the list of built
 * games.
 */
#include "games/flying_letters/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/flying_letters/flying_letters_player.hpp"
#include "games/flying_letters/flying_letters_scene.hpp"
#include "games/framework/launch/built_games.hpp"

namespace games::flying_letters {

// The string is the name a type is registered under, independent of its C++ name:
// LetterDataStorage is entered as "FlyingLettersLetterData". Renaming a class therefore leaves its
// entry alone, while editing the string changes the entry itself. The two audio enums are
// registered twice, with the registry and with the audio converter, and a further audio enum of
// this kind needs both lines.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<RoruduRireAudioEnum>();
    registry.AddEnum<PoopSpellingWord>();
    registry.AddEnum<LocationType>();
    core::audio::AudioEnumConverter::Register<RoruduRireAudioEnum>("games::flying_letters");
    core::audio::AudioEnumConverter::Register<PoopSpellingWord>("games::flying_letters");
    registry.Add<LetterDataStorage>("FlyingLettersLetterData");
    registry.Add<LocalizedLettersData>("FlyingLettersLocalizedLetters");
    registry.Add<LettersDataStorage>("FlyingLettersLettersStorage");
    registry.Add<PoopWordData>("FlyingLettersWordData");
    registry.Add<PoopWordsDataStorage>("FlyingLettersWordsStorage");
    registry.Add<FlySettings>("FlyingLettersFlySettings");
    registry.Add<GenerationSettings>("FlyingLettersGenerationSettings");
    registry.Add<DifficultySettings>("FlyingLettersDifficultySettings");
    registry.Add<DifficultySettingsStorage>("FlyingLettersDifficultyStorage");
    registry.Add<LocationSkin>("FlyingLettersLocationSkin");
    registry.Add<StartLocationData>("FlyingLettersStartLocationData");
    registry.Add<LocationData>("FlyingLettersLocationData");
    registry.Add<LocationSettings>("FlyingLettersLocationSettings");
    registry.Add<PoopBehaviour>("PoopBehaviour");
    registry.Add<CactusBehaviour>("CactusBehaviour");
    registry.Add<ProjectileBehaviour>("ProjectileBehaviour");
    registry.Add<WordBehaviour>("WordBehaviour");
    registry.Add<BookBehaviour>("BookBehaviour");
    registry.Add<HeartsPanelBehaviour>("HeartsPanelBehaviour");
    registry.Add<LocationEndPart>("LocationEndPart");
    registry.Add<Location>("FlyingLettersLocation");
    registry.Add<FlyingLetter>("FlyingLetter");
    registry.Add<SpineObstacle>("SpineObstacle");
    registry.Add<LetterChipBehaviour>("LetterChipBehaviour");
    registry.Add<SpellingGameFieldBehaviour>("SpellingGameFieldBehaviour");
    registry.Add<SpellingGamePart>("FlyingLettersSpellingPart");
    registry.Add<FlappyGamePart>("FlappyGamePart");
    registry.Add<RoruduRireGame>("RoruduRireGame");
}

// The settings have to be filled before the last line, because the move gives the entry away and
// later changes to the local would not reach the list.
void Register() {
    auto game = MakeBuiltGame<FlyingLettersScene, FlyingLettersPlayer>(GameType::RoruduRire);
    game.Settings.Background = {0.62f, 0.85f, 0.97f, 1};
    game.Settings.Characters = {"Cactus"};
    BuiltGames::Register(std::move(game));
}

}  // namespace games::flying_letters
