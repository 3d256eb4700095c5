/*
 * Hands the flash cards game to the framework in two separate steps: one fills a type registry so
 * that scenes and data assets can name the game's records, parts and enumerations, the other
 * enters the game itself under its GameType. The two share no state here, and the playthrough
 * tests pass both to their harness.
 */
#include "games/flash_cards/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "core/audio/audio_enums.hpp"
#include "engine/data/type_registry.hpp"
#include "games/flash_cards/flash_cards_data.hpp"
#include "games/flash_cards/flash_cards_game.hpp"
#include "games/flash_cards/flash_cards_game_part.hpp"
#include "games/flash_cards/flash_cards_player.hpp"
#include "games/flash_cards/flash_cards_scene.hpp"
#include "games/flash_cards/hide_and_seek_game_part.hpp"
#include "games/flash_cards/item_data_holders.hpp"
#include "games/framework/launch/built_games.hpp"

namespace games::flash_cards {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<CardType>();
    registry.AddEnum<FlashCardsWordsAudioEnum>();
    registry.AddEnum<core::audio::FunItemsAudioEnum>();
    // The converter takes the words enumeration under its namespace string; the fun-items
    // enumeration goes into the type registry alone here.
    core::audio::AudioEnumConverter::Register<FlashCardsWordsAudioEnum>("games::flash_cards");
    registry.Add<BaseFlashCardData>("BaseFlashCardData");
    // Both card kinds name their base, registered just above, because levels hold their cards as
    // pointers to it.
    registry.Add<SpineFlashCardData, BaseFlashCardData>("SpineFlashCardData");
    registry.Add<SpriteFlashCardData, BaseFlashCardData>("SpriteFlashCardData");
    registry.Add<FlashCardsData>("FlashCardsData");
    registry.Add<FlashCardsDataStorage>("FlashCardsDataStorage");
    registry.Add<FlashCardsGamePart>("FlashCardsGamePart");
    registry.Add<FlashCardsGame>("FlashCardsGame");
    registry.Add<LocationsHolder>("LocationsHolder");
    registry.Add<HideAndSeekGamePart>("HideAndSeekGamePart");
    registry.Add<SpineItemDataHolder>("SpineItemDataHolder");
    registry.Add<SpriteItemDataHolder>("SpriteItemDataHolder");
}

void Register() { BuiltGames::Register(MakeBuiltGame<FlashCardsScene, FlashCardsPlayer>(GameType::FlashCards)); }

}  // namespace games::flash_cards
