/*
 * Enters the reading train into the engine and the game list. RegisterTypes gives the game's enums
 * and its data and component classes to the type registry, and four of the enums to the audio
 * converter as well; Register builds the game from its scene and player and hands it to
 * BuiltGames. Neither function keeps state of its own.
 */
#include "games/reading_train/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/reading_train/reading_train_player.hpp"
#include "games/reading_train/reading_train_scene.hpp"

namespace games::reading_train {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<ReadingTrainAudioEnum>();
    registry.AddEnum<ReadingTrainWord>();
    registry.AddEnum<WordPart>();
    registry.AddEnum<Sentence>();
    registry.AddEnum<LetterAudioEnum>();
    core::audio::AudioEnumConverter::Register<ReadingTrainAudioEnum>("games::reading_train");
    core::audio::AudioEnumConverter::Register<ReadingTrainWord>("games::reading_train");
    core::audio::AudioEnumConverter::Register<WordPart>("games::reading_train");
    core::audio::AudioEnumConverter::Register<Sentence>("games::reading_train");
    // The string is the registered name and does not always match the class: LetterBehaviour goes
    // in as ReadingTrainLetter, while TrainSpeedControl keeps its own name. Renaming a class
    // therefore leaves the registered name as it is.
    registry.Add<LevelData>("ReadingTrainLevelData");
    registry.Add<LevelsDataStorage>("ReadingTrainLevelsDataStorage");
    registry.Add<PrefabLetterPair>("ReadingTrainPrefabLetterPair");
    registry.Add<LettersStorage>("ReadingTrainLettersStorage");
    registry.Add<IrregularHolder>("ReadingTrainIrregularHolder");
    registry.Add<WordsHoldersData>("ReadingTrainWordsHoldersData");
    registry.Add<CarriagePlaceholder>("ReadingTrainCarriagePlaceholder");
    registry.Add<LetterBehaviour>("ReadingTrainLetter");
    registry.Add<CarriageBehaviour>("ReadingTrainCarriage");
    registry.Add<TrainBehaviour>("ReadingTrainTrain");
    registry.Add<WordHolderBehaviour>("ReadingTrainWordHolder");
    registry.Add<TrainSpeedControl>("TrainSpeedControl");
    registry.Add<CraneBehaviour>("ReadingTrainCrane");
    registry.Add<WaypointStationBehaviour>("WaypointStationBehaviour");
    registry.Add<FinalStationBehaviour>("FinalStationBehaviour");
    registry.Add<ReadingTrainGame>("ReadingTrainGame");
}

void Register() {
    auto game = MakeBuiltGame<ReadingTrainScene, ReadingTrainPlayer>(GameType::ReadingTrain);
    // The settings have to be filled in before the last line, which moves the game away.
    game.Settings.Mascot = "Tibo";
    game.Settings.Background = {0.62f, 0.85f, 0.97f, 1};
    BuiltGames::Register(std::move(game));
}

}  // namespace games::reading_train
