#include "games/candy_words/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/candy_words/candy_words_data.hpp"

namespace games::candy_words {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<WordType>();
    registry.AddEnum<PinataType>();
    registry.AddEnum<CandyWordsAudioEnum>();
    core::audio::AudioEnumConverter::Register<CandyWordsAudioEnum>("games::candy_words");
    registry.Add<DifficultyDataStorage>("CandyWordsDifficultyDataStorage");
    registry.Add<WordWithAudioData>("CandyWordsWordWithAudioData");
    registry.Add<WordsData>("CandyWordsWordsData");
    registry.Add<WordsDataStorage>("CandyWordsWordsDataStorage");
    registry.Add<CandyWordsLevelData>("CandyWordsLevelData");
    registry.Add<CandyWordsLevelsDataStorage>("CandyWordsLevelsDataStorage");
    registry.Add<WordTypeSpritesData>("CandyWordsWordTypeSpritesData");
    registry.Add<WordsSpritesDataStorages>("CandyWordsWordsSpritesDataStorages");
}

}  // namespace games::candy_words
