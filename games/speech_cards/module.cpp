/*
 * Makes the game known to the engine in two separate steps: RegisterTypes enters its enums and
 * data types under fixed names, and Register adds the playable game, with its scene, player and
 * settings, to the built games.
 */
#include "games/speech_cards/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/speech_cards/speech_cards_game.hpp"
#include "games/speech_cards/speech_cards_player.hpp"
#include "games/speech_cards/speech_cards_scene.hpp"

namespace games::speech_cards {

// The string is the registered name and can differ from the class: SpeechCard goes in as
// SentenceSpeechCard, so renaming a class should leave its string alone. BaseWordData is added
// before the two word types that name it as their base.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<SentenceThemeType>();
    registry.AddEnum<SpeechCardsAudioEnum>();
    core::audio::AudioEnumConverter::Register<SpeechCardsAudioEnum>("games::speech_cards");
    registry.Add<BaseWordData>("SpeechCardsWordData");
    registry.Add<SpriteWordData, BaseWordData>("SpeechCardsSpriteWordData");
    registry.Add<TextWordData, BaseWordData>("SpeechCardsTextWordData");
    registry.Add<SentenceData>("SentenceData");
    registry.Add<SentencesDataStorage>("SentencesDataStorage");
    registry.Add<DrawingData>("SpeechCardsDrawingData");
    registry.Add<DrawingDataStorage>("SpeechCardsDrawingDataStorage");
    registry.Add<SpeechCard>("SentenceSpeechCard");
    registry.Add<SpeechCardReceiver>("SpeechCardReceiver");
    registry.Add<SeparatedWordsSentenceBuilder>("SeparatedWordsSentenceBuilder");
    registry.Add<SpeechCardsGamePart>("SpeechCardsGamePart");
    registry.Add<DrawGamePart>("SpeechCardsDrawGamePart");
    registry.Add<SpeechCardsGame>("SpeechCardsGame");
}

void Register() {
    // The board set below is 9.2 by 6.7 units with its middle at (0, -0.15).
    auto game = MakeBuiltGame<SpeechCardsScene, SpeechCardsPlayer>(GameType::SpeechCards);
    // The sentence on its board over the cards' places, later the picture, with Tibo on the left.
    game.Settings.Board = WorldRect{{-4.6f, -3.5f}, {4.6f, 3.2f}};
    game.Settings.Mascot = "Tibo";
    game.Settings.Background = {0.99f, 0.95f, 0.86f, 1};
    // Comes last because the game is moved away here; settings changed afterwards would not reach
    // the table.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::speech_cards
