/*
 * Makes the game known to the rest of the program in two separate steps: RegisterTypes gives the
 * data and component types their names in the type registry, and Register adds the playable game
 * with its board, mascot and background to the built games.
 */
#include "games/spell_the_word/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/spell_the_word/spell_the_word_game.hpp"
#include "games/spell_the_word/spell_the_word_player.hpp"
#include "games/spell_the_word/spell_the_word_scene.hpp"

namespace games::spell_the_word {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<SpellingAudioEnum>();
    registry.AddEnum<SpellTheWordWordsAudioEnum>();
    // Both audio enums are registered under the same namespace string.
    core::audio::AudioEnumConverter::Register<SpellingAudioEnum>("games::spell_the_word");
    core::audio::AudioEnumConverter::Register<SpellTheWordWordsAudioEnum>("games::spell_the_word");
    // The base word goes in before the sprite and spine words, which name it as their base.
    registry.Add<BaseWordData>("BaseWordData");
    registry.Add<SpriteWordData, BaseWordData>("SpriteWordData");
    registry.Add<SpineWordData, BaseWordData>("SpineWordData");
    registry.Add<WordsHolder>("WordsHolder");
    registry.Add<WordsStorage>("WordsStorage");
    registry.Add<LetterChip>("LetterChip");
    registry.Add<SpellingGamePart>("SpellingGamePart");
    registry.Add<SpellTheWordGame>("SpellTheWordGame");
}

void Register() {
    auto game = MakeBuiltGame<SpellTheWordScene, SpellTheWordPlayer>(GameType::SpellTheWord);
    // The word's picture over its row of slots, and the letters scattered below, with Tibo on the
    // left.
    game.Settings.Board = WorldRect{{-4.5f, -3.5f}, {4.5f, 3.2f}};
    game.Settings.Mascot = "Tibo";
    game.Settings.Background = {0.99f, 0.95f, 0.86f, 1};
    // The game is moved into the list, so its settings must be complete by this line.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::spell_the_word
