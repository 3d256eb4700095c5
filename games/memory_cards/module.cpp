/*
 * Ties the game's C++ types to the names by which data refers to them, and enters the game in the
 * table of built games. The two functions do not call each other: one fills the registry it is
 * given, the other hands a finished entry to BuiltGames.
 */
#include "games/memory_cards/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/memory_cards/memory_cards_game.hpp"
#include "games/memory_cards/memory_cards_player.hpp"
#include "games/memory_cards/memory_cards_scene.hpp"

#include <utility>

namespace games::memory_cards {

// The strings are lookup names and need not equal the C++ names: DifficultyData goes in as
// "MemoryCardsDifficultyData". Renaming a class is harmless to the data, while changing its string
// breaks every asset that uses it.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<CardContentType>();
    registry.AddEnum<CardsBackType>();
    registry.AddEnum<MemoryCardsAudioEnum>();
    registry.AddEnum<MemoryCardsWordsAudioEnum>();
    registry.AddEnum<LetterAudioEnum>();
    registry.AddEnum<LettersAlternative>();
    registry.AddEnum<NumbersAudioEnum>();
    core::audio::AudioEnumConverter::Register<MemoryCardsAudioEnum>("games::memory_cards");
    core::audio::AudioEnumConverter::Register<MemoryCardsWordsAudioEnum>("games::memory_cards");
    registry.Add<DifficultyData>("MemoryCardsDifficultyData");
    registry.Add<DifficultyConfigs>("MemoryCardsDifficultyConfigs");
    registry.Add<BaseCardData>("BaseCardData");
    // The second template argument names the base, so the four kinds of card data are registered
    // as kinds of BaseCardData.
    registry.Add<LetterCardData, BaseCardData>("LetterCardData");
    registry.Add<NumberCardData, BaseCardData>("NumberCardData");
    registry.Add<SpineCardData, BaseCardData>("SpineCardData");
    registry.Add<SpriteCardData, BaseCardData>("SpriteCardData");
    registry.Add<LetterCardData::LetterAudioEnumOverride>("LetterAudioEnumOverride");
    registry.Add<LevelCardData>("LevelCardData");
    registry.Add<LevelsDataStorage>("MemoryCardsLevelsDataStorage");
    registry.Add<CardBackData>("CardBackData");
    registry.Add<CardBackDataStorage>("CardBackDataStorage");
    registry.Add<PlaceholdersList>("PlaceholdersList");
    registry.Add<CardItemsPoolTask>("CardItemsPoolTask");
    registry.Add<MemoryCardsGame::BackgroundColorData>("MemoryCardsBackgroundColorData");
    registry.Add<SpineCardItem>("SpineCardItem");
    registry.Add<SpriteCardItem>("SpriteCardItem");
    registry.Add<TextCardItem>("TextCardItem");
    registry.Add<MemoryCardsGame>("MemoryCardsGame");
    // PoolController belongs to the foundation and not to this game, and goes through the
    // shared-type helper instead of a plain Add.
    AddSharedType<foundation::PoolController>(registry, "PoolController");
}

void Register() {
    auto game = MakeBuiltGame<MemoryCardsScene, MemoryCardsPlayer>(GameType::MemoryCards);
    // The widest of the boards (eight cards) and the tallest (twelve), with Tibo on their left.
    game.Settings.Board = WorldRect{{-3.65f, -2.62f}, {3.65f, 2.62f}};
    game.Settings.Mascot = "Tibo";
    // The entry is moved away here, so its settings must be filled in before this call.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::memory_cards
