#include "games/speech_cards/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/speech_cards/speech_cards_data.hpp"
#include "games/speech_cards/speech_cards_input.hpp"

namespace games::speech_cards {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<SentenceThemeType>();
    registry.AddEnum<SpeechCardsAudioEnum>();
    core::audio::AudioEnumConverter::Register<SpeechCardsAudioEnum>("games::speech_cards");
    registry.Add<SpriteWordData, BaseWordData>("SpriteWordData");
    registry.Add<TextWordData, BaseWordData>("TextWordData");
    registry.Add<SentenceData>("SentenceData");
    registry.Add<SentencesDataStorage>("SentencesDataStorage");
    registry.Add<DrawingData>("SpeechCardsDrawingData");
    registry.Add<DrawingDataStorage>("SpeechCardsDrawingDataStorage");
    registry.Add<SpeechCard>("SentenceSpeechCard");
    registry.Add<SpeechCardReceiver>("SpeechCardReceiver");
}

}  // namespace games::speech_cards
